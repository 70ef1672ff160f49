/*
 * Measures text and draws it into a bitmap's device pixels. Sizes come from the bundled fonts'
 * tables, letter shapes from the page: TextOut sends it the character positions and decoration
 * lines worked out here, gets RGBA bytes back, and uses their alpha to mix the font's colour into
 * the bitmap. Text is placed in window pixels, and the bitmap's pixel ratio leads from there to
 * device pixels. The fonts must be loaded before the page is asked for letters.
 */
#include "FontFile.h"
#include "PageLibrary.h"
#include "WebGraphics.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Red is the low byte of a TColor, so 0x00FF8000 becomes rgb(0,128,255).
std::string CssColor(TColor color)
{
    return "rgb(" + std::to_string(color & 0xFF) + "," + std::to_string((color >> 8) & 0xFF) + ","
        + std::to_string((color >> 16) & 0xFF) + ")";
}

// The lines a font's style asks for, from the face's own metrics; at least a
// device pixel thick.
std::vector<double> DecorationLines(const TFont& font, double ratio)
{
    std::vector<double> lines;
    const TFontFile& face = BundledFontFile((font.Style() & fsBold) != 0);
    const double scale = double(BundledPixelSize(font)) / face.UnitsPerEm();
    // Each line adds two numbers, its top and its thickness, which is why TextOut passes half the
    // vector's size as the line count. At a ratio of 2 the least thickness is 0.5 window pixels.
    const auto add = [&](double top, int thickness) {
        lines.push_back(top);
        lines.push_back(std::max(thickness * scale, 1.0 / ratio));
    };
    if ((font.Style() & fsUnderline) != 0) {
        add((face.UnderlinePosition() - face.UnderlineThickness() / 2.0) * scale, face.UnderlineThickness());
    }
    if ((font.Style() & fsStrikeOut) != 0) {
        add(-face.StrikeOutPosition() * scale, face.StrikeOutThickness());
    }
    return lines;
}

// Where each character of the line starts, in window pixels from its start.
std::vector<double> CharacterPositions(const TFont& font, const AnsiString& text)
{
    const TScaledFont scaled(BundledFontFile((font.Style() & fsBold) != 0), BundledPixelSize(font));
    std::vector<double> positions;
    // Positions come in 64ths of a pixel: 96 becomes 1.5.
    for (const std::int64_t position : scaled.Positions64(AnsiToUtf16(text))) {
        positions.push_back(position / 64.0);
    }
    return positions;
}

// Mixes each colour byte by coverage, 0 to 255, and adds 127 to round to the nearest: 100 under
// 200 at coverage 128 gives (12700 + 25600 + 127) / 255 = 150. Coverage 0 keeps the byte below and
// 255 gives the ink exactly. The top byte of the result stays 0, as the bitmap's pixel format
// wants.
std::uint32_t Blend(std::uint32_t under, std::uint32_t ink, unsigned coverage)
{
    std::uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned below = (under >> shift) & 0xFF;
        const unsigned above = (ink >> shift) & 0xFF;
        result |= ((below * (255 - coverage) + above * coverage + 127) / 255) << shift;
    }
    return result;
}

} // namespace

std::int32_t TCanvas::TextWidth(const AnsiString& text) { return MeasureText(FFont, text).Width; }

std::int32_t TCanvas::TextHeight(const AnsiString&)
{
    // The cell is the same for every text, so an empty one serves, and an empty caption is as high
    // as a full one.
    const TTextMeasure cell = MeasureText(FFont, AnsiString());
    return cell.Ascent + cell.Descent;
}

void TCanvas::TextOut(std::int32_t x, std::int32_t y, const AnsiString& text)
{
    SelectBrush();
    const TPixelView pixels = DevicePixels(FBitmap);
    if (pixels.Empty() || text.empty()) {
        return;
    }
    const TTextMeasure cell = MeasureText(FFont, text);
    const double ratio = FBitmap.PixelRatio();
    // Widened before the sum, so that an x near the 32-bit limit cannot overflow.
    const std::int64_t right = std::int64_t(x) + cell.Width;
    const std::int64_t bottom = std::int64_t(y) + cell.Ascent + cell.Descent;
    // The background has to be filled first, because the letters' edges are mixed with what is
    // already there. It covers the cell only, not the em around it.
    if (FBkMode == OPAQUE) {
        FillPixels(pixels, ToDevice(x, y, right, bottom, ratio), ToDevicePixel(FBrush.Color()));
    }

    // Letters may reach past their cell (the browser's advances are exact, and
    // some letters overhang theirs): an em around it is drawn, within the bitmap.
    const std::int64_t em = std::max(cell.Ascent + cell.Descent, 1);
    TDeviceRect area = ToDevice(std::int64_t(x) - em, std::int64_t(y) - em, right + em, bottom + em, ratio);
    area.Left = std::max<std::int64_t>(area.Left, 0);
    area.Top = std::max<std::int64_t>(area.Top, 0);
    area.Right = std::min<std::int64_t>(area.Right, pixels.Width);
    area.Bottom = std::min<std::int64_t>(area.Bottom, pixels.Height);
    // Text wholly outside the bitmap ends here, so the sizes below are above 0 and each row and
    // column of the area lies in the bitmap.
    if (area.Left >= area.Right || area.Top >= area.Bottom) {
        return;
    }
    LoadBundledFonts();
    const int width = static_cast<int>(area.Right - area.Left);
    const int height = static_cast<int>(area.Bottom - area.Top);
    // The browser's canvas bytes, every one written there; a pixel's coverage is its alpha.
    const std::unique_ptr<unsigned char[]> rgba(new unsigned char[std::size_t(width) * std::size_t(height) * 4]);
    const std::vector<double> lines = DecorationLines(FFont, ratio);
    const std::vector<double> positions = CharacterPositions(FFont, text);
    web_gfx_rasterise_text(AnsiToUtf8(text).c_str(), positions.data(), CssFont(FFont).c_str(),
        CssColor(FFont.Color()).c_str(), ratio, x, static_cast<double>(y) + cell.Ascent, static_cast<int>(area.Left),
        static_cast<int>(area.Top), width, height, cell.Width, static_cast<int>(lines.size() / 2), lines.data(),
        rgba.get());

    // The letters in the font's colour over what lies beneath, their edges mixed into it.
    const std::uint32_t ink = ToDevicePixel(FFont.Color());
    for (int row = 0; row < height; ++row) {
        // The bitmap's row starts at the area's left edge, while the page's bytes hold the area
        // alone: column 5 takes its alpha from byte 4 * 5 + 3 = 23 of the row.
        std::uint32_t* line = pixels.Line(area.Top + row) + area.Left;
        const unsigned char* covered = rgba.get() + std::size_t(row) * std::size_t(width) * 4;
        for (int column = 0; column < width; ++column) {
            const unsigned char coverage = covered[4 * column + 3];
            if (coverage != 0) {
                line[column] = Blend(line[column], ink, coverage);
            }
        }
    }
}
