#pragma once

// The Win32 backend's window side of the platform interface: what the
// backend's window procedures and the tests on real windows reach through.
// The form module and the entry never include it.

#include "Controls.h"
#include "Forms.h"
#include "Win32Graphics.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <windows.h>

// A control's window and what its window procedure needs. A parent's window
// takes its children's windows along when it goes, so the handle may already
// be null when the control is destroyed.
class TNativeControl {
public:
    explicit TNativeControl(HWND handle);
    ~TNativeControl();
    TNativeControl(const TNativeControl&) = delete;
    TNativeControl& operator=(const TNativeControl&) = delete;

    HWND Handle = nullptr;
    // The control the window belongs to; null while it is made or destroyed.
    TControl* Control = nullptr;
    // The window procedure of the window's class, which the control's passes messages on to.
    WNDPROC ClassProc = nullptr;

    // A notification the window sent its parent (the code of WM_COMMAND).
    std::function<void(WORD code)> OnCommand;
    // The control's own handling of a message before the window class's;
    // true when handled, with the result to return.
    std::function<bool(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)> OnMessage;
    // Places a child whose window is not simply its rectangle (a drop-down list).
    std::function<void(int left, int top, int width, int height)> Place;

    // The font last handed to the window: a change of colour alone keeps it.
    HFONT Font = nullptr;
    // The label that names this control for screen readers, kept just above it in the z-order.
    HWND Label = nullptr;
    std::wstring AccessibleName;
    // The form's tooltip that shows the control's hint, while it does.
    HWND HintTooltip = nullptr;
    // A form's tooltip window for the hints of its controls, and the control
    // that had the focus when the form was last deactivated.
    HWND Tooltip = nullptr;
    HWND SavedFocus = nullptr;
    // A drop-down list: the height its closed box was given, and the
    // selection the program last knew of.
    int ClosedHeight = 0;
    std::int32_t KnownIndex = -1;
};

inline HWND NativeHandle(const TControl& control) { return control.Native().Handle; }

// The backend's side of a window handle, or null for a window not made by a control.
TNativeControl* NativeOf(HWND window);

// Passes a message to a control's window on to the window procedure of its class.
LRESULT CallClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Marks a control's whole window to be painted again, erasing its background
// first. A window not shown is left alone: it is painted whole when it shows,
// and under Wine each marking is a round trip to the wineserver, hundreds of
// them while the form is built.
void Repaint(HWND window);

// A timer of the system, set on the timer window of the user-interface thread.
class TNativeTimer {
public:
    TNativeTimer() = default;
    ~TNativeTimer();
    TNativeTimer(const TNativeTimer&) = delete;
    TNativeTimer& operator=(const TNativeTimer&) = delete;

    // 0 while stopped.
    UINT_PTR Id = 0;
    // GetTickCount64 when the running periods began.
    ULONGLONG Started = 0;
};

// The hidden message-only window that receives every timer's ticks; made by
// the first thread that asks, which the application makes sure is its own.
HWND TimerWindow();

// The application's hidden window: it owns the forms and carries the
// program's taskbar button, so the taskbar lists the program under its title
// while each form keeps its own caption.
class TNativeApplication {
public:
    TNativeApplication();
    ~TNativeApplication();
    TNativeApplication(const TNativeApplication&) = delete;
    TNativeApplication& operator=(const TNativeApplication&) = delete;

    HWND Window = nullptr;
    HICON BigIcon = nullptr;
    HICON SmallIcon = nullptr;
    // The form whose closing ends the running message loop.
    TForm* MainForm = nullptr;
    bool Running = false;
    bool ComInitialized = false;
    // Calls TApplication::PostToLoop posted, first first, one a message.
    std::deque<std::function<void()>> Posted;
};

// The application's hidden window, or null without an application.
HWND ApplicationWindow();

// One message as the application's loop handles it: Enter clicks the push
// button that has the focus, and the dialog keys (Tab, the arrows, Space) go
// through IsDialogMessage of the form the message is for.
void HandleLoopMessage(MSG& message);
// Handles every message waiting for this thread; false once WM_QUIT was among them.
bool ProcessPendingMessages();
