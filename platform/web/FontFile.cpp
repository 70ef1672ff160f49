/*
 * Parses a TrueType file once into plain metrics and lookup maps, then measures text from those
 * alone. The constructor reads through a bounds-checked reader, and a missing required table or a
 * read past the end raises std::runtime_error; only kerning is optional. A scaled font then turns
 * font units into 1/64 pixels, and its width and position queries share one walk over the text, so
 * they agree. Rounding to whole pixels is a separate last step.
 */
#include "FontFile.h"

#include <cstdlib>
#include <stdexcept>

namespace {

// Big-endian reads, each checked against the end of the data.
class TReader {
public:
    TReader(const unsigned char* data, std::size_t size)
        : FData(data)
        , FSize(size)
    {
    }

    std::uint16_t U16(std::size_t offset) const
    {
        Need(offset, 2);
        return static_cast<std::uint16_t>((FData[offset] << 8) | FData[offset + 1]);
    }
    std::int16_t S16(std::size_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
    std::uint32_t U32(std::size_t offset) const
    {
        return (static_cast<std::uint32_t>(U16(offset)) << 16) | U16(offset + 2);
    }
    void Need(std::size_t offset, std::size_t length) const
    {
        // Compared by subtraction, since offset + length could overflow and pass; the first test
        // keeps FSize - offset from wrapping.
        if (offset > FSize || length > FSize - offset) {
            throw std::runtime_error("font file: a table reaches past the end");
        }
    }

private:
    const unsigned char* FData;
    std::size_t FSize;
};

struct TTable {
    std::size_t Offset = 0;
    std::size_t Length = 0;
    bool Present = false;
};

// Packs the four tag letters as the file stores them, so "head" becomes 0x68656164, and compares
// that with each 16-byte record after the 12-byte header. The table found is checked to lie wholly
// inside the file; an absent one comes back with Present false.
TTable FindTable(const TReader& file, const char* tag)
{
    const std::uint16_t count = file.U16(4);
    const std::uint32_t wanted = (std::uint32_t(std::uint8_t(tag[0])) << 24)
        | (std::uint32_t(std::uint8_t(tag[1])) << 16) | (std::uint32_t(std::uint8_t(tag[2])) << 8)
        | std::uint32_t(std::uint8_t(tag[3]));
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t record = 12 + std::size_t(i) * 16;
        if (file.U32(record) == wanted) {
            TTable table { file.U32(record + 8), file.U32(record + 12), true };
            file.Need(table.Offset, table.Length);
            return table;
        }
    }
    return TTable();
}

TTable RequireTable(const TReader& file, const char* tag)
{
    const TTable table = FindTable(file, tag);
    if (!table.Present) {
        throw std::runtime_error(std::string("font file: no '") + tag + "' table");
    }
    return table;
}

// The Unicode BMP map (format 4) of platform 3 encoding 1, or of platform 0.
void ReadCharacterMap(const TReader& file, const TTable& cmap, std::unordered_map<char32_t, std::uint16_t>& glyphs)
{
    const std::uint16_t count = file.U16(cmap.Offset + 2);
    std::size_t subtable = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t record = cmap.Offset + 4 + std::size_t(i) * 8;
        const std::uint16_t platform = file.U16(record);
        const std::uint16_t encoding = file.U16(record + 2);
        const std::size_t offset = cmap.Offset + file.U32(record + 4);
        if (((platform == 3 && encoding == 1) || platform == 0) && file.U16(offset) == 4) {
            subtable = offset;
            // A platform 3 map ends the search; a platform 0 map is only kept in case none
            // follows.
            if (platform == 3) {
                break;
            }
        }
    }
    if (subtable == 0) {
        throw std::runtime_error("font file: no Unicode character map of format 4");
    }
    // The file holds twice the segment count. The four arrays follow one another, with 2 unused
    // bytes after the ends: for 2 segments they start at 14, 20, 24 and 28 within the subtable.
    const std::size_t segments = file.U16(subtable + 6) / 2;
    const std::size_t ends = subtable + 14;
    const std::size_t starts = ends + segments * 2 + 2;
    const std::size_t deltas = starts + segments * 2;
    const std::size_t rangeOffsets = deltas + segments * 2;
    for (std::size_t s = 0; s < segments; ++s) {
        const std::uint16_t end = file.U16(ends + s * 2);
        const std::uint16_t start = file.U16(starts + s * 2);
        const std::uint16_t delta = file.U16(deltas + s * 2);
        const std::size_t rangeOffsetAt = rangeOffsets + s * 2;
        const std::uint16_t rangeOffset = file.U16(rangeOffsetAt);
        // The 32-bit counter can pass an end of 0xFFFF, where a 16-bit one would wrap and loop
        // forever; 0xFFFF itself is left out as no character.
        for (std::uint32_t c = start; c <= end && c != 0xFFFF; ++c) {
            std::uint16_t glyph = 0;
            if (rangeOffset == 0) {
                // The sum is meant to wrap at 16 bits, which lets delta act as a negative number:
                // 0x41 + 0xFFE3 gives 0x10024, cut to glyph 0x24.
                glyph = static_cast<std::uint16_t>(c + delta);
            } else {
                // The range offset counts from its own place in the file, not from the start of
                // the subtable.
                const std::uint16_t indexed = file.U16(rangeOffsetAt + rangeOffset + (c - start) * 2);
                glyph = indexed == 0 ? 0 : static_cast<std::uint16_t>(indexed + delta);
            }
            if (glyph != 0) {
                glyphs.emplace(c, glyph);
            }
        }
    }
}

// The horizontal pairs of the first format 0 subtable.
void ReadKerning(const TReader& file, const TTable& kern, std::unordered_map<std::uint32_t, std::int16_t>& pairs)
{
    if (file.U16(kern.Offset) != 0) {
        return; // Apple's version of the table, which fonts for Windows do not have
    }
    const std::uint16_t count = file.U16(kern.Offset + 2);
    std::size_t subtable = kern.Offset + 4;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint16_t length = file.U16(subtable + 2);
        const std::uint16_t coverage = file.U16(subtable + 4);
        // Format 0, horizontal, kerning values rather than minimums, not cross-stream.
        if ((coverage >> 8) == 0 && (coverage & 0x0F) == 0x01) {
            const std::uint16_t pairCount = file.U16(subtable + 6);
            for (std::uint16_t p = 0; p < pairCount; ++p) {
                const std::size_t pair = subtable + 14 + std::size_t(p) * 6;
                // The four bytes read as the key are the left glyph, then the right one, the same
                // layout that Kerning builds.
                pairs.emplace(file.U32(pair), file.S16(pair + 4));
            }
            return;
        }
        subtable += length;
    }
}

// Rounds halves away from zero by working on magnitudes: -3 * 1 / 2 gives -(3 + 1) / 2 = -2.
// Expects c above 0.
std::int64_t MulDivRounded(std::int64_t a, std::int64_t b, std::int64_t c)
{
    const bool negative = (a < 0) != (b < 0);
    const std::int64_t magnitude = (std::llabs(a) * std::llabs(b) + c / 2) / c;
    return negative ? -magnitude : magnitude;
}

// Division in C++ cuts towards zero; this goes down instead, so -7 / 2 gives -4, not -3.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t quotient = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

} // namespace

TFontFile::TFontFile(const unsigned char* data, std::size_t size)
{
    const TReader file(data, size);
    const TTable head = RequireTable(file, "head");
    FUnitsPerEm = file.U16(head.Offset + 18);
    if (FUnitsPerEm == 0) {
        throw std::runtime_error("font file: 0 units per em");
    }
    const TTable hhea = RequireTable(file, "hhea");
    FAscender = file.S16(hhea.Offset + 4);
    // The file counts upwards from the baseline, so values below it are negative there; the sign
    // is turned here and for the underline.
    FDescender = -file.S16(hhea.Offset + 6);
    const std::uint16_t metricCount = file.U16(hhea.Offset + 34);
    const std::uint16_t glyphCount = file.U16(RequireTable(file, "maxp").Offset + 4);
    // A count of 0 would make metricCount - 1 below negative.
    if (metricCount == 0 || metricCount > glyphCount) {
        throw std::runtime_error("font file: the horizontal metrics do not fit the glyphs");
    }
    const TTable post = RequireTable(file, "post");
    FUnderlinePosition = -file.S16(post.Offset + 8);
    FUnderlineThickness = file.S16(post.Offset + 10);
    const TTable os2 = RequireTable(file, "OS/2");
    FStrikeOutThickness = file.S16(os2.Offset + 26);
    FStrikeOutPosition = file.S16(os2.Offset + 28);
    const TTable hmtx = RequireTable(file, "hmtx");
    FAdvances.resize(glyphCount);
    for (std::uint16_t g = 0; g < glyphCount; ++g) {
        // The glyphs past the last metric take its advance.
        FAdvances[g] = file.U16(hmtx.Offset + std::size_t(g < metricCount ? g : metricCount - 1) * 4);
    }
    ReadCharacterMap(file, RequireTable(file, "cmap"), FGlyphs);
    const TTable kern = FindTable(file, "kern");
    if (kern.Present) {
        ReadKerning(file, kern, FKerning);
    }
}

std::uint16_t TFontFile::Glyph(char32_t character) const
{
    const auto found = FGlyphs.find(character);
    return found == FGlyphs.end() ? 0 : found->second;
}

int TFontFile::Advance(std::uint16_t glyph) const { return glyph < FAdvances.size() ? FAdvances[glyph] : 0; }

int TFontFile::Kerning(std::uint16_t left, std::uint16_t right) const
{
    const auto found = FKerning.find((std::uint32_t(left) << 16) | right);
    return found == FKerning.end() ? 0 : found->second;
}

// At 16 pixels and 2048 units per em the scale is 32768, or 0.5 in 16.16: each unit is half of
// 1/64 pixel. The file is held by reference and must outlive this object.
TScaledFont::TScaledFont(const TFontFile& file, int pixelSize)
    : FFile(file)
    , FPixelSize(pixelSize)
    // FT_DivFix(pixel size in 1/64, units per em)
    , FScale(((std::int64_t(pixelSize) * 64 << 16) + file.UnitsPerEm() / 2) / file.UnitsPerEm())
{
}

// FreeType scales the metrics with FT_MulFix, unrounded to whole pixels for an unhinted face.
std::int64_t TScaledFont::Ascent64() const { return MulDivRounded(FFile.Ascender(), FScale, 0x10000); }

std::int64_t TScaledFont::Descent64() const { return MulDivRounded(FFile.Descender(), FScale, 0x10000); }

std::int64_t TScaledFont::Width64(const std::u16string& text) const { return Advance64(text, nullptr); }

std::vector<std::int64_t> TScaledFont::Positions64(const std::u16string& text) const
{
    std::vector<std::int64_t> positions;
    positions.reserve(text.size());
    Advance64(text, &positions);
    return positions;
}

std::int64_t TScaledFont::Advance64(const std::u16string& text, std::vector<std::int64_t>* positions) const
{
    std::int64_t pen = 0;
    std::uint16_t previous = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint16_t glyph = FFile.Glyph(text[i]);
        if (i > 0) {
            // HarfBuzz scales a kerning value to 1/64 pixel rounding halves up.
            const std::int64_t units = FFile.Kerning(previous, glyph);
            // Adds one half, then floors: at 16 pixels and 2048 units per em, -3 units are -1.5
            // and become -1.
            pen += FloorDiv(units * FPixelSize * 64 * 2 + FFile.UnitsPerEm(), 2 * std::int64_t(FFile.UnitsPerEm()));
        }
        if (positions) {
            // Noted after the kerning and before the advance, so a start includes the pair's
            // adjustment; there is one entry for each UTF-16 unit.
            positions->push_back(pen);
        }
        // Qt takes FreeType's linear advance (16.16 pixels) cut to 1/64 pixel.
        pen += MulDivRounded(FFile.Advance(glyph), FScale, 64) >> 10;
        previous = glyph;
    }
    return pen;
}

// Negative values are rounded as magnitudes: 96 gives 2 and -96 gives -2, while 31 gives 0.
std::int32_t RoundedPixels(std::int64_t value64)
{
    return static_cast<std::int32_t>(value64 >= 0 ? (value64 + 32) / 64 : -((-value64 + 32) / 64));
}
