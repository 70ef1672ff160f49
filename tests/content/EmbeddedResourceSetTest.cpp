// The set the embed tool's table makes, with each language's texts beside the
// base ones as the build embeds them.
#include "EmbeddedResourceSet.h"

#include "ResourceLanguageCases.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEmbeddedResourceSet SetWithLanguages()
{
    static const std::vector<TEmbeddedEntry> entries = [] {
        std::vector<TEmbeddedEntry> made;
        for (const TLanguageEntry& entry : kLanguageEntries) {
            made.push_back(
                { entry.Name, reinterpret_cast<const unsigned char*>(entry.Bytes), std::strlen(entry.Bytes) });
        }
        return made;
    }();
    return TEmbeddedResourceSet({ entries.data(), entries.size() });
}

TEST(EmbeddedResourceLanguage, StreamReadsTheLanguagesOwnVersionElseTheBase)
{
    ExpectReadsInEachLanguage(SetWithLanguages());
}

TEST(EmbeddedResourceLanguage, SetListsTheBaseLanguageFirstThenEachItHolds)
{
    ExpectLanguagesListed(SetWithLanguages());
}

} // namespace
