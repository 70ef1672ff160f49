// Which of a brand's languages the wizard speaks, from the user's preferences
// as tags and as a Linux environment gives them.
#include "Languages.h"

#include "LocaleEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// An empty Normal means that the written form gives no language tag.
struct TTagCase {
    const char* Written;
    const char* Normal;
};

// Codeset and modifier are dropped, underscores become hyphens, and case is set by part: language
// lower, script capitalized, region upper. A single trailing separator is forgiven, as in "de-",
// but an empty part in the middle or a stray character voids the whole tag instead of leaving
// "de".
const TTagCase kTags[] = {
    { "de", "de" },
    { "DE", "de" },
    { "de-AT", "de-AT" },
    { "de_AT", "de-AT" },
    { "de_at", "de-AT" },
    { "de_AT.UTF-8", "de-AT" },
    { "de_AT.UTF-8@euro", "de-AT" },
    { "de_AT@euro", "de-AT" },
    { "sr_RS@latin", "sr-RS" },
    { "zh-hant-tw", "zh-Hant-TW" },
    { "C", "" },
    { "POSIX", "" },
    { "C.UTF-8", "" },
    { "", "" },
    { "1de", "" },
    { "d", "" },
    { "de-", "de" },
    { "de--AT", "" },
    { "de_AT!", "" },
};

TEST(LanguageTag, IsNormalizedFromEveryFormItIsWrittenIn)
{
    for (const TTagCase& tag : kTags) {
        EXPECT_EQ(NormalizeLanguageTag(tag.Written), tag.Normal) << tag.Written;
    }
}

struct TChoiceCase {
    const char* Name;
    std::vector<std::string> Preferences;
    std::vector<std::string> Available;
    const char* Chosen;
};

const std::vector<std::string> kGerman = { "en", "de" };

// For one preference an exact match comes first, then the bare language, then another region of
// it: "de-AT" takes "de" even when "de-CH" is listed earlier. The order of preferences outweighs
// closeness, so "en" wins before an exact "de-AT". "C" and "POSIX" end the search with the base
// language, while text that is no tag, like "!!", is passed over. In each row "en" is listed first
// and is the answer when nothing matches.
const TChoiceCase kChoices[] = {
    { "languageAndRegionFirst", { "de-AT" }, { "en", "de", "de-AT" }, "de-AT" },
    { "regionTakesTheLanguage", { "de-AT" }, kGerman, "de" },
    { "languageTakesARegion", { "de" }, { "en", "de-DE" }, "de-DE" },
    { "languageAloneBeforeAnotherRegion", { "de-AT" }, { "en", "de-CH", "de" }, "de" },
    { "regionTakesAnotherRegion", { "de-AT" }, { "en", "de-CH" }, "de-CH" },
    { "firstPreferenceWins", { "de", "en" }, kGerman, "de" },
    { "firstPreferenceWinsOverExact", { "en", "de-AT" }, { "en", "de-AT" }, "en" },
    { "laterPreferenceWhenFirstIsMissing", { "fr", "de" }, kGerman, "de" },
    { "gettextForm", { "de_AT.UTF-8@euro" }, kGerman, "de" },
    { "caseDoesNotMatter", { "DE_at" }, { "en", "de-AT" }, "de-AT" },
    { "nothingMatches", { "ja-JP", "fr" }, kGerman, "en" },
    { "noPreferences", {}, kGerman, "en" },
    { "noLanguagesButTheBase", { "de" }, { "en" }, "en" },
    { "untranslatedAsked", { "C" }, kGerman, "en" },
    { "untranslatedWithCodeset", { "C.UTF-8" }, kGerman, "en" },
    { "untranslatedBeforeALanguage", { "POSIX", "de" }, kGerman, "en" },
    { "noTagPassedOver", { "!!", "de" }, kGerman, "de" },
    { "languageIsNotAPrefix", { "d" }, kGerman, "en" },
    { "otherLanguageSameLetters", { "den" }, kGerman, "en" },
};

TEST(LanguageChoice, TakesTheFirstPreferenceTheBrandAnswers)
{
    for (const TChoiceCase& choice : kChoices) {
        EXPECT_EQ(ChooseLanguage(choice.Preferences, choice.Available), choice.Chosen) << choice.Name;
    }
}

// Variables holds only what the case sets; a name that is not in the map counts as unset.
struct TEnvironmentCase {
    const char* Name;
    std::map<std::string, std::string> Variables;
    const char* Chosen;
};

// The locale comes from the first non-empty one of LC_ALL, LC_MESSAGES and LANG. If that is a C or
// POSIX locale, or none is set, LANGUAGE is ignored. Otherwise LANGUAGE replaces the locale as the
// list of preferences: with "fr" there and a German LANG the result is "en", not "de". A "C"
// inside the list stops it, so "C:de" gives "en".
const TEnvironmentCase kEnvironments[] = {
    { "languageListFirst", { { "LANGUAGE", "de:en" }, { "LANG", "de_DE.UTF-8" } }, "de" },
    { "languageListInOrder", { { "LANGUAGE", "en:de" }, { "LANG", "de_DE.UTF-8" } }, "en" },
    { "languageListPassesOverEmptyItems", { { "LANGUAGE", ":fr::de" }, { "LANG", "en_US.UTF-8" } }, "de" },
    { "languageListAloneWhenSet", { { "LANGUAGE", "fr" }, { "LANG", "de_DE.UTF-8" } }, "en" },
    { "langWithRegion", { { "LANG", "de_AT.UTF-8" } }, "de" },
    { "langModifier", { { "LANG", "de_DE@euro" } }, "de" },
    { "languageIgnoredInTheCLocale", { { "LC_ALL", "C" }, { "LANGUAGE", "de" } }, "en" },
    { "languageIgnoredInThePosixLocale", { { "LANG", "POSIX" }, { "LANGUAGE", "de" } }, "en" },
    { "languageIgnoredInCUtf8", { { "LANG", "C.UTF-8" }, { "LANGUAGE", "de" } }, "en" },
    { "languageIgnoredWithNoLocale", { { "LANGUAGE", "de" } }, "en" },
    { "lcAllBeforeLang", { { "LC_ALL", "fr_FR.UTF-8" }, { "LANG", "de_DE.UTF-8" } }, "en" },
    { "lcAllBeforeLcMessages", { { "LC_ALL", "de_DE.UTF-8" }, { "LC_MESSAGES", "C" } }, "de" },
    { "lcMessagesBeforeLang", { { "LC_MESSAGES", "de_DE.UTF-8" }, { "LANG", "C" } }, "de" },
    { "lcMessagesCIgnoresLanguage", { { "LC_MESSAGES", "C" }, { "LANG", "de_DE.UTF-8" }, { "LANGUAGE", "de" } }, "en" },
    { "emptyLcAllPassedOver", { { "LC_ALL", "" }, { "LANG", "de_DE.UTF-8" } }, "de" },
    { "untranslatedLanguageInTheList", { { "LANGUAGE", "C:de" }, { "LANG", "de_DE.UTF-8" } }, "en" },
    { "languageTheBrandLacks", { { "LANG", "ja_JP.UTF-8" } }, "en" },
    { "nothingSet", {}, "en" },
};

TEST(EnvironmentLanguage, FollowsGettextsRules)
{
    for (const TEnvironmentCase& environment : kEnvironments) {
        // Stands in for the process environment, so the cases do not depend on the machine's own
        // settings. A missing variable reads as an empty string, which makes unset and empty the
        // same to the code under test.
        const auto lookup = [&](std::string_view name) {
            const auto it = environment.Variables.find(std::string(name));
            return it == environment.Variables.end() ? std::string() : it->second;
        };
        // Runs both steps together, from variables to preferences to a choice between "en" and
        // "de". A region the brand lacks therefore still finds its language: "de_AT.UTF-8" ends as
        // "de".
        EXPECT_EQ(ChooseLanguage(GettextLanguagePreferences(lookup), kGerman), environment.Chosen) << environment.Name;
    }
}

} // namespace
