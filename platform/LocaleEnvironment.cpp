/*
 * Works out the user's preferred languages from environment variables, read through a lookup
 * function that the caller supplies.
 */
#include "LocaleEnvironment.h"

#include "Languages.h"

#include <cstdlib>

namespace {

std::string MessagesLocale(const TEnvironmentLookup& lookup)
{
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        std::string value = lookup(name);
        if (!value.empty()) {
            return value;
        }
    }
    return {};
}

} // namespace

std::string ProcessEnvironmentVariable(std::string_view name)
{
    const char* value = std::getenv(std::string(name).c_str());
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    return value ? value : "";
}

std::vector<std::string> GettextLanguagePreferences(const TEnvironmentLookup& lookup)
{
    const std::string locale = MessagesLocale(lookup);
    // No locale at all is the "C" locale.
    if (locale.empty() || AsksForNoLanguage(locale)) {
        return {};
    }
    std::vector<std::string> languages = SplitLanguageList(lookup("LANGUAGE"), ':');
    // Tests the split list, not the raw value, so a LANGUAGE of ":" also falls back to the locale.
    if (languages.empty()) {
        languages.push_back(locale);
    }
    return languages;
}
