#pragma once

// Between the language tags the program compares (Languages.h) and the
// language identifiers Windows stores resources under and names the user's
// languages by.

#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

// The identifier a language's resources are stored under: a tag without a
// region under its language's neutral sublanguage ("de" as 0x0007), so that
// FindResourceEx finds them from every region's identifier; one with a region
// under its own ("de-AT" as 0x0C07). LANG_NEUTRAL for what Windows does not know.
LANGID ResourceLanguageId(std::string_view tag);

// The tag of resources stored under an identifier, the reverse of the above;
// empty for LANG_NEUTRAL, the base language's, and what Windows does not know.
std::string ResourceLanguageTag(LANGID id);

// The user's display languages as Windows lists them, most wanted first, as tags.
std::vector<std::string> UserLanguagePreferences();
