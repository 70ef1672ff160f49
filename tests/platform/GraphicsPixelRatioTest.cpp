// Bitmaps at a screen's pixel ratio: every position and size in window
// pixels, the pixels themselves at the screen's device resolution.
#include "Graphics.h"
#include "GraphicsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

namespace {

constexpr TColor kGround = RGBColor(90, 90, 90);
constexpr TColor kInk = RGBColor(250, 0, 0);

int Red(TColor c) { return static_cast<int>(c & 0xFF); }
int Green(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
int Blue(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

// The window pixel that device pixel d belongs to: the one under its centre.
int WindowPixelOf(int d, double ratio) { return static_cast<int>(std::floor((d + 0.5) / ratio)); }

TColor DevicePixel(const TTestImage& pixels, int x, int y) { return ToColor(pixels.Pixel(x, y)); }

struct RatioCase {
    const char* Name;
    double Ratio;
    TTestSize DeviceSize; // of a 228 x 255 bitmap
};

void PrintTo(const RatioCase& value, std::ostream* out) { *out << value.Name; }

class AtRatio : public ::testing::TestWithParam<RatioCase> {
protected:
    double Ratio() const { return GetParam().Ratio; }

    // A bitmap at the ratio, one colour all over.
    void Fill(TBitmap& bitmap, int width, int height, TColor colour) const
    {
        bitmap.SetPixelRatio(Ratio());
        FillBitmap(bitmap, width, height, colour);
    }
};

TEST_P(AtRatio, BitmapKeepsItsWindowSizeAndHoldsDevicePixels)
{
    TBitmap bitmap;
    bitmap.SetPixelRatio(Ratio());
    bitmap.SetWidth(228);
    bitmap.SetHeight(255);
    EXPECT_EQ(bitmap.Width(), 228);
    EXPECT_EQ(bitmap.Height(), 255);
    EXPECT_EQ(SizeOf(DevicePixelsOf(bitmap)), GetParam().DeviceSize);
    ExpectDevicePixelFormat(bitmap);
    EXPECT_EQ(bitmap.Canvas().Pixel(227, 254), clWhite);
    EXPECT_EQ(bitmap.Canvas().Pixel(228, 0), CLR_INVALID);

    // A picture drawn before the ratio changes stays, each window pixel on its device pixels.
    TBitmap later;
    SetPicture(later, UniqueColours(20, 10));
    const TTestImage before = DevicePixelsOf(later);
    later.SetPixelRatio(Ratio());
    EXPECT_EQ(later.Width(), 20);
    const TTestImage after = DevicePixelsOf(later);
    for (int y = 0; y < after.Height; ++y) {
        for (int x = 0; x < after.Width; ++x) {
            ASSERT_EQ(
                DevicePixel(after, x, y), ToColor(before.Pixel(WindowPixelOf(x, Ratio()), WindowPixelOf(y, Ratio()))))
                << x << "," << y;
        }
    }
}

TEST_P(AtRatio, FillRectCoversTheDevicePixelsOfItsWindowPixels)
{
    TBitmap bitmap;
    Fill(bitmap, 20, 12, kGround);
    const TRect area = Rect(3, 1, 11, 7);
    bitmap.Canvas().Brush().SetColor(kInk);
    bitmap.Canvas().FillRect(area);
    const TTestImage pixels = DevicePixelsOf(bitmap);
    for (int y = 0; y < pixels.Height; ++y) {
        for (int x = 0; x < pixels.Width; ++x) {
            const int wx = WindowPixelOf(x, Ratio());
            const int wy = WindowPixelOf(y, Ratio());
            const bool inside = wx >= area.Left && wx < area.Right && wy >= area.Top && wy < area.Bottom;
            ASSERT_EQ(DevicePixel(pixels, x, y), inside ? kInk : kGround) << x << "," << y;
        }
    }
}

TEST_P(AtRatio, DrawPlacesEachPicturePixelOnItsWindowPixelAndLeavesTheKeyOutExactly)
{
    // A picture of one pixel a window pixel, as decoded pictures are, with the
    // key colour in its bottom-left corner and next to colours one step from it.
    TTestImage image = UniqueColours(14, 8);
    const std::uint32_t key = PixelRgb(246, 9, 255);
    for (int x = 0; x < 14; x += 2) {
        image.SetPixel(x, 7, key);
        image.SetPixel(x + 1, 3, key);
    }
    image.SetPixel(1, 7, PixelRgb(246, 9, 254));
    TBitmap logo;
    SetPicture(logo, image);
    logo.SetTransparent(true);

    TBitmap target;
    Fill(target, 30, 20, kGround);
    target.Canvas().Draw(5, 3, logo);
    const TTestImage pixels = DevicePixelsOf(target);
    for (int y = 0; y < pixels.Height; ++y) {
        for (int x = 0; x < pixels.Width; ++x) {
            const int px = WindowPixelOf(x, Ratio()) - 5;
            const int py = WindowPixelOf(y, Ratio()) - 3;
            TColor expected = kGround;
            if (px >= 0 && py >= 0 && px < 14 && py < 8 && image.Pixel(px, py) != key) {
                expected = ToColor(image.Pixel(px, py));
            }
            ASSERT_EQ(DevicePixel(pixels, x, y), expected) << x << "," << y;
        }
    }
    // Window coordinates read the same pixels as at 100 %.
    EXPECT_EQ(target.Canvas().Pixel(5 + 1, 3 + 7), RGBColor(246, 9, 254));
    EXPECT_EQ(target.Canvas().Pixel(5 + 13, 3), ToColor(image.Pixel(13, 0)));
}

TEST_P(AtRatio, StretchDrawFillsTheDeviceRectangleFromTheNearestPixels)
{
    TBitmap source;
    SetPicture(source, UniqueColours(228, 255));
    TBitmap target;
    Fill(target, 285, 319, RGBColor(0, 0, 0));
    target.Canvas().StretchDraw(Rect(0, 0, 285, 319), source);
    // Each device pixel shows the source pixel under its centre, taken in window
    // pixels; on an edge between two, either.
    const auto holdsCentre = [&](int source, int device, int sourceLength, int windowLength) {
        const double centre = (device + 0.5) / Ratio() * sourceLength / windowLength;
        return centre >= source && centre <= source + 1;
    };
    const TTestImage pixels = DevicePixelsOf(target);
    for (int y = 0; y < pixels.Height; ++y) {
        for (int x = 0; x < pixels.Width; ++x) {
            const TColor pixel = DevicePixel(pixels, x, y);
            const int sx = Red(pixel);
            const int sy = Green(pixel);
            ASSERT_TRUE(Blue(pixel) == 0x40 && holdsCentre(sx, x, 228, 285) && holdsCentre(sy, y, 255, 319))
                << x << "," << y << " took " << sx << "," << sy;
        }
    }
}

TEST_P(AtRatio, DrawBetweenBitmapsOfTheSameRatioCopiesDevicePixels)
{
    TBitmap source;
    source.SetPixelRatio(Ratio());
    source.SetWidth(40);
    source.SetHeight(30);
    const TTestSize deviceSize = SizeOf(DevicePixelsOf(source));
    SetDevicePixels(source, UniqueColours(deviceSize.Width, deviceSize.Height));
    TBitmap target;
    Fill(target, 40, 30, kGround);
    target.Canvas().Draw(0, 0, source);
    EXPECT_TRUE(DevicePixelsOf(target) == DevicePixelsOf(source));
}

// Text: measured in window pixels, so every rule gives the numbers it gives at
// 100 %; drawn at the bitmap's resolution, in the cell those numbers make.
TEST_P(AtRatio, TextMeasuresInWindowPixelsAndDrawsAtDeviceResolution)
{
    TBitmap plain;
    FillBitmap(plain, 120, 40, kGround);
    TBitmap dense;
    Fill(dense, 120, 40, kGround);
    for (TBitmap* bitmap : { &plain, &dense }) {
        TCanvas& canvas = bitmap->Canvas();
        canvas.Brush().SetColor(RGBColor(0, 0, 255));
        canvas.Font().SetName("Arial");
        canvas.Font().SetSize(11);
        canvas.Font().SetStyle(fsBold);
        canvas.Font().SetColor(kInk);
    }
    const std::string text = "How much space";
    EXPECT_EQ(dense.Canvas().TextWidth(text), plain.Canvas().TextWidth(text));
    EXPECT_EQ(dense.Canvas().TextHeight(text), 17);
    const int width = dense.Canvas().TextWidth(text);

    // The brush fills exactly the device pixels of the cell's window pixels:
    // inside, only brush and ink mix; outside, no brush (letters may reach out).
    dense.Canvas().TextOut(4, 6, text);
    const TTestImage pixels = DevicePixelsOf(dense);
    int lowestInk = -1;
    int rightmostInk = -1;
    for (int y = 0; y < pixels.Height; ++y) {
        for (int x = 0; x < pixels.Width; ++x) {
            const int wx = WindowPixelOf(x, Ratio());
            const int wy = WindowPixelOf(y, Ratio());
            const bool inCell = wx >= 4 && wx < 4 + width && wy >= 6 && wy < 6 + 17;
            const TColor pixel = DevicePixel(pixels, x, y);
            if (inCell) {
                ASSERT_EQ(Green(pixel), 0) << "ground left in the cell at " << x << "," << y;
            } else {
                ASSERT_LE(Blue(pixel), 90) << "brush outside the cell at " << x << "," << y;
            }
            if (x < 8 * Ratio() + 4 && Red(pixel) > 128 && Blue(pixel) < 128) {
                lowestInk = y; // of the "H", which stands on the baseline
            }
            if (Red(pixel) > 128 && Blue(pixel) < 128) {
                rightmostInk = std::max(rightmostInk, x);
            }
        }
    }
    // The baseline is the ascent (14 pixels of 17) below the top, in window pixels.
    EXPECT_EQ(lowestInk, static_cast<int>(std::ceil((6 + 14) * Ratio() - 0.5)) - 1);
    // The letters are as large as the cell: they reach its right edge, or the
    // bitmap's where the line runs over it.
    EXPECT_GT(rightmostInk, (std::min(4 + width, 120) - 3) * Ratio());

    // Drawn anew at the resolution, not the 100 % letters enlarged.
    plain.Canvas().TextOut(4, 6, text);
    plain.SetPixelRatio(Ratio());
    const TTestImage enlarged = DevicePixelsOf(plain);
    int differing = 0;
    for (int y = 0; y < pixels.Height; ++y) {
        for (int x = 0; x < pixels.Width; ++x) {
            differing += enlarged.Pixel(x, y) != pixels.Pixel(x, y);
        }
    }
    EXPECT_GT(differing, width * 17 * Ratio() * Ratio() / 10);
}

INSTANTIATE_TEST_SUITE_P(Ratios, AtRatio,
    ::testing::Values(RatioCase { "Double", 2.0, { 456, 510 } }, RatioCase { "OneAndAHalf", 1.5, { 342, 382 } },
        RatioCase { "OneAndAQuarter", 1.25, { 285, 319 } }),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
