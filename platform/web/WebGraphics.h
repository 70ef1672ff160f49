#pragma once

// The web backend's drawing side of the platform interface: a bitmap's device
// pixels held in C++ and drawn by the shared pixel code, text measured from the
// bundled fonts' own tables and only rasterised by the browser. The form
// module and the entry never include it.

#include "Graphics.h"
#include "PixelDrawing.h"

#include <cstdint>
#include <string>
#include <vector>

// A bitmap's device pixels: one word a pixel, 0x00RRGGBB, rows top first, no
// padding. Empty while either side is 0.
class TNativeBitmap {
public:
    std::vector<std::uint32_t> Pixels;
    std::int32_t DeviceWidth = 0;
    std::int32_t DeviceHeight = 0;
};

// The bitmap's device pixels for drawing in code; empty while it has none.
TPixelView DevicePixels(const TBitmap& bitmap);

// A colour as a device pixel, and back.
constexpr std::uint32_t ToDevicePixel(TColor color)
{
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}
constexpr TColor FromDevicePixel(std::uint32_t pixel) { return ToDevicePixel(pixel & kPixelRgbMask); }

// Shows the bitmap on the page's <canvas> element of this id: the canvas
// takes the bitmap's device size and its pixels one to one. Its CSS size, the
// bitmap's size in window pixels, is the caller's to set.
void PutBitmapOnCanvas(const std::string& canvasElementId, const TBitmap& bitmap);

// Registers the bundled fonts with the page (document.fonts), once, and
// waits until the browser has loaded them; later calls return at once. Text
// drawn or shown before would be in the browser's fallback font.
void LoadBundledFonts();

// The CSS family of the bundled fonts: Liberation Sans' glyphs and metrics,
// renamed as the font licence asks of a subset.
extern const char* const kBundledFontFamily;

// The CSS `font` shorthand that draws a TFont with the bundled family, as the
// desktop builds draw "Arial" and "MS Sans Serif": pixel size from the height
// (either sign), weight and slant from the style ("italic bold 15px TessaroSans").
// Underline and strike-out are not part of it: a DOM control sets
// text-decoration, and the canvas draws the lines itself.
std::string CssFont(const TFont& font);

// A line of text in a font as the Linux build measures it: its width (each
// letter's advance truncated to 1/64 pixel, kerning rounded to 1/64, the sum
// rounded), and the font's cell above and below the baseline (whole pixels,
// the same for every text). The browser lays letters out at their exact
// advances, so its own width of a line can exceed this by a pixel.
struct TTextMeasure {
    std::int32_t Width = 0;
    std::int32_t Ascent = 0;
    std::int32_t Descent = 0;
};
TTextMeasure MeasureText(const TFont& font, const AnsiString& text);
