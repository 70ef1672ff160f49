/*
 * Checks bitmaps and the canvas that draws on them, by reading pixels back after each operation.
 * Most tests lay down a plain ground, draw once and compare the whole target, so that pixels which
 * should be untouched count as much as those drawn. Expected results are worked out separately, in
 * wider integers where positions are extreme. The pictures used have a different colour for each
 * pixel, which lets a result be traced to the source pixel it came from. Sizing, copying,
 * clipping, scaling and the transparent key colour are covered.
 */
#include "Graphics.h"
#include "GraphicsTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <new>
#include <ostream>
#include <string>

namespace {

// Differs from white, which new pixels get, and from the colours drawn, so a pixel that still has
// it was not touched.
constexpr TColor kGround = RGBColor(90, 90, 90);

TEST(Bitmap, StartsEmptyAndTakesItsSizeOneSideAtATime)
{
    TBitmap bitmap;
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 0);
    // Kept to compare at the end: resizing must not replace the canvas object, as callers may hold
    // on to it.
    TCanvas* canvas = &bitmap.Canvas();

    bitmap.SetWidth(228);
    EXPECT_EQ(bitmap.Width(), 228);
    // A width alone makes no pixels, but it has to be remembered until the height arrives.
    EXPECT_EQ(bitmap.Height(), 0);
    bitmap.SetHeight(255);
    EXPECT_EQ(bitmap.Width(), 228);
    EXPECT_EQ(bitmap.Height(), 255);
    EXPECT_EQ(SizeOf(DevicePixelsOf(bitmap)), (TTestSize { 228, 255 }));
    ExpectDevicePixelFormat(bitmap);
    EXPECT_EQ(&bitmap.Canvas(), canvas);
}

TEST(Bitmap, ItsCanvasDrawsOnTheResizedPixels)
{
    TBitmap bitmap;
    FillBitmap(bitmap, 4, 4, kGround);
    bitmap.SetWidth(10);
    bitmap.SetHeight(6);
    // Growing from 4 x 4 to 10 x 6 keeps the old pixels at the top left and makes the added ones
    // white.
    EXPECT_EQ(bitmap.Canvas().Pixel(9, 5), clWhite);
    EXPECT_EQ(bitmap.Canvas().Pixel(3, 3), kGround);

    bitmap.Canvas().Brush().SetColor(RGBColor(1, 2, 3));
    // The canvas must draw on the pixels as they are after the resize; (9, 5) did not exist in the
    // first size.
    bitmap.Canvas().FillRect(Rect(0, 0, 10, 6));
    EXPECT_EQ(bitmap.Canvas().Pixel(9, 5), RGBColor(1, 2, 3));
}

TEST(Bitmap, TransparentColourIsTheBottomLeftPixel)
{
    TBitmap bitmap;
    SetPicture(bitmap, UniqueColours(4, 3));
    // The picture's colours hold x in red, y in green and 0x40 in blue. The bottom left of 4 x 3
    // is (0, 2), hence 0, 2, 0x40.
    EXPECT_EQ(bitmap.TransparentColor(), RGBColor(0, 2, 0x40));
}

TEST(Bitmap, AssignTakesThePicturePixelRatioAndTransparencyAndStaysApart)
{
    TBitmap source;
    source.SetPixelRatio(1.5);
    FillBitmap(source, 6, 4, kGround);
    source.SetTransparent(true);
    TBitmap copy;
    // The target starts with another size and colour, so the checks cannot pass on what it held
    // before.
    FillBitmap(copy, 2, 2, RGBColor(1, 2, 3));
    copy.Assign(source);
    EXPECT_EQ(copy.Width(), 6);
    EXPECT_EQ(copy.Height(), 4);
    EXPECT_EQ(copy.PixelRatio(), 1.5);
    EXPECT_TRUE(copy.Transparent());
    EXPECT_TRUE(DevicePixelsOf(copy) == DevicePixelsOf(source));

    // Drawing on either afterwards leaves the other as it was.
    copy.Canvas().Brush().SetColor(RGBColor(200, 0, 0));
    copy.Canvas().FillRect(Rect(0, 0, 6, 4));
    EXPECT_EQ(source.Canvas().Pixel(5, 3), kGround);
    source.Canvas().Brush().SetColor(RGBColor(0, 200, 0));
    source.Canvas().FillRect(Rect(0, 0, 6, 4));
    EXPECT_EQ(copy.Canvas().Pixel(0, 0), RGBColor(200, 0, 0));

    // Assigning a bitmap to itself must not drop its pixels before they are copied.
    copy.Assign(copy);
    EXPECT_EQ(copy.Canvas().Pixel(5, 3), RGBColor(200, 0, 0));
}

TEST(Bitmap, ASizeBeyondMemoryRaisesAndKeepsTheBitmap)
{
    TBitmap bitmap;
    FillBitmap(bitmap, 3, 2, kGround);
    // A row of that many 32-bit pixels is more bytes than an int counts.
    EXPECT_THROW(bitmap.SetWidth(INT32_MAX), std::bad_alloc);
    // The new pixels have to be obtained before the old ones are given up, or a failed resize
    // would leave nothing to go back to.
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Canvas().Pixel(1, 1), kGround);
}

TEST(Canvas, PixelOutsideTheBitmapIsInvalid)
{
    TBitmap bitmap;
    FillBitmap(bitmap, 3, 2, kGround);
    // (2, 1) is the last pixel of a 3 x 2 bitmap. The points below lie one step beyond each of the
    // four sides.
    EXPECT_EQ(bitmap.Canvas().Pixel(2, 1), kGround);
    for (const TTestPoint outside :
        { TTestPoint { -1, 0 }, TTestPoint { 0, -1 }, TTestPoint { 3, 0 }, TTestPoint { 0, 2 } }) {
        EXPECT_EQ(bitmap.Canvas().Pixel(outside.X, outside.Y), CLR_INVALID) << outside.X << "," << outside.Y;
    }
}

TEST(Canvas, NewBrushIsSolidWhite)
{
    TBitmap bitmap;
    EXPECT_EQ(bitmap.Canvas().Brush().Color(), clWhite);
    FillBitmap(bitmap, 3, 3, kGround);
    bitmap.Canvas().Brush().SetColor(clWhite);
    bitmap.Canvas().FillRect(Rect(0, 0, 1, 1));
    EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), clWhite);
}

// Every pixel of `bitmap` is `inside` where the predicate holds and `outside` elsewhere.
template <typename Predicate> void ExpectPixels(TBitmap& bitmap, Predicate isInside, TColor inside, TColor outside)
{
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            EXPECT_EQ(bitmap.Canvas().Pixel(x, y), isInside(x, y) ? inside : outside) << "at " << x << "," << y;
        }
    }
}

// An area may lie partly or wholly outside the bitmap, be empty, or have its edges the wrong way
// round.
struct FillCase {
    const char* Name;
    TRect Area;
};

void PrintTo(const FillCase& value, std::ostream* out) { *out << value.Name; }

class FillRectOn8x6 : public ::testing::TestWithParam<FillCase> { };

TEST_P(FillRectOn8x6, FillsFromLeftTopUpToButNotIncludingRightBottom)
{
    TBitmap bitmap;
    FillBitmap(bitmap, 8, 6, kGround);
    const TRect r = GetParam().Area;
    bitmap.Canvas().Brush().SetColor(RGBColor(200, 0, 0));
    bitmap.Canvas().FillRect(r);
    // The predicate is half open: left and top belong to the area, right and bottom do not. For
    // the inverted case, 5, 4 to 2, 1, no x is both at least 5 and below 2, so nothing may be
    // filled. The edges are compared and not subtracted, so the extreme case cannot overflow here.
    ExpectPixels(
        bitmap, [&](int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; },
        RGBColor(200, 0, 0), kGround);
}

INSTANTIATE_TEST_SUITE_P(Areas, FillRectOn8x6,
    ::testing::Values(FillCase { "Inside", Rect(2, 1, 5, 4) }, FillCase { "OnePixel", Rect(7, 5, 8, 6) },
        FillCase { "Whole", Rect(0, 0, 8, 6) }, FillCase { "OverTopLeft", Rect(-3, -2, 2, 2) },
        FillCase { "OverBottomRight", Rect(6, 4, 100, 100) }, FillCase { "Empty", Rect(3, 3, 3, 5) },
        FillCase { "Inverted", Rect(5, 4, 2, 1) }, FillCase { "Outside", Rect(8, 0, 12, 6) },
        FillCase { "Extreme", Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX) }),
    [](const auto& info) { return std::string(info.param.Name); });

// A 6 x 5 destination of one colour and a 3 x 2 picture of unique colours.
class DrawFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The target is larger than the picture both ways, so ground is left to check around the
        // picture.
        FillBitmap(Target, 6, 5, kGround);
        SetPicture(Picture, UniqueColours(3, 2));
    }

    // The destination must show the picture at (x, y) and the ground elsewhere,
    // except where the picture's pixel is the key colour and it is transparent.
    void ExpectPictureAt(int x, int y)
    {
        for (int ty = 0; ty < Target.Height(); ++ty) {
            for (int tx = 0; tx < Target.Width(); ++tx) {
                // 64-bit: the far positions would overflow an int.
                const std::int64_t px = std::int64_t(tx) - x;
                // With y at INT32_MIN, row 4 gives 4 + 2147483648, more than an int holds. The
                // bounds test below comes before the casts back to 32 bits, so no value is cut
                // short.
                const std::int64_t py = std::int64_t(ty) - y;
                TColor expected = kGround;
                if (px >= 0 && py >= 0 && px < Picture.Width() && py < Picture.Height()) {
                    const TColor source
                        = Picture.Canvas().Pixel(static_cast<std::int32_t>(px), static_cast<std::int32_t>(py));
                    // For a transparent picture, only an exact match with the key leaves the
                    // ground showing.
                    if (!Picture.Transparent() || source != Picture.TransparentColor()) {
                        expected = source;
                    }
                }
                EXPECT_EQ(Target.Canvas().Pixel(tx, ty), expected) << "at " << tx << "," << ty;
            }
        }
    }

    TBitmap Target;
    TBitmap Picture;
};

struct DrawCase {
    const char* Name;
    std::int32_t X;
    std::int32_t Y;
};

void PrintTo(const DrawCase& value, std::ostream* out) { *out << value.Name; }

// Joins the shared fixture with a parameter, so that each position starts from a fresh target and
// picture.
class DrawAt : public DrawFixture, public ::testing::WithParamInterface<DrawCase> { };

TEST_P(DrawAt, CopiesThePictureClippedToTheDestination)
{
    Target.Canvas().Draw(GetParam().X, GetParam().Y, Picture);
    ExpectPictureAt(GetParam().X, GetParam().Y);
}

// The picture is 3 x 2. At x = -3 it covers columns -3 to -1 and just misses the target, and at y
// = 5 it starts one row below the last. At -1, -1 only its lower row and right two columns are
// seen.
INSTANTIATE_TEST_SUITE_P(Positions, DrawAt,
    ::testing::Values(DrawCase { "Origin", 0, 0 }, DrawCase { "Inside", 2, 1 }, DrawCase { "BottomRightCorner", 3, 3 },
        DrawCase { "OverLeftAndTop", -1, -1 }, DrawCase { "OverRightAndBottom", 5, 4 },
        DrawCase { "JustLeftOf", -3, 0 }, DrawCase { "JustBelow", 0, 5 },
        DrawCase { "FarNegative", INT32_MIN, INT32_MIN }, DrawCase { "FarPositive", INT32_MAX, INT32_MAX }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DrawFixture, TransparentPictureLeavesTheKeyColourOutAndCopiesNearColoursExactly)
{
    // Bottom-left is the key; one of its neighbours differs from it by one step
    // of one channel and must still be copied.
    TTestImage image(3, 2);
    const std::uint32_t key = PixelRgb(255, 0, 255);
    image.SetPixel(0, 0, key);
    image.SetPixel(1, 0, PixelRgb(254, 0, 255));
    image.SetPixel(2, 0, PixelRgb(255, 1, 255));
    image.SetPixel(0, 1, key);
    image.SetPixel(1, 1, PixelRgb(255, 0, 254));
    image.SetPixel(2, 1, key);
    // Set through the fixture's picture so that ExpectPictureAt compares against it.
    SetPicture(Picture, image);
    Picture.SetTransparent(true);

    Target.Canvas().Draw(1, 2, Picture);
    ExpectPictureAt(1, 2);
    // Checked directly as well, without the helper's reasoning: target (1, 2) is the picture's (0,
    // 0), the key, and (2, 2) is its (1, 0), one step of red away.
    EXPECT_EQ(Target.Canvas().Pixel(1, 2), kGround);
    EXPECT_EQ(Target.Canvas().Pixel(2, 2), RGBColor(254, 0, 255));
}

TEST_F(DrawFixture, OpaquePictureCopiesItsKeyColourToo)
{
    Picture.SetTransparent(false);
    Target.Canvas().Draw(0, 0, Picture);
    // (0, 1) is the bottom left of a 3 x 2 picture, the pixel that gives the key colour.
    EXPECT_EQ(Target.Canvas().Pixel(0, 1), Picture.TransparentColor());
}

TEST_F(DrawFixture, DrawingABitmapOntoItselfCopiesTheOriginalPixels)
{
    SetPicture(Target, UniqueColours(6, 5));
    // Taken before drawing, since the draw overwrites its own source.
    const TTestImage before = DevicePixelsOf(Target);
    Target.Canvas().Draw(1, 1, Target);
    const TTestImage after = DevicePixelsOf(Target);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Reading the source while writing over it would carry (0, 0) on to (1, 1), then to
            // (2, 2) and so down the diagonal. Row 0 and column 0 are not covered and stay as they
            // were.
            const std::uint32_t expected = (x >= 1 && y >= 1) ? before.Pixel(x - 1, y - 1) : before.Pixel(x, y);
            EXPECT_EQ(after.Pixel(x, y), expected) << "at " << x << "," << y;
        }
    }
}

TEST_F(DrawFixture, AnEmptyPictureDrawsNothing)
{
    TBitmap empty;
    Target.Canvas().Draw(0, 0, empty);
    Target.Canvas().StretchDraw(Rect(0, 0, 6, 5), empty);
    // The predicate is false everywhere, so the whole target must still be the ground.
    ExpectPixels(
        Target, [](int, int) { return false; }, kGround, kGround);
}

// The area is in the target's pixels and may stick out of it; the scale follows from the whole
// area, not from the part that can be seen.
struct StretchCase {
    const char* Name;
    int SourceWidth;
    int SourceHeight;
    TRect Area;
};

void PrintTo(const StretchCase& value, std::ostream* out) { *out << value.Name; }

class StretchDrawInto : public ::testing::TestWithParam<StretchCase> { };

// The source pixel whose area holds the centre of the destination pixel, or
// one of the two that share it; each axis on its own.
bool IsNearest(int source, int destination, int sourceLength, int destinationLength)
{
    // Centres in source units, scaled by 2 * destinationLength to stay whole.
    const std::int64_t centre = (2 * std::int64_t(destination) + 1) * sourceLength;
    // Both ends count, so a centre on an edge fits two sources. Stretching 228 to 285, destination
    // 2 has its centre at 5 x 228 = 1140; source 1 covers 570 to 1140 and source 2 covers 1140 to
    // 1710, so either is accepted.
    const std::int64_t low = 2 * std::int64_t(source) * destinationLength;
    const std::int64_t high = 2 * (std::int64_t(source) + 1) * destinationLength;
    return centre >= low && centre <= high;
}

TEST_P(StretchDrawInto, EveryPixelIsTheNearestSourcePixel)
{
    const StretchCase& c = GetParam();
    TBitmap source;
    SetPicture(source, UniqueColours(c.SourceWidth, c.SourceHeight));
    TBitmap target;
    // Black cannot come from the picture, whose blue is 0x40 throughout, so it marks pixels that
    // were not drawn.
    FillBitmap(target, 300, 330, RGBColor(0, 0, 0));
    target.Canvas().StretchDraw(c.Area, source);

    const int areaWidth = c.Area.Right - c.Area.Left;
    const int areaHeight = c.Area.Bottom - c.Area.Top;
    int failures = 0;
    // Stops after ten wrong pixels: one error of scale would otherwise report tens of thousands.
    for (int y = 0; y < target.Height() && failures < 10; ++y) {
        for (int x = 0; x < target.Width() && failures < 10; ++x) {
            const TColor pixel = target.Canvas().Pixel(x, y);
            const bool inArea = x >= c.Area.Left && x < c.Area.Right && y >= c.Area.Top && y < c.Area.Bottom;
            if (!inArea) {
                failures += pixel != RGBColor(0, 0, 0);
                EXPECT_EQ(pixel, RGBColor(0, 0, 0)) << "outside the area at " << x << "," << y;
                continue;
            }
            // Unique colours name their source pixel: red is x, green is y.
            const int sx = static_cast<int>(pixel & 0xFF);
            // Each coordinate has to fit in one byte. The largest picture, 228 x 255, reaches 227
            // and 254.
            const int sy = static_cast<int>((pixel >> 8) & 0xFF);
            // The blue test rejects undrawn and blended pixels. Positions count from the area's
            // own corner even when it is cut off: for the area starting at -30, target column 0 is
            // column 30 of 120, and the 60 source columns give source 15.
            const bool ok = (pixel >> 16) == 0x40 && IsNearest(sx, x - c.Area.Left, c.SourceWidth, areaWidth)
                && IsNearest(sy, y - c.Area.Top, c.SourceHeight, areaHeight);
            failures += !ok;
            EXPECT_TRUE(ok) << "at " << x << "," << y << " took source " << sx << "," << sy;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, StretchDrawInto,
    ::testing::Values(StretchCase { "PictureUp", 228, 255, Rect(7, 5, 292, 324) },
        StretchCase { "Down", 228, 255, Rect(0, 0, 100, 77) }, StretchCase { "Same", 40, 30, Rect(3, 4, 43, 34) },
        StretchCase { "Double", 20, 10, Rect(0, 0, 40, 20) },
        StretchCase { "ClippedAtTopLeft", 60, 50, Rect(-30, -20, 90, 80) },
        StretchCase { "ClippedAtBottomRight", 60, 50, Rect(250, 300, 370, 400) },
        StretchCase { "OnePixelWide", 60, 50, Rect(10, 10, 11, 60) }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(StretchDraw, The228x255PictureFillsExactly285x319Pixels)
{
    TBitmap source;
    SetPicture(source, UniqueColours(228, 255));
    TBitmap target;
    // Exactly the size of the area, so a last row or column missed through rounding would stay
    // black.
    FillBitmap(target, 285, 319, RGBColor(0, 0, 0));
    target.Canvas().StretchDraw(Rect(0, 0, 285, 319), source);
    // Column 2's centre, 2.5 x 0.8 = 2.0, lies on the edge between source
    // columns 1 and 2: halves go to the later pixel, as rounding does.
    const TTestImage picture = DevicePixelsOf(source);
    EXPECT_EQ(target.Canvas().Pixel(2, 0), ToColor(picture.Pixel(2, 0)));
    // Corners come from the source's corners; no pixel is left black.
    EXPECT_EQ(target.Canvas().Pixel(0, 0), ToColor(picture.Pixel(0, 0)));
    // Column 284 has its centre at 284.5 x 0.8 = 227.6, which is source column 227. Row 318 gives
    // 318.5 x 255 / 319, about 254.6, and so source row 254.
    EXPECT_EQ(target.Canvas().Pixel(284, 318), ToColor(picture.Pixel(227, 254)));
    for (int y = 0; y < 319; ++y) {
        for (int x = 0; x < 285; ++x) {
            // Asserted, so that the test ends at the first gap.
            ASSERT_NE(target.Canvas().Pixel(x, y), RGBColor(0, 0, 0)) << "at " << x << "," << y;
        }
    }
}

TEST(StretchDraw, EmptyOrInvertedAreaDrawsNothing)
{
    TBitmap source;
    SetPicture(source, UniqueColours(8, 8));
    TBitmap target;
    // The last area is as wide as 32-bit edges allow, and that width does not fit in an int. Its
    // top and bottom are equal, so it is still empty.
    for (const TRect area :
        { Rect(2, 2, 2, 6), Rect(2, 2, 6, 2), Rect(6, 6, 2, 2), Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN) }) {
        // Refilled for each area, so that one wrong drawing does not spoil the rounds after it.
        FillBitmap(target, 8, 8, kGround);
        target.Canvas().StretchDraw(area, source);
        ExpectPixels(
            target, [](int, int) { return false; }, kGround, kGround);
    }
}

TEST(StretchDraw, TransparentPictureLeavesItsKeyColourOut)
{
    TTestImage image(2, 2, PixelRgb(10, 20, 30));
    // The bottom left pixel of the 2 x 2 picture, and therefore its key colour.
    image.SetPixel(0, 1, PixelRgb(0, 255, 0));
    TBitmap source;
    SetPicture(source, image);
    source.SetTransparent(true);
    TBitmap target;
    FillBitmap(target, 4, 4, kGround);
    target.Canvas().StretchDraw(Rect(0, 0, 4, 4), source);
    // At twice the size the key pixel (0, 1) covers columns 0 and 1 of rows 2 and 3, and only that
    // quarter may keep the ground.
    ExpectPixels(
        target, [](int x, int y) { return !(x < 2 && y >= 2); }, RGBColor(10, 20, 30), kGround);
}

} // namespace
