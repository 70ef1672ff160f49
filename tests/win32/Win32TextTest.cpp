// Text through GDI with the fonts the window definition names, as Wine
// resolves them with its own fonts and the bundled Liberation Sans installed.
#include "GraphicsTestSupport.h"
#include "TitleFontSearch.h"
#include "Win32Graphics.h"

#include <gtest/gtest.h>

#include <ios>
#include <ostream>
#include <string>

namespace {

std::wstring FaceOf(const TFont& font)
{
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, GdiFont(font));
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return face;
}

struct FontCase {
    const char* Name;
    std::int32_t Height;
    TFontStyles Style;
    const wchar_t* Face;
    std::int32_t LineHeight;
};

void PrintTo(const FontCase& value, std::ostream* out) { *out << value.Name << " " << value.Height; }

class WindowFont : public ::testing::TestWithParam<FontCase> { };

// The window's layout is designed on these line heights: a 12-pixel
// "MS Sans Serif" would set off the form's scaling.
TEST_P(WindowFont, ResolvesToItsFaceWithItsLineHeight)
{
    TBitmap bitmap;
    TFont& font = bitmap.Canvas().Font();
    font.SetName(GetParam().Name);
    font.SetHeight(GetParam().Height);
    font.SetStyle(GetParam().Style);
    EXPECT_EQ(FaceOf(font), GetParam().Face);
    EXPECT_EQ(bitmap.Canvas().TextHeight("Hg"), GetParam().LineHeight);
}

INSTANTIATE_TEST_SUITE_P(Definition, WindowFont,
    ::testing::Values(FontCase { "MS Sans Serif", -11, 0, L"MS Sans Serif", 13 },
        // Arial 11 points bold, the welcome question.
        FontCase { "Arial", -15, fsBold, L"Liberation Sans", 17 },
        // Arial 9 points, the description memo.
        FontCase { "Arial", -12, 0, L"Liberation Sans", 14 }),
    [](const auto& info) {
        std::string name;
        for (const char* c = info.param.Name; *c; ++c) {
            if (*c != ' ') {
                name += *c;
            }
        }
        return name + std::to_string(-info.param.Height) + (info.param.Style ? "Bold" : "");
    });

struct TitleCase {
    std::int32_t PictureWidth;
    std::int32_t TitleSize;
};

void PrintTo(const TitleCase& value, std::ostream* out) { *out << value.PictureWidth; }

class TitleSize : public ::testing::TestWithParam<TitleCase> { };

// The size every answer's size caption is drawn at: the largest that keeps
// the widest shipped caption within 0.8 of the picture.
TEST_P(TitleSize, OfTheShippedReferenceCaption)
{
    TBitmap bitmap;
    bitmap.SetWidth(GetParam().PictureWidth);
    bitmap.SetHeight(10);
    const std::int32_t limit = GetParam().PictureWidth * 4 / 5;
    const std::int32_t size = SearchTitleFontSize(bitmap.Canvas(), limit, "10' x 30' storage");
    EXPECT_EQ(size, GetParam().TitleSize);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font().SetSize(size);
    EXPECT_LE(canvas.TextWidth("10' x 30' storage"), limit);
    canvas.Font().SetSize(size + 1);
    EXPECT_GT(canvas.TextWidth("10' x 30' storage"), limit);
}

INSTANTIATE_TEST_SUITE_P(Widths, TitleSize, ::testing::Values(TitleCase { 228, 17 }, TitleCase { 285, 22 }),
    [](const auto& info) { return std::to_string(info.param.PictureWidth); });

// GDI draws the letters in the font colour, red and blue in their places,
// their edges smoothed towards what lies beneath, and nothing but the letters
// in transparent mode.
TEST(GdiText, LettersAreTheCaptionColourSmoothedIntoTheGround)
{
    constexpr TColor kCaption = 0x0053291C;
    constexpr TColor kGround = RGBColor(200, 210, 220);
    TBitmap bitmap;
    FillBitmap(bitmap, 160, 30, kGround);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font().SetName("Arial");
    canvas.Font().SetSize(11);
    canvas.Font().SetStyle(fsBold);
    canvas.Font().SetColor(kCaption);
    SetBkMode(canvas.Handle(), TRANSPARENT);
    canvas.TextOut(4, 6, "How much space");

    int solid = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TColor pixel = canvas.Pixel(x, y);
            ASSERT_TRUE(IsBlend(pixel, kGround, kCaption)) << std::hex << pixel << " at " << std::dec << x << "," << y;
            solid += pixel == kCaption;
        }
    }
    EXPECT_GT(solid, 150);
}

} // namespace
