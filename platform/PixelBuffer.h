#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// Decoded pixels in the layout both toolkits draw from without a conversion:
// one 32-bit word a pixel, 0xFFRRGGBB (a Qt RGB32 image and a Windows 32-bit
// DIB alike), rows top first and no padding between them.
class TPixelBuffer {
public:
    TPixelBuffer() = default;
    // Uninitialised pixels. Raises std::bad_alloc when there is no memory for
    // them or a row's bits would not fit an int.
    TPixelBuffer(std::int32_t width, std::int32_t height);

    std::int32_t Width() const { return FWidth; }
    std::int32_t Height() const { return FHeight; }
    bool Empty() const { return !FPixels; }
    std::size_t BytesPerLine() const { return static_cast<std::size_t>(FWidth) * sizeof(std::uint32_t); }

    std::uint32_t* Line(std::int32_t y) { return FPixels.get() + static_cast<std::size_t>(y) * FWidth; }
    const std::uint32_t* Line(std::int32_t y) const { return FPixels.get() + static_cast<std::size_t>(y) * FWidth; }

    // Hands the pixels over, so that a toolkit's image can adopt them without a
    // copy; the new owner frees them with FreePixels. The buffer is empty afterwards.
    std::uint32_t* Release();
    static void FreePixels(void* pixels);

private:
    std::unique_ptr<std::uint32_t[]> FPixels;
    std::int32_t FWidth = 0;
    std::int32_t FHeight = 0;
};

constexpr std::uint32_t PixelRgb(unsigned red, unsigned green, unsigned blue)
{
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}
