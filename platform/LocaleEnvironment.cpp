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

std::vector<std::string> SplitList(std::string_view list)
{
    std::vector<std::string> items;
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        if (colon != 0) {
            items.emplace_back(list.substr(0, colon));
        }
        list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
    }
    return items;
}

} // namespace

std::string ProcessEnvironmentVariable(std::string_view name)
{
    const char* value = std::getenv(std::string(name).c_str());
    return value ? value : "";
}

std::vector<std::string> GettextLanguagePreferences(const TEnvironmentLookup& lookup)
{
    const std::string locale = MessagesLocale(lookup);
    // No locale at all is the "C" locale.
    if (locale.empty() || AsksForNoLanguage(locale)) {
        return {};
    }
    std::vector<std::string> languages = SplitList(lookup("LANGUAGE"));
    if (languages.empty()) {
        languages.push_back(locale);
    }
    return languages;
}
