/*
 * Cuts a definition's text into sections, properties and value items without knowing what they
 * mean. SplitDefinition goes through the lines, counts them, and gives each to ReadSectionLine or
 * ReadPropertyLine; a property joins the section opened last. SplitValue divides what follows the
 * "=" into items, of which only the quoted ones are converted from UTF-8 to Windows-1252. Errors
 * are thrown as EFormDefinition with the line number, except in Utf8ToAnsi, which knows no line
 * and hands its problem back to the caller.
 */
#include "FormDefinitionText.h"

#include "FormDefinition.h"

#include <cstdio>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A carriage return does not count, so SplitDefinition has to remove it before trimming.
bool IsSpace(char ch) { return ch == ' ' || ch == '\t'; }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// At least four digits, more when needed: U+0009, U+20AC, U+1F600.
std::string CodePointName(char32_t point)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(point));
    return buffer;
}

// The Windows-1252 byte of a code point, or -1 when it has none. The C1
// controls, which the five unassigned bytes would stand for, are refused too.
int AnsiByte(char32_t point)
{
    // In these two ranges the byte and the code point have the same number. The rest are looked up
    // by trying the 32 bytes between them; the euro sign, U+20AC, is found at 0x80.
    if (point < 0x80 || (point >= 0xA0 && point <= 0xFF)) {
        return static_cast<int>(point);
    }
    for (int byte = 0x80; byte < 0xA0; ++byte) {
        const char16_t mapped = AnsiCharToUnicode(static_cast<unsigned char>(byte));
        if (mapped == point && (mapped < 0x80 || mapped > 0x9F)) {
            return byte;
        }
    }
    return -1;
}

// Decodes one UTF-8 character from the front of text; 0 bytes taken when invalid.
std::size_t DecodeUtf8(std::string_view text, char32_t& point)
{
    // Needs a text that is not empty. The number of leading 1 bits in the first byte gives the
    // length.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = lead < 0x80 ? 1
        : (lead >> 5) == 0x6         ? 2
        : (lead >> 4) == 0xE         ? 3
        : (lead >> 3) == 0x1E        ? 4
                                     : 0;
    if (length == 0 || length > text.size()) {
        return 0;
    }
    // Keeps the first byte's own bits, and each further byte adds six. E2 82 AC: 0xE2 & 0x0F is 2,
    // then 0x82, then 0x20AC.
    point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next >> 6) != 0x2) {
            return 0;
        }
        point = (point << 6) | (next & 0x3F);
    }
    // The smallest code point for each length. C0 AF would give 0x2F, which fits in one byte, so
    // it is refused as overlong; so are the surrogates and anything above 0x10FFFF.
    constexpr char32_t kSmallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
    const bool overlong = point < kSmallest[length];
    return overlong || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF) ? 0 : length;
}

// Reads a quoted text from the front of rest, up to its closing quote; a quote
// inside is written twice.
std::string ReadQuoted(std::string_view& rest, int line)
{
    std::string raw;
    // Starts behind the opening quote, which the caller has already seen.
    std::size_t i = 1;
    for (;; ++i) {
        if (i >= rest.size()) {
            throw EFormDefinition(line, "a text has no closing double quote: end it with \"");
        }
        if (rest[i] == '"') {
            if (i + 1 < rest.size() && rest[i + 1] == '"') {
                raw += '"';
                ++i;
                continue;
            }
            break;
        }
        raw += rest[i];
    }
    // Leaves rest just behind the closing quote: from "a ""b""", 3 the text is a "b" and rest is ,
    // 3.
    rest.remove_prefix(i + 1);
    AnsiString text;
    std::string problem;
    if (!Utf8ToAnsi(raw, text, problem)) {
        throw EFormDefinition(line, problem);
    }
    return text;
}

// Returns at least one item, and no unquoted one is empty; the readers of the values build on
// both.
std::vector<TValueItem> SplitValue(std::string_view value, int line)
{
    std::vector<TValueItem> items;
    std::string_view rest = Trim(value);
    if (rest.empty()) {
        throw EFormDefinition(line, "the value is missing: write one after \"=\"");
    }
    while (true) {
        TValueItem item;
        if (rest.front() == '"') {
            item.Quoted = true;
            item.Text = ReadQuoted(rest, line);
        } else {
            const std::size_t comma = rest.find(',');
            item.Text = std::string(Trim(rest.substr(0, comma)));
            // The comma stays in rest, so that quoted and unquoted items meet the same check for a
            // separator below.
            rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma);
            if (item.Text.empty()) {
                throw EFormDefinition(line, "an item of the list is empty: write a value between the commas");
            }
        }
        items.push_back(std::move(item));
        rest = Trim(rest);
        if (rest.empty()) {
            return items;
        }
        // Only a quoted item can fail here, as in "a" b; an unquoted one runs up to the comma or
        // the end.
        if (rest.front() != ',') {
            throw EFormDefinition(line, "a text is followed by more than a comma: separate the items with \",\"");
        }
        rest = Trim(rest.substr(1));
        // Also keeps rest from being empty at the top of the loop, where its first character is
        // read.
        if (rest.empty()) {
            throw EFormDefinition(line, "the list ends with a comma: remove it, or add the missing item");
        }
    }
}

TRawSection ReadSectionLine(std::string_view line, int number)
{
    // The caller has seen a "[" in front, so a line ending in "]" has at least two characters and
    // the size minus 2 below cannot wrap around.
    if (line.back() != ']') {
        throw EFormDefinition(number, "a section line must end with \"]\", as in [Label1]");
    }
    const std::string_view name = Trim(line.substr(1, line.size() - 2));
    if (!IsIdentifier(name)) {
        throw EFormDefinition(number,
            "\"" + std::string(name) + "\" is not a name: start it with a letter and use letters, digits and \"_\"");
    }
    return { std::string(name), number, {} };
}

TRawProperty ReadPropertyLine(std::string_view line, int number)
{
    // Divides at the first "=", so a value may hold more of them, as in Caption = "a = b".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        throw EFormDefinition(number, "the line is neither a [Name] line nor \"Property = value\": add the \"=\"");
    }
    const std::string_view name = Trim(line.substr(0, equals));
    if (!IsIdentifier(name)) {
        throw EFormDefinition(number, "\"" + std::string(name) + "\" is not a property name");
    }
    return { std::string(name), SplitValue(line.substr(equals + 1), number), number };
}

} // namespace

bool IsIdentifier(std::string_view text)
{
    // Compares with plain ASCII ranges, so the locale has no say and accented letters are refused.
    const auto isLetter = [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); };
    if (text.empty() || !isLetter(text.front())) {
        return false;
    }
    for (const char ch : text) {
        if (!isLetter(ch) && !(ch >= '0' && ch <= '9') && ch != '_') {
            return false;
        }
    }
    return true;
}

// On failure result keeps what was converted so far, so it counts only when true is returned. It
// is cleared first, so text must not be a view of it.
bool Utf8ToAnsi(std::string_view text, AnsiString& result, std::string& problem)
{
    result.clear();
    while (!text.empty()) {
        char32_t point = 0;
        const std::size_t length = DecodeUtf8(text, point);
        if (length == 0) {
            problem = "the text is not UTF-8: save the file as UTF-8";
            return false;
        }
        const int byte = AnsiByte(point);
        if (byte < 0) {
            problem = "the text holds the character " + CodePointName(point)
                + ", which is not in Windows-1252, the program's character set: replace it with one that is";
            return false;
        }
        // Tabs are refused along with the other control characters.
        if (byte < 0x20 || byte == 0x7F) {
            problem = "the text holds the control character " + CodePointName(point) + ": remove it";
            return false;
        }
        result += static_cast<char>(byte);
        text.remove_prefix(length);
    }
    return true;
}

std::vector<TRawSection> SplitDefinition(std::string_view text)
{
    // Left in place, the mark would hide the "[" or "#" that starts the first line.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<TRawSection> sections;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counts empty lines and comments too, so the numbers agree with an editor's.
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        line = Trim(line);
        // A "#" starts a comment only at the front of a line; further on it belongs to the value.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            sections.push_back(ReadSectionLine(line, number));
        } else if (sections.empty()) {
            throw EFormDefinition(number, "a property before the first [Name] line: start with a section");
        } else {
            sections.back().Properties.push_back(ReadPropertyLine(line, number));
        }
    }
    return sections;
}
