#pragma once

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

// How a picture is laid out as a JPEG. The welcome picture and the answer
// pictures differ in JFIF version, sampling and markers on purpose, so the
// program's reader meets each of those variants.
struct JpegLayout {
    int JfifMinorVersion = 1;
    bool HalveChroma = true; // 2x2 luma samples per chroma sample
    bool AdobeMarker = false;
    bool PhotoMetadata = false; // Exif and XMP APP1 segments, as a camera or editor leaves them
    int Quality = 94;
};

std::vector<std::uint8_t> EncodeJpeg(const QImage& image, const JpegLayout& layout);

// 24-bit bottom-up BMP with a BITMAPINFOHEADER.
std::vector<std::uint8_t> EncodeBmp24(const QImage& image);

// A palettised picture; index 0 is black and is what transparent pixels use.
struct IndexedImage {
    int Size = 0; // icons are square
    std::vector<std::uint8_t> Indices; // top-down, Size * Size
    std::vector<bool> Transparent; // top-down, Size * Size
    std::vector<QRgb> Palette; // exactly 256 entries
};

// Windows icon file with 8-bit DIB images, in the order given.
std::vector<std::uint8_t> EncodeIco(const std::vector<IndexedImage>& images);
