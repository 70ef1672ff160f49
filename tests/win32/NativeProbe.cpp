// The shared tests' view of the Win32 backend: real windows under the
// system's own input.
#include "NativeProbe.h"

#include "ControlWindows.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <commctrl.h>

void PrepareToolkit() { }

// Handles what is queued, then sleeps until new input comes or 5 ms pass, so a test that polls in
// a loop does not spin. What arrives during the wait is left for the next call.
void PumpEvents()
{
    ProcessPendingMessages();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
}

namespace {

// Climbs to the topmost parent. A form gives itself; a control whose topmost parent is no form
// gives null.
const TForm* FormOf(const TControl& control)
{
    const TControl* at = &control;
    while (at->Parent()) {
        at = at->Parent();
    }
    return dynamic_cast<const TForm*>(at);
}

LONG_PTR StyleOf(const TControl& control) { return GetWindowLongPtrW(NativeHandle(control), GWL_STYLE); }

// The tooltip is kept by the form, not by the control, so all hints on a form share one window.
// Null when there is no form or the form has no tooltip yet.
HWND TooltipFor(const TControl& control)
{
    const TForm* form = FormOf(control);
    return form ? form->Native().Tooltip : nullptr;
}

WORD VirtualKey(TKey key)
{
    switch (key) {
    case TKey::Enter:
    case TKey::KeypadEnter:
        return VK_RETURN;
    case TKey::Space:
        return VK_SPACE;
    case TKey::Tab:
        return VK_TAB;
    case TKey::Down:
        return VK_DOWN;
    case TKey::Up:
        return VK_UP;
    case TKey::End:
        return VK_END;
    case TKey::Escape:
        return VK_ESCAPE;
    case TKey::OpenList:
        return VK_F4;
    }
    // A key outside the switch gives 0, which is no virtual key.
    return 0;
}

} // namespace

void PrintTo(const TNativeRect& rect, std::ostream* out)
{
    *out << rect.Left << "," << rect.Top << " " << rect.Width << " x " << rect.Height;
}

bool HasNativeWindow(const TControl& control) { return NativeHandle(control) != nullptr; }

TNativeRect NativeBounds(const TControl& control)
{
    const HWND window = NativeHandle(control);
    RECT rect;
    GetWindowRect(window, &rect);
    if (control.Parent()) {
        // GetWindowRect answers in screen coordinates. A child's are turned into its parent's
        // client coordinates, the RECT being passed as two points; a form has no parent and stays
        // in screen coordinates.
        MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    }
    return { rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top };
}

bool NativeShown(const TControl& control) { return IsWindowVisible(NativeHandle(control)) != FALSE; }

bool NativeEnabled(const TControl& control) { return IsWindowEnabled(NativeHandle(control)) != FALSE; }

AnsiString NativeText(const TControl& control) { return WindowText(NativeHandle(control)); }

AnsiString NativeAccessibleName(const TControl& control) { return AnsiFromWide(control.Native().AccessibleName); }

TTestImage NativePixels(const TControl& control)
{
    const TSnapshot shot(NativeHandle(control));
    TTestImage image(shot.Width(), shot.Height());
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            const TColor colour = shot.Pixel(x, y);
            // Red is in the lowest byte of a TColor and blue in the third: 0x00B40000 gives 0, 0,
            // 180.
            image.SetPixel(x, y, PixelRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
        }
    }
    return image;
}

// The new handler replaces the control's OnMessage and does not call the earlier one. It keeps the
// window handle of this moment, so the control must have its window already.
void PaintWith(TControl& control, std::function<void()> paint)
{
    const HWND window = NativeHandle(control);
    control.Native().OnMessage = [window, paint = std::move(paint)](UINT message, WPARAM wParam, LPARAM, LRESULT&) {
        return HandlePaintMessage(window, message, wParam, [&paint](HDC) { paint(); });
    };
}

void PaintNow(const TControl& control)
{
    // UpdateWindow sends WM_PAINT only when something is marked for painting, so the whole window
    // is marked first. The painting is done by the time this returns.
    InvalidateRect(NativeHandle(control), nullptr, TRUE);
    UpdateWindow(NativeHandle(control));
}

bool NativeTabStop(const TControl& control) { return (StyleOf(control) & WS_TABSTOP) != 0; }

// The kind of combo box is a number in the two lowest bits, not a set of flags: CBS_DROPDOWN is 2
// and CBS_DROPDOWNLIST is 3, so the whole value has to be compared.
bool ListTakesTypedText(const TComboBox& combo) { return (StyleOf(combo) & 3) != CBS_DROPDOWNLIST; }

bool ListIsOpen(const TComboBox& combo) { return SendMessageW(NativeHandle(combo), CB_GETDROPPEDSTATE, 0, 0) != 0; }

// The button's type is likewise a number, in the four lowest bits. Testing the single bit of
// BS_DEFPUSHBUTTON (1) would also accept BS_AUTOCHECKBOX (3).
bool IsDefaultButton(const TButton& button) { return (StyleOf(button) & 0x0F) == BS_DEFPUSHBUTTON; }

void ActivateForm(TForm& form) { Activate(NativeHandle(form)); }

void FocusOn(const TControl& control)
{
    SetFocus(NativeHandle(control));
    Pump();
}

// GetFocus is null when no window of this thread has the focus, which would equal the null handle
// of a control without a window; hence the first test.
bool HasFocus(const TControl& control) { return NativeHandle(control) && GetFocus() == NativeHandle(control); }

void PressKey(TKey key, int modifiers, bool held)
{
    std::vector<WORD> held_modifiers;
    if (modifiers & kShift) {
        held_modifiers.push_back(VK_SHIFT);
    }
    if (modifiers & kCtrl) {
        held_modifiers.push_back(VK_CONTROL);
    }
    const WORD virtualKey = VirtualKey(key);
    // Two flags are looked at, so there are at most two entries, Shift before Ctrl, and the
    // default case means both.
    switch (held_modifiers.size()) {
    case 0:
        PressKey(virtualKey, {}, held);
        break;
    case 1:
        PressKey(virtualKey, { held_modifiers[0] }, held);
        break;
    default:
        PressKey(virtualKey, { held_modifiers[0], held_modifiers[1] }, held);
        break;
    }
}

void ClickOn(const TControl& control) { Click(NativeHandle(control)); }

AnsiString NativeHint(const TControl& control)
{
    const HWND tooltip = TooltipFor(control);
    if (!tooltip) {
        return "";
    }
    wchar_t text[256] = {};
    TOOLINFOW tool {};
    tool.cbSize = sizeof tool;
    // A tool is known by the pair of hwnd and uId, here the parent's window and the control's own
    // handle. Both must match what the hint was registered with, or the lookup fails and the hint
    // reads as empty.
    tool.hwnd = GetParent(NativeHandle(control));
    tool.uId = reinterpret_cast<UINT_PTR>(NativeHandle(control));
    tool.lpszText = text;
    if (!SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) {
        return "";
    }
    // The 256 is the buffer's size with the closing null, so at most 255 characters of a hint are
    // read.
    SendMessageW(tooltip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
    return AnsiFromWide(text);
}

// In milliseconds, or -1 when there is no tooltip to ask.
int HintWakeTime(const TControl& control)
{
    const HWND tooltip = TooltipFor(control);
    return tooltip ? static_cast<int>(SendMessageW(tooltip, TTM_GETDELAYTIME, TTDT_INITIAL, 0)) : -1;
}

int HintShowTime(const TControl& control)
{
    const HWND tooltip = TooltipFor(control);
    return tooltip ? static_cast<int>(SendMessageW(tooltip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0)) : -1;
}

bool HintAppearsOver(TForm& form, const TControl& control)
{
    const HWND tooltip = TooltipFor(control);
    if (!tooltip) {
        return false;
    }
    // Away and back, so that the tooltip sees the pointer arrive.
    POINT away { NativeClientSize(form).Width - 1, NativeClientSize(form).Height - 1 };
    // The far corner of the client area, (489, 419) for 490 x 420, must lie outside the control,
    // or the pointer would not leave it.
    ClientToScreen(NativeHandle(form), &away);
    SetCursorPos(away.x, away.y);
    // Pumping between the two moves matters: Windows merges pending mouse moves, and the tooltip
    // would see only the last position.
    Pump();
    POINT over { 5, 5 };
    ClientToScreen(NativeHandle(control), &over);
    SetCursorPos(over.x, over.y);
    Pump();
    const bool shown = WaitFor([&] { return IsWindowVisible(tooltip) != FALSE; }, 2 * Application->HintPause());
    // Takes the hint down again, so that a later call does not find it still showing.
    SendMessageW(tooltip, TTM_POP, 0, 0);
    return shown;
}

TNativeRect NativeFrame(const TForm& form)
{
    RECT rect;
    GetWindowRect(NativeHandle(form), &rect);
    return { rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top };
}

TNativeRect WorkArea()
{
    RECT area {};
    // The primary monitor's area without the taskbar. If the call fails the rectangle stays all
    // zeros.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return { area.left, area.top, area.right - area.left, area.bottom - area.top };
}

void DragOuterSize(TForm& form, int width, int height)
{
    // The size includes the frame and the title bar. SWP_NOMOVE makes Windows ignore the two
    // zeros, so the form stays where it is.
    SetWindowPos(NativeHandle(form), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

TTestSize NativeClientSize(const TForm& form)
{
    RECT client;
    GetClientRect(NativeHandle(form), &client);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    return { client.right, client.bottom };
}

AnsiString NativeTitle(const TForm& form) { return WindowText(NativeHandle(form)); }

// ---------------------------------------------------------------- the desktop

class TShellRecorder {
public:
    TShellRecorded Recorded;
};

TShellWatcher::TShellWatcher()
    : FRecorder(std::make_unique<TShellRecorder>())
{
    EXPECT_TRUE(FRecorder->Recorded.Recording()) << "the program does not call ShellExecuteW";
}

// Defined here, where TShellRecorder is complete, as unique_ptr needs in order to delete it.
TShellWatcher::~TShellWatcher() = default;

std::vector<AnsiString> TShellWatcher::Opened() const
{
    std::vector<AnsiString> opened;
    for (const TShellCall& call : TShellRecorded::Calls()) {
        opened.push_back(AnsiFromWide(call.File));
    }
    return opened;
}

// ---------------------------------------------------------------- message boxes

namespace {

// Hook and timer callbacks are given no pointer of ours, so they reach the watcher through these
// variables. There is one slot, so only one watcher may live at a time.
TBoxWatcher* Watcher = nullptr;
HHOOK Hook = nullptr;
std::vector<HWND> PendingBoxes;
// A box is activated again when a box over it closes; it is read once.
std::vector<HWND> HandledBoxes;

// #32770 is the system's class for dialogs. Message boxes have it, but so does any other standard
// dialog on the thread.
bool IsBox(HWND window)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    return lstrcmpW(className, L"#32770") == 0;
}

BOOL CALLBACK CountBox(HWND window, LPARAM count)
{
    if (IsBox(window) && IsWindow(window)) {
        ++*reinterpret_cast<int*>(count);
    }
    return TRUE;
}

int OpenBoxes()
{
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountBox, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Called for each child of the box. With several buttons ButtonText ends up as the last one's, so
// Buttons tells whether it is the only one. A static is either the icon or, when it has text, the
// message.
BOOL CALLBACK ReadBoxChild(HWND child, LPARAM into)
{
    auto& seen = *reinterpret_cast<TBoxSeen*>(into);
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    if (lstrcmpiW(className, L"Button") == 0) {
        ++seen.Buttons;
        seen.ButtonText = WindowText(child);
    } else if (lstrcmpiW(className, L"Static") == 0) {
        if ((style & SS_TYPEMASK) == SS_ICON) {
            seen.ErrorIcon
                = seen.ErrorIcon || reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) != nullptr;
        } else if (!WindowText(child).empty()) {
            seen.Text = WindowText(child);
        }
    }
    return TRUE;
}

// Runs in the box's own loop: reads it, lets the test act, closes it.
void CALLBACK HandleBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    // A timer without a window repeats until it is killed, so it is stopped first and each box is
    // read once.
    KillTimer(nullptr, timer);
    if (!Watcher || PendingBoxes.empty()) {
        return;
    }
    // The box activated last is taken first.
    const HWND box = PendingBoxes.back();
    PendingBoxes.pop_back();
    TBoxSeen seen;
    seen.Caption = WindowText(box);
    EnumChildWindows(box, ReadBoxChild, reinterpret_cast<LPARAM>(&seen));
    const HWND owner = GetWindow(box, GW_OWNER);
    for (const TForm* form : Watcher->Forms) {
        if (owner && owner == NativeHandle(*form)) {
            seen.Owner = form;
        }
    }
    // A message box disables its owner for as long as it is open, which is what shows it to be
    // modal.
    seen.OwnerBlocked = owner && !IsWindowEnabled(owner);
    // The count includes this box, hence the minus one: with a second box over the first,
    // OpenBoxes gives 2 and OthersOpen is 1.
    seen.OthersOpen = OpenBoxes() - 1;
    Watcher->Seen.push_back(seen);
    // A box over another is only read: the test acts under the first.
    if (Watcher->WhileOpen && seen.OthersOpen == 0) {
        Watcher->WhileOpen();
    }
    // Posted, not sent, so the box closes from its own loop after this callback has returned.
    // WhileOpen has run by then, with the box still on the screen.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// The hook is called while a box is being activated, too early to read it, so the work is left to
// a timer that fires in the box's own message loop. The result of CallNextHookEx is passed on
// because a nonzero one would stop the activation.
LRESULT CALLBACK WatchForBox(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && Watcher) {
        const auto box = reinterpret_cast<HWND>(wParam);
        if (IsBox(box) && std::find(HandledBoxes.begin(), HandledBoxes.end(), box) == HandledBoxes.end()) {
            HandledBoxes.push_back(box);
            PendingBoxes.push_back(box);
            SetTimer(nullptr, 0, 1, HandleBox);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

TBoxWatcher::TBoxWatcher(std::vector<const TForm*> forms)
    : Forms(std::move(forms))
    , FAlive(std::make_shared<bool>(true))
{
    // Set before the hook goes in, since WatchForBox ignores every box while there is no watcher.
    Watcher = this;
    Hook = SetWindowsHookExW(WH_CBT, WatchForBox, nullptr, GetCurrentThreadId());
    Application->SetMessageBoxHook(nullptr);
}

TBoxWatcher::~TBoxWatcher()
{
    // The hook goes first, so nothing is added to the lists while they are emptied. They must be
    // emptied: Windows reuses handles, and an old entry in HandledBoxes would make a new box with
    // that handle go unread.
    UnhookWindowsHookEx(Hook);
    Hook = nullptr;
    Watcher = nullptr;
    PendingBoxes.clear();
    HandledBoxes.clear();
    RecordMessageBoxes();
}
