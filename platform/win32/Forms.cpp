#include "Forms.h"

#include "ControlWindows.h"
#include "Win32Native.h"

#include <algorithm>
#include <commctrl.h>
#include <vector>

namespace {

constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// Puts the children of one parent in the z-order that IsDialogMessage follows
// with the Tab key: by tab order, each named list just after its label, the
// controls without an order of their own after them as made. A container's
// controls take its place, as its windows lie inside its own.
void OrderChildren(const TWinControl& parent)
{
    const std::vector<TControl*> children = ControlsInTabOrder(parent);
    HWND previous = HWND_TOP;
    const auto place = [&previous](HWND window) {
        if (!window) {
            return;
        }
        // Each move is a trip through the window system; a window already in its place stays.
        const HWND above = GetWindow(window, GW_HWNDPREV);
        if (previous == HWND_TOP ? above != nullptr : above != previous) {
            SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        }
        previous = window;
    };
    std::vector<HWND> labels;
    for (const TControl* child : children) {
        if (const HWND label = child->Native().Label) {
            labels.push_back(label);
        }
    }
    for (const TControl* child : children) {
        const HWND window = NativeHandle(*child);
        if (std::find(labels.begin(), labels.end(), window) != labels.end()) {
            continue;
        }
        place(child->Native().Label);
        place(window);
    }
    for (const TControl* child : children) {
        if (const auto* container = dynamic_cast<const TWinControl*>(child)) {
            OrderChildren(*container);
        }
    }
}

// The focus a form gives on activation: where it was, or the first tab stop.
void RestoreFocus(TNativeControl& form)
{
    const HWND saved = form.SavedFocus;
    if (saved && IsWindow(saved) && IsChild(form.Handle, saved) && IsWindowVisible(saved) && IsWindowEnabled(saved)) {
        SetFocus(saved);
        return;
    }
    const HWND first = GetNextDlgTabItem(form.Handle, nullptr, FALSE);
    if (first && first != GetFocus()) {
        SetFocus(first);
    }
}

// Whether a size lies within a lower and an upper limit, 0 meaning none.
bool WithinLimits(std::int32_t size, std::int32_t minimum, std::int32_t maximum)
{
    return size >= minimum && (maximum == 0 || size <= maximum);
}

} // namespace

TForm::TForm()
    : TWinControl(nullptr, [] {
        RegisterWindowClasses();
        const HWND window = CheckedWindow(
            CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, L"", kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                CW_USEDEFAULT, CW_USEDEFAULT, ApplicationWindow(), nullptr, GetModuleHandleW(nullptr), nullptr));
        return std::make_unique<TNativeControl>(window);
    }())
{
    TNativeControl& native = Native();
    native.OnMessage = [this, &native](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        switch (message) {
        case WM_ERASEBKGND:
            FillClient(native.Handle, reinterpret_cast<HDC>(wParam), Color());
            result = 1;
            return true;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            if (FConstraints.MinWidth > 0) {
                info->ptMinTrackSize.x = FConstraints.MinWidth;
            }
            if (FConstraints.MinHeight > 0) {
                info->ptMinTrackSize.y = FConstraints.MinHeight;
            }
            if (FConstraints.MaxWidth > 0) {
                info->ptMaxTrackSize.x = FConstraints.MaxWidth;
                info->ptMaxSize.x = std::min<LONG>(info->ptMaxSize.x, FConstraints.MaxWidth);
            }
            if (FConstraints.MaxHeight > 0) {
                info->ptMaxTrackSize.y = FConstraints.MaxHeight;
                info->ptMaxSize.y = std::min<LONG>(info->ptMaxSize.y, FConstraints.MaxHeight);
            }
            result = 0;
            return true;
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                if (focus && IsChild(native.Handle, focus)) {
                    native.SavedFocus = focus;
                }
            }
            // Activation gives the form the focus, which it hands on below.
            return false;
        case WM_SETFOCUS:
            // The form itself takes no keys; its controls do.
            RestoreFocus(native);
            result = 0;
            return true;
        case WM_SYSCOMMAND:
            // The application's window carries the taskbar button: minimising
            // the main form minimises the program, which hides its forms.
            if ((wParam & 0xFFF0) == SC_MINIMIZE && GetWindow(native.Handle, GW_OWNER) == ApplicationWindow()
                && ApplicationWindow()) {
                ShowWindow(ApplicationWindow(), SW_MINIMIZE);
                result = 0;
                return true;
            }
            return false;
        case WM_CLOSE:
            Close();
            result = 0;
            return true;
        default:
            return false;
        }
    };
    FontChanged();
}

TForm::~TForm()
{
    // The window goes while the form is whole: its window procedure reaches into it.
    if (const HWND window = NativeHandle(*this)) {
        DestroyWindow(window);
    }
}

std::int32_t TForm::OuterWidth() const
{
    RECT rect {};
    GetWindowRect(NativeHandle(*this), &rect);
    return rect.right - rect.left;
}

std::int32_t TForm::OuterHeight() const
{
    RECT rect {};
    GetWindowRect(NativeHandle(*this), &rect);
    return rect.bottom - rect.top;
}

void TForm::SetOuterWidth(std::int32_t width)
{
    SetWindowPos(NativeHandle(*this), nullptr, 0, 0, std::max(width, 0), OuterHeight(),
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetOuterHeight(std::int32_t height)
{
    SetWindowPos(NativeHandle(*this), nullptr, 0, 0, OuterWidth(), std::max(height, 0),
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::int32_t TForm::ClientWidth() const { return Width(); }
std::int32_t TForm::ClientHeight() const { return Height(); }
void TForm::SetClientWidth(std::int32_t width) { SetBounds(Left(), Top(), width, ClientHeight()); }
void TForm::SetClientHeight(std::int32_t height) { SetBounds(Left(), Top(), ClientWidth(), height); }

void TForm::SetShowHint(bool showHint)
{
    FShowHint = showHint;
    if (const HWND tooltip = Native().Tooltip) {
        SendMessageW(tooltip, TTM_ACTIVATE, showHint, 0);
    }
}

void TForm::ApplyTabOrder() { OrderChildren(*this); }

void TForm::Show()
{
    const HWND window = NativeHandle(*this);
    if (!window) {
        return;
    }
    if (!IsWindowVisible(window) && FPosition == poScreenCenter) {
        PlaceOnScreen();
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
}

void TForm::Close()
{
    const HWND window = NativeHandle(*this);
    if (!window) {
        return;
    }
    // The window stays, hidden, for the form's life; closing the main form ends the running loop.
    ShowWindow(window, SW_HIDE);
    if (Application && ApplicationWindow() && GetWindow(window, GW_OWNER) == ApplicationWindow()) {
        SendMessageW(ApplicationWindow(), kFormClosedMessage, 0, reinterpret_cast<LPARAM>(this));
    }
}

void TForm::CaptionChanged()
{
    if (const HWND window = NativeHandle(*this)) {
        SetWindowTextW(window, WideText(Caption()).c_str());
    }
}

void TForm::ApplyConstraints()
{
    // Windows applies the limits whenever the size changes; setting the size
    // again brings the window within new ones at once. A window already within
    // them is left alone: sizing it again is a trip through the window system
    // for nothing, four of them at start-up.
    const HWND window = NativeHandle(*this);
    if (!window) {
        return;
    }
    const bool within = WithinLimits(OuterWidth(), FConstraints.MinWidth, FConstraints.MaxWidth)
        && WithinLimits(OuterHeight(), FConstraints.MinHeight, FConstraints.MaxHeight);
    if (!within) {
        SetWindowPos(window, nullptr, 0, 0, OuterWidth(), OuterHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TForm::PlaceOnScreen()
{
    RECT workArea {};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0)) {
        return;
    }
    const TPoint position = CentredPosition(
        Rect(workArea.left, workArea.top, workArea.right, workArea.bottom), OuterWidth(), OuterHeight());
    SetWindowPos(
        NativeHandle(*this), nullptr, position.X, position.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
