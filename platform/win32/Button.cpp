#include "ControlWindows.h"
#include "Controls.h"
#include "Win32Native.h"

#include <commctrl.h>

// A plain push button: never the window's default button, so Enter presses
// only the button that has the focus (the message loop sees to that).
TButton::TButton(TWinControl* parent)
    : TWinControl(parent, MakeChildWindow(parent, WC_BUTTONW, WS_TABSTOP | BS_PUSHBUTTON))
{
    Native().OnCommand = [this](WORD code) {
        if (code == BN_CLICKED) {
            CallHandler(OnClick, this);
        }
    };
    SetTabStop(true);
    FontChanged();
}

void TButton::Click()
{
    if (Enabled()) {
        RunGuarded([this] { CallHandler(OnClick, this); });
    }
}

void TButton::CaptionChanged()
{
    if (const HWND window = NativeHandle(*this)) {
        SetWindowTextW(window, WideText(Caption()).c_str());
    }
}

void TButton::FontChanged() { TWinControl::FontChanged(); }
