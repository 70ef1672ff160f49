// Tells the Windows end-to-end test what a top-level window's controls say,
// as Windows itself holds it: each child window's class and text, and for a
// drop-down list its rows and the row chosen. The run compares them with the
// words of the language the program should speak.
// Usage: tessaro_window_texts TITLE
// Prints, in UTF-8, one line per child window, "CLASS<tab>TEXT", and after a
// combo box's line "item<tab>TEXT" for each of its rows and "selected<tab>N";
// line breaks and tabs inside a text become spaces. Exit code 1 when no
// top-level window has exactly that title.
#include <windows.h>
// After windows.h, whose types it uses.
#include <commctrl.h>
#include <cstdio>
#include <shellapi.h>
#include <string>

namespace {

void PrintLine(const std::wstring& key, std::wstring text)
{
    for (wchar_t& ch : text) {
        if (ch == L'\r' || ch == L'\n' || ch == L'\t') {
            ch = L' ';
        }
    }
    const std::wstring line = key + L"\t" + text + L"\n";
    const int size
        = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), bytes.data(), size, nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

// WM_GETTEXT, not GetWindowText: from another process, GetWindowText reads
// only the caption Windows keeps, never an edit control's own text.
std::wstring WindowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

void PrintComboBoxRows(HWND combo)
{
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        std::wstring text(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, row, 0)) + 1, L'\0');
        text.resize(
            static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text.data()))));
        PrintLine(L"item", text);
    }
    PrintLine(L"selected", std::to_wstring(SendMessageW(combo, CB_GETCURSEL, 0, 0)));
}

BOOL CALLBACK PrintChild(HWND child, LPARAM)
{
    wchar_t className[256] = {};
    GetClassNameW(child, className, 256);
    PrintLine(className, WindowText(child));
    if (lstrcmpiW(className, WC_COMBOBOXW) == 0) {
        PrintComboBoxRows(child);
    }
    return TRUE;
}

} // namespace

int main()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 2) {
        std::fprintf(stderr, "usage: tessaro_window_texts TITLE\n");
        return 2;
    }
    const HWND window = FindWindowW(nullptr, arguments[1]);
    LocalFree(arguments);
    if (window == nullptr) {
        std::fprintf(stderr, "tessaro_window_texts: no top-level window has that title\n");
        return 1;
    }
    EnumChildWindows(window, PrintChild, 0);
    return 0;
}
