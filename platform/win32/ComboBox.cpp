#include "ControlWindows.h"
#include "Controls.h"
#include "Errors.h"
#include "Win32Native.h"

#include <algorithm>
#include <commctrl.h>

namespace {

// Entries the open list shows before it scrolls.
constexpr int kDropDownCount = 8;

HWND ComboWindow(const TComboBox& combo) { return NativeHandle(combo); }

int ItemHeight(HWND window, WPARAM which) { return static_cast<int>(SendMessageW(window, CB_GETITEMHEIGHT, which, 0)); }

// Gives the closed box the height asked for: Windows sizes it by the height of
// its selection field, whatever the window's own height says.
void FitClosedHeight(HWND window, int height)
{
    RECT rect;
    GetWindowRect(window, &rect);
    const int frame = (rect.bottom - rect.top) - ItemHeight(window, static_cast<WPARAM>(-1));
    const int wanted = std::max(height - frame, 1);
    SendMessageW(window, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), wanted);
    // Some versions store the field a little higher than they are told.
    const int got = ItemHeight(window, static_cast<WPARAM>(-1));
    if (got != wanted) {
        SendMessageW(window, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), std::max(wanted - (got - wanted), 1));
    }
}

void PlaceCombo(HWND window, int left, int top, int width, int height)
{
    // The window's height covers the open list as well.
    const int listHeight = kDropDownCount * ItemHeight(window, 0) + 2;
    SetWindowPos(window, nullptr, left, top, width, height + listHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    FitClosedHeight(window, height);
}

} // namespace

TComboBox::TComboBox(TWinControl* parent)
    : TWinControl(
        parent, MakeChildWindow(parent, WC_COMBOBOXW, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS))
{
    TNativeControl& native = Native();
    native.Place = [&native](int left, int top, int width, int height) {
        native.ClosedHeight = height;
        PlaceCombo(native.Handle, left, top, width, height);
    };
    native.OnCommand = [this, &native](WORD code) {
        // The user's choice: each move of the selection, and a cancelled list
        // that put back a selection other than the one last reported.
        const bool chosen = code == CBN_SELCHANGE || code == CBN_SELENDCANCEL || code == CBN_CLOSEUP;
        if (!chosen || ItemIndex() == native.KnownIndex) {
            return;
        }
        native.KnownIndex = ItemIndex();
        CallHandler(OnChange, this);
    };
    native.OnMessage = [&native](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        // The list keeps Alt+Up and Alt+Down, which open and close it. Some
        // versions of the control swallow the other system keys, and Alt+F4,
        // F10 and Alt would do nothing while the list has the focus.
        if (message != WM_SYSKEYDOWN || wParam == VK_UP || wParam == VK_DOWN) {
            return false;
        }
        result = DefWindowProcW(native.Handle, message, wParam, lParam);
        return true;
    };
    SendMessageW(native.Handle, CB_SETMINVISIBLE, kDropDownCount, 0);
    // The drop-down list is drawn by the system; its colour stays the system window colour.
    SetColor(clWindow);
    SetTabStop(true);
    FontChanged();
}

std::int32_t TComboBox::ItemIndex() const
{
    const HWND window = ComboWindow(*this);
    return window ? static_cast<std::int32_t>(SendMessageW(window, CB_GETCURSEL, 0, 0)) : -1;
}

void TComboBox::SetItemIndex(std::int32_t index)
{
    const HWND window = ComboWindow(*this);
    if (!window) {
        return;
    }
    // An index outside the list selects nothing.
    SendMessageW(window, CB_SETCURSEL, index >= 0 && index < ItemsCount() ? index : -1, 0);
    Native().KnownIndex = ItemIndex();
}

void TComboBox::ItemsClear()
{
    if (const HWND window = ComboWindow(*this)) {
        SendMessageW(window, CB_RESETCONTENT, 0, 0);
        Native().KnownIndex = -1;
    }
}

void TComboBox::ItemsAdd(const AnsiString& item)
{
    if (const HWND window = ComboWindow(*this)) {
        const std::wstring text = WideText(item);
        SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

std::int32_t TComboBox::ItemsCount() const
{
    const HWND window = ComboWindow(*this);
    return window ? static_cast<std::int32_t>(SendMessageW(window, CB_GETCOUNT, 0, 0)) : 0;
}

AnsiString TComboBox::Item(std::int32_t index) const
{
    const HWND window = ComboWindow(*this);
    if (!window || index < 0 || index >= ItemsCount()) {
        throw ERangeError();
    }
    const auto length = SendMessageW(window, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    SendMessageW(window, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
    return AnsiFromWide(text);
}

void TComboBox::FontChanged()
{
    TNativeControl& native = Native();
    const HFONT before = native.Font;
    TWinControl::FontChanged();
    // A new font resizes the box to the font's height; it keeps the height it was given.
    if (native.Handle && native.Font != before && native.ClosedHeight > 0) {
        PlaceCombo(native.Handle, Left(), Top(), Width(), native.ClosedHeight);
    }
}
