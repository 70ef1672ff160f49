#pragma once

// The definition's plain text cut into sections and values, before anything
// is known of controls: "[Name]" lines, "Property = value" lines, comments.

#include "Ansi.h"

#include <string>
#include <string_view>
#include <vector>

// One item of a value: a quoted text (in Windows-1252) or a bare word.
struct TValueItem {
    bool Quoted = false;
    std::string Text;
};

struct TRawProperty {
    std::string Name;
    std::vector<TValueItem> Items;
    int Line = 0;
};

struct TRawSection {
    std::string Name;
    int Line = 0;
    std::vector<TRawProperty> Properties;
};

// Raises EFormDefinition at the first line it cannot cut.
std::vector<TRawSection> SplitDefinition(std::string_view text);

// A name as sections, parents and handlers are written: a letter, then
// letters, digits and underscores.
bool IsIdentifier(std::string_view text);

// UTF-8 to Windows-1252; false, with the first character it cannot take in
// `problem`, when the text is not UTF-8 or holds a character outside Windows-1252.
bool Utf8ToAnsi(std::string_view text, AnsiString& result, std::string& problem);
