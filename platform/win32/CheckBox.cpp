/*
 * A check box over the system's own button window, which toggles and holds the tick itself;
 * reading and setting it are messages to that window.
 */
#include "ControlWindows.h"
#include "Controls.h"
#include "Win32Native.h"

#include <commctrl.h>

TCheckBox::TCheckBox(TWinControl* parent)
    : TWinControl(parent, MakeChildWindow(parent, WC_BUTTONW, WS_TABSTOP | BS_AUTOCHECKBOX))
{
    SetTabStop(true);
    // A new window draws in the system font until it is sent the control's own.
    FontChanged();
    ColorChanged();
}

bool TCheckBox::Checked() const
{
    const HWND window = NativeHandle(*this);
    // Also false once the window is gone.
    return window && SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckBox::SetChecked(bool checked)
{
    if (const HWND window = NativeHandle(*this)) {
        // Unlike a click, this sends the parent no BN_CLICKED.
        SendMessageW(window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

// The parent answers the box's colour request with this colour.
void TCheckBox::ColorChanged() { TWinControl::ColorChanged(); }

void TCheckBox::CaptionChanged()
{
    if (const HWND window = NativeHandle(*this)) {
        SetWindowTextW(window, WideText(Caption()).c_str());
    }
}

void TCheckBox::FontChanged() { TWinControl::FontChanged(); }
