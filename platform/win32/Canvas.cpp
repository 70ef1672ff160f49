#include "Win32Graphics.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// A memory device context with a font selected and, for drawing, the bitmap's
// section; everything is put back when it goes.
class TMemoryDC {
public:
    explicit TMemoryDC(HFONT font, HBITMAP section = nullptr)
        : FDC(CreateCompatibleDC(nullptr))
    {
        if (!FDC) {
            return;
        }
        FOldFont = SelectObject(FDC, font);
        if (section) {
            FOldBitmap = SelectObject(FDC, section);
        }
    }
    ~TMemoryDC()
    {
        if (!FDC) {
            return;
        }
        if (FOldBitmap) {
            SelectObject(FDC, FOldBitmap);
        }
        SelectObject(FDC, FOldFont);
        DeleteDC(FDC);
    }
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;

    HDC Handle() const { return FDC; }

private:
    HDC FDC;
    HGDIOBJ FOldFont = nullptr;
    HGDIOBJ FOldBitmap = nullptr;
};

// GDI takes coordinates as int and draws nothing sensible far beyond the
// section; text that far out shows nothing anyway.
bool WithinReach(std::int64_t device, std::int64_t limit, std::int64_t reach)
{
    return device > -reach && device < limit + reach;
}

} // namespace

TColor TCanvas::Pixel(std::int32_t x, std::int32_t y) const
{
    const TPixelView pixels = DevicePixels(FBitmap);
    if (x < 0 || y < 0 || x >= FBitmap.Width() || y >= FBitmap.Height() || pixels.Empty()) {
        return CLR_INVALID;
    }
    GdiFlush();
    const double ratio = FBitmap.PixelRatio();
    return FromDibPixel(pixels.Line(DeviceCentre(y, ratio, pixels.Height))[DeviceCentre(x, ratio, pixels.Width)]);
}

void TCanvas::FillRect(const TRect& rect)
{
    SelectBrush();
    GdiFlush();
    FillPixels(DevicePixels(FBitmap), ToDevice(rect.Left, rect.Top, rect.Right, rect.Bottom, FBitmap.PixelRatio()),
        ToDibPixel(FBrush.Color()));
}

void TCanvas::DrawInto(
    std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, const TBitmap& picture)
{
    GdiFlush();
    DrawPicture(DevicePixels(FBitmap), DevicePixels(picture), left, top, right, bottom, FBitmap.PixelRatio(),
        picture.Transparent(), ToDibPixel(picture.TransparentColor()));
}

std::int32_t TCanvas::TextWidth(const AnsiString& text) { return MeasureText(FFont, WideText(text)).Width; }

std::int32_t TCanvas::TextHeight(const AnsiString&)
{
    const TTextMeasure cell = MeasureText(FFont, std::wstring());
    return cell.Ascent + cell.Descent;
}

void TCanvas::TextOut(std::int32_t x, std::int32_t y, const AnsiString& text)
{
    SelectBrush();
    const TPixelView pixels = DevicePixels(FBitmap);
    if (pixels.Empty() || text.empty()) {
        return;
    }
    const std::wstring wide = WideText(text);
    const TTextMeasure cell = MeasureText(FFont, wide);
    const double ratio = FBitmap.PixelRatio();
    const std::int64_t right = std::int64_t(x) + cell.Width;
    const std::int64_t bottom = std::int64_t(y) + cell.Ascent + cell.Descent;
    if (FBkMode == OPAQUE) {
        GdiFlush();
        FillPixels(pixels, ToDevice(x, y, right, bottom, ratio), ToDibPixel(FBrush.Color()));
    }

    // Measured in window pixels, drawn at the section's resolution: the letters
    // of the same font scaled by the ratio, on the baseline the cell puts them.
    TFont drawn;
    drawn.Assign(FFont);
    if (ratio != 1.0) {
        drawn.SetHeight(static_cast<std::int32_t>(std::lround(FFont.Height() * ratio)));
    }
    const std::int64_t left = DeviceEdge(x, ratio);
    const std::int64_t baseline = DeviceEdge(std::int64_t(y) + cell.Ascent, ratio);
    const std::int64_t reach = DeviceEdge(right - x + bottom - y, ratio);
    if (!WithinReach(left, pixels.Width, reach) || !WithinReach(baseline, pixels.Height, reach)) {
        return;
    }
    TMemoryDC dc(GdiFont(drawn), FBitmap.Native().Handle);
    if (!dc.Handle()) {
        return;
    }
    // The cell, when opaque, is filled already; GDI paints the letters only.
    ::SetBkMode(dc.Handle(), TRANSPARENT);
    SetTextColor(dc.Handle(), ToColorRef(FFont.Color()));
    SetTextAlign(dc.Handle(), TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    TextOutW(
        dc.Handle(), static_cast<int>(left), static_cast<int>(baseline), wide.c_str(), static_cast<int>(wide.size()));
    GdiFlush();
}
