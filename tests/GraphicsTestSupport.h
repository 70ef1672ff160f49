#pragma once

// Builders of small pictures for the drawing tests: JPEG files made with
// libjpeg's own encoder and BMP files written field by field, so each test can
// say exactly which bytes it hands to the decoders. Toolkit-free: each
// backend's tests reach their bitmaps' pixels through GraphicsBackend.h.
#include "Errors.h"
#include "Graphics.h"
#include "GraphicsBackend.h"
#include "JpegEncoding.h"
#include "PixelBuffer.h"
#include "Resources.h"
#include "TestImage.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
// clang-format off
#include <jpeglib.h>
// clang-format on

// Whether every channel of pixel lies between those of two colours: a mix of
// them, as smoothing mixes the edges of letters into what lies beneath.
inline bool IsBlend(TColor pixel, TColor a, TColor b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const auto channel = [shift](TColor c) { return static_cast<int>((c >> shift) & 0xFF); };
        if (channel(pixel) < std::min(channel(a), channel(b)) || channel(pixel) > std::max(channel(a), channel(b))) {
            return false;
        }
    }
    return true;
}

// A picture in which every pixel has a colour of its own (up to 256 x 256).
inline TTestImage UniqueColours(int width, int height)
{
    TTestImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.SetPixel(x, y, PixelRgb(x, y, 0x40));
        }
    }
    return image;
}

inline TColor ToColor(std::uint32_t rgb) { return RGBColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb)); }

// A bitmap holding the picture, one pixel a window pixel.
inline void SetPicture(TBitmap& bitmap, const TTestImage& image)
{
    bitmap.SetWidth(image.Width);
    bitmap.SetHeight(image.Height);
    SetDevicePixels(bitmap, image);
}

// The picture as a bitmap reads a whole BMP file from a resource stream.
inline TTestImage LoadBmp(const std::string& data)
{
    TMemoryResourceSet resources;
    resources.Add("Bmp", data);
    TScopedProgramResources scope(resources);
    TResourceStream stream(1, "Bmp");
    TBitmap bitmap;
    bitmap.LoadFromStream(stream);
    ExpectDevicePixelFormat(bitmap);
    return DevicePixelsOf(bitmap);
}

// JPEG data loaded from a resource stream, as the program loads its pictures.
inline TJPEGImage JpegImageOf(const std::string& data)
{
    TMemoryResourceSet resources;
    resources.Add("Jpeg", data);
    TScopedProgramResources scope(resources);
    TResourceStream stream(1, "Jpeg");
    TJPEGImage jpeg;
    jpeg.LoadFromStream(stream);
    return jpeg;
}

// The picture as a bitmap decodes JPEG data from a resource stream.
inline TTestImage LoadJpeg(const std::string& data)
{
    const TJPEGImage jpeg = JpegImageOf(data);
    TBitmap bitmap;
    bitmap.Assign(jpeg);
    ExpectDevicePixelFormat(bitmap);
    return DevicePixelsOf(bitmap);
}

// libjpeg's message number for data the decoder refuses, or -1 when it decodes.
inline int JpegErrorCode(const std::string& data)
{
    try {
        LoadJpeg(data);
    } catch (const EJPEG& error) {
        return error.ErrorCode();
    }
    return -1;
}

inline std::string EncodeJpeg(const TTestImage& image, const JpegOptions& options = {})
{
    const std::size_t components = options.Grayscale ? 1 : 3;
    std::vector<JSAMPLE> samples;
    samples.reserve(static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height) * components);
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            const std::uint32_t pixel = image.Pixel(x, y);
            if (options.Grayscale) {
                samples.push_back(static_cast<JSAMPLE>(GreyOf(pixel)));
            } else {
                samples.push_back(static_cast<JSAMPLE>(RedOf(pixel)));
                samples.push_back(static_cast<JSAMPLE>(GreenOf(pixel)));
                samples.push_back(static_cast<JSAMPLE>(BlueOf(pixel)));
            }
        }
    }
    return EncodeJpegSamples(image.Width, image.Height, samples, options);
}

inline void PutU16(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

inline void PutU32(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    PutU16(bytes, offset, value & 0xFFFF);
    PutU16(bytes, offset + 2, value >> 16);
}

struct BmpOptions {
    int Bits = 24; // 1, 4 and 8 write a palette of the picture's colours
    bool TopDown = false;
    bool CoreHeader = false; // the 12-byte header of OS/2 bitmaps
};

// Offsets of the fields that the tests damage.
constexpr std::size_t kBmpPixelOffsetField = 10;
constexpr std::size_t kBmpInfoSizeField = 14;
constexpr std::size_t kBmpWidthField = 18;
constexpr std::size_t kBmpHeightField = 22;
constexpr std::size_t kBmpPlanesField = 26;
constexpr std::size_t kBmpBitCountField = 28;
constexpr std::size_t kBmpCompressionField = 30;
constexpr std::size_t kBmpColoursUsedField = 46;

inline std::vector<std::uint32_t> PaletteOf(const TTestImage& image)
{
    std::vector<std::uint32_t> palette;
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            const std::uint32_t pixel = image.Pixel(x, y) | 0xFF000000u;
            if (std::find(palette.begin(), palette.end(), pixel) == palette.end()) {
                palette.push_back(pixel);
            }
        }
    }
    return palette;
}

inline std::string BmpRow(const TTestImage& image, int y, int bits, const std::vector<std::uint32_t>& palette)
{
    const std::size_t stride = (static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
    std::string row(stride, '\0');
    for (int x = 0; x < image.Width; ++x) {
        const std::uint32_t pixel = image.Pixel(x, y) | 0xFF000000u;
        if (bits >= 24) {
            const std::size_t at = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits / 8);
            row[at] = static_cast<char>(BlueOf(pixel));
            row[at + 1] = static_cast<char>(GreenOf(pixel));
            row[at + 2] = static_cast<char>(RedOf(pixel));
            if (bits == 32) {
                row[at + 3] = static_cast<char>(0x5A); // the unused byte must be ignored
            }
        } else {
            const auto index
                = static_cast<unsigned>(std::find(palette.begin(), palette.end(), pixel) - palette.begin());
            const int perByte = 8 / bits;
            const int shift = bits * (perByte - 1 - x % perByte);
            row[static_cast<std::size_t>(x / perByte)] |= static_cast<char>(index << shift);
        }
    }
    return row;
}

inline std::string EncodeBmp(const TTestImage& image, const BmpOptions& options = {})
{
    const std::vector<std::uint32_t> palette = options.Bits <= 8 ? PaletteOf(image) : std::vector<std::uint32_t>();
    const std::size_t infoSize = options.CoreHeader ? 12 : 40;
    const std::size_t entrySize = options.CoreHeader ? 3 : 4;
    std::string bytes(14 + infoSize, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutU32(bytes, kBmpInfoSizeField, static_cast<std::uint32_t>(infoSize));
    if (options.CoreHeader) {
        PutU16(bytes, 18, static_cast<std::uint32_t>(image.Width));
        PutU16(bytes, 20, static_cast<std::uint32_t>(image.Height));
        PutU16(bytes, 22, 1);
        PutU16(bytes, 24, static_cast<std::uint32_t>(options.Bits));
    } else {
        const int height = options.TopDown ? -image.Height : image.Height;
        PutU32(bytes, kBmpWidthField, static_cast<std::uint32_t>(image.Width));
        PutU32(bytes, kBmpHeightField, static_cast<std::uint32_t>(height));
        PutU16(bytes, kBmpPlanesField, 1);
        PutU16(bytes, kBmpBitCountField, static_cast<std::uint32_t>(options.Bits));
        PutU32(bytes, kBmpColoursUsedField, static_cast<std::uint32_t>(palette.size()));
    }
    // The core header has no colour count: its palette always has 2^bits entries.
    std::vector<std::uint32_t> written = palette;
    if (options.CoreHeader && options.Bits <= 8) {
        written.resize(std::size_t(1) << options.Bits, PixelRgb(0, 0, 0));
    }
    for (const std::uint32_t colour : written) {
        const char entry[4] = { static_cast<char>(BlueOf(colour)), static_cast<char>(GreenOf(colour)),
            static_cast<char>(RedOf(colour)), 0 };
        bytes.append(entry, entrySize);
    }
    PutU32(bytes, kBmpPixelOffsetField, static_cast<std::uint32_t>(bytes.size()));
    for (int i = 0; i < image.Height; ++i) {
        bytes += BmpRow(image, options.TopDown ? i : image.Height - 1 - i, options.Bits, palette);
    }
    PutU32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    return bytes;
}

// A bitmap of the given size with every pixel set to one colour.
inline void FillBitmap(TBitmap& bitmap, int width, int height, TColor colour)
{
    bitmap.SetWidth(width);
    bitmap.SetHeight(height);
    bitmap.Canvas().Brush().SetColor(colour);
    bitmap.Canvas().FillRect(Rect(0, 0, width, height));
}
