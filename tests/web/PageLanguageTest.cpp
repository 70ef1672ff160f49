// The page in its visitor's language: the languages the browser asks pages
// for choose, at the program's start-up, among those the built-in resources
// hold; the window, the page's title and <html lang> follow the choice.
#include "FormDefinition.h"
#include "Languages.h"
#include "NativeProbe.h"
#include "Resources.h"
#include "StorageForm.h"
#include "WebProbe.h"
#include "WizardContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The translation the table asks for: the shipped brand's German.
constexpr char kTranslation[] = "de";

// The page's start-up once more, as the program makes it, in the browser's
// settings of the moment. The test program's own application stays the one
// the other tests use, reading in the language it read in before.
class TPageStartUp {
public:
    TPageStartUp()
        : FRunning(Application)
        , FLanguageBefore(ResourceLanguage())
    {
    }
    ~TPageStartUp()
    {
        Application = FRunning;
        SetResourceLanguage(FLanguageBefore);
    }
    TPageStartUp(const TPageStartUp&) = delete;
    TPageStartUp& operator=(const TPageStartUp&) = delete;

    TApplication& Page() { return FPage; }

private:
    TApplication* FRunning;
    std::string FLanguageBefore;
    TApplication FPage { "tessaro" };
};

// What the window shows of its definition and its content.
struct TWindowWords {
    AnsiString Caption;
    AnsiString UsageQuestion;
    AnsiString Calculate;
    // The first tip, whose first line the tips' first label shows.
    AnsiString FirstTip;
};

// The words a language's own resources give, read straight from them.
TWindowWords WordsOfTheLanguage(const std::string& language)
{
    TScopedResourceLanguage reading(language);
    const TFormDefinition definition = ReadFormDefinition();
    TWizardContent content;
    content.LoadOptions();
    return { *definition.Form.Caption, *definition.Find("Label1")->Caption, *definition.Find("CalcButton")->Caption,
        content.FTips[1] };
}

struct TBrowserSetting {
    const char* Name;
    // navigator.languages, "," between the tags; nullptr for a browser without it.
    const char* Languages;
    const char* Language;
    const char* Chosen;
};

const TBrowserSetting kBrowserSettings[] = {
    { "GermanFirst", "de-DE,en", "de-DE", "de" },
    { "GermanForARegion", "de-AT", "de-AT", "de" },
    { "GermanAfterALanguageTheBrandLacks", "fr-FR,de", "fr-FR", "de" },
    { "EnglishBeforeGerman", "en-US,de", "en-US", "en" },
    { "OnlyALanguageTheBrandLacks", "ja", "ja", "en" },
    { "AmericanEnglish", "en-US", "en-US", "en" },
    { "NoTagThenGerman", "*,de", "*", "de" },
    // An empty list leaves the browser's one language to say it.
    { "EmptyListGermanLanguage", "", "de-DE", "de" },
    { "NoListGermanLanguage", nullptr, "de", "de" },
    { "NothingAskedFor", "", "", "en" },
};

TEST(PageLanguage, FollowsTheLanguagesTheBrowserAsksFor)
{
    const std::vector<std::string> held = ProgramResources().Languages();
    if (std::find(held.begin(), held.end(), kTranslation) == held.end()) {
        GTEST_SKIP() << "the brand built in has no \"" << kTranslation << "\" to choose";
    }
    const TWindowWords english = WordsOfTheLanguage(kBaseLanguage);
    const TWindowWords translated = WordsOfTheLanguage(kTranslation);
    ASSERT_NE(english.Caption, translated.Caption);
    ASSERT_NE(english.FirstTip, translated.FirstTip);

    for (const TBrowserSetting& setting : kBrowserSettings) {
        SCOPED_TRACE(setting.Name);
        const TBrowserLanguages browser(setting.Languages, setting.Language);
        TPageStartUp startUp;
        EXPECT_EQ(ResourceLanguage(), setting.Chosen);
        EXPECT_EQ(PageLanguage(), setting.Chosen);

        const TWindowWords& expected = ResourceLanguage() == kTranslation ? translated : english;
        TStorageForm form(ReadFormDefinition());
        startUp.Page().Run(form);
        EXPECT_EQ(NativeTitle(form), expected.Caption);
        EXPECT_EQ(PageTitle(), expected.Caption);
        EXPECT_EQ(NativeText(*form.Label1), expected.UsageQuestion);
        EXPECT_EQ(NativeText(*form.CalcButton), expected.Calculate);
        const AnsiString tipLine = NativeText(*form.DYKLabel1);
        EXPECT_TRUE(!tipLine.empty() && expected.FirstTip.find(tipLine) != AnsiString::npos)
            << tipLine << " is not of " << expected.FirstTip;
    }
}

} // namespace
