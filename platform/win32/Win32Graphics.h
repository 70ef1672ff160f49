#pragma once

// The Win32 backend's drawing side of the platform interface: bitmaps as DIB
// sections, fonts as GDI fonts, text as UTF-16. The form module and the entry
// never include it.

#include "Graphics.h"
#include "PixelDrawing.h"

#include <cstdint>
#include <string>
#include <windows.h>

// The Windows headers make TextOut a macro for TextOutA; the canvas's TextOut
// keeps its own name. Include this header before any other that includes
// <windows.h>.
#undef TextOut

// A bitmap's device pixels: a 32-bit top-down DIB section, one word a pixel
// (0x00RRGGBB, rows top first, no padding), which GDI draws text on and the
// picture box copies from. No section while either side is 0.
class TNativeBitmap {
public:
    TNativeBitmap() = default;
    ~TNativeBitmap();
    TNativeBitmap(const TNativeBitmap&) = delete;
    TNativeBitmap& operator=(const TNativeBitmap&) = delete;

    HBITMAP Handle = nullptr;
    std::uint32_t* Bits = nullptr;
    std::int32_t DeviceWidth = 0;
    std::int32_t DeviceHeight = 0;
};

// Copies the bitmap's device pixels one to one, top-left at (x, y) of dc.
void PaintBitmap(HDC dc, int x, int y, const TBitmap& bitmap);

// The bitmap's device pixels for drawing in code; empty while it has none.
// Call GdiFlush first if GDI may still be drawing on them.
TPixelView DevicePixels(const TBitmap& bitmap);

// A colour as a pixel of the section, and back.
constexpr std::uint32_t ToDibPixel(TColor color)
{
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}
constexpr TColor FromDibPixel(std::uint32_t pixel) { return ToDibPixel(pixel & kPixelRgbMask); }

// Windows-1252 text as UTF-16 for the wide Windows calls, whatever the
// user's code page; and back.
std::wstring WideText(const AnsiString& text);
AnsiString AnsiFromWide(const std::wstring& text);

// A colour as GDI takes it; TColor already has GDI's byte order.
inline COLORREF ToColorRef(TColor color) { return static_cast<COLORREF>(color & 0x00FFFFFF); }

// The GDI font that draws a TFont: its name, pixel height (negative: the
// character height), weight and style, the default character set. Made once
// for each distinct font and kept for the life of the process.
HFONT GdiFont(const TFont& font);

// A line of text as GDI measures it in a font: its width, and the font's cell
// above and below the baseline (whole pixels, the same for every text).
struct TTextMeasure {
    std::int32_t Width = 0;
    std::int32_t Ascent = 0;
    std::int32_t Descent = 0;
};
TTextMeasure MeasureText(const TFont& font, const std::wstring& text);
