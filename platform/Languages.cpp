/*
 * Brings language tags of differing spelling to one form and picks from the available languages
 * the one that best answers an ordered list of preferences. ChooseLanguage normalizes a preference
 * and hands it to Match, which normalizes the available tags the same way, so case and separators
 * play no part in the comparison. The result is the available entry as its owner wrote it, or
 * kBaseLanguage. Nothing is kept between calls.
 */
#include "Languages.h"

#include <algorithm>

namespace {

// Compares ASCII ranges by hand because tolower depends on the process's locale; bytes outside A
// to Z pass through unchanged.
char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }
char Upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }
bool IsLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
bool IsAlphanumeric(char ch) { return IsLetter(ch) || (ch >= '0' && ch <= '9'); }

bool IsLanguageSubtag(std::string_view part)
{
    return part.size() >= 2 && part.size() <= 3 && std::all_of(part.begin(), part.end(), IsLetter);
}

bool IsLaterSubtag(std::string_view part)
{
    // The empty test is needed because all_of holds for an empty range: without it the gap in
    // "de--AT" would count as a subtag.
    return !part.empty() && part.size() <= 8 && std::all_of(part.begin(), part.end(), IsAlphanumeric);
}

// A subtag as BCP 47 writes it: the language in small letters, a region in
// capitals, a script with a capital first letter, anything else in small letters.
std::string Written(std::string_view part, bool isLanguage)
{
    std::string result;
    for (std::size_t i = 0; i < part.size(); ++i) {
        // Length alone tells region from script, so "zh_hant_tw" becomes "zh-Hant-TW".
        const bool capital = !isLanguage && (part.size() == 2 || (part.size() == 4 && i == 0));
        result += capital ? Upper(part[i]) : Lower(part[i]);
    }
    return result;
}

// The available language a preference takes, or nullptr.
const std::string* Match(const std::string& preference, const std::vector<std::string>& available)
{
    const std::string* sameLanguage = nullptr;
    bool sameLanguageAlone = false;
    for (const std::string& language : available) {
        // An available entry that is no tag becomes empty here and matches nothing, since
        // ChooseLanguage never passes an empty preference.
        const std::string candidate = NormalizeLanguageTag(language);
        if (candidate == preference) {
            return &language;
        }
        // The language on its own answers before the same for another region.
        const bool alone = candidate.find('-') == std::string::npos;
        if (PrimaryLanguage(candidate) == PrimaryLanguage(preference)
            && (!sameLanguage || (alone && !sameLanguageAlone))) {
            // Keeps the first regional match until a bare language turns up. For "de-CH" among
            // "de-DE", "de-AT" and "de", "de-DE" is held first and "de" then replaces it; the loop
            // runs on because an exact match may still follow.
            sameLanguage = &language;
            sameLanguageAlone = alone;
        }
    }
    return sameLanguage;
}

} // namespace

std::string NormalizeLanguageTag(std::string_view tag)
{
    // gettext's form: language[_territory][.codeset][@modifier]; the codeset
    // and the modifier say nothing of the language.
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::string result;
    for (bool first = true; !tag.empty(); first = false) {
        const std::size_t end = tag.find_first_of("-_");
        const std::string_view part = tag.substr(0, end);
        // One malformed subtag rejects the whole tag, not just its tail.
        if (!(first ? IsLanguageSubtag(part) : IsLaterSubtag(part))) {
            return {};
        }
        result += (first ? "" : "-") + Written(part, first);
        // npos + 1 would wrap to 0 and remove nothing, so the last subtag needs its own case for
        // the loop to end.
        tag.remove_prefix(end == std::string_view::npos ? tag.size() : end + 1);
    }
    return result;
}

std::vector<std::string> SplitLanguageList(std::string_view list, char separator)
{
    std::vector<std::string> items;
    while (!list.empty()) {
        const std::size_t end = list.find(separator);
        // A separator at the very front means an empty item: "de::fr" gives "de" and "fr".
        if (end != 0) {
            items.emplace_back(list.substr(0, end));
        }
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    }
    return items;
}

bool AsksForNoLanguage(std::string_view tag)
{
    tag = tag.substr(0, tag.find_first_of(".@"));
    return tag == "C" || tag == "POSIX";
}

// Cuts at '-' only, so it expects a normalized tag; "de_AT" would come back whole.
std::string PrimaryLanguage(std::string_view tag) { return std::string(tag.substr(0, tag.find('-'))); }

std::string ChooseLanguage(const std::vector<std::string>& preferences, const std::vector<std::string>& available)
{
    for (const std::string& preference : preferences) {
        // "C" ranks the untranslated texts above every later preference.
        if (AsksForNoLanguage(preference)) {
            break;
        }
        const std::string wanted = NormalizeLanguageTag(preference);
        // "C" normalizes to nothing as well, so the test for it has to come first or it would be
        // skipped like a malformed tag.
        if (wanted.empty()) {
            continue;
        }
        if (const std::string* match = Match(wanted, available)) {
            return *match;
        }
    }
    return kBaseLanguage;
}
