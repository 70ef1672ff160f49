#pragma once

// A language's window definition is the base definition with its texts put
// in the language's words. The translator writes only those texts, in an
// overlay of the same form: under the [Name] lines of the base's sections,
// the text properties the base gives there. The build merges the two into the
// language's whole definition, which the program reads as it reads the base.

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

// A definition and the name it is shown under in messages.
struct TDefinitionFile {
    std::string Label;
    std::string_view Text;
};

// An overlay that cannot be merged: the file, the line (0: the whole file) and
// what to do about it.
class EOverlayRefused : public std::runtime_error {
public:
    EOverlayRefused(std::string file, int line, std::string problem);
    const std::string& File() const { return FFile; }
    int Line() const { return FLine; }
    const std::string& Problem() const { return FProblem; }

private:
    std::string FFile;
    int FLine;
    std::string FProblem;
};

// Whether an overlay may give the property: the words a person reads or hears.
bool IsTextProperty(std::string_view name);

// The base's text, line for line, with each line of a property the overlay
// gives written as the overlay writes it; everything else as in the base.
struct TMergedDefinition {
    std::string Text;
    // The overlay's line for each line of the text it wrote, by line number:
    // what is found on those lines is the translator's to mend.
    std::map<int, int> OverlayLines;
};

// Raises EOverlayRefused at the first line that cannot be merged.
TMergedDefinition MergeDefinitionOverlay(const TDefinitionFile& base, const TDefinitionFile& overlay);
