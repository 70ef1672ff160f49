// The window in the language its user's environment asks for: built from a
// resource set with a German definition beside the base one, as the build
// makes a brand's languages (tests/brands/german merged into the brand's
// definition by the definition merge), it speaks German to a German user and
// is today's window to every other.
#include "GuiTestSupport.h"
#include "Languages.h"
#include "LocaleEnvironment.h"
#include "StorageForm.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

std::string ReadGermanDefinition()
{
    std::ifstream in(TESSARO_GERMAN_DEFINITION, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TMemoryResourceSet ResourcesWithGerman()
{
    TMemoryResourceSet set = ProgramResourcesWithout({});
    set.Add(LanguageResourceName("de", kFormDefinitionResource), ReadGermanDefinition());
    return set;
}

// What the window says where the overlay gives German words.
std::vector<AnsiString> Words(TStorageForm& form)
{
    return { NativeTitle(form), NativeText(*form.Label1), NativeText(*form.CalcButton), form.UsageComboBox->Item(0),
        NativeAccessibleName(*form.UsageComboBox), NativeText(*form.StartAgainButton) };
}

std::vector<AnsiString> WordsOfTheWindow(const std::map<std::string, std::string>& environment)
{
    const TMemoryResourceSet resources = ResourcesWithGerman();
    TScopedProgramResources scope(resources);
    const auto lookup = [&](std::string_view name) {
        const auto it = environment.find(std::string(name));
        return it == environment.end() ? std::string() : it->second;
    };
    TScopedResourceLanguage language(ChooseLanguage(GettextLanguagePreferences(lookup), resources.Languages()));
    TStorageForm form(ReadFormDefinition());
    return Words(form);
}

std::vector<AnsiString> WordsOfTodaysWindow()
{
    TStorageForm form(ParseFormDefinition(*BuiltInResources().FindData(kFormDefinitionResource)));
    return Words(form);
}

// The overlay's words in Windows-1252, as the window holds them; the Start
// Again button, which the overlay leaves, keeps the base's.
const AnsiString kGermanCaption = "Assistent f\xFCr die Lagerraumgr\xF6\xDF\x65";
const AnsiString kGermanQuestion = "Privat oder gesch\xE4\x66tlich?";
const std::vector<AnsiString> kGerman
    = { kGermanCaption, kGermanQuestion, "Platz berechnen", "Privat", kGermanQuestion };

struct TWindowLanguage {
    const char* Name;
    std::map<std::string, std::string> Environment;
    bool German;
};

const TWindowLanguage kWindowLanguages[] = {
    { "GermanLocale", { { "LANG", "de_DE.UTF-8" } }, true },
    { "AustrianLocaleTakesGerman", { { "LANG", "de_AT.UTF-8@euro" } }, true },
    { "GermanSecondInTheLanguageList", { { "LANGUAGE", "fr:de" }, { "LANG", "fr_FR.UTF-8" } }, true },
    { "LanguageTheBrandLacks", { { "LANG", "ja_JP.UTF-8" } }, false },
    { "CLocaleOverridesTheLanguageList", { { "LC_ALL", "C" }, { "LANGUAGE", "de" } }, false },
    { "NothingSet", {}, false },
};

TEST(StorageFormLanguage, SpeaksTheLanguageTheEnvironmentAsksFor)
{
    const std::vector<AnsiString> today = WordsOfTodaysWindow();
    for (const TWindowLanguage& test : kWindowLanguages) {
        const std::vector<AnsiString> words = WordsOfTheWindow(test.Environment);
        if (test.German) {
            EXPECT_EQ(std::vector<AnsiString>(words.begin(), words.end() - 1), kGerman) << test.Name;
            EXPECT_EQ(words.back(), today.back()) << test.Name;
        } else {
            EXPECT_EQ(words, today) << test.Name;
        }
    }
}

} // namespace
