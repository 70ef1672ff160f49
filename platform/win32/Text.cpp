/*
 * Converts between AnsiString and wide strings through UTF-16, copying the code units one to one.
 */
#include "Win32Graphics.h"

std::wstring WideText(const AnsiString& text)
{
    const std::u16string utf16 = AnsiToUtf16(text);
    return std::wstring(utf16.begin(), utf16.end());
}

AnsiString AnsiFromWide(const std::wstring& text) { return Utf16ToAnsi(std::u16string(text.begin(), text.end())); }
