#include "ControlWindows.h"
#include "Controls.h"
#include "Win32Native.h"

#include <algorithm>
#include <commctrl.h>

namespace {

constexpr int kMarginLeft = 2;
constexpr int kMarginRight = 2;

bool IsBreakingSpace(const wchar_t* text, int index) { return text[index] == L' '; }

// Only the plain space breaks a line: a no-break space and a hyphen keep their
// neighbours together, which the edit control's own rules would not. A line
// may start only where a word starts after spaces, so the spaces at a break
// stay at the end of the line before. Asked for the start of a word to the
// left of a position where a word starts, the answer is that position: the
// edit control asks there for the last break that keeps the line within the
// width, and the memo never has a caret that would move by words.
int CALLBACK BreakAtSpaces(LPWSTR text, int current, int length, int action)
{
    const auto startsWord = [text, length](int i) {
        return i > 0 && i < length && IsBreakingSpace(text, i - 1) && !IsBreakingSpace(text, i);
    };
    switch (action) {
    case WB_ISDELIMITER:
        return current >= 0 && current < length && IsBreakingSpace(text, current);
    case WB_LEFT: {
        int i = std::min(current, length);
        while (i > 0 && !startsWord(i)) {
            --i;
        }
        return i;
    }
    case WB_RIGHT: {
        int i = std::max(current, 0);
        while (i < length && !startsWord(i)) {
            ++i;
        }
        return i;
    }
    default:
        return 0;
    }
}

// CR LF, LF and a lone CR each end a paragraph; the edit control knows CR LF only.
std::wstring WithWindowsLineBreaks(const std::wstring& text)
{
    std::wstring result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' || text[i] == L'\n') {
            result += L"\r\n";
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
                ++i;
            }
        } else {
            result += text[i];
        }
    }
    return result;
}

void ApplyMargins(HWND window)
{
    SendMessageW(window, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(kMarginLeft, kMarginRight));
}

bool IsMouseButtonMessage(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_CONTEXTMENU:
        return true;
    default:
        return false;
    }
}

} // namespace

// A read-only, borderless multi-line edit control without scroll bars: screen
// readers read its text, and it wraps at the memo's width.
TMemo::TMemo(TWinControl* parent)
    : TWinControl(parent, MakeChildWindow(parent, WC_EDITW, ES_MULTILINE | ES_READONLY | ES_LEFT))
{
    const HWND window = NativeHandle(*this);
    SendMessageW(window, EM_SETWORDBREAKPROC, 0, reinterpret_cast<LPARAM>(BreakAtSpaces));
    SendMessageW(window, EM_SETLIMITTEXT, 0, 0);
    Native().OnMessage = [](UINT message, WPARAM, LPARAM, LRESULT& result) {
        // Read-only text: neither Tab nor a click gives it focus, a caret or a selection.
        if (IsMouseButtonMessage(message)) {
            result = 0;
            return true;
        }
        if (message == WM_SETCURSOR) {
            SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
            result = TRUE;
            return true;
        }
        return false;
    };
    // An edit box has the system window colour of its own until told otherwise.
    SetColor(clWindow);
    FontChanged();
}

AnsiString TMemo::Text() const { return FText; }

void TMemo::SetText(const AnsiString& text)
{
    FText = text;
    if (const HWND window = NativeHandle(*this)) {
        SetWindowTextW(window, WithWindowsLineBreaks(WideText(text)).c_str());
    }
}

std::vector<AnsiString> TMemo::WrappedLines() const
{
    std::vector<AnsiString> lines;
    const HWND window = NativeHandle(*this);
    if (!window || FText.empty()) {
        return lines;
    }
    const int length = GetWindowTextLengthW(window);
    std::wstring all(static_cast<std::size_t>(length) + 1, L'\0');
    all.resize(static_cast<std::size_t>(GetWindowTextW(window, all.data(), length + 1)));
    const auto count = static_cast<int>(SendMessageW(window, EM_GETLINECOUNT, 0, 0));
    for (int line = 0; line < count; ++line) {
        const auto start = static_cast<std::size_t>(SendMessageW(window, EM_LINEINDEX, line, 0));
        const auto size = static_cast<std::size_t>(SendMessageW(window, EM_LINELENGTH, start, 0));
        std::wstring text = all.substr(start, size);
        const std::size_t end = start + size;
        // The spaces that hang at a wrap are not part of the line as shown.
        const bool wrapped = end < all.size() && all[end] != L'\r';
        if (wrapped) {
            text.erase(text.find_last_not_of(L' ') + 1);
        }
        lines.push_back(AnsiFromWide(text));
    }
    return lines;
}

void TMemo::ColorChanged() { TWinControl::ColorChanged(); }

void TMemo::FontChanged()
{
    TWinControl::FontChanged();
    // A new font puts the edit control's own margins back.
    if (const HWND window = NativeHandle(*this)) {
        ApplyMargins(window);
    }
}
