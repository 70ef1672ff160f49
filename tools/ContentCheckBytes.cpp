// Line endings and characters of the content text. The program accepts LF as
// well as CR LF, so other line endings are warnings. It shows every byte as its
// Windows-1252 character, so text saved as UTF-8, and bytes that are no
// character at all, show garbled: errors wherever the program shows the line.
#include "Ansi.h"
#include "ContentCheckParts.h"

#include <cstdio>

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

std::string Hex(unsigned char byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X", byte);
    return text;
}

// The length of a UTF-8 multi-byte character at the start of text; 0 if none.
std::size_t Utf8SequenceLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2
        : lead >= 0xE0 && lead <= 0xEF                      ? 3
        : lead >= 0xF0 && lead <= 0xF4                      ? 4
                                                            : 0;
    if (length == 0 || text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

bool IsUnassigned(unsigned char byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// The first character on the line that the program would not show as an
// editor does; empty when there is none.
std::string CharacterProblem(std::string_view line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (const std::size_t length = Utf8SequenceLength(line.substr(i))) {
            const std::string_view sequence = line.substr(i, length);
            std::string bytes;
            for (const char ch : sequence) {
                bytes += (bytes.empty() ? "" : " ") + Hex(static_cast<unsigned char>(ch));
            }
            return "\"" + std::string(sequence) + "\" is saved as UTF-8 (bytes " + bytes
                + "); the program reads Windows-1252 and would show \"" + AnsiToUtf8(sequence)
                + "\": save the file as Windows-1252";
        }
        if (IsUnassigned(byte)) {
            return "byte " + Hex(byte) + " has no character in Windows-1252";
        }
        if (byte < 32 && byte != '\t' && byte != '\r') {
            return "control byte " + Hex(byte) + " is not a character the program can show";
        }
    }
    return {};
}

void CheckLineEnding(std::string_view line, int number, const std::string& file, TFindings& findings)
{
    const auto cr = line.find('\r');
    if (cr != std::string_view::npos && cr + 1 < line.size()) {
        findings.Warning(file, number,
            "a carriage return stands inside the line; the program drops it and reads the text on both sides as "
            "one line");
    }
}

} // namespace

void CheckTextBytes(
    std::string_view text, const std::string& file, const std::set<int>& unshownLines, TFindings& findings)
{
    if (text.substr(0, 3) == kByteOrderMark) {
        findings.Error(file, 1,
            "the file starts with a UTF-8 byte order mark (EF BB BF), which the program reads as part of the first "
            "picture name: save the file as Windows-1252");
        text.remove_prefix(3);
    }
    int lfOnly = 0;
    int firstLfOnly = 0;
    int number = 1;
    for (std::size_t start = 0; start < text.size(); ++number) {
        const auto end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (end != std::string_view::npos && (line.empty() || line.back() != '\r') && lfOnly++ == 0) {
            firstLfOnly = number;
        }
        CheckLineEnding(line, number, file, findings);
        const std::string problem = CharacterProblem(line);
        if (!problem.empty() && unshownLines.count(number) == 0) {
            findings.Error(file, number, problem);
        } else if (!problem.empty()) {
            findings.Warning(file, number, problem + " (the program never shows this line)");
        }
        start = end == std::string_view::npos ? text.size() : end + 1;
    }
    if (lfOnly > 0) {
        findings.Warning(file, firstLfOnly,
            "the line ends in LF only (" + std::to_string(lfOnly)
                + " lines do); the shipped file ends every line in CR LF, though the program reads either");
    }
}
