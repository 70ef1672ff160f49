// The language the Windows program starts in: the user's display language,
// which Wine takes from the process's LANG. The language is chosen once, as
// the application starts, so each setting runs in a process of its own
// (tests/win32/CMakeLists.txt), which names the language it expects in
// TESSARO_EXPECTED_LANGUAGE.
#include "Forms.h"
#include "Languages.h"
#include "LocaleEnvironment.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(StartupLanguage, TheWindowAndTheContentAreInTheUsersLanguage)
{
    const std::string expected = ProcessEnvironmentVariable("TESSARO_EXPECTED_LANGUAGE");
    ASSERT_FALSE(expected.empty()) << "TESSARO_EXPECTED_LANGUAGE is not set";
    TApplication application("tessaro");
    EXPECT_EQ(ResourceLanguage(), expected);

    const bool base = expected == kBaseLanguage;
    const std::string definition = base ? ReadFile(TESSARO_BRAND_DIR "/window/storageform.txt")
                                        : ReadFile(TESSARO_DEFINITIONS_DIR "/" + expected + "/storageform.txt");
    const std::string content = base ? ReadFile(TESSARO_BRAND_DIR "/content/options.txt")
                                     : ReadFile(TESSARO_BRAND_DIR "/languages/" + expected + "/content/options.txt");
    ASSERT_FALSE(definition.empty());
    ASSERT_FALSE(content.empty());
    EXPECT_EQ(TResourceStream("TSTORAGEFORM", TResourceKind::RcData).Memory(), definition);
    EXPECT_EQ(TResourceStream(1, "OPTIONS").Memory(), content);
}

} // namespace
