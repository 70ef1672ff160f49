#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The program reads its content text by position and its pictures by name, and
// notices nothing at run time when a line is missing or a picture is broken.
// This check runs at build time on the files about to be embedded, so that a
// rebranded copy that would show the wrong text cannot be built unnoticed.

enum class TSeverity { Warning, Error };

struct TFinding {
    TSeverity Severity;
    std::string File; // as shown to a person, e.g. brand/content/options.txt
    int Line; // 0 when the finding is about the whole file
    std::string Message;
};

// One entry of the resource list: the type name the program asks for, the
// file as shown in messages, and its bytes (none when it could not be read).
struct TResourceFile {
    std::string Name;
    std::string Label;
    std::optional<std::string> Bytes;
};

// Where the resource list lives, for messages about entries that are missing.
constexpr char kResourceListLabel[] = "resources/CMakeLists.txt";

// A language's own text and definition are listed as "<tag>/OPTIONS" and
// "<tag>/TSTORAGEFORM" and checked as the base ones are, with the base's
// pictures; its definition is the overlay of its texts, which the check
// merges into the base one as the build does (DefinitionOverlay.h). Needs a
// TTextMeasuring (ContentCheckMeasure.h) alive while it runs.
std::vector<TFinding> CheckResources(const std::vector<TResourceFile>& files);

// The brand's names (brand.txt, UTF-8 "key = value" lines, shown as FILE):
// an application id in reverse-DNS form, a homepage a browser opens, and names
// bound for the Windows version block within Windows-1252.
std::vector<TFinding> CheckBrandNames(std::string_view text, const std::string& file);

bool HasErrors(const std::vector<TFinding>& findings);

// "file:line: error: message", the form editors and build logs link to.
std::string FormatFinding(const TFinding& finding);
