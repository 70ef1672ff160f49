// The content check on the shipped brand's names and on copies of brand.txt
// broken the ways a company's copy gets broken.
#include "ContentCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Serves both as the path below the source folder and as the file name each finding must carry.
const std::string kBrandFile = "brand/brand.txt";

std::string ShippedBrand()
{
    // Read afresh on each call, so a value changed by one case never reaches another.
    std::ifstream in(std::string(TESSARO_SOURCE_DIR) + "/" + kBrandFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The shipped brand.txt with the line "key = ..." given another value.
std::string WithValue(const std::string& key, const std::string& value)
{
    std::string text = ShippedBrand();
    // The newline before the key ties the match to the start of a line, so the key's name inside
    // other text is not taken. Adding 1 steps over that newline to the key itself.
    const auto start = text.find("\n" + key + " = ") + 1;
    const auto end = text.find('\n', start);
    // Leaves the newline at the end in place, so the number of lines does not change.
    return text.replace(start, end - start, key + " = " + value);
}

int LineOf(const std::string& key)
{
    // Looks in the shipped text, not the broken one. That works because WithValue replaces a value
    // within its line.
    const std::string text = ShippedBrand();
    const auto at = text.find("\n" + key + " = ");
    return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at) + 1, '\n')) + 1;
}

std::string Listed(const std::vector<TFinding>& findings)
{
    std::string text;
    for (const TFinding& finding : findings) {
        text += "  " + FormatFinding(finding) + "\n";
    }
    return text.empty() ? "  (no findings)\n" : text;
}

TEST(ContentCheckBrandShipped, PassesWithoutAnyFinding)
{
    const std::vector<TFinding> findings = CheckBrandNames(ShippedBrand(), kBrandFile);
    EXPECT_TRUE(findings.empty()) << Listed(findings);
}

// Fragment is only a part of the message, so the wording around it may change without breaking the
// case.
struct TBrokenName {
    const char* Name;
    const char* Key;
    const char* Value;
    const char* Fragment;
};

// One value is broken in each row. In the Polish name the letter d is written \x64, because a
// plain d after \xb3 would be read as another digit of that escape.
const TBrokenName kBrokenNames[] = {
    { "AppIdWithoutDomain", "app_id", "Tessaro", "is not in reverse-DNS form" },
    { "AppIdOfTwoParts", "app_id", "example.Tessaro", "is not in reverse-DNS form" },
    { "AppIdWithSpace", "app_id", "com.example.Harbour Storage", "is not in reverse-DNS form" },
    { "AppIdPartStartingWithDigit", "app_id", "com.example.7seas", "is not in reverse-DNS form" },
    { "AppIdWithHyphen", "app_id", "com.harbour-storage.Harbour", "is not in reverse-DNS form" },
    { "HomepageWithoutScheme", "homepage", "www.example.com/tessaro/", "does not start with http:// or https://" },
    { "HomepageOverFtp", "homepage", "ftp://ftp.example.com/tessaro/", "only http:// and https:// are allowed" },
    { "HomepageEmpty", "homepage", "", "an address is needed here" },
    { "DisplayNameInPolish", "display_name", "Magazyn \xc5\x81\xc3\xb3\x64\xc5\xba", "holds \"\xc5\x81\"" },
    { "VendorInJapanese", "vendor", "\xe5\x80\x89\xe5\xba\xab", "Windows-1252 has no character for" },
    { "CopyrightHolderWithEmoji", "copyright_holder", "Harbour \xf0\x9f\x93\xa6", "holds \"\xf0\x9f\x93\xa6\"" },
};

// Names the case in CTest's list instead of its bytes.
void PrintTo(const TBrokenName& broken, std::ostream* out) { *out << broken.Name; }

class ContentCheckBrandBroken : public ::testing::TestWithParam<TBrokenName> { };

TEST_P(ContentCheckBrandBroken, IsRefusedAtItsLine)
{
    const TBrokenName& broken = GetParam();
    const std::vector<TFinding> findings = CheckBrandNames(WithValue(broken.Key, broken.Value), kBrandFile);
    // Exactly one finding: a single bad value must not set off others. It also guards the reads of
    // findings[0] below.
    ASSERT_EQ(findings.size(), 1u) << Listed(findings);
    EXPECT_EQ(findings[0].Severity, TSeverity::Error);
    EXPECT_EQ(findings[0].File, kBrandFile);
    EXPECT_EQ(findings[0].Line, LineOf(broken.Key)) << Listed(findings);
    EXPECT_NE(findings[0].Message.find(broken.Fragment), std::string::npos) << Listed(findings);
}

INSTANTIATE_TEST_SUITE_P(Copies, ContentCheckBrandBroken, ::testing::ValuesIn(kBrokenNames),
    [](const ::testing::TestParamInfo<TBrokenName>& info) { return std::string(info.param.Name); });

// Western European names are what Windows-1252 is for: they pass.
TEST(ContentCheckBrandShipped, TakesWindows1252NamesOutsideAscii)
{
    // These characters are UTF-8 here, outside ASCII, but each has a place in Windows-1252.
    const std::string text
        = WithValue("vendor", "Lagerh\xc3\xa4user M\xc3\xbcller & S\xc3\xb8n \xe2\x80\x93 \xc5\x92uvre");
    const std::vector<TFinding> findings = CheckBrandNames(text, kBrandFile);
    EXPECT_TRUE(findings.empty()) << Listed(findings);
}

} // namespace
