#pragma once

// The drawing tests' way to the Win32 backend's pixels: a bitmap's device
// pixels are a 32-bit top-down DIB section.
#include "TestImage.h"
#include "Win32Graphics.h"

#include <gtest/gtest.h>


inline TTestImage DevicePixelsOf(const TBitmap& bitmap)
{
    GdiFlush();
    const TNativeBitmap& native = bitmap.Native();
    TTestImage pixels(native.DeviceWidth, native.DeviceHeight);
    // The section keeps the top byte 0; the tests' pictures have it set.
    std::transform(native.Bits, native.Bits + pixels.Pixels.size(), pixels.Pixels.begin(),
        [](std::uint32_t pixel) { return pixel | 0xFF000000u; });
    return pixels;
}

// Replaces the bitmap's device pixels with a picture of the same device size.
inline void SetDevicePixels(TBitmap& bitmap, const TTestImage& pixels)
{
    GdiFlush();
    const TNativeBitmap& native = bitmap.Native();
    ASSERT_EQ(native.DeviceWidth, pixels.Width);
    ASSERT_EQ(native.DeviceHeight, pixels.Height);
    std::transform(pixels.Pixels.begin(), pixels.Pixels.end(), native.Bits,
        [](std::uint32_t pixel) { return pixel & kPixelRgbMask; });
}

// What every bitmap with pixels must hold: a 32-bit section of the device
// size whose bits are the ones the backend draws on. (Windows reports the
// height of a top-down section as positive; the text tests show the rows'
// order, as GDI draws the letters and the tests read the bits.)
inline void ExpectDevicePixelFormat(const TBitmap& bitmap)
{
    const TNativeBitmap& native = bitmap.Native();
    ASSERT_NE(native.Handle, nullptr);
    DIBSECTION section {};
    ASSERT_EQ(GetObjectW(native.Handle, sizeof section, &section), static_cast<int>(sizeof section));
    EXPECT_EQ(section.dsBm.bmBits, native.Bits);
    EXPECT_EQ(section.dsBmih.biBitCount, 32);
    EXPECT_EQ(section.dsBm.bmWidth, native.DeviceWidth);
    EXPECT_EQ(section.dsBm.bmHeight, native.DeviceHeight);
    EXPECT_EQ(section.dsBm.bmWidthBytes, native.DeviceWidth * 4);
}

// "10' x 30' storage" in bold Arial: Liberation Sans with GDI's whole-pixel
// advances, as Wine resolves the name with the bundled fonts installed.
inline const WidthCase kBoldCaptionWidths[] = { { 12, 123 }, { 13, 128 }, { 14, 150 }, { 15, 155 }, { 16, 165 },
    { 17, 177 }, { 18, 184 }, { 19, 193 }, { 20, 210 } };

// How far "storage" at twice the height may measure from twice its width:
// GDI rounds each letter's advance to whole pixels at each size, up to half a
// pixel a letter either way.
constexpr int kDoubledWidthSlack = 7;
