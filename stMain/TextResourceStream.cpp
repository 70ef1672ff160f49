/*
 * Cuts a byte stream into lines and paragraphs: ReadParagraph calls ReadLine until a lone "#",
 * cleaning every line with TrimControls. Both advance the same stream position, so callers must
 * read in the order of the data.
 */
#include "TextResourceStream.h"

#include <algorithm>

namespace {

constexpr char kLineFeed = 10;
constexpr char kCarriageReturn = 13;
constexpr char kNoBreakSpace = static_cast<char>(160);

// The cast keeps bytes from 128 up from counting as negative, and so blank, where char is signed.
bool IsBlank(char ch) { return static_cast<unsigned char>(ch) <= 32; }

} // namespace

AnsiString TrimControls(const AnsiString& text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlank).base();
    // In an all-blank text the two searches cross, which gives an empty result.
    return first < last ? AnsiString(first, last) : AnsiString();
}

AnsiString TTextResourceStream::ReadLine()
{
    AnsiString line;
    char ch;
    while (Read(&ch, 1) == 1) {
        if (ch == kLineFeed) {
            break;
        }
        if (ch != kCarriageReturn) {
            line.push_back(ch);
        }
    }
    return line;
}

AnsiString TTextResourceStream::ReadParagraph()
{
    AnsiString paragraph;
    while (Position() < Size()) {
        const AnsiString line = TrimControls(ReadLine());
        if (line == "#") {
            break;
        }
        // Trimming after the join drops the leading space of the first line and the trailing one
        // left by a blank line.
        paragraph = TrimControls(paragraph + ' ' + line);
    }
    // Last, so that a no-break space at either end survives the trimming.
    std::replace(paragraph.begin(), paragraph.end(), '_', kNoBreakSpace);
    return paragraph;
}
