// The layout of the OPTIONS text. The loader takes every field from a fixed
// position, so one missing or extra line shifts all that follow it without any
// error at run time. This walks the text with the program's own line reader,
// in the loader's order, and stops at the first line that is not what the
// loader will take it for: every later line is shifted, so further messages
// would only mislead. What the reader takes without complaint but a person
// probably did not mean (text on a separator line, an empty line inside a
// paragraph, a tip "# ") is a warning, remembered for the error it may lead to.
#include "ContentCheckParts.h"
#include "Resources.h"
#include "TextResourceStream.h"
#include "WizardContent.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace {

// The in-memory set stores the text under this name and the stream opens it by the same name, so
// both must use this one constant.
constexpr char kTextResource[] = "OPTIONS";
// The program has no limit; a description or disclaimer this long has run on
// into the lines after it.
constexpr int kMaxParagraphLines = 12;

// Thrown once the first layout error is recorded.
struct TLayoutStop { };

using TLinePredicate = std::function<bool(const std::string&)>;

// True for a space, a tab or another control byte anywhere in the text; ReadPictureName uses it to
// insist on a single word.
bool HasBlank(const std::string& text)
{
    for (const char ch : text) {
        // Without the cast, a byte above 127 would be negative where char is signed and would
        // count as a blank, so an accented letter would be taken for a space.
        if (static_cast<unsigned char>(ch) <= 32) {
            return true;
        }
    }
    return false;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && UpperCase(text.substr(0, prefix.size())) == UpperCase(prefix);
}

bool IsAddressLike(const std::string& line)
{
    return line.find("://") != std::string::npos || StartsWithNoCase(line, "www.");
}

// Host labels of letters, digits and inner hyphens, an optional port.
bool IsPlainHost(const std::string& host)
{
    // Everything after the first colon is the port, so "example.com:8080" gives the name
    // "example.com" and the port "8080", while "a:1:2" fails because "1:2" is not all digits.
    const auto colon = host.find(':');
    const std::string name = host.substr(0, colon);
    if (colon != std::string::npos) {
        const std::string port = host.substr(colon + 1);
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
    }
    // Each pass takes one label between dots. An empty label is refused, so "a..b" and a name
    // ending in a dot both fail, and so does an empty host.
    std::size_t start = 0;
    for (;;) {
        const auto dot = name.find('.', start);
        const std::string label = name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        const bool valid = !label.empty() && label.front() != '-' && label.back() != '-'
            && std::all_of(label.begin(), label.end(), [](unsigned char ch) { return std::isalnum(ch) || ch == '-'; });
        if (!valid) {
            return false;
        }
        if (dot == std::string::npos) {
            return true;
        }
        start = dot + 1;
    }
}

} // namespace

// Returns what is wrong with the address, or an empty string when nothing is. The tests run from
// the general to the particular, and the first one that fails gives the message. The brand's
// homepage is held to the same rules.
std::string AddressProblem(const std::string& line)
{
    if (line.empty()) {
        return "an address is needed here";
    }
    if (TrimControls(line) != line) {
        return "it has spaces around it, and the button opens the line exactly as written";
    }
    std::string scheme;
    for (const char* candidate : { "http://", "https://" }) {
        scheme = StartsWithNoCase(line, candidate) ? candidate : scheme;
    }
    if (scheme.empty()) {
        const auto separator = line.find("://");
        return separator == std::string::npos
            ? "it does not start with http:// or https://"
            : "it starts with " + Shown(line.substr(0, separator + 3)) + ", but only http:// and https:// are allowed";
    }
    const std::string rest = line.substr(scheme.size());
    const std::string host = rest.substr(0, rest.find_first_of("/?#"));
    if (!IsPlainHost(host)) {
        return host.empty() ? "it has no host name after " + scheme : Shown(host) + " is not a plain host name";
    }
    // The host has passed by now, so this finds characters in the path, query or fragment that
    // need percent-encoding, including every byte from 127 up.
    for (const char ch : rest) {
        const unsigned char byte = static_cast<unsigned char>(ch);
        if (byte <= 32 || byte >= 127 || std::string("\"<>\\^`{|}").find(ch) != std::string::npos) {
            const std::string what = byte <= 32 ? "a space or control character" : Shown(std::string(1, ch));
            return "it holds " + what + ", which an address cannot hold as written";
        }
    }
    return {};
}

namespace {

TMemoryResourceSet TextResourceSet(std::string_view text)
{
    TMemoryResourceSet set;
    set.Add(kTextResource, std::string(text));
    return set;
}

// The scope object lasts only until the stream is built, so the set is offered to the program's
// resource lookup just for the opening.
TTextResourceStream OpenText(const TMemoryResourceSet& set)
{
    TScopedProgramResources scope(set);
    return TTextResourceStream(1, kTextResource);
}

// Reads one text once, front to back. Each Read... method consumes its own lines through NextLine
// and leaves FLine on the last of them, so the calls must follow the loader's order. Results
// gather in FLayout, and the first error leaves through Fail as an exception that Read catches.
class TLayoutReader {
public:
    TLayoutReader(
        std::string_view text, const std::string& file, const std::set<std::string>& pictureNames, TFindings& findings)
        : FSet(TextResourceSet(text))
        , FStream(OpenText(FSet))
        , FFile(file)
        , FPictureNames(pictureNames)
        , FFindings(findings)
    {
    }

    // Call it once per reader, as neither the stream nor the line count is rewound. After an error
    // the result still holds what was read up to that point.
    TContentLayout Read()
    {
        try {
            for (int usage = kPersonalUse; usage <= kBusinessUse; ++usage) {
                for (int room = 0; room < kRoomChoices; ++room) {
                    ReadAnswer(usage, room);
                }
            }
            // Set apart from Complete, so that an error in the tips, disclaimer or addresses still
            // leaves the answers marked as fully read.
            FLayout.AnswersComplete = true;
            ReadTips();
            // A disclaimer may begin with any words, so no test can tell its first line from stray
            // text; with no predicate, text on this separator is only a warning.
            ReadSeparator("the \"#\" ending the tips", nullptr, "the disclaimer's first line");
            ReadParagraph(
                "the disclaimer", [](const std::string& line) { return IsAddressLike(line); }, "an address");
            ReadSeparator("the \"#\" ending the disclaimer", IsAddressLike, "the facility-finder address");
            ReadAddress("the facility-finder address");
            ReadAddress("the FAQ address");
            WarnAboutUnreadText();
            FLayout.Complete = true;
        } catch (const TLayoutStop&) {
            FLayout.Complete = false;
        }
        return FLayout;
    }

private:
    bool AtEnd() const { return FStream.Position() >= FStream.Size(); }

    // Earlier warnings that may explain the error are named with it.
    [[noreturn]] void Fail(int line, const std::string& message)
    {
        std::string hints;
        // Hints are never cleared, so a suspicious line in the first answer is still named when
        // the error only surfaces among the tips.
        for (const std::string& hint : FHints) {
            hints += "; " + hint;
        }
        FFindings.Error(FFile, line, message + hints);
        throw TLayoutStop();
    }

    void Suspect(int line, const std::string& message, const std::string& hint)
    {
        FFindings.Warning(FFile, line, message);
        FHints.push_back(hint);
    }

    // A doubled line shifts the rest of its answer by one place.
    void FailIfRepeated(const TFieldLine& previous, const AnsiString& line, const std::string& expected)
    {
        if (!TrimControls(line).empty() && TrimControls(line) == TrimControls(previous.Text)) {
            Fail(FLine,
                "expected " + expected + ", found " + Shown(line) + " again, as on line "
                    + std::to_string(previous.Line) + "; a doubled line moves every field after it one place down");
        }
    }

    AnsiString NextLine(const std::string& expected)
    {
        if (AtEnd()) {
            Fail(std::max(FLine, 1),
                (FLine == 0 ? "the file is empty" : "the file ends after this line") + std::string("; expected ")
                    + expected);
        }
        ++FLine;
        return FStream.ReadLine();
    }

    // Expects a trimmed name and ignores case: "pic07" becomes "PIC07" and passes by its digits,
    // whether or not such a picture is listed. Other names must be in FPictureNames, which
    // therefore has to hold them in upper case.
    bool IsPictureName(const std::string& trimmed) const
    {
        const std::string upper = UpperCase(trimmed);
        const bool numbered = upper.size() > 3 && upper.compare(0, 3, "PIC") == 0
            && upper.find_first_not_of("0123456789", 3) == std::string::npos;
        return numbered || FPictureNames.count(upper) == 1;
    }

    void ReadAnswer(int usage, int room)
    {
        // Added before its lines are read, so an answer cut short by an error is still in the
        // layout. The reference below stays valid because nothing else is added to Answers until
        // this method returns.
        FLayout.Answers.push_back({ usage, room, AnswerLabel(usage, room), {}, {}, {}, {} });
        TAnswerLines& answer = FLayout.Answers.back();
        answer.Picture = ReadPictureName(answer.Label);
        answer.Rooms = ReadCaption("the rooms caption", answer.Label, answer.Picture);
        // From here on, messages can also name the answer by its rooms caption, which is easier to
        // find in the file than a number.
        answer.Label = AnswerLabel(usage, room, answer.Rooms.Text);
        answer.Size = ReadCaption("the size caption", answer.Label, answer.Rooms);
        answer.Contents = ReadCaption("the contents caption", answer.Label, answer.Size);
        // The order is fixed: four fields for each answer, then the number of tips, then the two
        // addresses. An answer that fails before this point adds none of its fields.
        FLayout.SingleLineFields.insert(FLayout.SingleLineFields.end(),
            { answer.Picture.Text, answer.Rooms.Text, answer.Size.Text, answer.Contents.Text });
        ReadParagraph(
            "the description of " + answer.Label, [this](const std::string& line) { return IsPictureName(line); },
            "a picture name, the start of the next answer", &answer.Contents);
        ReadSeparator(
            "the \"#\" ending " + answer.Label, [this](const std::string& line) { return IsPictureName(line); },
            "the next answer's picture name");
    }

    TFieldLine ReadPictureName(const std::string& answer)
    {
        const AnsiString line = NextLine("the picture name of " + answer);
        const AnsiString trimmed = TrimControls(line);
        // This asks only for a single word, not for a known picture, so a misspelt name passes
        // here. Spaces around the name are left to the next test, which has a more exact message.
        if (trimmed.empty() || trimmed == "#" || HasBlank(trimmed)) {
            Fail(FLine,
                "expected the picture name of " + answer + ", a single word such as \"Pic00\", found " + Shown(line)
                    + "; a line is probably missing or extra above");
        }
        if (trimmed != line) {
            Fail(FLine,
                "the picture name " + Shown(line) + " of " + answer
                    + " has spaces around it; the program looks the name up exactly as written");
        }
        return { FLine, line };
    }

    TFieldLine ReadCaption(const std::string& what, const std::string& answer, const TFieldLine& previous)
    {
        const AnsiString line = NextLine(what + " of " + answer);
        // Comes before the general test so that a doubled picture name is reported as doubled, not
        // as a sign that a line is missing.
        FailIfRepeated(previous, line, what + " of " + answer);
        const AnsiString trimmed = TrimControls(line);
        if (trimmed.empty() || trimmed == "#" || IsPictureName(trimmed)) {
            Fail(FLine,
                "expected " + what + " of " + answer + ", found " + Shown(line) + "; a line is probably missing above");
        }
        return { FLine, line };
    }

    // Lines up to one that trims to "#", as the program's paragraph reader
    // takes them. A paragraph that runs on is reported where its "#" belongs.
    void ReadParagraph(const std::string& what, const TLinePredicate& startsNext, const std::string& nextName,
        const TFieldLine* previous = nullptr)
    {
        // Kept for the run-on message, which points back to where the paragraph began.
        const int first = FLine + 1;
        int blankLine = 0;
        bool hasText = false;
        for (int count = 0;; ++count) {
            const AnsiString line = TrimControls(NextLine("the line \"#\" ending " + what));
            // Tested before the length limit, so twelve lines followed by "#" pass, and the
            // thirteenth line fails only if it is something else.
            if (line == "#") {
                break;
            }
            if (count == 0 && previous != nullptr) {
                FailIfRepeated(*previous, line, "the first line of " + what);
            }
            if (count == kMaxParagraphLines) {
                Fail(FLine,
                    "expected the line \"#\" ending " + what + ", found " + Shown(line) + "; it starts at line "
                        + std::to_string(first) + ", and more than " + std::to_string(kMaxParagraphLines)
                        + " lines means it has run on past its \"#\"");
            }
            // The program joins the lines with spaces, so an empty line inside
            // a paragraph does nothing: it may be where a "#" went missing.
            if (startsNext(line)) {
                if (blankLine) {
                    Fail(blankLine,
                        "expected the line \"#\" ending " + what
                            + ", found an empty line; without it the text runs on into " + Shown(line) + " at line "
                            + std::to_string(FLine) + ", " + nextName);
                }
                Fail(FLine, "expected the line \"#\" ending " + what + ", found " + Shown(line) + ", " + nextName);
            }
            // Warns only once more text follows, so empty lines just before the "#" pass silently.
            // Resetting blankLine lets a second gap in the same paragraph get its own warning.
            if (!line.empty() && blankLine) {
                Suspect(blankLine,
                    "an empty line inside " + what
                        + ": the program joins the lines around it into one paragraph and shows no break there",
                    "the empty line at line " + std::to_string(blankLine) + " inside " + what
                        + " may be where its \"#\" went missing");
                blankLine = 0;
            }
            // Remembers the first of several empty lines in a row, and ignores those before any
            // text.
            if (line.empty() && hasText && !blankLine) {
                blankLine = FLine;
            }
            hasText = hasText || !line.empty();
        }
        if (!hasText) {
            FFindings.Warning(FFile, FLine, what + " is empty");
        }
    }

    // The program skips the line after each "#" unread, so text there is
    // lost. When it is plainly the next part's first line the empty line is
    // missing and all that follows is shifted; otherwise the text is only
    // never shown.
    void ReadSeparator(const std::string& after, const TLinePredicate& startsNext, const std::string& nextName)
    {
        const AnsiString line = NextLine("an empty line after " + after);
        // Recorded before the line is judged, so the byte check can treat a bad character here as
        // a warning even when the layout fails on this very line.
        FLayout.UnshownLines.insert(FLine);
        const AnsiString trimmed = TrimControls(line);
        if (trimmed.empty()) {
            return;
        }
        // The predicate may be null, and calling an empty std::function would throw.
        if (startsNext && startsNext(trimmed)) {
            Fail(FLine,
                "expected an empty line after " + after + ", found " + Shown(line) + ", " + nextName
                    + "; the program skips this line unread, so the empty line is missing");
        }
        Suspect(FLine,
            "expected an empty line after " + after + ", found " + Shown(line)
                + "; the program skips this line unread and never shows it",
            "the line " + Shown(line) + " at line " + std::to_string(FLine) + " may be " + nextName
                + " with the empty line before it missing");
    }

    // Unlike paragraphs, the tips end only at a line that is exactly "#".
    void ReadTips()
    {
        const int first = FLine + 1;
        int count = 0;
        for (;;) {
            const AnsiString line = NextLine(
                "a tip or the line \"#\" ending the tips (they start at line " + std::to_string(first) + ")");
            // Compared untrimmed on purpose, unlike the "#" that ends a paragraph.
            if (line == "#") {
                break;
            }
            const AnsiString trimmed = TrimControls(line);
            // This branch does not stop the reading: the line is stored and counted below as a
            // tip, just as the program will show it.
            if (trimmed == "#") {
                Suspect(FLine,
                    "the tips end only at a line that is exactly \"#\"; this one has spaces or tabs around it, so "
                    "the program shows it as a tip",
                    "the line " + Shown(line) + " at line " + std::to_string(FLine)
                        + " does not end the tips: it has spaces or tabs around its \"#\"");
            } else if (IsPictureName(trimmed)) {
                Fail(FLine,
                    "expected a tip or the line \"#\" ending the tips, found " + Shown(line)
                        + ", a picture name; the answers above hold a line or a whole answer too many");
            } else if (trimmed.empty() || IsAddressLike(trimmed)) {
                Fail(FLine,
                    "expected a tip or the line \"#\" ending the tips, found " + Shown(line)
                        + "; the \"#\" after the last tip is probably missing");
            }
            FLayout.Tips.push_back({ FLine, line });
            // The count is tested after adding, so exactly kMaxTips tips followed by "#" pass and
            // one more fails.
            if (++count > kMaxTips) {
                Fail(FLine,
                    "expected the line \"#\" ending the tips, found tip " + std::to_string(count) + " " + Shown(line)
                        + "; at most " + std::to_string(kMaxTips) + " tips are allowed (the program stops at the "
                        + std::to_string(kMaxTips + 1) + "th)");
            }
        }
        // The number of tips stands in for their texts here; with no tips at all it is "0".
        FLayout.SingleLineFields.push_back(std::to_string(count));
    }

    void ReadAddress(const std::string& what)
    {
        const AnsiString line = NextLine(what);
        // Given the line untrimmed, so that spaces around the address are caught.
        const std::string problem = AddressProblem(line);
        if (!problem.empty()) {
            Fail(
                FLine, "expected " + what + " (http:// or https:// and a host), found " + Shown(line) + ": " + problem);
        }
        FLayout.SingleLineFields.push_back(line);
    }

    void WarnAboutUnreadText()
    {
        bool warned = false;
        while (!AtEnd()) {
            ++FLine;
            // Every remaining line is recorded, also after the single warning has been given.
            FLayout.UnshownLines.insert(FLine);
            // ReadLine must stay on the left of the "&&": with warned tested first, the stream
            // would stop advancing after the warning and the loop would never end.
            if (!TrimControls(FStream.ReadLine()).empty() && !warned) {
                FFindings.Warning(FFile, FLine, "text after the FAQ address is never read");
                warned = true;
            }
        }
    }

    // FSet must be declared before FStream: members are built in this order, and the stream is
    // opened from the set.
    TMemoryResourceSet FSet;
    TTextResourceStream FStream;
    const std::string FFile;
    const std::set<std::string>& FPictureNames;
    TFindings& FFindings;
    TContentLayout FLayout;
    std::vector<std::string> FHints;
    int FLine = 0; // the number of the line read last
};

} // namespace

std::string AnswerLabel(int usage, int room, const std::string& roomsCaption)
{
    // Counts from 1 in the order the answers stand in the text: personal use with room 0 is answer
    // 1, and the next usage starts at kRoomChoices + 1.
    const int number = (usage - kPersonalUse) * kRoomChoices + room + 1;
    std::string label = "answer " + std::to_string(number) + " ("
        + (usage == kPersonalUse ? "personal use" : "business use") + ", room " + std::to_string(room);
    if (!roomsCaption.empty()) {
        label += ", " + Shown(TrimControls(roomsCaption));
    }
    return label + ")";
}

// Adds at most one error to findings, but possibly several warnings. The names in pictureNames
// must be in upper case.
TContentLayout CheckLayout(
    std::string_view text, const std::string& file, const std::set<std::string>& pictureNames, TFindings& findings)
{
    return TLayoutReader(text, file, pictureNames, findings).Read();
}
