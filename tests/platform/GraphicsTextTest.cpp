/*
 * Checks how a canvas measures text and paints it: the cell height and advance width for a font,
 * and then the pixels TextOut leaves on a bitmap. The drawing tests share a fixture that prepares
 * a bitmap with fixed colours and font, measures the cell through the same canvas, draws, and
 * scans the pixels against that cell. The last group runs short sequences of canvas calls before
 * drawing, because whether the cell is filled depends on the order in which the background mode is
 * set and the brush becomes current.
 */
#include "Graphics.h"
#include "GraphicsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// Ground, brush and ink each use a channel of their own, so a smoothed letter edge still tells
// what was mixed: any green inside an opaque cell is ground showing through.
constexpr TColor kGround = RGBColor(0, 255, 0);
constexpr TColor kBrush = RGBColor(0, 0, 255);
constexpr TColor kInk = RGBColor(255, 0, 0);

// A TColor holds red in its lowest byte and blue in the third: 0xFF0000 gives Red 0 and Blue 255.
int Red(TColor c) { return static_cast<int>(c & 0xFF); }
int Green(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
int Blue(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

struct HeightCase {
    // Negative, as in Windows fonts: the size of the characters themselves, so -15 means 15 pixels
    // and the cell comes out taller.
    std::int32_t Height;
    // Zero means regular; the printing and naming code below treats any other value as bold.
    TFontStyles Style;
    std::int32_t CellHeight;
};

void PrintTo(const HeightCase& value, std::ostream* out)
{
    *out << value.Height << (value.Style ? " bold" : " regular");
}

class TextHeightOf : public ::testing::TestWithParam<HeightCase> { };

// The window's layout is designed on these cell heights.
TEST_P(TextHeightOf, LiberationSansIsAscentPlusDescentEachRounded)
{
    TBitmap bitmap;
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font().SetName("Arial");
    canvas.Font().SetHeight(GetParam().Height);
    canvas.Font().SetStyle(GetParam().Style);
    EXPECT_EQ(canvas.TextHeight("Hg"), GetParam().CellHeight);
    // The height belongs to the font, not the text, so an empty string still has a full line's
    // height.
    EXPECT_EQ(canvas.TextHeight(""), GetParam().CellHeight);
    // 0xC9 and 0xE8 are accented letters in Windows-1252. Neither the accent on a capital nor the
    // descender may make the cell taller.
    EXPECT_EQ(canvas.TextHeight("\xC9tag\xE8re"), GetParam().CellHeight);
}

// Ascent is about 0.905 and descent 0.212 of the font size. At 12 pixels they are 10.86 and 2.54,
// rounded 11 and 3, which makes 14; rounding their sum of 13.4 would give 13.
INSTANTIATE_TEST_SUITE_P(Sizes, TextHeightOf,
    ::testing::Values(HeightCase { -11, 0, 12 }, HeightCase { -12, 0, 14 }, HeightCase { -13, 0, 15 },
        HeightCase { -15, 0, 17 }, HeightCase { -11, fsBold, 12 }, HeightCase { -12, fsBold, 14 },
        HeightCase { -13, fsBold, 15 }, HeightCase { -15, fsBold, 17 }),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so the minus sign
        // is dropped: -11 in bold becomes "Bold11px".
        return (info.param.Style ? std::string("Bold") : std::string("Regular")) + std::to_string(-info.param.Height)
            + "px";
    });

TEST(TextHeight, ElevenPointBoldIsSeventeenPixels)
{
    TBitmap bitmap;
    bitmap.Canvas().Font().SetName("Arial");
    bitmap.Canvas().Font().SetSize(11);
    bitmap.Canvas().Font().SetStyle(fsBold);
    // Points become pixels at 96 per inch: 11 * 96 / 72 = 14.67, rounded to 15 and stored as
    // negative.
    EXPECT_EQ(bitmap.Canvas().Font().Height(), -15);
    EXPECT_EQ(bitmap.Canvas().TextHeight("10' x 30' storage"), 17);
}

TEST(TextWidth, IsTheAdvanceOfTheLineInTheCurrentFont)
{
    TBitmap bitmap;
    TCanvas& canvas = bitmap.Canvas();
    // A scalable face: "MS Sans Serif" is a bitmap font on Windows.
    canvas.Font().SetName("Arial");
    canvas.Font().SetHeight(-15);
    EXPECT_EQ(canvas.TextWidth(""), 0);
    const int regular = canvas.TextWidth("storage");
    EXPECT_GT(regular, 0);
    // Two pixels of slack, since rounding of letter positions can make a whole line differ
    // slightly from the sum of its parts.
    EXPECT_NEAR(canvas.TextWidth("storage storage"), 2 * regular + canvas.TextWidth(" "), 2);
    canvas.Font().SetStyle(fsBold);
    const int bold = canvas.TextWidth("storage");
    EXPECT_GT(bold, regular);
    canvas.Font().SetHeight(-30);
    // Twice the font size gives about twice the width, but not exactly, as letter widths may be
    // fitted to whole pixels at each size.
    EXPECT_NEAR(canvas.TextWidth("storage"), 2 * bold, kDoubledWidthSlack);
}

TEST(TextWidth, ReadsTheTextAsWindows1252)
{
    // 0x93 and 0x94 are curly quotes in Windows-1252 but invisible controls in Latin-1.
    TBitmap bitmap;
    EXPECT_GT(bitmap.Canvas().TextWidth("\x93Hi\x94"), bitmap.Canvas().TextWidth("Hi"));
    // 0x80 is the euro sign in Windows-1252 and a control character in Latin-1.
    EXPECT_GT(bitmap.Canvas().TextWidth("\x80"), 0);
}

class CaptionWidth : public ::testing::TestWithParam<WidthCase> { };

// The unit's size is written on the picture in bold; its width decides the font size.
TEST_P(CaptionWidth, OfTheSizeCaptionInBold)
{
    TBitmap bitmap;
    bitmap.Canvas().Font().SetName("Arial");
    bitmap.Canvas().Font().SetStyle(fsBold);
    bitmap.Canvas().Font().SetSize(GetParam().Points);
    EXPECT_EQ(bitmap.Canvas().TextWidth("10' x 30' storage"), GetParam().Width);
}

// Each toolkit lays the letters out in its own way, so each has its own widths.
INSTANTIATE_TEST_SUITE_P(Points, CaptionWidth, ::testing::ValuesIn(kBoldCaptionWidths),
    [](const auto& info) { return std::to_string(info.param.Points) + "pt"; });

// A 120 x 40 bitmap of one colour, red bold text on a blue brush.
class TextOutFixture : public ::testing::Test {
protected:
    // The cell starts away from the bitmap's edges, so ground is left above and to the left of it
    // and paint that strays there is noticed.
    static constexpr int kX = 10;
    static constexpr int kY = 5;

    void SetUp() override { Prepare(Bitmap); }

    // Static and given its bitmap, so that a test can set up a second one in exactly the same way
    // for comparison.
    static void Prepare(TBitmap& bitmap)
    {
        FillBitmap(bitmap, 120, 40, kGround);
        TCanvas& canvas = bitmap.Canvas();
        canvas.Brush().SetColor(kBrush);
        canvas.Font().SetName("Arial");
        canvas.Font().SetHeight(-15);
        canvas.Font().SetStyle(fsBold);
        canvas.Font().SetColor(kInk);
    }

    // The cell of the text drawn at (kX, kY): left, top, right and bottom exclusive.
    TRect Cell(const std::string& text)
    {
        // Measured with the font the canvas has now, so a font change between this call and the
        // drawing would make the cell wrong. A height of 17 gives rows 5 to 21.
        return Rect(kX, kY, kX + Bitmap.Canvas().TextWidth(text), kY + Bitmap.Canvas().TextHeight(text));
    }

    TBitmap Bitmap;
};

TEST_F(TextOutFixture, OpaqueFillsExactlyTheCellWithTheBrush)
{
    const TRect cell = Cell("Hi");
    Bitmap.Canvas().TextOut(kX, kY, "Hi");
    int inked = 0;
    for (int y = 0; y < Bitmap.Height(); ++y) {
        for (int x = 0; x < Bitmap.Width(); ++x) {
            const TColor pixel = Bitmap.Canvas().Pixel(x, y);
            if (x < cell.Left || x >= cell.Right || y < cell.Top || y >= cell.Bottom) {
                EXPECT_EQ(pixel, kGround) << "outside the cell at " << x << "," << y;
            } else {
                // Inside, only brush and ink mix: nothing of the ground is left.
                EXPECT_EQ(Green(pixel), 0) << "inside the cell at " << x << "," << y;
                // Counts pixels that are nearly pure ink; smoothed edges fall between the limits
                // and are left out.
                inked += Red(pixel) > 200 && Blue(pixel) < 55;
            }
        }
    }
    // Guards against a cell that is filled but has no letters, which would pass every check in the
    // loop.
    EXPECT_GT(inked, 10);
    EXPECT_EQ(Bitmap.Canvas().Pixel(cell.Left, cell.Top), kBrush);
    // Right and bottom are exclusive, so the last pixel of the cell is one less in each direction.
    EXPECT_EQ(Bitmap.Canvas().Pixel(cell.Right - 1, cell.Bottom - 1), kBrush);
}

TEST_F(TextOutFixture, BaselineIsTheAscentBelowTheTop)
{
    // "H" stands on the baseline: its lowest ink is the row above it. Ascent
    // of Liberation Sans at 15 px is 13.58, rounded 14.
    Bitmap.Canvas().TextOut(kX, kY, "H");
    // Stays -1 if no ink is found, which fails the check below. Rows are scanned downwards, so the
    // last one assigned is the lowest.
    int lowestInk = -1;
    for (int y = 0; y < Bitmap.Height(); ++y) {
        for (int x = 0; x < Bitmap.Width(); ++x) {
            if (Red(Bitmap.Canvas().Pixel(x, y)) > 128) {
                lowestInk = y;
            }
        }
    }
    // The ascent covers the 14 rows from 5 to 18, so the lowest ink is in row 5 + 14 - 1 = 18.
    EXPECT_EQ(lowestInk, kY + 14 - 1);
}

TEST_F(TextOutFixture, TransparentPaintsTheLettersOnly)
{
    // Serves as a map of the letters: the same text at the same place, where a pixel of pure brush
    // or pure ground has no ink.
    TBitmap opaque;
    Prepare(opaque);
    opaque.Canvas().TextOut(kX, kY, "Hi");
    SetBkMode(Bitmap.Canvas().Handle(), TRANSPARENT);
    Bitmap.Canvas().TextOut(kX, kY, "Hi");

    int inked = 0;
    for (int y = 0; y < Bitmap.Height(); ++y) {
        for (int x = 0; x < Bitmap.Width(); ++x) {
            const TColor pixel = Bitmap.Canvas().Pixel(x, y);
            // Neither ground nor ink contains blue, so any blue must come from the brush.
            EXPECT_EQ(Blue(pixel), 0) << "brush painted at " << x << "," << y;
            // Where the opaque text shows bare brush there is no letter.
            if (opaque.Canvas().Pixel(x, y) == kBrush || opaque.Canvas().Pixel(x, y) == kGround) {
                EXPECT_EQ(pixel, kGround) << "painted beside the letters at " << x << "," << y;
            }
            // Letters now blend with the green ground instead of the blue brush, so green is the
            // channel that must be low.
            inked += Red(pixel) > 200 && Green(pixel) < 55;
        }
    }
    EXPECT_GT(inked, 10);
}

struct ModeCase {
    const char* Name;
    // Runs on the prepared canvas just before the text is drawn.
    std::function<void(TCanvas&)> Before;
    int Mode;
};

void PrintTo(const ModeCase& value, std::ostream* out) { *out << value.Name; }

// Handle() is evaluated first, so a pending brush change is made current before the mode is set
// and cannot undo it afterwards.
void Transparent(TCanvas& canvas) { SetBkMode(canvas.Handle(), TRANSPARENT); }

const ModeCase kModeCases[] = {
    { "NewCanvas", [](TCanvas&) {}, OPAQUE },
    { "SetTransparent", Transparent, TRANSPARENT },
    { "FontChangedAfter",
        [](TCanvas& c) {
            Transparent(c);
            // Changes every font property the tests use; selecting a new font must leave the
            // background mode alone.
            c.Font().SetHeight(-20);
            c.Font().SetColor(RGBColor(250, 0, 0));
            c.Font().SetStyle(0);
            c.Font().SetName("MS Sans Serif");
        },
        TRANSPARENT },
    { "HandleAgainWithTheSameBrush",
        [](TCanvas& c) {
            Transparent(c);
            c.Handle();
        },
        TRANSPARENT },
    { "FillWithTheSameBrush",
        [](TCanvas& c) {
            Transparent(c);
            // An empty rectangle paints nothing, so the only possible effect is that of making the
            // brush current.
            c.FillRect(Rect(0, 0, 0, 0));
        },
        TRANSPARENT },
    { "BrushChangedAfter",
        [](TCanvas& c) {
            Transparent(c);
            // This is the colour the brush already has, yet the case expects OPAQUE: setting a
            // colour counts as a change even when the value stays the same.
            c.Brush().SetColor(kBrush);
        },
        OPAQUE },
    { "BrushChangedAndHandleTaken",
        [](TCanvas& c) {
            Transparent(c);
            c.Brush().SetColor(kBrush);
            c.Handle();
        },
        OPAQUE },
    { "BrushChangedAndFilled",
        [](TCanvas& c) {
            Transparent(c);
            c.Brush().SetColor(kBrush);
            c.FillRect(Rect(0, 0, 0, 0));
        },
        OPAQUE },
    { "BrushChangedBefore",
        [](TCanvas& c) {
            c.Brush().SetColor(RGBColor(0, 0, 250));
            Transparent(c);
        },
        TRANSPARENT },
    { "AfterATransparentText",
        [](TCanvas& c) {
            Transparent(c);
            // Drawn at row 20 and column 0, clear of the pixel at (10, 5) that the test reads.
            c.TextOut(0, 20, "x");
        },
        TRANSPARENT },
};

// Takes only the parameter interface beside the fixture, because TestWithParam would bring in a
// second ::testing::Test base.
class TextBackgroundAfter : public TextOutFixture, public ::testing::WithParamInterface<ModeCase> { };

TEST_P(TextBackgroundAfter, FollowsTheLastBrushMadeCurrent)
{
    TCanvas& canvas = Bitmap.Canvas();
    GetParam().Before(canvas);
    canvas.TextOut(kX, kY, "Hi");
    // Read after TextOut, since a brush changed without a further call becomes current only when
    // the text is drawn.
    EXPECT_EQ(canvas.BackgroundMode(), GetParam().Mode);
    // The cell's top-left pixel has no ink: it shows whether the cell was filled.
    EXPECT_EQ(canvas.Pixel(kX, kY), GetParam().Mode == OPAQUE ? canvas.Brush().Color() : kGround);
}

INSTANTIATE_TEST_SUITE_P(Steps, TextBackgroundAfter, ::testing::ValuesIn(kModeCases),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TextBackground, SetBkModeAnswersThePreviousMode)
{
    TBitmap bitmap;
    EXPECT_EQ(SetBkMode(bitmap.Canvas().Handle(), TRANSPARENT), OPAQUE);
    // The TRANSPARENT answer also shows that taking the handle again, with the brush untouched,
    // does not reset the mode.
    EXPECT_EQ(SetBkMode(bitmap.Canvas().Handle(), OPAQUE), TRANSPARENT);
    EXPECT_EQ(bitmap.Canvas().BackgroundMode(), OPAQUE);
}

} // namespace
