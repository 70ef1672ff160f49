#pragma once

// What the controls of the Win32 backend share; private to the backend.

#include "BackendSupport.h"
#include "Controls.h"
#include "Win32Native.h"

#include <functional>
#include <memory>
#include <windows.h>

// The window classes the backend registers: a form, a panel and a picture box.
extern const wchar_t* const kFormClass;
extern const wchar_t* const kPanelClass;
extern const wchar_t* const kImageClass;
// Registers them once.
void RegisterWindowClasses();

// Makes a control's window as a child of the parent's window: visible,
// clipped by its siblings. A control without a parent window is made under the
// message-only parent, where nothing shows.
std::unique_ptr<TNativeControl> MakeChildWindow(
    TWinControl* parent, const wchar_t* className, DWORD style, DWORD exStyle = 0);

// The window the system made; raises the platform's error when it made none.
HWND CheckedWindow(HWND window);

// Routes the window's messages through the control: its own handler, the
// notifications and colour requests of its children, the end of the window.
void AttachWindowProcedure(TNativeControl& native);

// Runs the handler of an event that came from Windows. Errors never cross a
// window procedure: the application shows them, or, before there is one, they
// go to stderr.
void RunGuarded(const std::function<void()>& handler);

// A solid brush of the colour, kept for the life of the process.
HBRUSH SolidBrushOf(TColor color);

// Runs paint with the window's device context: in WM_PAINT from BeginPaint,
// in WM_PRINTCLIENT the one given. The DC's state is restored and the paint
// ended even when paint throws; the error is shown from the message loop
// once the painting is over (RunPaintGuarded).
bool HandlePaintMessage(HWND window, UINT message, WPARAM wParam, const std::function<void(HDC dc)>& paint);

// Fills the window's client area with the colour, as WM_ERASEBKGND does.
void FillClient(HWND window, HDC dc, TColor color);

// The tooltips of all forms, which follow the application's hint timing.
void ApplyHintTiming(HWND tooltip);
void ForEachTooltip(const std::function<void(HWND tooltip)>& action);
// The tooltip window of the form the window is on; made on first use.
HWND TooltipOf(HWND window);
void ForgetTooltip(HWND tooltip);

// Moves the focus on to the next tab stop when it is inside the window, as
// the window is about to be hidden or disabled.
void MoveFocusOnFrom(HWND window);

// Sent to the application's window when a form it owns is closed (lParam: the form).
constexpr UINT kFormClosedMessage = WM_APP;

// The program's icon from its MAINICON resource at the size, or null where the
// module has none.
HICON MainIcon(int size);
