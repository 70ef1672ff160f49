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
    const std::vector<TFinding>& Items() const { return FItems; }
    bool HasErrors() const { return ::HasErrors(FItems); }

private:
    std::vector<TFinding> FItems;
};

// A picture an answer asks for, where the text names it.
struct TPictureUse {
    int Line;
    std::string Name;
    std::string Answer;
};

// What the layout check read, for the checks that follow it.
struct TContentLayout {
    // False when the layout check stopped at an error.
    bool Complete = false;
    std::vector<TPictureUse> Pictures;
    // The single-line fields in the order the loader fills them: per answer the
    // picture name and three captions, then the tip count and both addresses.
    std::vector<std::string> SingleLineFields;
};

// Walks the OPTIONS text as the program's loader does and reports the first
// line that is not what the loader will take it for. Picture names are the
// embedded pictures' type names in capitals.
TContentLayout CheckLayout(
    std::string_view text, const std::string& file, const std::set<std::string>& pictureNames, TFindings& findings);

// Line endings and characters the program would read differently from how an
// editor shows them; warnings only.
void CheckTextBytes(std::string_view text, const std::string& file, TFindings& findings);

struct TPictureSize {
    int Width = 0;
    int Height = 0;
};

// What is wrong with the file as the picture the program expects, phrased to
// follow the file name; empty when nothing is.
std::string JpegProblem(std::string_view bytes, TPictureSize& size);
std::string BmpProblem(std::string_view bytes);

std::string UpperCase(std::string_view text);

// A line as quoted in messages: in UTF-8, shortened, or "an empty line".
std::string Shown(std::string_view line);
