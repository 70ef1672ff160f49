#include "PictureDecoding.h"
#include "Resources.h"
#include "Win32Graphics.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <string>
#include <utility>

namespace {

// What a decoded picture may take, as much as the Qt build allows its image readers.
constexpr std::uint64_t kPictureByteLimit = std::uint64_t(256) * 1024 * 1024;

enum class TSectionFill { White, Overwritten };

// A new section of the given device size, all white unless the caller is
// about to write every pixel; no section when a side is 0 or less. Raises
// std::bad_alloc when Windows cannot make it.
void MakeSection(
    TNativeBitmap& native, std::int64_t deviceWidth, std::int64_t deviceHeight, TSectionFill fill = TSectionFill::White)
{
    if (deviceWidth <= 0 || deviceHeight <= 0) {
        return;
    }
    // A row's bits must fit an int, and the whole picture the address space.
    if (deviceWidth > INT_MAX / 32 || deviceHeight > INT_MAX
        || std::uint64_t(deviceWidth) * std::uint64_t(deviceHeight) > SIZE_MAX / sizeof(std::uint32_t)) {
        throw std::bad_alloc();
    }
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = static_cast<LONG>(deviceWidth);
    info.bmiHeader.biHeight = -static_cast<LONG>(deviceHeight); // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!handle || !bits) {
        throw std::bad_alloc();
    }
    native.Handle = handle;
    native.Bits = static_cast<std::uint32_t*>(bits);
    native.DeviceWidth = static_cast<std::int32_t>(deviceWidth);
    native.DeviceHeight = static_cast<std::int32_t>(deviceHeight);
    if (fill == TSectionFill::White) {
        std::fill_n(native.Bits, std::size_t(deviceWidth) * std::size_t(deviceHeight), ToDibPixel(clWhite));
    }
}

void SwapSections(TNativeBitmap& a, TNativeBitmap& b)
{
    std::swap(a.Handle, b.Handle);
    std::swap(a.Bits, b.Bits);
    std::swap(a.DeviceWidth, b.DeviceWidth);
    std::swap(a.DeviceHeight, b.DeviceHeight);
}

// Decoded pixels copied into a section of their size; GDI keeps the top byte 0.
void CopyDecoded(TNativeBitmap& native, const TPixelBuffer& pixels)
{
    MakeSection(native, pixels.Width(), pixels.Height(), TSectionFill::Overwritten);
    for (std::int32_t y = 0; y < native.DeviceHeight; ++y) {
        const std::uint32_t* from = pixels.Line(y);
        std::uint32_t* to = native.Bits + std::size_t(y) * std::size_t(native.DeviceWidth);
        std::transform(from, from + native.DeviceWidth, to, [](std::uint32_t pixel) { return pixel & kPixelRgbMask; });
    }
}

} // namespace

TNativeBitmap::~TNativeBitmap()
{
    if (Handle) {
        DeleteObject(Handle);
    }
}

TPixelView DevicePixels(const TBitmap& bitmap)
{
    const TNativeBitmap& native = bitmap.Native();
    if (!native.Bits) {
        return TPixelView();
    }
    return TPixelView { native.Bits, native.DeviceWidth, native.DeviceHeight, native.DeviceWidth };
}

void PaintBitmap(HDC dc, int x, int y, const TBitmap& bitmap)
{
    const TNativeBitmap& native = bitmap.Native();
    if (!native.Handle) {
        return;
    }
    GdiFlush();
    const HDC source = CreateCompatibleDC(dc);
    if (!source) {
        return;
    }
    const HGDIOBJ previous = SelectObject(source, native.Handle);
    BitBlt(dc, x, y, native.DeviceWidth, native.DeviceHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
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
    MakeSection(resized, DeviceEdge(width, FPixelRatio), DeviceEdge(height, FPixelRatio));
    // Keep what was drawn, as a resized picture is usually drawn on further.
    if (resized.Bits && FNative->Bits) {
        GdiFlush();
        const std::int32_t rows = std::min(resized.DeviceHeight, FNative->DeviceHeight);
        const std::int32_t columns = std::min(resized.DeviceWidth, FNative->DeviceWidth);
        for (std::int32_t y = 0; y < rows; ++y) {
            std::copy_n(FNative->Bits + std::size_t(y) * std::size_t(FNative->DeviceWidth), columns,
                resized.Bits + std::size_t(y) * std::size_t(resized.DeviceWidth));
        }
    }
    SwapSections(*FNative, resized);
    FWidth = width;
    FHeight = height;
}

void TBitmap::SetPixelRatio(double ratio)
{
    if (ratio == FPixelRatio) {
        return;
    }
    TNativeBitmap rescaled;
    MakeSection(rescaled, DeviceEdge(FWidth, ratio), DeviceEdge(FHeight, ratio));
    if (rescaled.Bits && FNative->Bits) {
        GdiFlush();
        const TPixelView old = DevicePixels(*this);
        StretchPixels(TPixelView { rescaled.Bits, rescaled.DeviceWidth, rescaled.DeviceHeight, rescaled.DeviceWidth },
            TAxis { 0, FWidth, ratio, old.Width }, TAxis { 0, FHeight, ratio, old.Height },
            TConstPixelView { old.Bits, old.Width, old.Height, old.Stride }, false, 0);
    }
    SwapSections(*FNative, rescaled);
    FPixelRatio = ratio;
}

TColor TBitmap::TransparentColor() const
{
    const TPixelView pixels = DevicePixels(*this);
    if (pixels.Empty()) {
        return clWhite;
    }
    GdiFlush();
    return FromDibPixel(pixels.Line(pixels.Height - 1)[0]);
}

void TBitmap::Assign(const TJPEGImage& jpeg)
{
    // Decoded and copied aside first, so that a failure leaves this bitmap as it was.
    TNativeBitmap decoded;
    CopyDecoded(decoded, DecodeJPEGPixels(jpeg.Data(), kPictureByteLimit));
    SwapSections(*FNative, decoded);
    FPixelRatio = 1.0;
    FWidth = FNative->DeviceWidth;
    FHeight = FNative->DeviceHeight;
}

void TBitmap::Assign(const TBitmap& source)
{
    if (&source == this) {
        return;
    }
    // A copy rather than shared pixels: drawing on either leaves the other as it was all the same.
    TNativeBitmap copy;
    const TPixelView from = DevicePixels(source);
    MakeSection(copy, from.Width, from.Height, TSectionFill::Overwritten);
    if (copy.Bits) {
        GdiFlush();
        std::copy_n(from.Bits, std::size_t(from.Width) * std::size_t(from.Height), copy.Bits);
    }
    SwapSections(*FNative, copy);
    FWidth = source.FWidth;
    FHeight = source.FHeight;
    FPixelRatio = source.FPixelRatio;
    FTransparent = source.FTransparent;
}

void TBitmap::LoadFromStream(TResourceStream& stream)
{
    TNativeBitmap decoded;
    CopyDecoded(decoded, DecodeBMPPixels(stream.ReadToEnd()));
    SwapSections(*FNative, decoded);
    FPixelRatio = 1.0;
    FWidth = FNative->DeviceWidth;
    FHeight = FNative->DeviceHeight;
}
