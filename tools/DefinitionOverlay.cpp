/*
 * Merging goes in two passes. First both definitions are split into sections and properties, and
 * each overlay property is matched to the base property of the same section and name, giving a map
 * from base line number to overlay line number. Then the base is copied line by line, taking the
 * overlay's line wherever the map has one. Anything that cannot be matched raises EOverlayRefused
 * in the first pass, before any text is put together.
 */
#include "DefinitionOverlay.h"

#include "FormDefinition.h"
#include "FormDefinitionText.h"

#include <map>
#include <set>
#include <vector>

namespace {

// Both the test and the refusal message read this list, so a name added here is accepted and
// announced at once. Names match exactly, case included.
constexpr const char* kTextProperties[] = { "Caption", "Items", "AccessibleName", "Hint", "WelcomeQuestion",
    "ResultName", "PauseTips", "ResumeTips", "Title" };

std::string TextPropertyList()
{
    std::string list;
    for (const char* name : kTextProperties) {
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    return list;
}

// Rethrows a split error with the file's label, so a caller has one exception type to catch and
// knows which of the two files to name.
std::vector<TRawSection> Split(const TDefinitionFile& file)
{
    try {
        return SplitDefinition(file.Text);
    } catch (const EFormDefinition& error) {
        throw EOverlayRefused(file.Label, error.Line(), error.Problem());
    }
}

// The text's lines, each without its line end; the ends are kept apart.
struct TLines {
    std::vector<std::string> Text;
    std::vector<std::string> Ends;
};

// Joining each text with its end gives back the same bytes: "a\r\nb" becomes "a" with "\r\n" and
// "b" with an empty end. A final line end adds no empty line after it.
TLines CutLines(std::string_view text)
{
    TLines lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        std::string ending = end == std::string_view::npos ? "" : "\n";
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            ending.insert(0, "\r");
        }
        lines.Text.emplace_back(line);
        lines.Ends.push_back(ending);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

std::string Trimmed(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

// The base line each text the overlay gives takes the place of, by line
// number, with the overlay's line that takes it.
class TOverlayPlan {
public:
    TOverlayPlan(const TDefinitionFile& base, const TDefinitionFile& overlay)
        : FBase(base)
        , FOverlay(overlay)
    {
        for (const TRawSection& section : Split(base)) {
            FBaseSections.emplace(section.Name, section);
        }
    }

    // Call it once per plan: the sections seen are remembered, so a second call would refuse the
    // overlay's first section as given twice.
    std::map<int, int> Replacements()
    {
        for (const TRawSection& section : Split(FOverlay)) {
            const TRawSection& baseSection = BaseSection(section);
            for (const TRawProperty& property : section.Properties) {
                Replace(baseSection, property);
            }
        }
        return FReplacements;
    }

private:
    const TRawSection& BaseSection(const TRawSection& section)
    {
        const auto found = FBaseSections.find(section.Name);
        if (found == FBaseSections.end()) {
            Refuse(section.Line,
                "[" + section.Name + "] is no section of " + FBase.Label
                    + ": translate only the sections it has, named as it names them");
        }
        if (!FSectionsSeen.insert(section.Name).second) {
            Refuse(
                section.Line, "[" + section.Name + "] is given twice: keep its texts under one [" + section.Name + "]");
        }
        return found->second;
    }

    void Replace(const TRawSection& baseSection, const TRawProperty& property)
    {
        if (!IsTextProperty(property.Name)) {
            Refuse(property.Line,
                property.Name + " is not a text: a language gives only " + TextPropertyList() + "; change "
                    + property.Name + " in " + FBase.Label + ", where it holds for every language");
        }
        const TRawProperty* baseProperty = nullptr;
        for (const TRawProperty& candidate : baseSection.Properties) {
            // If the base section repeats a name, the last one is taken.
            baseProperty = candidate.Name == property.Name ? &candidate : baseProperty;
        }
        if (!baseProperty) {
            Refuse(property.Line,
                "[" + baseSection.Name + "] has no " + property.Name + " in " + FBase.Label
                    + ": a language translates the texts the base gives; add it there first, or remove it here");
        }
        // The key is the base line, so a property repeated in the overlay section finds its key
        // taken, and emplace reports false.
        if (!FReplacements.emplace(baseProperty->Line, property.Line).second) {
            Refuse(property.Line, property.Name + " of [" + baseSection.Name + "] is given twice: keep one");
        }
    }

    [[noreturn]] void Refuse(int line, const std::string& problem) const
    {
        throw EOverlayRefused(FOverlay.Label, line, problem);
    }

    // Held by reference: both files must outlive the plan.
    const TDefinitionFile& FBase;
    const TDefinitionFile& FOverlay;
    std::map<std::string, TRawSection> FBaseSections;
    std::set<std::string> FSectionsSeen;
    std::map<int, int> FReplacements;
};

} // namespace

EOverlayRefused::EOverlayRefused(std::string file, int line, std::string problem)
    : std::runtime_error(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": error: " + problem)
    , FFile(std::move(file))
    , FLine(line)
    , FProblem(std::move(problem))
{
}

bool IsTextProperty(std::string_view name)
{
    for (const char* text : kTextProperties) {
        if (name == text) {
            return true;
        }
    }
    return false;
}

TMergedDefinition MergeDefinitionOverlay(const TDefinitionFile& base, const TDefinitionFile& overlay)
{
    TMergedDefinition merged { {}, TOverlayPlan(base, overlay).Replacements() };
    const TLines lines = CutLines(base.Text);
    const TLines overlayLines = CutLines(overlay.Text);
    for (std::size_t i = 0; i < lines.Text.size(); ++i) {
        // The map counts lines from 1, the vectors from 0.
        const auto replacement = merged.OverlayLines.find(static_cast<int>(i) + 1);
        merged.Text += replacement == merged.OverlayLines.end()
            ? lines.Text[i]
            : Trimmed(overlayLines.Text.at(replacement->second - 1));
        // The end comes from the base even for a replaced line, so an overlay saved with other
        // line ends does not mix them into the result.
        merged.Text += lines.Ends[i];
    }
    return merged;
}
