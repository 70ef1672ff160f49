// Tells the Windows end-to-end test where a top-level window's client area
// lies. Without a window manager Wine draws the frame itself, inside the X
// window, so the X side alone cannot say where the frame ends; Windows can.
// Usage: tessaro_window_probe TITLE
// Prints "WINDOW-LEFT WINDOW-TOP WINDOW-WIDTH WINDOW-HEIGHT CLIENT-LEFT
// CLIENT-TOP CLIENT-WIDTH CLIENT-HEIGHT", all in screen pixels, for the
// top-level window whose title is exactly TITLE; exit code 1 when there is none.
#include <windows.h>
// After windows.h, whose types it uses.
#include <cstdio>
#include <shellapi.h>

int main()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 2) {
        std::fprintf(stderr, "usage: tessaro_window_probe TITLE\n");
        return 2;
    }
    const HWND window = FindWindowW(nullptr, arguments[1]);
    LocalFree(arguments);
    if (window == nullptr) {
        std::fprintf(stderr, "tessaro_window_probe: no top-level window has that title\n");
        return 1;
    }
    RECT outer = {};
    RECT client = {};
    POINT origin = { 0, 0 };
    if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client) || !ClientToScreen(window, &origin)) {
        std::fprintf(stderr, "tessaro_window_probe: the window went away\n");
        return 1;
    }
    std::printf("%ld %ld %ld %ld %ld %ld %ld %ld\n", outer.left, outer.top, outer.right - outer.left,
        outer.bottom - outer.top, origin.x, origin.y, client.right - client.left, client.bottom - client.top);
    return 0;
}
