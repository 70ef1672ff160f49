/*
 * Checks how TTextResourceStream cuts resource bytes into lines and paragraphs. Both kinds of read
 * move one shared position, so the order of calls decides what each returns. Every text is put in
 * force as the Options resource by a TextReader and read through the stream's ordinary
 * constructor.
 */
#include "TextResourceStream.h"

#include "Resources.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

const std::string kNbsp = "\xA0";

// The member order matters: the scope is made from the set, and the stream finds its data by name
// while the scope is in force. Destruction runs in reverse, stream first and set last. The
// optionals delay scope and stream until the constructor has filled the set.
class TextReader {
public:
    explicit TextReader(std::string text)
    {
        FSet.Add("Options", std::move(text));
        FScope.emplace(FSet);
        FStream.emplace(1, "Options");
    }
    TTextResourceStream& operator*() { return *FStream; }
    TTextResourceStream* operator->() { return &*FStream; }

private:
    TMemoryResourceSet FSet;
    std::optional<TScopedProgramResources> FScope;
    std::optional<TTextResourceStream> FStream;
};

// Makes count reads whatever the data holds, so a count beyond the last line shows what ReadLine
// returns at the end.
std::vector<std::string> ReadLines(const std::string& text, int count)
{
    TextReader reader(text);
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back(reader->ReadLine());
    }
    return lines;
}

TEST(ReadLine, SplitsAtLineFeedsAndDropsEveryCarriageReturn)
{
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        { "empty data", "", { "", "", "" } },
        { "CR LF endings", "one\r\ntwo\r\n", { "one", "two", "" } },
        { "LF endings", "one\ntwo\n", { "one", "two", "" } },
        { "last line without line feed", "one\ntwo", { "one", "two", "" } },
        { "CR in mid-line", "a\rb\n", { "ab", "" } },
        { "CR-only endings are one line", "one\rtwo\rthree\r", { "onetwothree", "" } },
        { "blank line", "\n\nx", { "", "", "x" } },
        { "nothing trimmed, underscores kept", " _a b_\t\n", { " _a b_\t" } },
        { "byte 0 belongs to the line", std::string("a\0b\n", 4), { std::string("a\0b", 3) } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadLines(c.text, static_cast<int>(c.expected.size())), c.expected) << c.name;
    }
}

TEST(ReadParagraph, JoinsTrimmedLinesUpToTheTerminator)
{
    // In the last case the length 9 takes in the literal's closing zero, so the final line is #
    // and a zero byte; it ends the paragraph because trimming comes before the comparison.
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        { "lines joined by one space", "one\r\ntwo\r\n#\r\n", "one two" },
        { "blanks and tabs trimmed", "  one \t\r\n\ttwo  \r\n#\r\n", "one two" },
        { "blank and whitespace-only lines add nothing", "one\r\n\r\n \t \r\ntwo\r\n\r\n#\r\n", "one two" },
        { "two spaces inside a line stay", "one  two\r\n#\r\n", "one  two" },
        { "terminator with blanks around it", "one\r\n  #\t \r\ntwo\r\n#\r\n", "one" },
        { "## is text", "one\r\n##\r\n#\r\n", "one ##" },
        { "# word is text", "one\r\n# word\r\n#\r\n", "one # word" },
        { "only its terminator", "#\r\nnext\r\n", "" },
        { "underscores become no-break spaces", "5'_x_5'\r\n#\r\n", "5'" + kNbsp + "x" + kNbsp + "5'" },
        { "no-break space kept at either end", "_start\r\nend_\r\n#\r\n", kNbsp + "start end" + kNbsp },
        { "no terminator before the end", "one\r\ntwo", "one two" },
        { "empty data", "", "" },
        { "control bytes trimmed", std::string("\x01one\x1F\r\n#", 9), "one" },
    };
    for (const auto& c : cases) {
        TextReader reader(c.text);
        EXPECT_EQ(reader->ReadParagraph(), c.expected) << c.name;
    }
}

TEST(ReadParagraph, ConsumesItsTerminatorOnly)
{
    TextReader reader("a\r\n#\r\nafter\r\n");
    EXPECT_EQ(reader->ReadParagraph(), "a");
    // The terminator's own CR LF is consumed with it; otherwise this read would return an empty
    // line.
    EXPECT_EQ(reader->ReadLine(), "after");
}

TEST(ReadParagraph, StopsAtTheEndOfTheData)
{
    TextReader reader("a\r\nb\r\n");
    EXPECT_EQ(reader->ReadParagraph(), "a b");
    EXPECT_EQ(reader->Position(), reader->Size());
    // At the end both reads return empty strings instead of throwing.
    EXPECT_EQ(reader->ReadParagraph(), "");
    EXPECT_EQ(reader->ReadLine(), "");
}

TEST(TrimControls, RemovesBytesUpTo32AndKeepsTheRest)
{
    EXPECT_EQ(TrimControls(" \t\r\n"), "");
    EXPECT_EQ(TrimControls(std::string("\0x\0", 3)), "x");
    // The byte 0xA0 is negative in a signed char, so it survives only if bytes are compared as
    // unsigned.
    EXPECT_EQ(TrimControls(kNbsp + " x " + kNbsp), kNbsp + " x " + kNbsp);
    // The exclamation mark is 33, the lowest byte that is kept.
    EXPECT_EQ(TrimControls("!x!"), "!x!");
}

} // namespace
