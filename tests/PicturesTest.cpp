/*
 * Checks the storage form's welcome and result pictures pixel by pixel against pictures put
 * together here from fixed positions. TStorageFormProbe reaches the form's picture methods and
 * loads the same resources, so an expected picture differs from the real one only if the placing,
 * scaling or drawing does. PixelOf turns image pixels into TColor values for comparing single
 * points. The last test swaps in a resource set with damaged entries and checks which error each
 * one raises.
 */
#include "Errors.h"
#include "GuiTestSupport.h"
#include "QtNative.h"
#include "StorageFormTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// A TColor keeps red in its lowest byte, so this is red 0x1C, green 0x29 and blue 0x53.
constexpr TColor kCaptionColor = 0x0053291C;
// The logo's background colour, which is left out when the logo is drawn transparent.
constexpr TColor kKeyColor = RGBColor(246, 9, 255);

// Drops the alpha value, so the result can be compared directly with the colour constants.
TColor PixelOf(const QImage& image, int x, int y)
{
    const QRgb rgb = image.pixel(x, y);
    return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// The welcome picture composed from the expected positions, drawn letters only.
QImage ExpectedWelcome(TStorageFormProbe& probe, const TBitmap& background, int logoLeft, int logoTop, int firstLine,
    int secondLine, int nudge)
{
    // Drawn from back to front: background, logo, then text. The text is measured on this same
    // canvas, so its font has to be set before the lines are centred.
    TBitmap expected;
    expected.SetWidth(probe.ImageWidth());
    expected.SetHeight(probe.ImageHeight());
    expected.Canvas().Draw(0, 0, background);
    std::unique_ptr<TBitmap> logo = probe.LoadBitmapResource("LOGO");
    logo->SetTransparent(true);
    expected.Canvas().Draw(logoLeft, logoTop, *logo);
    TCanvas& canvas = expected.Canvas();
    canvas.Font().SetName("Arial");
    canvas.Font().SetColor(kCaptionColor);
    canvas.Font().SetSize(11);
    canvas.Font().SetStyle(fsBold);
    // Without this each line would be drawn on a filled cell and hide the background around its
    // letters.
    SetBkMode(canvas.Handle(), TRANSPARENT);
    // The map is keyed by row, so the lines are drawn from top to bottom.
    for (const auto& [y, text] :
        std::map<int, AnsiString> { { firstLine, "How much space" }, { secondLine, "do you need?" } }) {
        // In a picture 228 wide with a nudge of 2, a text 100 wide would start at 2 + 128 / 2 =
        // 66.
        canvas.TextOut(nudge + (probe.ImageWidth() - canvas.TextWidth(text)) / 2, y, text);
    }
    return NativeImage(expected);
}

TEST(WelcomePicture, AtTheReferenceSize)
{
    TStorageForm form;
    TStorageFormProbe probe(form);
    ASSERT_FALSE(probe.Stretch());
    std::unique_ptr<TBitmap> picture = probe.MakeWelcomePicture();
    ASSERT_EQ(picture->Width(), 228);
    ASSERT_EQ(picture->Height(), 255);
    EXPECT_EQ(picture->Canvas().TextHeight("a"), 17);

    std::unique_ptr<TBitmap> door = probe.LoadJPEGResource("Default");
    // The first line is at 255 - 55 - 39 = 161, where 39 is 2.3 times the letter height of 17,
    // rounded; the second is one letter height further down, at 178.
    EXPECT_TRUE(NativeImage(*picture) == ExpectedWelcome(probe, *door, 46, 55, 161, 178, 2));

    // Key-colour logo pixels leave the door visible, all others replace it.
    std::unique_ptr<TBitmap> logo = probe.LoadBitmapResource("Logo");
    int keyPixels = 0;
    for (int y = 0; y < logo->Height(); ++y) {
        for (int x = 0; x < logo->Width(); ++x) {
            const TColor logoPixel = PixelOf(NativeImage(*logo), x, y);
            const TColor shown = PixelOf(NativeImage(*picture), 46 + x, 55 + y);
            if (logoPixel == kKeyColor) {
                ++keyPixels;
                ASSERT_EQ(shown, PixelOf(NativeImage(*door), 46 + x, 55 + y));
            } else {
                ASSERT_EQ(shown, logoPixel);
            }
        }
    }
    // Makes sure that the transparent branch above was really exercised: more than half of the
    // logo has to be key colour.
    EXPECT_GT(keyPixels, logo->Width() * logo->Height() / 2);

    // Letters only: the door shows around the letters of the question.
    int changed = 0;
    // Two lines of 17 rows make the 34 rows looked at. Enough pixels must change to show that
    // letters were drawn, but fewer than half, or the strip would have been painted over.
    for (int y = 161; y < 161 + 34; ++y) {
        for (int x = 0; x < 228; ++x) {
            changed += PixelOf(NativeImage(*picture), x, y) != PixelOf(NativeImage(*door), x, y);
        }
    }
    EXPECT_GT(changed, 200);
    EXPECT_LT(changed, 228 * 34 / 2);
}

TEST(WelcomePicture, StretchedWhenTheWindowIsEnlarged)
{
    TStorageForm form([](TStorageForm& f) { f.ScaleCheckBox->SetChecked(true); });
    TStorageFormProbe probe(form);
    ASSERT_TRUE(probe.Stretch());
    std::unique_ptr<TBitmap> door = probe.LoadJPEGResource("Default");
    std::unique_ptr<TBitmap> fitted = probe.FitToImage(*door);
    // The enlarged size is 1.25 times the reference: 228 becomes 285, and 255 becomes 318.75,
    // rounded to 319.
    ASSERT_EQ(fitted->Width(), 285);
    ASSERT_EQ(fitted->Height(), 319);
    // Nearest neighbour, no interpolation: every pixel is the source pixel under its centre.
    for (int y = 0; y < 319; ++y) {
        for (int x = 0; x < 285; ++x) {
            // Doubling keeps the pixel's centre in whole numbers. Columns 0 to 4 read source
            // columns 0, 1, 2, 2 and 3, so one column in five is a repeat.
            const int sx = (2 * x + 1) * 228 / (2 * 285);
            const int sy = (2 * y + 1) * 255 / (2 * 319);
            ASSERT_EQ(PixelOf(NativeImage(*fitted), x, y), PixelOf(NativeImage(*door), sx, sy)) << x << ',' << y;
        }
    }
    // Nudge 2 (2.5 to even), logo at (74, 68) at its own size, lines at 212 and 229.
    std::unique_ptr<TBitmap> picture = probe.MakeWelcomePicture();
    // The question keeps its 11 point font on the larger picture, so its lines are still 17 rows
    // apart.
    EXPECT_TRUE(NativeImage(*picture) == ExpectedWelcome(probe, *fitted, 74, 68, 212, 229, 2));
}

// Answer pictures are centred at the top of the white backdrop.
TEST(ResultPicture, EveryAnswerSitsOnWhiteAtItsPlace)
{
    TStorageForm form;
    TStorageFormProbe probe(form);
    // Left edges by picture name, each half of the width the picture leaves free. The twelve
    // answers share these five pictures; a name missing here makes at() throw and fails the test.
    const std::map<AnsiString, int> left
        = { { "Pic00", 26 }, { "Pic01", 7 }, { "Pic02", 7 }, { "Pic10", 30 }, { "Pic11", 7 } };
    for (int usage = 1; usage <= 2; ++usage) {
        for (int room = 0; room < 6; ++room) {
            const TOption option = form.FOptions[usage][room];
            std::unique_ptr<TBitmap> picture = probe.MakeResultPicture(option.PictureName);
            std::unique_ptr<TBitmap> unit = probe.LoadJPEGResource(option.PictureName);
            TBitmap expected;
            expected.SetWidth(228);
            expected.SetHeight(255);
            // The brush is left as a new canvas has it, and the comparison relies on that being
            // white.
            expected.Canvas().FillRect(Rect(0, 0, 228, 255));
            expected.Canvas().Draw(left.at(option.PictureName), 0, *unit);
            EXPECT_TRUE(NativeImage(*picture) == NativeImage(expected)) << option.PictureName.c_str();
        }
    }
}

TEST(ResultPicture, CaptionsSitAtTheirLinesWithOneFittedTitleSize)
{
    TStorageForm form;
    TStorageFormProbe probe(form);
    std::unique_ptr<TBitmap> first = probe.MakeResultPicture("Pic00");
    probe.DrawResultCaptions(*first, "5' x 5' storage", "Contents of 1 closet");
    const std::int32_t titleSize = probe.TitleFontSize();
    // Measured with Liberation Sans Bold at 228 pixels (Arial's metrics give 17 points).
    EXPECT_EQ(titleSize, 17);

    // The title size does not depend on which answer is shown first.
    TStorageForm other;
    // Starts with another answer on a fresh form, so a size fitted to the caption being drawn
    // would show up as a difference.
    TStorageFormProbe otherProbe(other);
    std::unique_ptr<TBitmap> second = otherProbe.MakeResultPicture("Pic11");
    otherProbe.DrawResultCaptions(*second, "10' x 30' storage", "Contents of 5+ office rooms");
    EXPECT_EQ(otherProbe.TitleFontSize(), titleSize);

    // On a dark bitmap the white cells behind both lines show where they are.
    TBitmap dark;
    dark.SetWidth(228);
    dark.SetHeight(255);
    dark.Canvas().Brush().SetColor(clBlack);
    dark.Canvas().FillRect(Rect(0, 0, 228, 255));
    // Changed only after the black fill, so the backdrop stays dark and the cells drawn next come
    // out white.
    dark.Canvas().Brush().SetColor(clWhite);
    probe.DrawResultCaptions(dark, "10' x 15' storage", "Contents of 3 office rooms");

    // Serves only for measuring: text sizes depend on the font, not on the bitmap, so one pixel is
    // enough.
    TBitmap measure;
    measure.SetWidth(1);
    measure.SetHeight(1);
    TFont& font = measure.Canvas().Font();
    font.SetName("Arial");
    font.SetStyle(fsBold);
    font.SetSize(titleSize);
    const int h = measure.Canvas().TextHeight("x");
    const int w1 = measure.Canvas().TextWidth("10' x 15' storage");
    font.SetSize(11);
    const int h2 = measure.Canvas().TextHeight("x");
    const int w2 = measure.Canvas().TextWidth("Contents of 3 office rooms");
    const int y1 = 255 - 2 * h;
    // The added 20 is half the divisor and rounds to the nearest row. If h were 26, y1 would be
    // 203 and the step (1196 + 20) / 40 = 30, so y2 would be 233. The step is larger than h, so
    // the two cells do not overlap.
    const int y2 = y1 + (23 * h * 2 + 20) / 40; // 1.15 h, halves cannot occur for these heights
    const int x1 = (228 - w1) / 2;
    const int x2 = (228 - w2) / 2;

    auto cellIsWhiteAtItsCorners = [&](int x, int y, int w, int height) {
        const QImage& image = NativeImage(dark);
        // Right and bottom edges are exclusive, so the last pixel inside a cell is at x + w - 1
        // and y + height - 1.
        return PixelOf(image, x, y) == clWhite && PixelOf(image, x + w - 1, y) == clWhite
            && PixelOf(image, x, y + height - 1) == clWhite && PixelOf(image, x + w - 1, y + height - 1) == clWhite;
    };
    EXPECT_TRUE(cellIsWhiteAtItsCorners(x1, y1, w1, h));
    EXPECT_TRUE(cellIsWhiteAtItsCorners(x2, y2, w2, h2));
    // One pixel outside must still be black. The title is checked on its left and top, the
    // contents line on its right and bottom, so cells that are too large or shifted are caught.
    EXPECT_EQ(PixelOf(NativeImage(dark), x1 - 1, y1), clBlack);
    EXPECT_EQ(PixelOf(NativeImage(dark), x1, y1 - 1), clBlack);
    EXPECT_EQ(PixelOf(NativeImage(dark), x2 + w2, y2), clBlack);
    EXPECT_EQ(PixelOf(NativeImage(dark), x2, y2 + h2), clBlack);
}

TEST(ResultPicture, TitleSearchEndsForAnyCaption)
{
    TStorageForm form;
    TStorageFormProbe probe(form);
    TBitmap bitmap;
    bitmap.SetWidth(228);
    bitmap.SetHeight(255);
    // Sixty wide letters cannot fit at a readable size, so the search has to stop at its lower
    // limit of 11 instead of shrinking further.
    EXPECT_EQ(probe.FitTitleFontSize(bitmap, AnsiString(60, 'W')), 11);
    const std::int32_t empty = probe.FitTitleFontSize(bitmap, "");
    EXPECT_GE(empty, 11);
    // The search leaves the canvas font one point above the size it returns, so a caller has to
    // set the size again before drawing.
    EXPECT_EQ(bitmap.Canvas().Font().Size(), empty + 1);
}

TEST(PictureErrors, MissingOrDamagedResourcesRaiseThePlatformsErrors)
{
    TStorageForm form;
    TStorageFormProbe probe(form);
    try {
        probe.MakeResultPicture("PIC99");
        FAIL() << "no error";
    } catch (const EResNotFound& error) {
        EXPECT_EQ(error.Message(), "Resource PIC99 not found");
    }

    TResourceStream jpeg(1, "PIC11");
    TResourceStream bmp(1, "LOGO");
    // Damage is done to a copy. From the middle on, 64 bytes become 0xFF, the byte that introduces
    // a marker in a JPEG, while the start of the file stays intact.
    std::string corrupted(jpeg.Memory());
    for (std::size_t i = corrupted.size() / 2; i < corrupted.size() / 2 + 64; ++i) {
        corrupted[i] = static_cast<char>(0xFF);
    }
    // An empty list leaves nothing out, so the damaged entries stand beside a full copy of the
    // program's resources.
    TMemoryResourceSet damaged = ProgramResourcesWithout({});
    damaged.Add("TRUNCATED", std::string(jpeg.Memory().substr(0, jpeg.Memory().size() / 2)));
    damaged.Add("CORRUPTED", corrupted);
    // Replaces the "BM" signature that opens a bitmap file; the rest of the data is unchanged.
    damaged.Add("NOTABMP", "XX" + std::string(bmp.Memory().substr(2)));
    // Here the signature is intact, but the data ends before all the pixels.
    damaged.Add("SHORTBMP", std::string(bmp.Memory().substr(0, 1000)));
    // Declared after the set it refers to, so the scope ends before that set is destroyed.
    TScopedProgramResources scope(damaged);

    for (const char* name : { "TRUNCATED", "CORRUPTED" }) {
        try {
            probe.MakeResultPicture(name);
            // Records the failure and goes on, so the other name is still tried; FAIL above would
            // leave the test.
            ADD_FAILURE() << name << ": no error";
        } catch (const EJPEG& error) {
            // The number is taken from the error itself, so the test fixes the form of the message
            // and not which code the decoder reports.
            EXPECT_EQ(error.Message(), "JPEG error #" + std::to_string(error.ErrorCode())) << name;
        }
    }
    for (const char* name : { "NOTABMP", "SHORTBMP" }) {
        try {
            probe.LoadBitmapResource(name);
            ADD_FAILURE() << name << ": no error";
        } catch (const EInvalidGraphic& error) {
            EXPECT_EQ(error.Message(), "Bitmap image is not valid") << name;
        }
    }
}

} // namespace
