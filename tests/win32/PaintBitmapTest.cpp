// What the picture box paints: the bitmap's device pixels, one to one.
#include "GraphicsTestSupport.h"
#include "Win32Graphics.h"

#include <gtest/gtest.h>

namespace {

TEST(PaintBitmap, CopiesTheDevicePixelsOneToOneAtThePosition)
{
    TBitmap picture;
    SetPicture(picture, UniqueColours(7, 5));
    TBitmap screen;
    FillBitmap(screen, 12, 9, RGBColor(1, 2, 3));

    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, screen.Native().Handle);
    PaintBitmap(dc, 3, 2, picture);
    // A bitmap can be in only one device context at a time, so it is taken out before the context
    // is deleted and before its pixels are read below.
    SelectObject(dc, previous);
    DeleteDC(dc);

    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 12; ++x) {
            // The 7 x 5 picture at (3, 2) covers x 3 to 9 and y 2 to 6, so screen pixel (9, 6) is
            // the picture's (6, 4). Around it the fill must be untouched.
            const bool inside = x >= 3 && x < 10 && y >= 2 && y < 7;
            const TColor expected = inside ? picture.Canvas().Pixel(x - 3, y - 2) : RGBColor(1, 2, 3);
            EXPECT_EQ(screen.Canvas().Pixel(x, y), expected) << "at " << x << "," << y;
        }
    }
}

} // namespace
