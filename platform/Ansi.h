#pragma once

#include <string>
#include <string_view>

// Text inside the program is single-byte Windows-1252. It becomes Unicode only
// where it reaches the toolkit, and comes back the same way.
using AnsiString = std::string;

// Windows-1252 byte to its Unicode code point. Bytes 128-159 are mostly
// typographic characters, not Latin-1 controls; the five unassigned ones map to
// the C1 control of the same number, as Windows does.
char16_t AnsiCharToUnicode(unsigned char byte);

std::u16string AnsiToUtf16(std::string_view text);

// Unicode back to Windows-1252; characters it cannot hold become '?'.
AnsiString Utf16ToAnsi(std::u16string_view text);

// Windows-1252 to UTF-8, for file names, messages and tests.
std::string AnsiToUtf8(std::string_view text);
