#pragma once

// The drawing tests' way to the web backend's pixels: a bitmap's device
// pixels are words in C++ memory, 0x00RRGGBB, rows top first.
#include "TestImage.h"
#include "WebGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>

inline TTestImage DevicePixelsOf(const TBitmap& bitmap)
{
    const TNativeBitmap& native = bitmap.Native();
    TTestImage pixels(native.DeviceWidth, native.DeviceHeight);
    // The bitmap keeps the top byte 0; the tests' pictures have it set.
    std::transform(native.Pixels.begin(), native.Pixels.end(), pixels.Pixels.begin(),
        [](std::uint32_t pixel) { return pixel | 0xFF000000u; });
    return pixels;
}

// Replaces the bitmap's device pixels with a picture of the same device size.
inline void SetDevicePixels(TBitmap& bitmap, const TTestImage& pixels)
{
    TNativeBitmap& native = bitmap.Native();
    ASSERT_EQ(native.DeviceWidth, pixels.Width);
    ASSERT_EQ(native.DeviceHeight, pixels.Height);
    std::transform(pixels.Pixels.begin(), pixels.Pixels.end(), native.Pixels.begin(),
        [](std::uint32_t pixel) { return pixel & kPixelRgbMask; });
}

// What every bitmap with pixels must hold: one word for each device pixel of
// its size at its pixel ratio, the top byte 0 as drawing leaves it.
inline void ExpectDevicePixelFormat(const TBitmap& bitmap)
{
    const TNativeBitmap& native = bitmap.Native();
    EXPECT_EQ(native.DeviceWidth, DeviceEdge(bitmap.Width(), bitmap.PixelRatio()));
    EXPECT_EQ(native.DeviceHeight, DeviceEdge(bitmap.Height(), bitmap.PixelRatio()));
    ASSERT_EQ(native.Pixels.size(), std::size_t(native.DeviceWidth) * std::size_t(native.DeviceHeight));
    EXPECT_TRUE(std::all_of(
        native.Pixels.begin(), native.Pixels.end(), [](std::uint32_t pixel) { return (pixel & ~kPixelRgbMask) == 0; }));
}

// "10' x 30' storage" in bold Arial: measured from the bundled fonts' own
// advances and kerning as the Linux build measures them, so the same widths.
inline const WidthCase kBoldCaptionWidths[] = { { 12, 123 }, { 13, 131 }, { 14, 146 }, { 15, 154 }, { 16, 162 },
    { 17, 177 }, { 18, 185 }, { 19, 192 }, { 20, 208 } };

// How far "storage" at twice the height may measure from twice its width:
// unrounded outline advances scale almost exactly.
constexpr int kDoubledWidthSlack = 2;
