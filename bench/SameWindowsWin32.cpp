// The floor of start-up on Windows that does the same Wine work as the
// program: COM and the common controls set up as the program sets them up,
// then the program's own window tree, read from the file the start-up probe
// wrote, made directly with the system's calls: the same classes, styles,
// places, fonts, texts and list entries, shown and painted once. What the
// program takes beyond this is its own.
#include <windows.h>
// After windows.h, whose types they use.
#include "Win32QuitAfterFirstPaint.h"
#include "Win32WindowTree.h"

#include <commctrl.h>
#include <cwchar>
#include <map>
#include <objbase.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The program's own classes (the window, its panels, the picture) fill
// themselves and draw their text, as the program's do.
LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        wchar_t text[256];
        if (const int length = GetWindowTextW(window, text, 256); length > 0 && GetParent(window)) {
            SetBkMode(dc, TRANSPARENT);
            DrawTextW(dc, text, length, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_DESTROY:
        if (!GetParent(window)) {
            PostQuitMessage(0);
        }
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void RegisterPlainClass(const std::wstring& name, HINSTANCE instance)
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = name.c_str();
    RegisterClassExW(&windowClass);
}

using TFontKey = std::tuple<LONG, LONG, BYTE, std::wstring>;

HFONT FontFor(const LOGFONTW& font, std::map<TFontKey, HFONT>& fonts)
{
    const TFontKey key { font.lfHeight, font.lfWeight, font.lfItalic, font.lfFaceName };
    const auto found = fonts.find(key);
    return found != fonts.end() ? found->second : fonts.emplace(key, CreateFontIndirectW(&font)).first->second;
}

HWND Make(const TWindowRecord& record, HWND parent, HINSTANCE instance)
{
    const LONG width = record.Bounds.right - record.Bounds.left;
    const LONG height = record.Bounds.bottom - record.Bounds.top;
    // Hidden until all of it is made, as the program's window is.
    const DWORD style = parent ? record.Style : record.Style & ~WS_VISIBLE;
    return CreateWindowExW(record.ExStyle, record.ClassName.c_str(), record.Text.c_str(), style, record.Bounds.left,
        record.Bounds.top, width, height, parent, nullptr, instance, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<TWindowRecord> records = argc > 1 ? WindowTree::Read(argv[1]) : std::vector<TWindowRecord> {};
    if (records.empty()) {
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls { sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES };
    InitCommonControlsEx(&controls);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    std::map<TFontKey, HFONT> fonts;
    std::vector<HWND> parents; // the last window made at each depth
    for (const TWindowRecord& record : records) {
        if (!WindowTree::IsSystemClass(record.ClassName)) {
            RegisterPlainClass(record.ClassName, instance); // once: the second time fails harmlessly
        }
        parents.resize(static_cast<std::size_t>(record.Depth));
        const HWND window = Make(record, parents.empty() ? nullptr : parents.back(), instance);
        if (!window) {
            return 3;
        }
        if (record.HasFont) {
            SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(record.Font, fonts)), FALSE);
        }
        for (const std::wstring& item : record.Items) {
            SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        }
        parents.push_back(window);
    }
    const HWND top = parents.front();
    QuitAfterFirstPaint(top);
    ShowWindow(top, SW_SHOWNORMAL);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    CoUninitialize();
    return 0;
}
