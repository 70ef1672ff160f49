/*
 * Converts text between Windows-1252, UTF-16 and UTF-8. Bytes outside 128 to 159 equal their code
 * points, so one table of 32 entries holds the exceptions: it is indexed by byte one way and
 * searched by code point the other. UTF-8 is made by way of UTF-16.
 */
#include "Ansi.h"

namespace {

// Code points of bytes 128 to 159.
constexpr char16_t kHighControls[32] = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

bool UnicodeToAnsiChar(char16_t ch, unsigned char& byte)
{
    // Code points 0x80 to 0x9F must not pass straight through: only the five that stand in the
    // table have a byte.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) {
        byte = static_cast<unsigned char>(ch);
        return true;
    }
    // The position gives the byte: 0x2019 is entry 18, so it becomes 0x92.
    for (unsigned i = 0; i < 32; ++i) {
        if (kHighControls[i] == ch) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

} // namespace

char16_t AnsiCharToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0) {
        return kHighControls[byte - 0x80];
    }
    return byte;
}

std::u16string AnsiToUtf16(std::string_view text)
{
    std::u16string result;
    result.reserve(text.size());
    for (const char ch : text) {
        result.push_back(AnsiCharToUnicode(static_cast<unsigned char>(ch)));
    }
    return result;
}

AnsiString Utf16ToAnsi(std::u16string_view text)
{
    AnsiString result;
    result.reserve(text.size());
    for (const char16_t ch : text) {
        // A failed conversion leaves the byte untouched, so the question mark set here stays. A
        // surrogate pair becomes two of them.
        unsigned char byte = '?';
        UnicodeToAnsiChar(ch, byte);
        result.push_back(static_cast<char>(byte));
    }
    return result;
}

std::string AnsiToUtf8(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (const char16_t ch : AnsiToUtf16(text)) {
        if (ch < 0x80) {
            result.push_back(static_cast<char>(ch));
        } else if (ch < 0x800) {
            // 0xE9 becomes the bytes C3 A9.
            result.push_back(static_cast<char>(0xC0 | (ch >> 6)));
            result.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        } else {
            // Three bytes are enough, as the table goes no higher than 0x2122 and holds no
            // surrogates. 0x20AC becomes E2 82 AC.
            result.push_back(static_cast<char>(0xE0 | (ch >> 12)));
            result.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        }
    }
    return result;
}
