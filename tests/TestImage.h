/*
 * Gives the drawing tests a plain picture in memory, with helpers to take its pixels apart and to
 * print and compare results. Pixels lie row after row in one vector, and reading and writing share
 * one index calculation. The small size, point and width types carry expected values between
 * tests.
 */
#pragma once

// A picture the drawing tests build and compare, whatever the toolkit: one
// word a pixel, 0xFFRRGGBB, rows top first.
#include "PixelBuffer.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

struct TTestImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    TTestImage() = default;
    TTestImage(int width, int height, std::uint32_t fill = PixelRgb(0, 0, 0))
        : Width(width)
        , Height(height)
        , Pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill)
    {
    }

    std::uint32_t Pixel(int x, int y) const { return Pixels[Index(x, y)]; }
    void SetPixel(int x, int y, std::uint32_t pixel) { Pixels[Index(x, y)] = pixel; }

    bool operator==(const TTestImage& other) const
    {
        // The sizes must be compared too: a 2 x 3 and a 3 x 2 picture of one colour hold equal
        // vectors.
        return Width == other.Width && Height == other.Height && Pixels == other.Pixels;
    }
    bool operator!=(const TTestImage& other) const { return !(*this == other); }

private:
    std::size_t Index(int x, int y) const
    {
        // With a width of 4, pixel (1, 2) is at 2 * 4 + 1 = 9. Nothing checks the range: x equal
        // to Width names the first pixel of the next row.
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x);
    }
};

// Keeps a failed comparison from printing the whole pixel vector.
inline void PrintTo(const TTestImage& image, std::ostream* out) { *out << image.Width << " x " << image.Height; }

constexpr int RedOf(std::uint32_t pixel) { return static_cast<int>((pixel >> 16) & 0xFF); }
constexpr int GreenOf(std::uint32_t pixel) { return static_cast<int>((pixel >> 8) & 0xFF); }
constexpr int BlueOf(std::uint32_t pixel) { return static_cast<int>(pixel & 0xFF); }
// The grey of a colour as Qt weighs it (qGray).
constexpr int GreyOf(std::uint32_t pixel) { return (RedOf(pixel) * 11 + GreenOf(pixel) * 16 + BlueOf(pixel) * 5) / 32; }

struct TTestSize {
    int Width;
    int Height;
    bool operator==(const TTestSize& other) const { return Width == other.Width && Height == other.Height; }
};

inline void PrintTo(const TTestSize& size, std::ostream* out) { *out << size.Width << " x " << size.Height; }

inline TTestSize SizeOf(const TTestImage& image) { return TTestSize { image.Width, image.Height }; }

struct TTestPoint {
    int X;
    int Y;
};

// The width of a caption at a size in points.
struct WidthCase {
    std::int32_t Points;
    std::int32_t Width;
};

inline void PrintTo(const WidthCase& value, std::ostream* out) { *out << value.Points << " pt"; }
