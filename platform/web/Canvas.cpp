/*
 * Reads and paints a bitmap's device pixels on behalf of a canvas: callers use the bitmap's own
 * coordinates, and its pixel ratio turns them into device positions.
 */
#include "WebGraphics.h"

#include <cstdint>

TColor TCanvas::Pixel(std::int32_t x, std::int32_t y) const
{
    const TPixelView pixels = DevicePixels(FBitmap);
    // Bounds are checked in the bitmap's own units, before scaling; an empty pixel view also gives
    // CLR_INVALID, so no line is indexed.
    if (x < 0 || y < 0 || x >= FBitmap.Width() || y >= FBitmap.Height() || pixels.Empty()) {
        return CLR_INVALID;
    }
    const double ratio = FBitmap.PixelRatio();
    return FromDevicePixel(pixels.Line(DeviceCentre(y, ratio, pixels.Height))[DeviceCentre(x, ratio, pixels.Width)]);
}

void TCanvas::FillRect(const TRect& rect)
{
    SelectBrush();
    FillPixels(DevicePixels(FBitmap), ToDevice(rect.Left, rect.Top, rect.Right, rect.Bottom, FBitmap.PixelRatio()),
        ToDevicePixel(FBrush.Color()));
}

void TCanvas::DrawInto(
    std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, const TBitmap& picture)
{
    DrawPicture(DevicePixels(FBitmap), DevicePixels(picture), left, top, right, bottom, FBitmap.PixelRatio(),
        picture.Transparent(), ToDevicePixel(picture.TransparentColor()));
}
