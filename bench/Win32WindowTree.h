#pragma once

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>
#include <windows.h>

// A window tree as the system holds it: one line per window, parents before
// their children, with what making the same windows again takes: class,
// styles, place, font, text and a list's entries. The start-up probe writes
// the program's tree after its first paint; the floor that makes the same
// windows directly reads it.
struct TWindowRecord {
    int Depth = 0;
    std::wstring ClassName;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    RECT Bounds {}; // in the parent's client area; a top-level window's outer frame
    LOGFONTW Font {};
    bool HasFont = false;
    std::wstring Text;
    std::vector<std::wstring> Items;
};

namespace WindowTree {

// Text goes as UTF-16 code units in hexadecimal: no character needs escaping.
inline std::string Encode(const std::wstring& text)
{
    std::string hex = "-"; // never empty, so that fields stay apart
    char unit[8];
    for (const wchar_t c : text) {
        std::snprintf(unit, sizeof unit, "%04x", static_cast<unsigned>(c) & 0xFFFFu);
        hex += unit;
    }
    return hex;
}

inline std::wstring Decode(const std::string& hex)
{
    std::wstring text;
    for (std::size_t i = 1; i + 4 <= hex.size(); i += 4) {
        text += static_cast<wchar_t>(std::stoul(hex.substr(i, 4), nullptr, 16));
    }
    return text;
}

// The system's own classes (lists, buttons, labels, edits) make their inner
// windows themselves; only the program's own windows are walked into.
inline bool IsSystemClass(const std::wstring& name)
{
    WNDCLASSEXW info {};
    info.cbSize = sizeof info;
    return GetClassInfoExW(nullptr, name.c_str(), &info) != 0;
}

inline TWindowRecord Describe(HWND window, int depth)
{
    TWindowRecord record;
    record.Depth = depth;
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    record.ClassName = name;
    record.Style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    record.ExStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    GetWindowRect(window, &record.Bounds);
    if (const HWND parent = GetParent(window); parent && (record.Style & WS_CHILD)) {
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&record.Bounds), 2);
    }
    if (const HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0))) {
        record.HasFont = GetObjectW(font, sizeof record.Font, &record.Font) == sizeof record.Font;
    }
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    record.Text = text;
    if (_wcsicmp(name, L"ComboBox") == 0) {
        const LRESULT count = SendMessageW(window, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            std::wstring item(static_cast<std::size_t>(SendMessageW(window, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
            item.resize(
                static_cast<std::size_t>(SendMessageW(window, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
            record.Items.push_back(item);
        }
    }
    return record;
}

inline void Collect(HWND window, int depth, std::vector<TWindowRecord>& records)
{
    records.push_back(Describe(window, depth));
    if (depth > 0 && IsSystemClass(records.back().ClassName)) {
        return;
    }
    // The system lists siblings topmost first; made in the reverse order they stack the same way.
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        children.insert(children.begin(), child);
    }
    for (const HWND child : children) {
        Collect(child, depth + 1, records);
    }
}

inline bool Write(HWND top, const char* path)
{
    std::vector<TWindowRecord> records;
    Collect(top, 0, records);
    FILE* file = std::fopen(path, "w");
    if (!file) {
        return false;
    }
    for (const TWindowRecord& r : records) {
        std::fprintf(file, "%d %s %lx %lx %ld %ld %ld %ld %d %ld %ld %d %s %s", r.Depth, Encode(r.ClassName).c_str(),
            r.Style, r.ExStyle, r.Bounds.left, r.Bounds.top, r.Bounds.right, r.Bounds.bottom, r.HasFont ? 1 : 0,
            r.Font.lfHeight, r.Font.lfWeight, r.Font.lfItalic, Encode(r.Font.lfFaceName).c_str(),
            Encode(r.Text).c_str());
        for (const std::wstring& item : r.Items) {
            std::fprintf(file, " %s", Encode(item).c_str());
        }
        std::fputc('\n', file);
    }
    return std::fclose(file) == 0;
}

inline std::vector<TWindowRecord> Read(const char* path)
{
    std::vector<TWindowRecord> records;
    FILE* file = std::fopen(path, "r");
    if (!file) {
        return records;
    }
    char line[16384];
    while (std::fgets(line, sizeof line, file)) {
        TWindowRecord r;
        char className[1024], face[512], text[8192];
        int hasFont = 0, italic = 0, used = 0;
        if (std::sscanf(line, "%d %1023s %lx %lx %ld %ld %ld %ld %d %ld %ld %d %511s %8191s%n", &r.Depth, className,
                &r.Style, &r.ExStyle, &r.Bounds.left, &r.Bounds.top, &r.Bounds.right, &r.Bounds.bottom, &hasFont,
                &r.Font.lfHeight, &r.Font.lfWeight, &italic, face, text, &used)
            < 14) {
            break;
        }
        r.ClassName = Decode(className);
        r.HasFont = hasFont != 0;
        r.Font.lfItalic = static_cast<BYTE>(italic);
        r.Font.lfCharSet = DEFAULT_CHARSET;
        std::wcsncpy(r.Font.lfFaceName, Decode(face).c_str(), LF_FACESIZE - 1);
        r.Text = Decode(text);
        for (const char* rest = line + used; *rest;) {
            char item[4096];
            int length = 0;
            if (std::sscanf(rest, "%4095s%n", item, &length) != 1) {
                break;
            }
            r.Items.push_back(Decode(item));
            rest += length;
        }
        records.push_back(r);
    }
    std::fclose(file);
    return records;
}

} // namespace WindowTree
