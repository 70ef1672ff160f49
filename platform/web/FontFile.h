#pragma once

// What the web backend reads from a TrueType file to measure text without the
// browser: the design metrics, the character map, the advances and the pair
// kerning of the legacy 'kern' table, which the font script checks against
// the GPOS kerning the browser applies.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TFontFile {
public:
    // Reads the tables from the file's bytes, which need not outlive it;
    // raises std::runtime_error naming what is missing or malformed.
    TFontFile(const unsigned char* data, std::size_t size);

    int UnitsPerEm() const { return FUnitsPerEm; }
    // hhea's ascender (above the baseline, positive) and descender (below, positive).
    int Ascender() const { return FAscender; }
    int Descender() const { return FDescender; }
    // Where the underline's centre lies below the baseline, and its thickness;
    // where the strike-out's top lies above the baseline, and its thickness.
    int UnderlinePosition() const { return FUnderlinePosition; }
    int UnderlineThickness() const { return FUnderlineThickness; }
    int StrikeOutPosition() const { return FStrikeOutPosition; }
    int StrikeOutThickness() const { return FStrikeOutThickness; }

    // The glyph of a character, 0 (the missing glyph) when the font has none.
    std::uint16_t Glyph(char32_t character) const;
    // In font units.
    int Advance(std::uint16_t glyph) const;
    int Kerning(std::uint16_t left, std::uint16_t right) const;

private:
    int FUnitsPerEm = 0;
    int FAscender = 0;
    int FDescender = 0;
    int FUnderlinePosition = 0;
    int FUnderlineThickness = 0;
    int FStrikeOutPosition = 0;
    int FStrikeOutThickness = 0;
    std::unordered_map<char32_t, std::uint16_t> FGlyphs;
    std::vector<std::uint16_t> FAdvances;
    std::unordered_map<std::uint32_t, std::int16_t> FKerning;
};

// A font's metrics at an integral pixel size, in 1/64 pixels, with the
// rounding FreeType and HarfBuzz use under Qt for unhinted text, so that text
// measures here as in the Linux build.
class TScaledFont {
public:
    TScaledFont(const TFontFile& file, int pixelSize);

    std::int64_t Ascent64() const;
    std::int64_t Descent64() const;
    // The advance of a line, with kerning between neighbours.
    std::int64_t Width64(const std::u16string& text) const;
    // Where each character of the line starts, from the line's start: the
    // advances and kerning before it.
    std::vector<std::int64_t> Positions64(const std::u16string& text) const;

private:
    // The pen's travel over the line, each character's start noted when asked.
    std::int64_t Advance64(const std::u16string& text, std::vector<std::int64_t>* positions) const;

    const TFontFile& FFile;
    int FPixelSize;
    std::int64_t FScale; // FreeType's 16.16 scale from font units to 1/64 pixel
};

class TFont;

// The bundled face the web backend draws a regular or a bold font with.
const TFontFile& BundledFontFile(bool bold);
// The pixel size the desktop builds draw a font at: its height, either sign.
int BundledPixelSize(const TFont& font);

// Whole pixels from 1/64 pixels, half away from zero as Qt rounds.
std::int32_t RoundedPixels(std::int64_t value64);
