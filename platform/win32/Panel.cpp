#include "ControlWindows.h"
#include "Controls.h"
#include "Win32Native.h"

// A window of the backend's own class: its colour everywhere, its caption in
// the middle, its controls reached with the Tab key in their place.
TPanel::TPanel(TWinControl* parent)
    : TWinControl(parent, MakeChildWindow(parent, kPanelClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT))
{
    Native().OnMessage = [this](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
        const HWND window = NativeHandle(*this);
        if (message == WM_ERASEBKGND) {
            FillClient(window, reinterpret_cast<HDC>(wParam), Color());
            result = 1;
            return true;
        }
        return HandlePaintMessage(window, message, wParam, [this, window, message](HDC dc) {
            if (message == WM_PRINTCLIENT) {
                FillClient(window, dc, Color());
            }
            RECT client;
            GetClientRect(window, &client);
            SelectObject(dc, GdiFont(Font()));
            SetTextColor(dc, ToColorRef(Font().Color()));
            SetBkMode(dc, TRANSPARENT);
            const std::wstring text = WideText(Caption());
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client,
                DT_SINGLELINE | DT_NOPREFIX | DT_CENTER | DT_VCENTER);
        });
    };
    // A panel has a colour of its own, the system face colour, until told otherwise.
    SetColor(clBtnFace);
    FontChanged();
}

void TPanel::ColorChanged() { TWinControl::ColorChanged(); }

void TPanel::FontChanged() { TWinControl::FontChanged(); }

void TPanel::CaptionChanged() { TWinControl::CaptionChanged(); }
