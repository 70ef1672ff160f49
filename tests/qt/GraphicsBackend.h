#pragma once

// The drawing tests' way to the Qt backend's pixels: a bitmap's device
// pixels are a QImage in RGB32 at the bitmap's pixel ratio.
#include <QImage>

#include "Graphics.h"
#include "QtGraphics.h"
#include "TestImage.h"

#include <gtest/gtest.h>

#include <cstring>

inline TTestImage DevicePixelsOf(const TBitmap& bitmap)
{
    const QImage image = NativeImage(bitmap).convertToFormat(QImage::Format_RGB32);
    TTestImage pixels(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(pixels.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()),
            image.constScanLine(y), static_cast<std::size_t>(image.width()) * sizeof(QRgb));
    }
    return pixels;
}

// Replaces the bitmap's device pixels with a picture of the same device size.
inline void SetDevicePixels(TBitmap& bitmap, const TTestImage& pixels)
{
    QImage image(pixels.Width, pixels.Height, QImage::Format_RGB32);
    for (int y = 0; y < pixels.Height; ++y) {
        std::memcpy(image.scanLine(y),
            pixels.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.Width),
            static_cast<std::size_t>(pixels.Width) * sizeof(QRgb));
    }
    image.setDevicePixelRatio(bitmap.PixelRatio());
    NativeImage(bitmap) = image;
}

// What every bitmap with pixels must hold: 32-bit RGB at its pixel ratio.
inline void ExpectDevicePixelFormat(const TBitmap& bitmap)
{
    EXPECT_EQ(NativeImage(bitmap).format(), QImage::Format_RGB32);
    EXPECT_EQ(NativeImage(bitmap).devicePixelRatio(), bitmap.PixelRatio());
}

// "10' x 30' storage" in bold Arial: Liberation Sans, unhinted, as Qt lays it out.
inline const WidthCase kBoldCaptionWidths[] = { { 12, 123 }, { 13, 131 }, { 14, 146 }, { 15, 154 }, { 16, 162 },
    { 17, 177 }, { 18, 185 }, { 19, 192 }, { 20, 208 } };

// How far "storage" at twice the height may measure from twice its width:
// unhinted outlines scale almost exactly.
constexpr int kDoubledWidthSlack = 2;
