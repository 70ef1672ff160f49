#include <QFontDatabase>
#include <QtEndian>

#include "EmbeddedData.h"
#include "Errors.h"
#include "GuiTestSupport.h"
#include "QtNative.h"
#include "StorageFormTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

namespace {

constexpr TColor kCaptionColor = 0x0053291C;
constexpr TColor kKeyColor = RGBColor(246, 9, 255);

TColor ColorOf(QRgb rgb) { return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

TColor PixelOf(const QImage& image, int x, int y) { return ColorOf(image.pixel(x, y)); }

// The welcome picture composed from the expected positions, drawn letters only.
QImage ExpectedWelcome(TStorageFormProbe& probe, const TBitmap& background, int logoLeft, int logoTop, int firstLine,
    int secondLine, int nudge)
{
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
    SetBkMode(canvas.Handle(), TRANSPARENT);
    for (const auto& [y, text] :
        std::map<int, AnsiString> { { firstLine, "How much space" }, { secondLine, "do you need?" } }) {
        canvas.TextOut(nudge + (probe.ImageWidth() - canvas.TextWidth(text)) / 2, y, text);
    }
    return NativeImage(expected);
}

// The bundled bold face with another line cell: at `pixels` pixels its ascent
// and descent measure `ascent` and `descent`, while outlines and widths stay.
// It stands in for the bundled face while it lives, so that the form's own
// code meets line heights that the shipped font never gives.
class TScopedBoldCell {
public:
    TScopedBoldCell(int pixels, int ascent, int descent)
    {
        QByteArray font = BundledBold();
        const int unitsPerEm = ReadU16(font, TableOffset(font, "head") + 18);
        const auto units = [&](int value) { return static_cast<qint16>((value * unitsPerEm + pixels / 2) / pixels); };
        const quint32 hhea = TableOffset(font, "hhea");
        const quint32 os2 = TableOffset(font, "OS/2");
        // Every place a font engine may take the cell from: hhea, typo and Windows metrics.
        WriteU16(font, hhea + 4, units(ascent));
        WriteU16(font, hhea + 6, -units(descent));
        WriteU16(font, os2 + 68, units(ascent));
        WriteU16(font, os2 + 70, -units(descent));
        WriteU16(font, os2 + 74, units(ascent));
        WriteU16(font, os2 + 76, units(descent));
        // After a removal Qt fills its database again lazily, putting the
        // bundled face back over one added in between; fill it first.
        QFontDatabase::families();
        FId = QFontDatabase::addApplicationFontFromData(font);
        EXPECT_GE(FId, 0) << "the changed font was refused";
    }
    ~TScopedBoldCell() { QFontDatabase::removeApplicationFont(FId); }
    TScopedBoldCell(const TScopedBoldCell&) = delete;
    TScopedBoldCell& operator=(const TScopedBoldCell&) = delete;

private:
    static QByteArray BundledBold()
    {
        const TEmbeddedTable fonts = EmbeddedFonts();
        for (std::size_t i = 0; i < fonts.Count; ++i) {
            if (std::string_view(fonts.Entries[i].Name) == "TessaroSans-Bold") {
                return QByteArray(reinterpret_cast<const char*>(fonts.Entries[i].Data),
                    static_cast<qsizetype>(fonts.Entries[i].Size));
            }
        }
        ADD_FAILURE() << "no bundled bold font";
        return {};
    }
    static quint32 TableOffset(const QByteArray& font, const char* tag)
    {
        const int tables = ReadU16(font, 4);
        for (int i = 0; i < tables; ++i) {
            const int record = 12 + 16 * i;
            if (std::memcmp(font.constData() + record, tag, 4) == 0) {
                return qFromBigEndian<quint32>(font.constData() + record + 8);
            }
        }
        ADD_FAILURE() << "no " << tag << " table";
        return 0;
    }
    static int ReadU16(const QByteArray& font, quint32 at) { return qFromBigEndian<quint16>(font.constData() + at); }
    static void WriteU16(QByteArray& font, quint32 at, qint16 value) { qToBigEndian(value, font.data() + at); }

    int FId = -1;
};

// A canvas in bold Arial at `points`, to measure with.
std::unique_ptr<TBitmap> BoldCanvas(int points)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetWidth(1);
    bitmap->SetHeight(1);
    bitmap->Canvas().Font().SetName("Arial");
    bitmap->Canvas().Font().SetStyle(fsBold);
    bitmap->Canvas().Font().SetSize(points);
    return bitmap;
}

int BoldLineHeight(int points) { return BoldCanvas(points)->Canvas().TextHeight("a"); }

int BoldTextWidth(int points, const AnsiString& text) { return BoldCanvas(points)->Canvas().TextWidth(text); }

// A result picture captioned from the expected places: each line centred by
// (box width - text width) div 2 at its top, drawn opaque in the caption colour.
QImage ExpectedResult(
    TStorageFormProbe& probe, const TOption& option, int titleSize, int contentsSize, int firstLine, int secondLine)
{
    std::unique_ptr<TBitmap> expected = probe.MakeResultPicture(option.PictureName);
    TCanvas& canvas = expected->Canvas();
    canvas.Font().SetName("Arial");
    canvas.Font().SetStyle(fsBold);
    canvas.Font().SetColor(kCaptionColor);
    for (const auto& [size, y, text] : { std::tuple { titleSize, firstLine, option.SizeCaption },
             std::tuple { contentsSize, secondLine, option.ContentsCaption } }) {
        canvas.Font().SetSize(size);
        canvas.TextOut((probe.ImageWidth() - canvas.TextWidth(text)) / 2, y, text);
    }
    return NativeImage(*expected);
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
    EXPECT_GT(keyPixels, logo->Width() * logo->Height() / 2);

    // Letters only: the door shows around the letters of the question.
    int changed = 0;
    for (int y = 161; y < 161 + 34; ++y) {
        for (int x = 0; x < 228; ++x) {
            changed += PixelOf(NativeImage(*picture), x, y) != PixelOf(NativeImage(*door), x, y);
        }
    }
    EXPECT_GT(changed, 200);
    EXPECT_LT(changed, 228 * 34 / 2);
}

// The question sits 2.3 line heights above the logo's distance from the bottom,
// rounded with halves to even. Line heights other than the shipped font's 17
// come from a face whose cell is changed.
TEST(WelcomePicture, CaptionLiftRoundsHalvesToEven)
{
    TStorageForm form;
    TStorageFormProbe probe(form);
    std::unique_ptr<TBitmap> door = probe.LoadJPEGResource("Default");
    const struct {
        int ascent, descent, lift;
        const char* why;
    } cases[] = {
        { 12, 3, 34, "line height 15: 34.5 goes to the even 34, not up to 35" },
        { 20, 5, 58, "line height 25: 57.5 goes to 58, not down to 57 (truncated, or a product in floating point)" },
        { 14, 3, 39, "line height 17, the shipped font's: 39.1" },
    };
    for (const auto& c : cases) {
        TScopedBoldCell cell(15, c.ascent, c.descent); // the question's 11 points are 15 pixels
        const int lineHeight = c.ascent + c.descent;
        std::unique_ptr<TBitmap> picture = probe.MakeWelcomePicture();
        ASSERT_EQ(picture->Canvas().TextHeight("a"), lineHeight) << "the changed face is not in use";
        const int top = 255 - 55 - c.lift;
        EXPECT_TRUE(NativeImage(*picture) == ExpectedWelcome(probe, *door, 46, 55, top, top + lineHeight, 2))
            << "the question is not " << c.lift << " pixels above the logo's distance from the bottom; " << c.why;
    }
}

TEST(WelcomePicture, StretchedWhenTheWindowIsEnlarged)
{
    TStorageForm form([](TStorageForm& f) { f.ScaleCheckBox->SetChecked(true); });
    TStorageFormProbe probe(form);
    ASSERT_TRUE(probe.Stretch());
    std::unique_ptr<TBitmap> door = probe.LoadJPEGResource("Default");
    std::unique_ptr<TBitmap> fitted = probe.FitToImage(*door);
    ASSERT_EQ(fitted->Width(), 285);
    ASSERT_EQ(fitted->Height(), 319);
    // Nearest neighbour, no interpolation: every pixel is the source pixel under its centre.
    for (int y = 0; y < 319; ++y) {
        for (int x = 0; x < 285; ++x) {
            const int sx = (2 * x + 1) * 228 / (2 * 285);
            const int sy = (2 * y + 1) * 255 / (2 * 319);
            ASSERT_EQ(PixelOf(NativeImage(*fitted), x, y), PixelOf(NativeImage(*door), sx, sy)) << x << ',' << y;
        }
    }
    // Nudge 2 (2.5 to even), logo at (74, 68) at its own size, lines at 212 and 229.
    std::unique_ptr<TBitmap> picture = probe.MakeWelcomePicture();
    EXPECT_TRUE(NativeImage(*picture) == ExpectedWelcome(probe, *fitted, 74, 68, 212, 229, 2));
}

// Answer pictures are centred at the top of the white backdrop.
TEST(ResultPicture, EveryAnswerSitsOnWhiteAtItsPlace)
{
    TStorageForm form;
    TStorageFormProbe probe(form);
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
    dark.Canvas().Brush().SetColor(clWhite);
    probe.DrawResultCaptions(dark, "10' x 15' storage", "Contents of 3 office rooms");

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
    const int y2 = y1 + (23 * h * 2 + 20) / 40; // 1.15 h, halves cannot occur for these heights
    const int x1 = (228 - w1) / 2;
    const int x2 = (228 - w2) / 2;

    auto cellIsWhiteAtItsCorners = [&](int x, int y, int w, int height) {
        const QImage& image = NativeImage(dark);
        return PixelOf(image, x, y) == clWhite && PixelOf(image, x + w - 1, y) == clWhite
            && PixelOf(image, x, y + height - 1) == clWhite && PixelOf(image, x + w - 1, y + height - 1) == clWhite;
    };
    EXPECT_TRUE(cellIsWhiteAtItsCorners(x1, y1, w1, h));
    EXPECT_TRUE(cellIsWhiteAtItsCorners(x2, y2, w2, h2));
    EXPECT_EQ(PixelOf(NativeImage(dark), x1 - 1, y1), clBlack);
    EXPECT_EQ(PixelOf(NativeImage(dark), x1, y1 - 1), clBlack);
    EXPECT_EQ(PixelOf(NativeImage(dark), x2 + w2, y2), clBlack);
    EXPECT_EQ(PixelOf(NativeImage(dark), x2, y2 + h2), clBlack);
}

// The darkest pixel of these rows as "(red, green, blue)".
std::string DarkestInRows(const QImage& image, int top, int height)
{
    QRgb darkest = qRgb(255, 255, 255);
    for (int y = top; y < top + height; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) + qGreen(pixel) + qBlue(pixel) < qRed(darkest) + qGreen(darkest) + qBlue(darkest)) {
                darkest = pixel;
            }
        }
    }
    return "(" + std::to_string(qRed(darkest)) + ", " + std::to_string(qGreen(darkest)) + ", "
        + std::to_string(qBlue(darkest)) + ")";
}

// Every answer through the window: both captions centred by (W - w) div 2 at
// their lines, in the brand's dark blue.
TEST(ResultPicture, EveryAnswerShowsItsCaptionsCentredInTheCaptionColour)
{
    TStorageForm form;
    form.Show();
    TStorageFormProbe probe(form);
    // The title at 17 points is 26 pixels high: first line at 255 - 52, the
    // second 30 (29.9) lower, 17 pixels high at 11 points.
    ASSERT_EQ(BoldLineHeight(17), 26);
    ASSERT_EQ(BoldLineHeight(11), 17);
    bool oddRemainder = false;
    for (int usage = 1; usage <= 2; ++usage) {
        for (int room = 0; room < 6; ++room) {
            ChooseWithKeys(*form.UsageComboBox, usage - 1);
            ChooseWithKeys(*form.RoomsComboBox, room);
            ClickButton(*form.CalcButton);
            const TOption& option = form.FOptions[usage][room];
            const std::string answer = option.SizeCaption + ", " + option.ContentsCaption;
            const QImage& shown = NativeImage(form.Image->Picture());
            EXPECT_TRUE(shown == ExpectedResult(probe, option, 17, 11, 203, 233))
                << answer << ": the captions are not at rows 203 and 233, centred by (228 - width) div 2 and in "
                << "the caption colour";
            for (const auto& [top, height] : { std::pair { 203, 26 }, std::pair { 233, 17 } }) {
                EXPECT_EQ(DarkestInRows(shown, top, height), "(28, 41, 83)")
                    << answer << ": the caption at row " << top << " is not in the caption colour";
            }
            oddRemainder = oddRemainder || (228 - BoldTextWidth(11, option.ContentsCaption)) % 2 != 0;
            ClickButton(*form.StartAgainButton);
        }
    }
    // Otherwise centring by (W - w + 1) div 2 would go unnoticed.
    EXPECT_TRUE(oddRemainder) << "no contents caption leaves an odd number of pixels to centre it in";
}

// The contents line lies 1.15 title line heights below the title, rounded with
// halves to even. Line heights other than the shipped font's come from a face
// whose cell is changed; the title stays at 17 points, 23 pixels.
TEST(ResultPicture, CaptionGapRoundsHalvesToEven)
{
    TStorageForm form;
    TStorageFormProbe probe(form);
    const TOption option = form.FOptions[1][0];
    const struct {
        int ascent, descent, gap;
        const char* why;
    } cases[] = {
        { 24, 6, 34, "line height 30: 34.5 goes to the even 34, not up to 35" },
        { 40, 10, 58, "line height 50: 57.5 goes to 58, not down to 57 (truncated, or a product in floating point)" },
        { 18, 4, 25, "line height 22: 25.3" },
    };
    for (const auto& c : cases) {
        TScopedBoldCell cell(23, c.ascent, c.descent);
        const int lineHeight = c.ascent + c.descent;
        ASSERT_EQ(BoldLineHeight(17), lineHeight) << "the changed face is not in use";
        std::unique_ptr<TBitmap> picture = probe.MakeResultPicture(option.PictureName);
        probe.DrawResultCaptions(*picture, option.SizeCaption, option.ContentsCaption);
        ASSERT_EQ(probe.TitleFontSize(), 17);
        const int firstLine = 255 - 2 * lineHeight;
        EXPECT_TRUE(NativeImage(*picture) == ExpectedResult(probe, option, 17, 11, firstLine, firstLine + c.gap))
            << "the contents line is not " << c.gap << " pixels below the title; " << c.why;
    }
}

// One less than the first size from 12 points up at which the caption is wider
// than 0.8 of the bitmap's width, rounded; a width equal to that still fits.
TEST(ResultPicture, TitleSizeIsOneBelowTheFirstSizeTooWide)
{
    TStorageForm form;
    TStorageFormProbe probe(form);
    const struct {
        int bitmapWidth;
        AnsiString text;
        int size, widthAtSize;
        const char* why;
    } cases[] = {
        { 228, "10' x 30' storage", 17, 177, "the shipped reference caption, 185 pixels wide at 18 points" },
        { 228, "5'", 172, 182,
            "at 172 points as wide as the limit (182.4 rounded), which still fits, though its line is taller than "
            "the picture long before" },
        { 231, "10' x 30' storage", 18, 185,
            "the limit 184.8 rounds to 185, its width at 18 points; truncated to 184 it would give 17" },
        { 228, AnsiString(60, 'W'), 11, -1, "too wide at 12 points already" },
    };
    for (const auto& c : cases) {
        if (c.widthAtSize >= 0) {
            ASSERT_EQ(BoldTextWidth(c.size, c.text), c.widthAtSize) << c.text << ": the case no longer holds";
        }
        TBitmap bitmap;
        bitmap.SetWidth(c.bitmapWidth);
        bitmap.SetHeight(255);
        EXPECT_EQ(probe.FitTitleFontSize(bitmap, c.text), c.size) << c.text << " on " << c.bitmapWidth << ": " << c.why;
        EXPECT_EQ(bitmap.Canvas().Font().Size(), c.size + 1) << c.text;
    }
}

// Our decoder's settings pinned: every shipped JPEG decodes to exactly the
// pixels of libjpeg's own djpeg with its default settings (slow integer DCT,
// smooth upsampling), run at build time.
TEST(PictureResources, DecodeAsDjpegDoesWithItsDefaults)
{
    TStorageForm form;
    TStorageFormProbe probe(form);
    for (const char* name : { "DEFAULT", "PIC00", "PIC01", "PIC02", "PIC10", "PIC11" }) {
        const QString path = QStringLiteral(TESSARO_DJPEG_DIR "/%1.ppm").arg(QString::fromLatin1(name).toLower());
        const QImage reference = QImage(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(reference.isNull()) << "no " << path.toStdString()
                                         << ": djpeg (libjpeg-turbo-progs, scripts/install-deps.sh) was not found "
                                            "when the build was configured";
        std::unique_ptr<TBitmap> decoded = probe.LoadJPEGResource(name);
        ASSERT_EQ(NativeImage(*decoded).size(), reference.size()) << name;
        int differing = 0;
        int largest = 0;
        for (int y = 0; y < reference.height(); ++y) {
            for (int x = 0; x < reference.width(); ++x) {
                const QRgb ours = NativeImage(*decoded).pixel(x, y);
                const QRgb theirs = reference.pixel(x, y);
                const int difference = std::max({ std::abs(qRed(ours) - qRed(theirs)),
                    std::abs(qGreen(ours) - qGreen(theirs)), std::abs(qBlue(ours) - qBlue(theirs)) });
                differing += difference != 0;
                largest = std::max(largest, difference);
            }
        }
        EXPECT_EQ(differing, 0) << name << ": " << differing << " pixels differ from djpeg's, by up to " << largest
                                << " levels; are the decoder's DCT or upsampling settings changed?";
    }
}

TEST(ResultPicture, TitleSearchEndsForAnyCaption)
{
    TStorageForm form;
    TStorageFormProbe probe(form);
    TBitmap bitmap;
    bitmap.SetWidth(228);
    bitmap.SetHeight(255);
    EXPECT_EQ(probe.FitTitleFontSize(bitmap, AnsiString(60, 'W')), 11);
    const std::int32_t empty = probe.FitTitleFontSize(bitmap, "");
    EXPECT_GE(empty, 11);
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
    std::string corrupted(jpeg.Memory());
    for (std::size_t i = corrupted.size() / 2; i < corrupted.size() / 2 + 64; ++i) {
        corrupted[i] = static_cast<char>(0xFF);
    }
    TMemoryResourceSet damaged = ProgramResourcesWithout({});
    damaged.Add("TRUNCATED", std::string(jpeg.Memory().substr(0, jpeg.Memory().size() / 2)));
    damaged.Add("CORRUPTED", corrupted);
    damaged.Add("NOTABMP", "XX" + std::string(bmp.Memory().substr(2)));
    damaged.Add("SHORTBMP", std::string(bmp.Memory().substr(0, 1000)));
    TScopedProgramResources scope(damaged);

    for (const char* name : { "TRUNCATED", "CORRUPTED" }) {
        try {
            probe.MakeResultPicture(name);
            ADD_FAILURE() << name << ": no error";
        } catch (const EJPEG& error) {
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
