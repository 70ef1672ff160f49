/*
 * Decodes an uncompressed BMP held in memory into a pixel buffer, throwing EInvalidGraphic for
 * headers or sizes that do not add up. ReadLayout turns the headers into a layout,
 * CheckPixelDataFits holds that against the length of the data, and then the palette and the rows
 * are read through plain pointers. The order matters: ReadPalette and DecodeRow check nothing
 * themselves and rely on those two having passed.
 */
#include "Errors.h"
#include "PictureDecoding.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint32_t kBiRgb = 0;

// Little-endian fields of the file; every read is checked against its end so
// that a lying header can never make us read past the data.
class TBmpBytes {
public:
    // Only a view is kept, so the data must outlive this object.
    explicit TBmpBytes(std::string_view data)
        : FData(data)
    {
    }
    std::uint64_t Size() const { return FData.size(); }
    void Require(std::uint64_t offset, std::uint64_t count) const
    {
        // Comparing with what is left after the offset avoids the sum of offset and count, which
        // could wrap round to a small number.
        if (offset > FData.size() || count > FData.size() - offset) {
            throw EInvalidGraphic();
        }
    }
    std::uint32_t U16(std::uint64_t offset) const { return Unsigned(offset, 2); }
    std::uint32_t U32(std::uint64_t offset) const { return Unsigned(offset, 4); }
    std::int32_t I32(std::uint64_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
    // Does no check; the caller must have made sure of the range.
    const unsigned char* At(std::uint64_t offset) const
    {
        return reinterpret_cast<const unsigned char*>(FData.data()) + offset;
    }

private:
    std::uint32_t Unsigned(std::uint64_t offset, int count) const
    {
        Require(offset, static_cast<std::uint64_t>(count));
        std::uint32_t value = 0;
        // Goes from the last byte to the first, as the highest comes last in the file: 36 04 gives
        // 0x0436.
        for (int i = count - 1; i >= 0; --i) {
            value = (value << 8) | At(offset)[i];
        }
        return value;
    }

    std::string_view FData;
};

void Check(bool condition)
{
    if (!condition) {
        throw EInvalidGraphic();
    }
}

// What the headers say about the picture, checked for sense.
struct TBmpLayout {
    // Sizes are 64 bits wide so that the lowest 32-bit height can be negated without overflow.
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    bool TopDown = false;
    std::uint32_t BitCount = 0;
    std::uint64_t PaletteOffset = 0;
    std::uint64_t PaletteCount = 0;
    std::uint64_t PaletteEntrySize = 4;
    std::uint64_t PixelOffset = 0;
};

bool IsKnownInfoHeaderSize(std::uint32_t size)
{
    // The OS/2 core header and the Windows header with its later extensions.
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

TBmpLayout ReadLayout(const TBmpBytes& bytes)
{
    // The size is tested first, so that the two letters are read only when they are there.
    Check(bytes.Size() >= kFileHeaderSize && bytes.At(0)[0] == 'B' && bytes.At(0)[1] == 'M');
    const std::uint32_t infoSize = bytes.U32(kFileHeaderSize);
    Check(IsKnownInfoHeaderSize(infoSize));
    bytes.Require(kFileHeaderSize, infoSize);

    TBmpLayout layout;
    std::uint32_t planes = 0;
    std::uint32_t compression = kBiRgb;
    std::uint32_t colorsUsed = 0;
    // The short header has unsigned 16-bit sizes, so its rows are never top first, and three-byte
    // palette entries. It has no fields for compression or colours used, which keep their
    // defaults.
    if (infoSize == 12) {
        layout.Width = bytes.U16(18);
        layout.Height = bytes.U16(20);
        planes = bytes.U16(22);
        layout.BitCount = bytes.U16(24);
        layout.PaletteEntrySize = 3;
    } else {
        layout.Width = bytes.I32(18);
        layout.Height = bytes.I32(22);
        planes = bytes.U16(26);
        layout.BitCount = bytes.U16(28);
        compression = bytes.U32(30);
        colorsUsed = bytes.U32(46);
    }
    // A negative height marks rows stored top row first.
    layout.TopDown = layout.Height < 0;
    layout.Height = layout.TopDown ? -layout.Height : layout.Height;
    Check(planes == 1 && layout.Width > 0 && layout.Height > 0 && compression == kBiRgb);
    const std::uint32_t bits = layout.BitCount;
    Check(bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32);

    layout.PaletteOffset = kFileHeaderSize + infoSize;
    if (bits <= 8) {
        const std::uint64_t maxColors = std::uint64_t(1) << bits;
        // A count of 0 stands for the full palette, 16 colours at 4 bits. At 24 and 32 bits the
        // count stays 0 whatever the header lists.
        layout.PaletteCount = colorsUsed == 0 ? maxColors : colorsUsed;
        Check(layout.PaletteCount <= maxColors);
    }
    const std::uint64_t paletteBytes = layout.PaletteCount * layout.PaletteEntrySize;
    bytes.Require(layout.PaletteOffset, paletteBytes);
    layout.PixelOffset = bytes.U32(10);
    // Pixels may start later than the palette ends but not inside it. With a 40-byte header and
    // 256 colours the earliest offset is 14 + 40 + 1024 = 1078.
    Check(layout.PixelOffset >= layout.PaletteOffset + paletteBytes);
    return layout;
}

// Rows are padded to four bytes, but a file may end right after the last
// pixel of the last row.
void CheckPixelDataFits(const TBmpBytes& bytes, const TBmpLayout& layout, std::uint64_t stride)
{
    // The bytes a row really uses, without padding: 5 pixels at 24 bits take 15, against a stride
    // of 16.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(layout.Width) * layout.BitCount + 7) / 8;
    Check(layout.PixelOffset <= bytes.Size());
    const std::uint64_t available = bytes.Size() - layout.PixelOffset;
    // Must come before the next line, where the subtraction would otherwise wrap.
    Check(rowBytes <= available);
    // Dividing avoids a product of height and stride that could overflow. Three rows of 15 bytes
    // at stride 16 need 15 + 2 * 16 = 47 bytes, and (47 - 15) / 16 gives just the 2 further rows.
    Check(static_cast<std::uint64_t>(layout.Height - 1) <= (available - rowBytes) / stride);
}

using TPalette = std::array<std::uint32_t, 256>;

TPalette ReadPalette(const TBmpBytes& bytes, const TBmpLayout& layout)
{
    // Indexes past the colours the file lists draw black.
    TPalette palette;
    // All 256 entries are filled, so any index of up to 8 bits finds a colour without a check.
    palette.fill(PixelRgb(0, 0, 0));
    for (std::uint64_t i = 0; i < layout.PaletteCount; ++i) {
        const unsigned char* entry = bytes.At(layout.PaletteOffset + i * layout.PaletteEntrySize);
        // The file stores blue first, then green and red; a fourth byte is ignored.
        palette[i] = PixelRgb(entry[2], entry[1], entry[0]);
    }
    return palette;
}

void DecodeRow(
    const unsigned char* source, std::uint32_t* target, int width, std::uint32_t bits, const TPalette& palette)
{
    switch (bits) {
    case 32:
    case 24: {
        // 32-bit pixels differ only in the step, their fourth byte being passed over.
        const int step = static_cast<int>(bits / 8);
        for (int x = 0; x < width; ++x, source += step) {
            target[x] = PixelRgb(source[2], source[1], source[0]);
        }
        break;
    }
    default: {
        const int perByte = static_cast<int>(8 / bits);
        const unsigned mask = (1u << bits) - 1;
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel sits in the highest bits. At 1 bit, pixel 10 is in byte 1 with a
            // shift of 7 - 2 = 5; at 4 bits, the shifts alternate between 4 and 0.
            const int shift = static_cast<int>(bits) * (perByte - 1 - x % perByte);
            target[x] = palette[(source[x / perByte] >> shift) & mask];
        }
        break;
    }
    }
}

} // namespace

TPixelBuffer DecodeBMPPixels(std::string_view data)
{
    const TBmpBytes bytes(data);
    const TBmpLayout layout = ReadLayout(bytes);
    // Rounds the row up to whole 32-bit units: 33 pixels at 1 bit take 2 units, or 8 bytes.
    const std::uint64_t stride = (static_cast<std::uint64_t>(layout.Width) * layout.BitCount + 31) / 32 * 4;
    CheckPixelDataFits(bytes, layout, stride);
    const TPalette palette = ReadPalette(bytes, layout);

    const int width = static_cast<int>(layout.Width);
    const int height = static_cast<int>(layout.Height);
    // Made only after the checks, so a header cannot claim a large picture without the data to
    // back it.
    TPixelBuffer image(width, height);
    for (int row = 0; row < height; ++row) {
        // Unless the rows are top first, the first row in the file is the bottom line of the
        // picture.
        const int y = layout.TopDown ? row : height - 1 - row;
        const unsigned char* source = bytes.At(layout.PixelOffset + static_cast<std::uint64_t>(row) * stride);
        DecodeRow(source, image.Line(y), width, layout.BitCount, palette);
    }
    return image;
}
