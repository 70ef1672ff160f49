#pragma once

// The pieces of the content check, shared between its source files.

#include "ContentCheck.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

class TFindings {
public:
    void Error(const std::string& file, int line, const std::string& message)
    {
        FItems.push_back({ TSeverity::Error, file, line, message });
    }
    void Warning(const std::string& file, int line, const std::string& message)
    {
        FItems.push_back({ TSeverity::Warning, file, line, message });
    }
    void Add(TFinding finding) { FItems.push_back(std::move(finding)); }
    const std::vector<TFinding>& Items() const { return FItems; }
    bool HasErrors() const { return ::HasErrors(FItems); }

private:
    std::vector<TFinding> FItems;
};

// A single-line field as read, and where; Line is 0 until it has been read.
struct TFieldLine {
    int Line = 0;
    std::string Text;
};

// The single-line fields of one answer, as far as the layout check read them.
struct TAnswerLines {
    int Usage = 0;
    int Room = 0;
    // "answer 3 (personal use, room 2, "2 Bedrooms")", for messages.
    std::string Label;
    TFieldLine Picture;
    TFieldLine Rooms;
    TFieldLine Size;
    TFieldLine Contents;
};

// What the layout check read, for the checks that follow it.
struct TContentLayout {
    // False when the layout check stopped at an error.
    bool Complete = false;
    // True once all twelve answers were read, even if an error followed.
    bool AnswersComplete = false;
    std::vector<TAnswerLines> Answers;
    std::vector<TFieldLine> Tips;
    // Lines the program reads past without showing them: the separators and
    // whatever follows the FAQ address.
    std::set<int> UnshownLines;
    // The single-line fields in the order the loader fills them: per answer the
    // picture name and three captions, then the tip count and both addresses.
    std::vector<std::string> SingleLineFields;
};

// Walks the OPTIONS text as the program's loader does and reports the first
// line that is not what the loader will take it for. Picture names are the
// embedded pictures' type names in capitals.
TContentLayout CheckLayout(
    std::string_view text, const std::string& file, const std::set<std::string>& pictureNames, TFindings& findings);

// Answers whose captions no longer line up with the others of their usage: a
// line missing or doubled shifts the captions of its answer by one place.
void CheckLineUp(const TContentLayout& layout, const std::string& file, TFindings& findings);

// Tip lines and captions wider than the space the window gives them.
void CheckTextWidths(const TContentLayout& layout, const std::string& file, TFindings& findings);

// Line endings and characters the program would read differently from how an
// editor shows them. Characters that show garbled are errors on the lines the
// program shows, warnings on the others.
void CheckTextBytes(
    std::string_view text, const std::string& file, const std::set<int>& unshownLines, TFindings& findings);

struct TPictureSize {
    int Width = 0;
    int Height = 0;
};

// What is wrong with the file as the picture the program expects, phrased to
// follow the file name; empty when nothing is.
// Both decode the whole picture with the program's own decoders last.
std::string JpegProblem(std::string_view bytes, TPictureSize& size);
std::string BmpProblem(std::string_view bytes);

// The usage and room of an answer in messages, with its rooms caption if known.
std::string AnswerLabel(int usage, int room, const std::string& roomsCaption = {});

std::string UpperCase(std::string_view text);

// Why the line is not an address a browser opens as written; empty when it is.
std::string AddressProblem(const std::string& line);

// A line as quoted in messages: in UTF-8, shortened, or "an empty line".
std::string Shown(std::string_view line);

// The window definition: what the program's reader refuses, then what it
// would build wrong: controls the window binds, places, tab order, handlers
// and texts that do not fit.
void CheckFormDefinition(const TResourceFile& file, TFindings& findings);
