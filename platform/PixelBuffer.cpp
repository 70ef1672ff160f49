#include "PixelBuffer.h"

#include <climits>
#include <cstdint>
#include <new>

TPixelBuffer::TPixelBuffer(std::int32_t width, std::int32_t height)
{
    if (width <= 0 || height <= 0) {
        return;
    }
    // A row's bits must fit an int, as toolkits' images ask; the second test
    // matters where size_t has 32 bits.
    if (width > INT_MAX / 32 || std::uint64_t(width) * std::uint64_t(height) > SIZE_MAX / sizeof(std::uint32_t)) {
        throw std::bad_alloc();
    }
    FPixels.reset(new std::uint32_t[static_cast<std::size_t>(width) * static_cast<std::size_t>(height)]);
    FWidth = width;
    FHeight = height;
}

std::uint32_t* TPixelBuffer::Release()
{
    FWidth = 0;
    FHeight = 0;
    return FPixels.release();
}

void TPixelBuffer::FreePixels(void* pixels) { delete[] static_cast<std::uint32_t*>(pixels); }
