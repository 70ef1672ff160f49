/*
 * Checks conversion between Windows-1252 bytes and Unicode, both ways for UTF-16 and one way for
 * UTF-8.
 */
#include "Ansi.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEncoding, Windows1252MapsToUnicode)
{
    // Windows-1252 assigns no character to 0x81 and 0x9D; they keep their value, which lets all
    // 256 bytes survive the round trip below.
    const struct {
        unsigned char byte;
        char16_t expected;
    } cases[] = {
        { 'A', u'A' },
        { 0x00, 0x0000 },
        { 0x7F, 0x007F },
        { 0x80, 0x20AC },
        { 0x85, 0x2026 },
        { 0x92, 0x2019 },
        { 0x96, 0x2013 },
        { 0x9F, 0x0178 },
        { 0x81, 0x0081 },
        { 0x9D, 0x009D },
        { 0xA0, 0x00A0 },
        { 0xE9, 0x00E9 },
        { 0xFF, 0x00FF },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiCharToUnicode(c.byte), c.expected) << int(c.byte);
    }
}

TEST(TextEncoding, RoundTripsEveryByte)
{
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(Utf16ToAnsi(AnsiToUtf16(all)), all);
    // A character without a Windows-1252 byte turns into one question mark.
    EXPECT_EQ(Utf16ToAnsi(u"\u4E2D"), "?");
}

TEST(TextEncoding, Utf8OfNoBreakSpaceAndEuro)
{
    EXPECT_EQ(AnsiToUtf8("5'\xA0x"), "5'\xC2\xA0x");
    EXPECT_EQ(AnsiToUtf8("\x80"), "\xE2\x82\xAC");
}

} // namespace
