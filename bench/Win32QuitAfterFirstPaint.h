#pragma once

#include <windows.h>
// After windows.h, whose types it uses.
#include <commctrl.h>

// Ends the message loop once the watched window has had its first WM_PAINT,
// the Windows twin of QuitAfterFirstPaint.h. Whatever of the window and its
// child windows still waits to be painted is painted first, so the process
// ends with the first view painted.
// A named function, not a lambda: the 32-bit build needs the stdcall
// convention, which a lambda cannot take.
inline LRESULT CALLBACK QuitAfterPaintProc(
    HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR)
{
    const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
    if (message == WM_PAINT) {
        RemoveWindowSubclass(hwnd, &QuitAfterPaintProc, id);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        PostQuitMessage(0);
    }
    return result;
}

inline void QuitAfterFirstPaint(HWND window) { SetWindowSubclass(window, &QuitAfterPaintProc, 1, 0); }
