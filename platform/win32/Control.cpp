#include "ControlWindows.h"
#include "Controls.h"
#include "Errors.h"
#include "Forms.h"
#include "Win32Native.h"

#include <algorithm>
#include <commctrl.h>
#include <initguid.h>
#include <map>
#include <oleacc.h>
#include <unordered_map>
#include <utility>
#include <vector>

const wchar_t* const kFormClass = L"TessaroForm";
const wchar_t* const kPanelClass = L"TessaroPanel";
const wchar_t* const kImageClass = L"TessaroImage";

namespace {

// The tooltips' own subclass, which sees only their few messages.
constexpr UINT_PTR kSubclassId = 1;

// Each control's window and its control, for the window procedure, its parent's
// notifications and the message loop. Kept here rather than in window
// properties or by comctl32's subclassing, which keeps its own in one: under
// Wine every reading of a window property is a round trip to the wineserver,
// and these are read for every message, a third of the program's start-up.
std::unordered_map<HWND, TNativeControl*>& ControlWindows()
{
    static std::unordered_map<HWND, TNativeControl*> windows;
    return windows;
}

LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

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

// The tool that shows a control's hint: the control's window, known to the tooltip through its parent.
TOOLINFOW HintTool(HWND window)
{
    TOOLINFOW tool {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(window);
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    return tool;
}

// The tooltip of the form the window is on, if it has one.
HWND ExistingTooltipOf(HWND window)
{
    const TNativeControl* form = NativeOf(GetAncestor(window, GA_ROOT));
    return form ? form->Tooltip : nullptr;
}

// A window going takes its hint off the form's tooltip, which would otherwise
// keep a tool for a window that no longer is. Once the form itself goes, its
// tooltip has gone first, with its tools.
void RemoveHintTool(HWND window, TNativeControl& native)
{
    if (native.HintTooltip && native.HintTooltip == ExistingTooltipOf(window)) {
        TOOLINFOW tool = HintTool(window);
        SendMessageW(native.HintTooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    native.HintTooltip = nullptr;
}

// Windows ends the windows a form owns, its tooltip among them, before the
// form itself: the form forgets its tooltip as it goes and never ends it again.
LRESULT CALLBACK TooltipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        auto* form = reinterpret_cast<TNativeControl*>(data);
        if (form->Tooltip == window) {
            form->Tooltip = nullptr;
        }
        ForgetTooltip(window);
        RemoveWindowSubclass(window, TooltipProc, kSubclassId);
    }
    return result;
}

void HandleDestroyed(HWND window, TNativeControl& native)
{
    if (!native.AccessibleName.empty()) {
        if (IAccPropServices* service = AccessibilityService()) {
            MSAAPROPID name = PROPID_ACC_NAME;
            service->ClearHwndProps(window, OBJID_CLIENT, CHILDID_SELF, &name, 1);
        }
    }
    ControlWindows().erase(window);
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(native.ClassProc));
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
    case WM_DESTROY:
        // Still in its parent, as it is no longer once WM_NCDESTROY comes.
        RemoveHintTool(window, native);
        break;
    case WM_NCDESTROY: {
        const LRESULT done = CallWindowProcW(native.ClassProc, window, message, wParam, lParam);
        HandleDestroyed(window, native);
        return done;
    }
    default:
        break;
    }
    return CallWindowProcW(native.ClassProc, window, message, wParam, lParam);
}

LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    TNativeControl* native = NativeOf(window);
    if (!native) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Nothing thrown may unwind through Windows' own frames.
    LRESULT result = 0;
    bool handled = false;
    RunGuarded([&] {
        result = Dispatch(window, message, wParam, lParam, *native);
        handled = true;
    });
    if (!handled && message == WM_NCDESTROY) {
        HandleDestroyed(window, *native);
    }
    return result;
}

// A paint from BeginPaint to EndPaint, which comes however the painting ends.
class TPaintSession {
public:
    explicit TPaintSession(HWND window)
        : FWindow(window)
    {
        FDc = BeginPaint(window, &FPaint);
    }
    ~TPaintSession() { EndPaint(FWindow, &FPaint); }
    TPaintSession(const TPaintSession&) = delete;
    TPaintSession& operator=(const TPaintSession&) = delete;
    HDC Dc() const { return FDc; }

private:
    HWND FWindow;
    PAINTSTRUCT FPaint {};
    HDC FDc = nullptr;
};

// The device context's state, put back however the painting ends.
class TSavedDcState {
public:
    explicit TSavedDcState(HDC dc)
        : FDc(dc)
        , FLevel(SaveDC(dc))
    {
    }
    ~TSavedDcState()
    {
        if (FLevel != 0) {
            RestoreDC(FDc, FLevel);
        }
    }
    TSavedDcState(const TSavedDcState&) = delete;
    TSavedDcState& operator=(const TSavedDcState&) = delete;

private:
    HDC FDc;
    int FLevel;
};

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
    const auto found = ControlWindows().find(window);
    return found == ControlWindows().end() ? nullptr : found->second;
}

void Repaint(HWND window)
{
    if (window && IsWindowVisible(window)) {
        InvalidateRect(window, nullptr, TRUE);
    }
}

LRESULT CallClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const TNativeControl* native = NativeOf(window);
    return native && native->ClassProc ? CallWindowProcW(native->ClassProc, window, message, wParam, lParam)
                                       : DefWindowProcW(window, message, wParam, lParam);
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
    const HWND window
        = CheckedWindow(CreateWindowExW(exStyle, className, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0,
            0, 0, parentWindow ? parentWindow : HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr));
    return std::make_unique<TNativeControl>(window);
}

HWND CheckedWindow(HWND window)
{
    if (!window) {
        throw EOutOfResources("Error creating window");
    }
    return window;
}

void AttachWindowProcedure(TNativeControl& native)
{
    if (native.Handle) {
        ControlWindows()[native.Handle] = &native;
        native.ClassProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(native.Handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlProc)));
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
        const TSavedDcState saved(dc);
        RunPaintGuarded(Application, [&] { paint(dc); });
        return true;
    }
    if (message == WM_PAINT) {
        const TPaintSession session(window);
        if (session.Dc()) {
            const TSavedDcState saved(session.Dc());
            RunPaintGuarded(Application, [&] { paint(session.Dc()); });
        }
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
        form->Tooltip = CheckedWindow(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
            WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
            form->Handle, nullptr, GetModuleHandleW(nullptr), nullptr));
        SetWindowSubclass(form->Tooltip, TooltipProc, kSubclassId, reinterpret_cast<DWORD_PTR>(form));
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
    // The window still sends messages as it goes; none may reach this
    // control's parts, which are gone or going.
    FNative->Control = nullptr;
    FNative->OnMessage = nullptr;
    FNative->OnCommand = nullptr;
    FNative->Place = nullptr;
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
    Repaint(window);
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
    TOOLINFOW tool = HintTool(window);
    tool.lpszText = text.data();
    const bool known = FNative->HintTooltip == tooltip;
    if (text.empty()) {
        if (known) {
            SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
            FNative->HintTooltip = nullptr;
        }
    } else if (known) {
        SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    } else if (SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
        FNative->HintTooltip = tooltip;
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

void TControl::ColorChanged() { Repaint(NativeHandle(*this)); }

void TControl::FontChanged()
{
    const HWND window = NativeHandle(*this);
    if (!window) {
        return;
    }
    // A new font makes a list or a button lay itself out again; a change of
    // colour alone only needs the control drawn again.
    const HFONT font = GdiFont(FFont);
    if (font != FNative->Font) {
        FNative->Font = font;
        // The control redraws itself only where it shows, as Repaint does.
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), IsWindowVisible(window));
    }
    Repaint(window);
}

void TControl::CaptionChanged() { Repaint(NativeHandle(*this)); }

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
