// The brand's languages as Windows keeps them: each language's texts stored
// under its identifier and found through the loader's own fallback from the
// user's region to the language.
#include "WindowsLanguages.h"

#include "Languages.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(WindowsLanguages, TagsAndTheIdentifiersTheirResourcesAreStoredUnder)
{
    struct {
        const char* Tag;
        LANGID Id;
    } const cases[] = {
        // A language alone under its neutral sublanguage, which every region finds.
        { "de", 0x0007 },
        { "fr", 0x000C },
        { "ja", 0x0011 },
        // A region under its own.
        { "de-AT", 0x0C07 },
        { "en-GB", 0x0809 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResourceLanguageId(c.Tag), c.Id) << c.Tag;
        EXPECT_EQ(ResourceLanguageTag(c.Id), c.Tag) << c.Tag;
    }
    // Forms the chooser takes are the same language.
    EXPECT_EQ(ResourceLanguageId("de_AT.UTF-8"), 0x0C07);
    // The base texts are the neutral ones; what is no language has none.
    EXPECT_EQ(ResourceLanguageTag(0x0000), "");
    EXPECT_EQ(ResourceLanguageId("C"), 0x0000);
    EXPECT_EQ(ResourceLanguageId("no language"), 0x0000);
}

TEST(WindowsLanguages, TheModuleHoldsTheBrandsLanguages)
{
    EXPECT_EQ(BuiltInResources().Languages(), (std::vector<std::string> { "en", "de" }));
}

// What a stream reads in a language: German for German from any region
// (the brand has German alone), the base texts for every other language.
TEST(WindowsLanguages, ReadsEachLanguagesTextsAndTheBaseOnesForTheRest)
{
    const std::string german[] = { ReadFile(TESSARO_DEFINITIONS_DIR "/de/storageform.txt"),
        ReadFile(TESSARO_BRAND_DIR "/languages/de/content/options.txt") };
    const std::string base[]
        = { ReadFile(TESSARO_BRAND_DIR "/window/storageform.txt"), ReadFile(TESSARO_BRAND_DIR "/content/options.txt") };
    ASSERT_GT(german[0].size(), 1000u);
    ASSERT_NE(german[0], base[0]);
    ASSERT_NE(german[1], base[1]);
    struct {
        const char* Language;
        const std::string* Expected;
    } const cases[] = {
        { "de", german },
        { "de-DE", german },
        { "de-AT", german },
        { "de-CH", german },
        { "en", base },
        { "en-GB", base },
        { "fr", base },
        { "ja", base },
    };
    for (const auto& c : cases) {
        TScopedResourceLanguage language(c.Language);
        EXPECT_EQ(TResourceStream("TSTORAGEFORM", TResourceKind::RcData).Memory(), c.Expected[0]) << c.Language;
        EXPECT_EQ(TResourceStream(1, "Options").Memory(), c.Expected[1]) << c.Language;
        // Pictures are the same in every language.
        EXPECT_EQ(TResourceStream(1, "PIC00").Memory(), ReadFile(TESSARO_BRAND_DIR "/pictures/pic00.jpg"))
            << c.Language;
    }
}

} // namespace
