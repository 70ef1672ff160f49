// The floor of start-up on Windows: a bare Win32 window of the program's
// client size with one static label, ended like the start-up probe after its
// first paint. Built a second time with what Wine does for any program set up
// as this one is (TESSARO_BARE_WITH_SETUP), to show what that costs on its
// own: COM for screen readers, the common controls with the manifest asking
// for their version 6, and one push button, whose visual style loads the
// system's theme.
#include <windows.h>
// After windows.h, whose types they use.
#include "Win32QuitAfterFirstPaint.h"

#include <commctrl.h>
#include <objbase.h>

namespace {

constexpr int kClientWidth = 490;
constexpr int kClientHeight = 420;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int main()
{
#ifdef TESSARO_BARE_WITH_SETUP
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls { sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES };
    InitCommonControlsEx(&controls);
#endif
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"TessaroBareWindow";
    RegisterClassExW(&windowClass);
    RECT outer { 0, 0, kClientWidth, kClientHeight };
    AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Tessaro", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
        outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
    CreateWindowExW(
        0, L"STATIC", L"Tessaro", WS_CHILD | WS_VISIBLE, 16, 14, 200, 16, window, nullptr, instance, nullptr);
#ifdef TESSARO_BARE_WITH_SETUP
    // A push button draws in the visual style, which loads the system's theme as the program's buttons do.
    CreateWindowExW(0, L"BUTTON", L"Tessaro", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 39, 152, 155, 25, window, nullptr,
        instance, nullptr);
#endif
    QuitAfterFirstPaint(window);
    ShowWindow(window, SW_SHOWNORMAL);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
#ifdef TESSARO_BARE_WITH_SETUP
    CoUninitialize();
#endif
    return 0;
}
