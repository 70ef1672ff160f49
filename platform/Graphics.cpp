// What every backend's bitmap and canvas share: the size as set, the brush
// that makes text opaque again, and the two ways of drawing a picture. The
// backend holds the pixels and draws.

#include "Graphics.h"

std::int32_t TBitmap::Width() const { return FWidth; }

std::int32_t TBitmap::Height() const { return FHeight; }

void TBitmap::SetWidth(std::int32_t width) { Resize(width, Height()); }

void TBitmap::SetHeight(std::int32_t height) { Resize(Width(), height); }

TCanvas::TCanvas(TBitmap& bitmap)
    : FBitmap(bitmap)
{
    FBrush.OnChange = [this] { FBrushChanged = true; };
}

TCanvas* TCanvas::Handle()
{
    SelectBrush();
    return this;
}

// Making a changed brush current is what puts text back into opaque mode; the
// brush is always solid here.
void TCanvas::SelectBrush()
{
    if (FBrushChanged) {
        FBrushChanged = false;
        FBkMode = OPAQUE;
    }
}

int SetBkMode(TCanvas* dc, int mode)
{
    const int previous = dc->BackgroundMode();
    dc->SetBackgroundMode(mode);
    return previous;
}

void TCanvas::Draw(std::int32_t x, std::int32_t y, const TBitmap& picture)
{
    // At its own size in window pixels: one to one when the pixel ratios match.
    DrawInto(x, y, std::int64_t(x) + picture.Width(), std::int64_t(y) + picture.Height(), picture);
}

void TCanvas::StretchDraw(const TRect& rect, const TBitmap& picture)
{
    DrawInto(rect.Left, rect.Top, rect.Right, rect.Bottom, picture);
}
