// The window on a high-density screen: CTest runs these with QT_SCALE_FACTOR
// set (2 and 1.25). The pictures are composed at the screen's device pixels,
// every rule for where things go still in window pixels.
#include <QImage>
#include <QWidget>

#include "GuiTestSupport.h"
#include "QtNative.h"
#include "StorageFormTestSupport.h"
#include "WindowReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace {

constexpr TColor kCaptionColor = 0x0053291C;
constexpr TColor kKeyColor = RGBColor(246, 9, 255);
constexpr TColor kPanelColor = 0x0053291C;

TColor ToTColor(QRgb rgb) { return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// The window pixel that device pixel d belongs to: the one under its centre.
int WindowPixelOf(int d, double ratio) { return static_cast<int>(std::floor((d + 0.5) / ratio)); }

// The first device pixel of window coordinate v.
int DeviceEdge(int v, double ratio) { return static_cast<int>(std::ceil(v * ratio - 0.5)); }

class HighDensity : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) << "run with QT_SCALE_FACTOR set, as CTest does";
        Ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
        ASSERT_GT(Ratio, 1.0);
        ASSERT_EQ(form.Image->PixelRatio(), Ratio);
    }

    QSize DeviceSize(int width, int height) const { return QSize(DeviceEdge(width, Ratio), DeviceEdge(height, Ratio)); }

    // The welcome picture put together by hand at `ratio` from where the rules
    // put the logo (46, 55) and the question's lines (161, 178, nudge 2).
    std::unique_ptr<TBitmap> ExpectedWelcome(double ratio)
    {
        auto expected = std::make_unique<TBitmap>();
        expected->SetPixelRatio(ratio);
        expected->SetWidth(228);
        expected->SetHeight(255);
        expected->Canvas().Draw(0, 0, *probe.LoadJPEGResource("Default"));
        std::unique_ptr<TBitmap> logo = probe.LoadBitmapResource("Logo");
        logo->SetTransparent(true);
        expected->Canvas().Draw(46, 55, *logo);
        TCanvas& canvas = expected->Canvas();
        canvas.Font().SetName("Arial");
        canvas.Font().SetColor(kCaptionColor);
        canvas.Font().SetSize(11);
        canvas.Font().SetStyle(fsBold);
        SetBkMode(canvas.Handle(), TRANSPARENT);
        for (const auto& [y, text] : std::map<int, AnsiString> { { 161, "How much space" }, { 178, "do you need?" } }) {
            canvas.TextOut(2 + (228 - canvas.TextWidth(text)) / 2, y, text);
        }
        return expected;
    }

    double Ratio = 1.0;
    TStorageForm form;
    TStorageFormProbe probe { form };
};

TEST_F(HighDensity, WelcomePictureIsComposedAtDevicePixelsByTheRulesInWindowPixels)
{
    EXPECT_EQ(probe.ImageWidth(), 228);
    EXPECT_EQ(probe.ImageHeight(), 255);
    EXPECT_FALSE(probe.Stretch());
    std::unique_ptr<TBitmap> picture = probe.MakeWelcomePicture();
    EXPECT_EQ(picture->Width(), 228);
    EXPECT_EQ(picture->Height(), 255);
    EXPECT_EQ(picture->Canvas().TextHeight("a"), 17);
    ASSERT_EQ(NativeImage(*picture).size(), DeviceSize(228, 255));
    EXPECT_EQ(NativeImage(*picture).devicePixelRatio(), Ratio);
    EXPECT_TRUE(NativeImage(*picture) == NativeImage(*ExpectedWelcome(Ratio)));

    // The picture box holds it at the screen's resolution.
    EXPECT_EQ(NativeImage(form.Image->Picture()).size(), DeviceSize(228, 255));
    EXPECT_TRUE(NativeImage(form.Image->Picture()) == NativeImage(*picture));
}

TEST_F(HighDensity, OnlyTheQuestionDiffersFromThe100PercentPictureEnlarged)
{
    std::unique_ptr<TBitmap> picture = probe.MakeWelcomePicture();
    std::unique_ptr<TBitmap> enlarged = ExpectedWelcome(1.0);
    enlarged->SetPixelRatio(Ratio);
    ASSERT_EQ(NativeImage(*enlarged).size(), NativeImage(*picture).size());

    // Door and logo are the 100 % pixels, enlarged without interpolation; the
    // question's letters are drawn anew at the finer pixels, so they cannot be
    // had by enlarging the 100 % picture.
    const QImage& shown = NativeImage(*picture);
    int redrawn = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const int row = WindowPixelOf(y, Ratio);
        const bool questionRow = row >= 161 && row < 178 + 17 + 3; // descenders reach below the cell
        for (int x = 0; x < shown.width(); ++x) {
            const bool same = shown.pixel(x, y) == NativeImage(*enlarged).pixel(x, y);
            if (!questionRow) {
                ASSERT_TRUE(same) << x << "," << y;
            }
            redrawn += !same;
        }
    }
    EXPECT_GT(redrawn, 500);
}

TEST_F(HighDensity, LogoKeyColourLeavesTheDoorExactly)
{
    std::unique_ptr<TBitmap> picture = probe.MakeWelcomePicture();
    std::unique_ptr<TBitmap> door = probe.LoadJPEGResource("Default");
    std::unique_ptr<TBitmap> logo = probe.LoadBitmapResource("Logo");
    const QImage& shown = NativeImage(*picture);
    int doorShown = 0;
    for (int y = DeviceEdge(55, Ratio); y < DeviceEdge(55 + 84, Ratio); ++y) {
        for (int x = DeviceEdge(46, Ratio); x < DeviceEdge(46 + 140, Ratio); ++x) {
            const int wx = WindowPixelOf(x, Ratio);
            const int wy = WindowPixelOf(y, Ratio);
            const TColor logoPixel = ToTColor(NativeImage(*logo).pixel(wx - 46, wy - 55));
            const TColor pixel = ToTColor(shown.pixel(x, y));
            ASSERT_NE(pixel, kKeyColor) << x << "," << y;
            if (logoPixel == kKeyColor) {
                ASSERT_EQ(pixel, ToTColor(NativeImage(*door).pixel(wx, wy))) << x << "," << y;
                ++doorShown;
            } else {
                ASSERT_EQ(pixel, logoPixel) << x << "," << y;
            }
        }
    }
    EXPECT_GT(doorShown, shown.width() * shown.height() / 20);
}

TEST_F(HighDensity, ResultCaptionsSitWhereTheRulesPutThemAtFullResolution)
{
    std::unique_ptr<TBitmap> picture = probe.MakeResultPicture("Pic11");
    ASSERT_EQ(NativeImage(*picture).size(), DeviceSize(228, 255));
    probe.DrawResultCaptions(*picture, "10' x 15' storage", "Contents of 3 office rooms");
    // The same title size as at 100 %: the search measures in window pixels.
    EXPECT_EQ(probe.TitleFontSize(), 17);

    // Put together by hand: the unit on white at x 7, the two lines at the
    // positions the rules give in window pixels.
    auto expected = std::make_unique<TBitmap>();
    expected->SetPixelRatio(Ratio);
    expected->SetWidth(228);
    expected->SetHeight(255);
    expected->Canvas().Draw(7, 0, *probe.LoadJPEGResource("Pic11"));
    TCanvas& canvas = expected->Canvas();
    canvas.Font().SetName("Arial");
    canvas.Font().SetStyle(fsBold);
    canvas.Font().SetColor(kCaptionColor);
    canvas.Font().SetSize(17);
    const int h = canvas.TextHeight("x");
    const int y1 = 255 - 2 * h;
    canvas.TextOut((228 - canvas.TextWidth("10' x 15' storage")) / 2, y1, "10' x 15' storage");
    canvas.Font().SetSize(11);
    const int y2 = y1 + (23 * h * 2 + 20) / 40; // 1.15 h rounded; no halves at these heights
    canvas.TextOut((228 - canvas.TextWidth("Contents of 3 office rooms")) / 2, y2, "Contents of 3 office rooms");
    EXPECT_TRUE(NativeImage(*picture) == NativeImage(*expected));

    ClickButton(*form.CalcButton);
    EXPECT_EQ(NativeImage(form.Image->Picture()).size(), DeviceSize(228, 255));
}

TEST_F(HighDensity, EnlargedWindowStretchesTheBackgroundStraightToDevicePixels)
{
    TStorageForm enlarged([](TStorageForm& f) { f.ScaleCheckBox->SetChecked(true); });
    TStorageFormProbe enlargedProbe(enlarged);
    ASSERT_TRUE(enlargedProbe.Stretch());
    std::unique_ptr<TBitmap> door = enlargedProbe.LoadJPEGResource("Default");
    std::unique_ptr<TBitmap> fitted = enlargedProbe.FitToImage(*door);
    EXPECT_EQ(fitted->Width(), 285);
    ASSERT_EQ(NativeImage(*fitted).size(), DeviceSize(285, 319));
    // One step from 228 x 255 to the device pixels: each shows the door pixel
    // under its centre (either of the two on an edge between them).
    const auto candidates = [&](int device, int sourceLength, int windowLength) {
        const double centre = (device + 0.5) / Ratio * sourceLength / windowLength;
        const int below = static_cast<int>(std::floor(centre));
        return std::pair<int, int>(below, centre == below ? below - 1 : below);
    };
    const QImage& pixels = NativeImage(*fitted);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto [sy1, sy2] = candidates(y, 255, 319);
        for (int x = 0; x < pixels.width(); ++x) {
            const auto [sx1, sx2] = candidates(x, 228, 285);
            bool found = false;
            for (const int sy : { sy1, sy2 }) {
                for (const int sx : { sx1, sx2 }) {
                    found = found || (sx >= 0 && sy >= 0 && pixels.pixel(x, y) == NativeImage(*door).pixel(sx, sy));
                }
            }
            ASSERT_TRUE(found) << x << "," << y;
        }
    }
}

// What the screen shows: the window grabbed at the screen's density holds the
// picture box's pixels one to one.
TEST_F(HighDensity, WindowShowsThePicturePixelForPixel)
{
    form.Show();
    const auto expectShown = [&](const char* view) {
        const QImage shot = NativeWidget(form)->grab().toImage();
        EXPECT_EQ(shot.devicePixelRatio(), Ratio) << view;
        const QImage& picture = NativeImage(form.Image->Picture());
        const QPoint origin = NativeWidget(*form.Image)->mapTo(NativeWidget(form), QPoint(0, 0));
        EXPECT_EQ(origin, QPoint(243, 19));
        // Where the box begins and ends on the screen's pixels.
        const QRect box(QPoint(DeviceEdge(origin.x(), Ratio), DeviceEdge(origin.y(), Ratio)),
            QPoint(DeviceEdge(origin.x() + 228, Ratio) - 1, DeviceEdge(origin.y() + 255, Ratio) - 1));
        int differing = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QPoint at(x - box.left(), y - box.top());
                if (picture.rect().contains(at)) {
                    differing += shot.pixel(x, y) != picture.pixel(at);
                }
            }
        }
        EXPECT_EQ(differing, 0) << view;
        EXPECT_LE(std::abs(box.width() - picture.width()), 1) << view;
        EXPECT_LE(std::abs(box.height() - picture.height()), 1) << view;
    };
    expectShown("welcome");
    ClickButton(*form.CalcButton);
    expectShown("result");
}

// A picture made for a screen of another density (the window moved) still
// fills the box at its size in window pixels.
TEST_F(HighDensity, PictureOfAnotherDensityStillFillsTheBox)
{
    form.Show();
    TBitmap plain;
    plain.SetWidth(228);
    plain.SetHeight(255);
    plain.Canvas().Brush().SetColor(RGBColor(0, 0, 255));
    plain.Canvas().FillRect(Rect(0, 0, 228, 255));
    plain.Canvas().Brush().SetColor(RGBColor(255, 0, 0));
    plain.Canvas().FillRect(Rect(227, 254, 228, 255));
    form.Image->SetPicture(plain);

    const QImage shot = NativeWidget(form)->grab().toImage();
    const int right = DeviceEdge(243 + 228, Ratio) - 1;
    const int bottom = DeviceEdge(19 + 255, Ratio) - 1;
    EXPECT_EQ(ToTColor(shot.pixel(DeviceEdge(243, Ratio), DeviceEdge(19, Ratio))), RGBColor(0, 0, 255));
    EXPECT_EQ(ToTColor(shot.pixel(right - 2, bottom - 2)), RGBColor(0, 0, 255));
    EXPECT_EQ(ToTColor(shot.pixel(right, bottom)), RGBColor(255, 0, 0));
    EXPECT_EQ(ToTColor(shot.pixel(right + 1, bottom)), kPanelColor);
}

// The whole window at each density beside its committed reference picture
// (`make references` takes them anew).
struct TDensityReference {
    double Scale;
    const char* Name; // tests/references/<Name>.png
    std::function<QImage()> Grab;
};

QImage GrabWelcome()
{
    TStorageForm form;
    // Stopped before any event is handled, so that the tip stays the first one.
    form.Timer->SetEnabled(false);
    form.Show();
    return NativeWidget(form)->grab().toImage();
}

QImage GrabResult(int usage, int room)
{
    TStorageForm form;
    form.Show();
    ChooseWithKeys(*form.UsageComboBox, usage - 1);
    ChooseWithKeys(*form.RoomsComboBox, room);
    ClickButton(*form.CalcButton);
    return NativeWidget(form)->grab().toImage();
}

const TDensityReference kDensityReferences[] = {
    { 2.0, "screen-200-welcome", GrabWelcome },
    { 2.0, "screen-200-result-business-3-office-rooms", [] { return GrabResult(2, 3); } },
    { 1.25, "screen-125-welcome", GrabWelcome },
};

TEST_F(HighDensity, WindowMatchesItsReferenceAtThisDensity)
{
    int compared = 0;
    for (const TDensityReference& reference : kDensityReferences) {
        if (reference.Scale == Ratio) {
            SCOPED_TRACE(reference.Name);
            ExpectMatchesReference(reference.Name, reference.Grab());
            ++compared;
        }
    }
    EXPECT_GT(compared, 0) << "no reference for a scale of " << Ratio;
}

} // namespace
