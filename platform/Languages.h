#pragma once

// Which of a brand's languages the wizard speaks. A brand holds its texts in
// its base language and, beside them, in any others it has been translated to;
// the user's own setting picks one of them at start-up.

#include <string>
#include <string_view>
#include <vector>

// The language of the brand folder's own texts, spoken when no other fits.
constexpr char kBaseLanguage[] = "en";

// A language tag in the one form the chooser and the resources compare:
// POSIX and gettext forms taken too ("de_AT.UTF-8@euro" is "de-AT"), the
// language in small letters, the region in capitals. Empty for "C", "POSIX"
// and "C.UTF-8", which ask for no language, and for what is no tag at all.
std::string NormalizeLanguageTag(std::string_view tag);

// A list of preferences as a setting writes them, split at `separator`
// (gettext's LANGUAGE at ':', the browser's list at ','), empty items left out.
std::vector<std::string> SplitLanguageList(std::string_view list, char separator);

// "C", "POSIX" and their forms with a codeset: the untranslated texts.
bool AsksForNoLanguage(std::string_view tag);

// The language a tag names, without its region: "de" for "de-AT".
std::string PrimaryLanguage(std::string_view tag);

// The first preference that one of the available languages answers: the same
// language and region, else the same language alone. The base language when
// none does, or when "C" comes first. Preferences are in the user's order and
// in any tag form; one that is no tag is passed over.
std::string ChooseLanguage(const std::vector<std::string>& preferences, const std::vector<std::string>& available);
