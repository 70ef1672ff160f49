#include "ControlWindows.h"
#include "Controls.h"
#include "Forms.h"
#include "Win32Native.h"

#include <algorithm>
#include <commctrl.h>
#include <initguid.h>
#include <map>
#include <oleacc.h>
#include <utility>
#include <vector>

const wchar_t* const kFormClass = L"TessaroForm";
const wchar_t* const kPanelClass = L"TessaroPanel";
const wchar_t* const kImageClass = L"TessaroImage";

namespace {

constexpr UINT_PTR kSubclassId = 1;
// Where a window keeps its control, for its parent's notifications and the message loop.
const wchar_t* const kControlProperty = L"Tessaro.Control";

LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data);

// A hint may hold a short and a long part separated by '|'; tooltips show the short one.
std::wstring ShortHint(const AnsiString& hint) { return WideText(hint.substr(0, hint.find('|'))); }

bool IsTopLevel(HWND window) { return (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) == 0; }

// The rectangle of a child in its parent's client coordinates, of a top-level window on the screen.
RECT PlacedRect(HWND window)
{
    RECT rect {};
    if (!window) {
        return rect;
    }
    GetWindowRect(window, &rect);
    if (!IsTopLevel(window)) {
        MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    }
    return rect;
}

// The rectangle a control's size is read from. A form's own size is its client
// area's, as its controls see it.
RECT SizedRect(HWND window)
{
    RECT rect {};
    if (window && IsTopLevel(window)) {
        GetClientRect(window, &rect);
    } else {
        rect = PlacedRect(window);
    }
    return rect;
}

// Screen readers take a window's name from this service where the control gives one.
IAccPropServices* AccessibilityService()
{
    static IAccPropServices* service = [] {
        IAccPropServices* made = nullptr;
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                reinterpret_cast<void**>(&made)))) {
            made = nullptr;
        }
        return made;
    }();
    return service;
}

void HandleDestroyed(HWND window, TNativeControl& native)
{
    if (!native.AccessibleName.empty()) {
        if (IAccPropServices* service = AccessibilityService()) {
            MSAAPROPID name = PROPID_ACC_NAME;
            service->ClearHwndProps(window, OBJID_CLIENT, CHILDID_SELF, &name, 1);
        }
    }
    if (native.Tooltip) {
        ForgetTooltip(native.Tooltip);
        DestroyWindow(native.Tooltip);
        native.Tooltip = nullptr;
    }
    RemovePropW(window, kControlProperty);
    RemoveWindowSubclass(window, ControlProc, kSubclassId);
    native.Handle = nullptr;
}

// The colour request of a child: its colour behind, its font's colour for the text.
bool AnswerColourRequest(LPARAM child, WPARAM dc, LRESULT& result)
{
    TNativeControl* native = NativeOf(reinterpret_cast<HWND>(child));
    if (!native || !native->Control) {
        return false;
    }
    const TControl& control = *native->Control;
    const auto hdc = reinterpret_cast<HDC>(dc);
    SetTextColor(hdc, ToColorRef(control.Font().Color()));
    SetBkColor(hdc, ToColorRef(control.Color()));
    result = reinterpret_cast<LRESULT>(SolidBrushOf(control.Color()));
    return true;
}

LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam, TNativeControl& native)
{
    LRESULT result = 0;
    if (native.OnMessage && native.OnMessage(message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
    case WM_COMMAND:
        if (TNativeControl* child = NativeOf(reinterpret_cast<HWND>(lParam)); child && child->OnCommand) {
            child->OnCommand(HIWORD(wParam));
            return 0;
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
        if (AnswerColourRequest(lParam, wParam, result)) {
            return result;
        }
        break;
    case WM_NCDESTROY: {
        const LRESULT done = DefSubclassProc(window, message, wParam, lParam);
        HandleDestroyed(window, native);
        return done;
    }
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    // Nothing thrown may unwind through Windows' own frames.
    LRESULT result = 0;
    bool handled = false;
    RunGuarded([&] {
        result = Dispatch(window, message, wParam, lParam, *reinterpret_cast<TNativeControl*>(data));
        handled = true;
    });
    if (!handled && message == WM_NCDESTROY) {
        HandleDestroyed(window, *reinterpret_cast<TNativeControl*>(data));
    }
    return result;
}

std::vector<HWND>& Tooltips()
{
    static std::vector<HWND> tooltips;
    return tooltips;
}

} // namespace

// ---------------------------------------------------------------- shared helpers

TNativeControl::TNativeControl(HWND handle)
    : Handle(handle)
{
}

TNativeControl::~TNativeControl()
{
    if (Handle) {
        DestroyWindow(Handle);
    }
}

TNativeControl* NativeOf(HWND window)
{
    return window ? static_cast<TNativeControl*>(GetPropW(window, kControlProperty)) : nullptr;
}

void RegisterWindowClasses()
{
    static const bool registered = [] {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        for (const wchar_t* name : { kFormClass, kPanelClass, kImageClass }) {
            WNDCLASSEXW windowClass {};
            windowClass.cbSize = sizeof windowClass;
            // A panel repaints whole when resized: its caption stays centred.
            windowClass.style = name == kFormClass ? 0 : CS_HREDRAW | CS_VREDRAW;
            windowClass.lpfnWndProc = DefWindowProcW;
            windowClass.hInstance = instance;
            windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
            windowClass.lpszClassName = name;
            if (name == kFormClass) {
                // The caption bar shows the program's icon; the window has none of its own.
                windowClass.hIcon = MainIcon(GetSystemMetrics(SM_CXICON));
                windowClass.hIconSm = MainIcon(GetSystemMetrics(SM_CXSMICON));
            }
            RegisterClassExW(&windowClass);
        }
        return true;
    }();
    (void)registered;
}

std::unique_ptr<TNativeControl> MakeChildWindow(
    TWinControl* parent, const wchar_t* className, DWORD style, DWORD exStyle)
{
    RegisterWindowClasses();
    HWND parentWindow = parent ? NativeHandle(*parent) : nullptr;
    const HWND window = CreateWindowExW(exStyle, className, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0,
        0, 0, parentWindow ? parentWindow : HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    return std::make_unique<TNativeControl>(window);
}

void AttachWindowProcedure(TNativeControl& native)
{
    if (native.Handle) {
        SetPropW(native.Handle, kControlProperty, &native);
        SetWindowSubclass(native.Handle, ControlProc, kSubclassId, reinterpret_cast<DWORD_PTR>(&native));
    }
}

void RunGuarded(const std::function<void()>& handler)
{
    try {
        RunHandlerGuarded(Application, handler);
    } catch (...) {
        // Not even reporting worked; the window procedure still returns.
    }
}

HBRUSH SolidBrushOf(TColor color)
{
    static std::map<TColor, HBRUSH> brushes;
    const auto found = brushes.find(color);
    if (found != brushes.end()) {
        return found->second;
    }
    const HBRUSH brush = CreateSolidBrush(ToColorRef(color));
    brushes.emplace(color, brush);
    return brush;
}

bool HandlePaintMessage(HWND window, UINT message, WPARAM wParam, const std::function<void(HDC dc)>& paint)
{
    if (message == WM_PRINTCLIENT) {
        const auto dc = reinterpret_cast<HDC>(wParam);
        const int saved = SaveDC(dc);
        paint(dc);
        RestoreDC(dc, saved);
        return true;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(window, &ps);
        if (dc) {
            const int saved = SaveDC(dc);
            paint(dc);
            RestoreDC(dc, saved);
        }
        EndPaint(window, &ps);
        return true;
    }
    return false;
}

void FillClient(HWND window, HDC dc, TColor color)
{
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, SolidBrushOf(color));
}

void ApplyHintTiming(HWND tooltip)
{
    if (!Application) {
        return;
    }
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(Application->HintPause(), 0));
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(Application->HintHidePause(), 0));
}

void ForEachTooltip(const std::function<void(HWND tooltip)>& action)
{
    for (HWND tooltip : Tooltips()) {
        action(tooltip);
    }
}

void ForgetTooltip(HWND tooltip)
{
    auto& tooltips = Tooltips();
    tooltips.erase(std::remove(tooltips.begin(), tooltips.end(), tooltip), tooltips.end());
}

HWND TooltipOf(HWND window)
{
    TNativeControl* form = NativeOf(GetAncestor(window, GA_ROOT));
    if (!form) {
        return nullptr;
    }
    if (!form->Tooltip) {
        form->Tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
            WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
            form->Handle, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!form->Tooltip) {
            return nullptr;
        }
        Tooltips().push_back(form->Tooltip);
        ApplyHintTiming(form->Tooltip);
        const auto* owner = dynamic_cast<const TForm*>(form->Control);
        SendMessageW(form->Tooltip, TTM_ACTIVATE, owner && owner->ShowHint(), 0);
    }
    return form->Tooltip;
}

void MoveFocusOnFrom(HWND window)
{
    const HWND focus = GetFocus();
    if (!window || !focus || (focus != window && !IsChild(window, focus))) {
        return;
    }
    const HWND root = GetAncestor(window, GA_ROOT);
    HWND next = GetNextDlgTabItem(root, focus, FALSE);
    // The next tab stop must lie outside what goes away.
    if (next == focus || (next && (next == window || IsChild(window, next)))) {
        next = nullptr;
    }
    SetFocus(next ? next : root);
}

// ---------------------------------------------------------------- TControl

TControl::TControl(TWinControl* parent, std::unique_ptr<TNativeControl> native)
    : FParent(parent)
    , FNative(std::move(native))
{
    JoinParent();
    FNative->Control = this;
    AttachWindowProcedure(*FNative);
}

TControl::~TControl()
{
    FNative->Control = nullptr;
    LeaveParent();
    // The window goes with FNative, unless the parent's window has already taken it along.
}

std::int32_t TControl::Left() const { return PlacedRect(NativeHandle(*this)).left; }
std::int32_t TControl::Top() const { return PlacedRect(NativeHandle(*this)).top; }

std::int32_t TControl::Width() const
{
    const RECT rect = SizedRect(NativeHandle(*this));
    return rect.right - rect.left;
}

std::int32_t TControl::Height() const
{
    const RECT rect = SizedRect(NativeHandle(*this));
    return rect.bottom - rect.top;
}

void TControl::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    const HWND window = NativeHandle(*this);
    if (!window) {
        return;
    }
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (IsTopLevel(window)) {
        // Left and Top place the outer frame; the size is the client area's.
        RECT outer { 0, 0, width, height };
        AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
            static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
        SetWindowPos(window, nullptr, left, top, outer.right - outer.left, outer.bottom - outer.top,
            SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    if (FNative->Place) {
        FNative->Place(left, top, width, height);
        return;
    }
    SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, TRUE);
}

bool TControl::Visible() const
{
    // The control's own flag: a child not hidden on purpose counts as visible while its window is not shown yet.
    const HWND window = NativeHandle(*this);
    return window && (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

void TControl::SetVisible(bool visible)
{
    const HWND window = NativeHandle(*this);
    if (!window || visible == Visible()) {
        return;
    }
    if (!visible) {
        // Windows would hand the focus of a hidden control to its parent; it goes on to the next tab stop.
        MoveFocusOnFrom(window);
    }
    ShowWindow(window, visible ? (IsTopLevel(window) ? SW_SHOW : SW_SHOWNA) : SW_HIDE);
}

bool TControl::Enabled() const
{
    const HWND window = NativeHandle(*this);
    return window && IsWindowEnabled(window);
}

void TControl::SetEnabled(bool enabled)
{
    const HWND window = NativeHandle(*this);
    if (!window) {
        return;
    }
    if (!enabled) {
        MoveFocusOnFrom(window);
    }
    EnableWindow(window, enabled);
}

void TControl::SetHint(const AnsiString& hint)
{
    FHint = hint;
    const HWND window = NativeHandle(*this);
    if (!window) {
        return;
    }
    const HWND tooltip = TooltipOf(window);
    if (!tooltip) {
        return;
    }
    std::wstring text = ShortHint(hint);
    TOOLINFOW tool {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(window);
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    tool.lpszText = text.data();
    const bool known = FNative->HasTool;
    if (text.empty()) {
        if (known) {
            SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
            FNative->HasTool = false;
        }
    } else if (known) {
        SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    } else {
        FNative->HasTool = SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
    }
}

void TControl::SetAccessibleName(const AnsiString& name)
{
    FNative->AccessibleName = WideText(name);
    const HWND window = NativeHandle(*this);
    IAccPropServices* service = window ? AccessibilityService() : nullptr;
    if (service) {
        service->SetHwndPropStr(window, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME, FNative->AccessibleName.c_str());
    }
}

AnsiString TControl::AccessibleName() const { return AnsiFromWide(FNative->AccessibleName); }

void TControl::SetAccessibleLabel(TControl& label)
{
    const HWND window = NativeHandle(*this);
    const HWND labelWindow = NativeHandle(label);
    if (!window || !labelWindow || GetParent(window) != GetParent(labelWindow)) {
        return;
    }
    // Screen readers name a control without a name of its own after the text just above it in the z-order.
    FNative->Label = labelWindow;
    const HWND above = GetWindow(window, GW_HWNDPREV);
    if (above != labelWindow) {
        SetWindowPos(labelWindow, above ? above : HWND_TOP, 0, 0, 0, 0,
            SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
}

void TControl::ColorChanged()
{
    if (const HWND window = NativeHandle(*this)) {
        InvalidateRect(window, nullptr, TRUE);
    }
}

void TControl::FontChanged()
{
    if (const HWND window = NativeHandle(*this)) {
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(GdiFont(FFont)), TRUE);
        InvalidateRect(window, nullptr, TRUE);
    }
}

void TControl::CaptionChanged()
{
    if (const HWND window = NativeHandle(*this)) {
        InvalidateRect(window, nullptr, TRUE);
    }
}

// ---------------------------------------------------------------- TWinControl

bool TWinControl::Focused() const { return NativeHandle(*this) && GetFocus() == NativeHandle(*this); }

void TWinControl::SetFocus()
{
    if (const HWND window = NativeHandle(*this)) {
        ::SetFocus(window);
    }
}

void TWinControl::SetTabStop(bool tabStop)
{
    FTabStop = tabStop;
    const HWND window = NativeHandle(*this);
    if (!window) {
        return;
    }
    // Leaving the Tab key out still lets a click give focus where one could before.
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    SetWindowLongPtrW(window, GWL_STYLE, tabStop ? style | WS_TABSTOP : style & ~static_cast<LONG_PTR>(WS_TABSTOP));
}
