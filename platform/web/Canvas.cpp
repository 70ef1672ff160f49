#include "WebGraphics.h"

#include <cstdint>
#include <vector>

TColor TCanvas::Pixel(std::int32_t x, std::int32_t y) const
{
    const TPixelView pixels = DevicePixels(FBitmap);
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
    const TPixelView target = DevicePixels(FBitmap);
    const TPixelView pixels = DevicePixels(picture);
    TConstPixelView source { pixels.Bits, pixels.Width, pixels.Height, pixels.Stride };
    // A bitmap drawn onto itself is drawn from its pixels as they were before.
    std::vector<std::uint32_t> original;
    if (&picture == &FBitmap && !pixels.Empty()) {
        original.assign(pixels.Bits, pixels.Bits + pixels.Width * pixels.Height);
        source.Bits = original.data();
    }
    const double ratio = FBitmap.PixelRatio();
    StretchPixels(target, TAxis { left, right, ratio, source.Width }, TAxis { top, bottom, ratio, source.Height },
        source, picture.Transparent(), ToDevicePixel(picture.TransparentColor()));
}
