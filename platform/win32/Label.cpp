#include "ControlWindows.h"
#include "Controls.h"
#include "Win32Native.h"

#include <commctrl.h>

namespace {

UINT HorizontalAlignment(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify:
        return DT_RIGHT;
    case taCenter:
        return DT_CENTER;
    case taLeftJustify:
        break;
    }
    return DT_LEFT;
}

} // namespace

// A STATIC window, which screen readers read as text, painted by the label
// itself: one line at the top, on the label's colour.
TLabel::TLabel(TWinControl* parent)
    : TControl(parent, MakeChildWindow(parent, WC_STATICW, SS_LEFT | SS_NOPREFIX))
{
    Native().OnMessage = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        if (message == WM_ERASEBKGND) {
            result = 1;
            return true;
        }
        if (message == WM_SETTEXT) {
            // The static control would paint the new text itself at once, left-aligned and wrapped; the
            // text is only kept for screen readers, and the label's own painting follows.
            const HWND window = NativeHandle(*this);
            result = DefWindowProcW(window, message, wParam, lParam);
            InvalidateRect(window, nullptr, FALSE);
            return true;
        }
        return HandlePaintMessage(NativeHandle(*this), message, wParam, [this](HDC dc) {
            RECT client;
            GetClientRect(NativeHandle(*this), &client);
            FillRect(dc, &client, SolidBrushOf(Color()));
            SelectObject(dc, GdiFont(Font()));
            SetTextColor(dc, ToColorRef(Font().Color()));
            SetBkMode(dc, TRANSPARENT);
            const std::wstring text = WideText(Caption());
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client,
                DT_SINGLELINE | DT_NOPREFIX | DT_TOP | HorizontalAlignment(FAlignment));
        });
    };
    FontChanged();
}

void TLabel::SetSpokenText(const AnsiString& text)
{
    // Null once the parent's window has taken it along.
    const HWND window = NativeHandle(*this);
    if (!window) {
        return;
    }
    // The window text is what screen readers read; the label paints its caption.
    SetWindowTextW(window, WideText(text).c_str());
}

void TLabel::SetAlignment(TAlignment alignment)
{
    FAlignment = alignment;
    Repaint(NativeHandle(*this));
}

void TLabel::AdjustSize()
{
    if (!FAutoSize || !NativeHandle(*this)) {
        return;
    }
    // As wide as GDI draws the text, as high as a line of the font.
    const TTextMeasure text = MeasureText(Font(), WideText(Caption()));
    SetBounds(Left(), Top(), text.Width, text.Ascent + text.Descent);
}
