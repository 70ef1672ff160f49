#include "Errors.h"
#include "PageLibrary.h"
#include "PictureDecoding.h"
#include "Resources.h"
#include "WebGraphics.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a decoded picture may take, as much as the desktop builds allow.
constexpr std::uint64_t kPictureByteLimit = std::uint64_t(256) * 1024 * 1024;

// Pixels of the given device size, all white; none when a side is 0 or less.
// Raises std::bad_alloc when they cannot be held.
void MakePixels(TNativeBitmap& native, std::int64_t deviceWidth, std::int64_t deviceHeight)
{
    native = TNativeBitmap();
    if (deviceWidth <= 0 || deviceHeight <= 0) {
        return;
    }
    if (deviceWidth > INT32_MAX || deviceHeight > INT32_MAX
        || std::uint64_t(deviceWidth) * std::uint64_t(deviceHeight) > SIZE_MAX / sizeof(std::uint32_t)) {
        throw std::bad_alloc();
    }
    native.Pixels.assign(std::size_t(deviceWidth) * std::size_t(deviceHeight), ToDevicePixel(clWhite));
    native.DeviceWidth = static_cast<std::int32_t>(deviceWidth);
    native.DeviceHeight = static_cast<std::int32_t>(deviceHeight);
}

// Decoded pixels as a bitmap's, with the top byte 0 as every drawn pixel has it.
TNativeBitmap FromDecoded(const TPixelBuffer& pixels)
{
    TNativeBitmap native;
    if (pixels.Empty()) {
        return native;
    }
    native.Pixels.resize(std::size_t(pixels.Width()) * std::size_t(pixels.Height()));
    native.DeviceWidth = pixels.Width();
    native.DeviceHeight = pixels.Height();
    for (std::int32_t y = 0; y < pixels.Height(); ++y) {
        const std::uint32_t* from = pixels.Line(y);
        std::transform(from, from + pixels.Width(), native.Pixels.begin() + std::ptrdiff_t(y) * pixels.Width(),
            [](std::uint32_t pixel) { return pixel & kPixelRgbMask; });
    }
    return native;
}

} // namespace

TPixelView DevicePixels(const TBitmap& bitmap)
{
    TNativeBitmap& native = bitmap.Native();
    if (native.Pixels.empty()) {
        return TPixelView();
    }
    return TPixelView { native.Pixels.data(), native.DeviceWidth, native.DeviceHeight, native.DeviceWidth };
}

void PutBitmapOnCanvas(const std::string& canvasElementId, const TBitmap& bitmap)
{
    const TNativeBitmap& native = bitmap.Native();
    // A canvas's bytes, red first, are a colour's word with an opaque alpha above it.
    std::vector<std::uint32_t> canvasPixels;
    canvasPixels.reserve(native.Pixels.size());
    std::transform(native.Pixels.begin(), native.Pixels.end(), std::back_inserter(canvasPixels),
        [](std::uint32_t pixel) { return FromDevicePixel(pixel) | 0xFF000000u; });
    if (!web_gfx_put_pixels_on_canvas(
            canvasElementId.c_str(), canvasPixels.data(), native.DeviceWidth, native.DeviceHeight)) {
        throw Exception("no canvas element \"" + canvasElementId + "\" on the page");
    }
}

TBitmap::TBitmap()
    : FNative(std::make_unique<TNativeBitmap>())
    , FCanvas(std::make_unique<TCanvas>(*this))
{
}

TBitmap::~TBitmap() = default;

void TBitmap::Resize(std::int32_t width, std::int32_t height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width() && height == Height()) {
        return;
    }
    TNativeBitmap resized;
    MakePixels(resized, DeviceEdge(width, FPixelRatio), DeviceEdge(height, FPixelRatio));
    // Keep what was drawn, as a resized picture is usually drawn on further.
    const std::int32_t rows = std::min(resized.DeviceHeight, FNative->DeviceHeight);
    const std::int32_t columns = std::min(resized.DeviceWidth, FNative->DeviceWidth);
    for (std::int32_t y = 0; y < rows; ++y) {
        std::copy_n(FNative->Pixels.begin() + std::ptrdiff_t(y) * FNative->DeviceWidth, columns,
            resized.Pixels.begin() + std::ptrdiff_t(y) * resized.DeviceWidth);
    }
    *FNative = std::move(resized);
    FWidth = width;
    FHeight = height;
}

void TBitmap::SetPixelRatio(double ratio)
{
    if (ratio == FPixelRatio) {
        return;
    }
    TNativeBitmap rescaled;
    MakePixels(rescaled, DeviceEdge(FWidth, ratio), DeviceEdge(FHeight, ratio));
    const TPixelView old = DevicePixels(*this);
    if (!rescaled.Pixels.empty() && !old.Empty()) {
        StretchPixels(
            TPixelView { rescaled.Pixels.data(), rescaled.DeviceWidth, rescaled.DeviceHeight, rescaled.DeviceWidth },
            TAxis { 0, FWidth, ratio, old.Width }, TAxis { 0, FHeight, ratio, old.Height },
            TConstPixelView { old.Bits, old.Width, old.Height, old.Stride }, false, 0);
    }
    *FNative = std::move(rescaled);
    FPixelRatio = ratio;
}

TColor TBitmap::TransparentColor() const
{
    const TPixelView pixels = DevicePixels(*this);
    if (pixels.Empty()) {
        return clWhite;
    }
    return FromDevicePixel(pixels.Line(pixels.Height - 1)[0]);
}

void TBitmap::Assign(const TJPEGImage& jpeg)
{
    // Decoded aside first, so that a failure leaves this bitmap as it was.
    TNativeBitmap decoded = FromDecoded(DecodeJPEGPixels(jpeg.Data(), kPictureByteLimit));
    *FNative = std::move(decoded);
    FPixelRatio = 1.0;
    FWidth = FNative->DeviceWidth;
    FHeight = FNative->DeviceHeight;
}

void TBitmap::Assign(const TBitmap& source)
{
    if (&source == this) {
        return;
    }
    // A copy, made before anything changes here: drawing on either leaves the other as it was.
    TNativeBitmap copy = *source.FNative;
    *FNative = std::move(copy);
    FWidth = source.FWidth;
    FHeight = source.FHeight;
    FPixelRatio = source.FPixelRatio;
    FTransparent = source.FTransparent;
}

void TBitmap::LoadFromStream(TResourceStream& stream)
{
    TNativeBitmap decoded = FromDecoded(DecodeBMPPixels(stream.ReadToEnd()));
    *FNative = std::move(decoded);
    FPixelRatio = 1.0;
    FWidth = FNative->DeviceWidth;
    FHeight = FNative->DeviceHeight;
}
