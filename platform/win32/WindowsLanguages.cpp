/*
 * Translates between language tags and Windows language identifiers, and lists the user's
 * preferred interface languages. A tag without a region becomes an identifier with a neutral
 * sublanguage, and such an identifier becomes a language alone again. Failed Windows calls show as
 * a neutral identifier or an empty result, not as an exception.
 */
#include "WindowsLanguages.h"

#include "Languages.h"

namespace {

std::wstring Wide(std::string_view text) { return std::wstring(text.begin(), text.end()); }

// Locale names are ASCII.
std::string Narrow(std::wstring_view text)
{
    std::string result;
    for (const wchar_t ch : text) {
        result += ch < 0x80 ? static_cast<char>(ch) : '?';
    }
    return result;
}

std::string LocaleName(LANGID id)
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (LCIDToLocaleName(MAKELCID(id, SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) == 0) {
        return {};
    }
    return NormalizeLanguageTag(Narrow(name));
}

} // namespace

LANGID ResourceLanguageId(std::string_view tag)
{
    const std::string normalized = NormalizeLanguageTag(tag);
    if (normalized.empty()) {
        return MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
    }
    // LocaleNameToLCID returns 0 for a name it does not accept, which comes out as the neutral
    // identifier.
    const LANGID id = LANGIDFROMLCID(LocaleNameToLCID(Wide(normalized).c_str(), 0));
    if (normalized.find('-') != std::string::npos) {
        return id;
    }
    // Only the primary language is kept: 0x0407 would become 0x0007.
    return MAKELANGID(PRIMARYLANGID(id), SUBLANG_NEUTRAL);
}

std::string ResourceLanguageTag(LANGID id)
{
    if (PRIMARYLANGID(id) == LANG_NEUTRAL) {
        return {};
    }
    // Windows names no locale for a language alone (Wine names its main
    // country's), so the language is taken from its main country's locale.
    if (SUBLANGID(id) == SUBLANG_NEUTRAL) {
        const std::string main = LocaleName(MAKELANGID(PRIMARYLANGID(id), SUBLANG_DEFAULT));
        return main.empty() ? std::string() : PrimaryLanguage(main);
    }
    return LocaleName(id);
}

std::vector<std::string> UserLanguagePreferences()
{
    ULONG count = 0;
    ULONG length = 0;
    // Without a buffer the call only reports the length needed, in characters and with the closing
    // NULs.
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &length) || length == 0) {
        return {};
    }
    std::wstring names(length, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &length)) {
        return {};
    }
    // A list of names, each ended by a NUL, the list by another.
    std::vector<std::string> preferences;
    for (std::size_t start = 0; start < names.size() && names[start] != L'\0';) {
        // For de-DE and en-US the first name spans 0 to 5, the next starts at 6, and the NUL at 12
        // ends the loop.
        const std::size_t end = names.find(L'\0', start);
        preferences.push_back(Narrow(std::wstring_view(names).substr(start, end - start)));
        start = end == std::wstring::npos ? names.size() : end + 1;
    }
    return preferences;
}
