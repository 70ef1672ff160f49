// Every language of the brand the program is built under is built in: each
// folder of its languages/ is listed, its content text is the file, and its
// window definition is one the program reads.
#include "FormDefinition.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps line endings as stored, which the byte comparison with the built-in text
    // depends on.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> BrandLanguageFolders()
{
    std::vector<std::string> tags;
    // A brand without this folder gives an empty list; iterating a missing directory would throw.
    // Loose files beside the language folders are skipped. The iterator promises no order, so a
    // caller that compares lists has to sort.
    const std::filesystem::path folder = std::filesystem::path(TESSARO_BRAND_DIR) / "languages";
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_directory()) {
                tags.push_back(entry.path().filename().string());
            }
        }
    }
    return tags;
}

TEST(ShippedLanguages, EachLanguageFolderIsBuiltIn)
{
    std::vector<std::string> expected = BrandLanguageFolders();
    std::sort(expected.begin(), expected.end());
    // Put in after the sort, because the base language has to lead even when a tag such as "de"
    // would sort before it. It is expected without a folder of its own.
    expected.insert(expected.begin(), "en");
    std::vector<std::string> listed = BuiltInResources().Languages();
    // Sorts from the second entry on, so the test fixes the place of the first language but not
    // the order of the rest.
    std::sort(listed.begin() + 1, listed.end());
    EXPECT_EQ(listed, expected);
}

TEST(ShippedLanguages, EachLanguagesTextsAreItsOwn)
{
    const TResourceSet& resources = BuiltInResources();
    const std::filesystem::path brand = TESSARO_BRAND_DIR;
    for (const std::string& tag : BrandLanguageFolders()) {
        const std::filesystem::path folder = brand / "languages" / tag;
        // Either file may be absent from a language's folder; its check is then skipped.
        if (std::filesystem::exists(folder / "content/options.txt")) {
            const std::string_view* text = resources.FindIn(tag, "OPTIONS", 1);
            // ASSERT because the pointer is dereferenced next. It leaves the whole test, so later
            // tags go unchecked in that run.
            ASSERT_NE(text, nullptr) << tag;
            EXPECT_EQ(*text, ReadFile(folder / "content/options.txt")) << tag;
        }
        if (std::filesystem::exists(folder / "window/storageform.txt")) {
            const std::string_view* definition = resources.FindDataIn(tag, kFormDefinitionResource);
            ASSERT_NE(definition, nullptr) << tag;
            EXPECT_NO_THROW(ParseFormDefinition(*definition)) << tag;
        }
    }
}

} // namespace
