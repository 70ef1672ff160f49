// The wizard's pictures of a build that lays text out with fonts of its own
// (Windows, the web) against the Linux build's (tests/references/pictures,
// `make references`): the same pixels everywhere but in the text; the text
// where its cells are, in the caption colour. The German pictures show that
// each build reads the picture's words and title size in the language set.
#include "GraphicsTestSupport.h"
#include "PictureComposition.h"
#include "PortablePixmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Antialiased letters, a descender at some sizes, may reach a pixel beyond
// their cell, in the Linux build as in the others.
constexpr int kLetterOverhang = 1;

bool InCell(const TRect& cell, int x, int y, int margin)
{
    return x >= cell.Left - margin && x < cell.Right + margin && y >= cell.Top - margin && y < cell.Bottom + margin;
}

bool InAnyCell(const std::vector<TRect>& cells, int x, int y, int margin)
{
    return std::any_of(cells.begin(), cells.end(), [&](const TRect& cell) { return InCell(cell, x, y, margin); });
}

class Picture : public ::testing::TestWithParam<TWizardPicture> {
protected:
    void SetUp() override
    {
        if (!BrandHasLanguageOf(GetParam())) {
            GTEST_SKIP() << "the brand built in has no \"" << GetParam().Language << "\"";
        }
        const std::string path = std::string(TESSARO_REFERENCE_DIR "/pictures/") + GetParam().Name + ".ppm";
        Linux = ReadPortablePixmap(path);
        ASSERT_EQ(SizeOf(Linux.Image), (TTestSize { kReferenceWidth, kReferenceHeight })) << path;
        TComposedPicture composed = ComposeWizardPicture(GetParam(), true);
        Built = TReferencePicture { DevicePixelsOf(*composed.Bitmap), composed.TextCells };
        Background = DevicePixelsOf(*ComposeWizardPicture(GetParam(), false).Bitmap);
    }

    TReferencePicture Linux;
    TReferencePicture Built; // this build's
    TTestImage Background; // this build's picture without its text
};

TEST_P(Picture, EqualsTheLinuxBuildsOutsideTheText)
{
    int compared = 0;
    int differing = 0;
    for (int y = 0; y < kReferenceHeight; ++y) {
        for (int x = 0; x < kReferenceWidth; ++x) {
            if (InAnyCell(Linux.TextCells, x, y, kLetterOverhang)
                || InAnyCell(Built.TextCells, x, y, kLetterOverhang)) {
                continue;
            }
            ++compared;
            if (Built.Image.Pixel(x, y) != Linux.Image.Pixel(x, y) && ++differing <= 5) {
                ADD_FAILURE() << std::hex << "at " << std::dec << x << "," << y << " " << Built.Image.Pixel(x, y)
                              << " where Linux has " << Linux.Image.Pixel(x, y);
            }
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(compared, kReferenceWidth * kReferenceHeight * 8 / 10);
}

TEST_P(Picture, TextSitsInItsCellsInTheCaptionColour)
{
    // Both builds put the lines at the same heights; only the widths differ.
    ASSERT_EQ(Built.TextCells.size(), Linux.TextCells.size());
    for (std::size_t i = 0; i < Built.TextCells.size(); ++i) {
        EXPECT_EQ(Built.TextCells[i].Top, Linux.TextCells[i].Top) << i;
        EXPECT_EQ(Built.TextCells[i].Bottom, Linux.TextCells[i].Bottom) << i;
    }
    std::vector<int> letters(Built.TextCells.size());
    for (int y = 0; y < kReferenceHeight; ++y) {
        for (int x = 0; x < kReferenceWidth; ++x) {
            const std::uint32_t pixel = Built.Image.Pixel(x, y);
            if (pixel == Background.Pixel(x, y)) {
                continue;
            }
            const auto cell = std::find_if(Built.TextCells.begin(), Built.TextCells.end(),
                [&](const TRect& c) { return InCell(c, x, y, kLetterOverhang); });
            ASSERT_NE(cell, Built.TextCells.end()) << "drawn outside the text at " << x << "," << y;
            // Letters in the caption colour, smoothed at their edges into what
            // lies beneath: the picture, or the white of an opaque cell.
            const bool opaque = GetParam().Usage != 0; // the result captions are drawn on white cells
            const TColor beneath = opaque ? clWhite : ToColor(Background.Pixel(x, y));
            ASSERT_TRUE(IsBlend(ToColor(pixel), beneath, kPictureCaptionColor)) << "at " << x << "," << y;
            letters[static_cast<std::size_t>(cell - Built.TextCells.begin())] += ToColor(pixel) == kPictureCaptionColor;
        }
    }
    for (std::size_t i = 0; i < letters.size(); ++i) {
        EXPECT_GT(letters[i], 100) << "solid letter pixels in line " << i;
    }
}

// Each build's fonts give a line a width of their own, but within a few
// pixels of the Linux build's, and the line is centred where Linux centres
// it. Text outside the cells is checked above; this catches other words in
// the right place: a German picture read in English, another answer's caption.
TEST_P(Picture, EachLineIsAsWideAndCentredAsTheLinuxBuilds)
{
    ASSERT_EQ(Built.TextCells.size(), Linux.TextCells.size());
    for (std::size_t i = 0; i < Built.TextCells.size(); ++i) {
        const TRect& built = Built.TextCells[i];
        const TRect& reference = Linux.TextCells[i];
        const int builtWidth = built.Right - built.Left;
        const int linuxWidth = reference.Right - reference.Left;
        EXPECT_LE(std::abs(builtWidth - linuxWidth) * 20, linuxWidth)
            << "line " << i << " is " << builtWidth << " pixels wide where Linux's is " << linuxWidth;
        // Twice the centres: each may round half a pixel its own way.
        EXPECT_LE(std::abs((built.Left + built.Right) - (reference.Left + reference.Right)), 2)
            << "line " << i << " spans " << built.Left << "-" << built.Right << " where Linux's spans "
            << reference.Left << "-" << reference.Right;
    }
}

INSTANTIATE_TEST_SUITE_P(References, Picture, ::testing::ValuesIn(kWizardPictures),
    [](const auto& info) { return TestNameOf(info.param.Name); });

} // namespace
