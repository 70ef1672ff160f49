#include "ControlWindows.h"
#include "Controls.h"
#include "Win32Native.h"

#include <commctrl.h>

// The system's group box frame. It does not paint its inside, and its parent
// clips it out, so the box fills it with its colour; its buttons are reached
// with the Tab key in its place.
TGroupBox::TGroupBox(TWinControl* parent)
    : TWinControl(parent, MakeChildWindow(parent, WC_BUTTONW, BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT))
{
    Native().OnMessage = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        const HWND window = NativeHandle(*this);
        switch (message) {
        case WM_ERASEBKGND:
            FillClient(window, reinterpret_cast<HDC>(wParam), Color());
            result = 1;
            return true;
        case WM_PRINTCLIENT: {
            // Children draw their themed backgrounds through this; the frame's
            // font must not stay selected in their device context.
            const auto dc = reinterpret_cast<HDC>(wParam);
            const int saved = SaveDC(dc);
            FillClient(window, dc, Color());
            result = CallClassProc(window, message, wParam, lParam);
            RestoreDC(dc, saved);
            return true;
        }
        default:
            return false;
        }
    };
    FontChanged();
    ColorChanged();
}

void TGroupBox::ColorChanged() { TWinControl::ColorChanged(); }

void TGroupBox::FontChanged() { TWinControl::FontChanged(); }
