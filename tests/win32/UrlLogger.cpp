// Stands in for the browser in the Windows end-to-end test: the Wine prefix
// names it as the program that opens http and https addresses, and it writes
// down how the shell started it instead of opening anything. The file named by
// the environment variable TESSARO_URL_LOG gets the argument count, then each
// argument on a line of its own, in UTF-8; the same name with ".show" added
// gets the show command the logger was started with ("none" when it was
// given none), written first. The record is written beside its final name
// and then moved there, so a reader never sees half a record.
// A GUI-subsystem program: a console one would open a console window.
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>
#include <string>

namespace {

std::string Utf8(const wchar_t* text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) {
        return std::string();
    }
    std::string result(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &result[0], length, nullptr, nullptr);
    result.resize(static_cast<size_t>(length - 1));
    return result;
}

std::wstring EnvironmentValue(const wchar_t* name)
{
    const DWORD length = GetEnvironmentVariableW(name, nullptr, 0);
    if (length == 0) {
        return std::wstring();
    }
    std::wstring value(length, L'\0');
    const DWORD written = GetEnvironmentVariableW(name, &value[0], length);
    value.resize(written);
    return value;
}

bool WriteAll(const std::wstring& path, const std::string& text)
{
    const HANDLE file
        = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool ok
        = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
    return CloseHandle(file) && ok;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const std::wstring record = EnvironmentValue(L"TESSARO_URL_LOG");
    if (record.empty()) {
        return 2;
    }
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) {
        return 3;
    }
    // The first word is the logger itself, as $0 is for a shell script.
    std::string text = std::to_string(count - 1) + "\n";
    for (int i = 1; i < count; ++i) {
        text += Utf8(arguments[i]) + "\n";
    }
    LocalFree(arguments);

    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    const std::string show
        = (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? std::to_string(startup.wShowWindow) : std::string("none");
    if (!WriteAll(record + L".show", show + "\n")) {
        return 4;
    }
    const std::wstring part = record + L".part";
    if (!WriteAll(part, text) || !MoveFileExW(part.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        return 4;
    }
    return 0;
}
