#pragma once

// Each language's own texts beside the base ones, as any resource set keeps
// them: what a stream reads in each language, and what the set lists.

#include "Errors.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The resources every set under test holds, by the names the build gives them.
struct TLanguageEntry {
    const char* Name;
    const char* Bytes;
};

inline const TLanguageEntry kLanguageEntries[] = {
    { "OPTIONS", "options" },
    { "de/OPTIONS", "Optionen" },
    { "TSTORAGEFORM", "window" },
    { "de/TSTORAGEFORM", "Fenster" },
    { "PIC00", "picture" },
    { "fr-CA/OPTIONS", "options canadiennes" },
    { "de-AT/TSTORAGEFORM", "Fenster AT" },
};

struct TLanguageRead {
    const char* Language;
    const char* Name;
    bool RcData;
    const char* Expected; // nullptr: no such resource
};

inline const TLanguageRead kLanguageReads[] = {
    { "en", "OPTIONS", false, "options" },
    { "en", "TSTORAGEFORM", true, "window" },
    { "de", "OPTIONS", false, "Optionen" },
    { "de", "Options", false, "Optionen" },
    { "de", "TSTORAGEFORM", true, "Fenster" },
    // Pictures are the same in every language.
    { "de", "PIC00", false, "picture" },
    { "fr-CA", "OPTIONS", false, "options canadiennes" },
    { "fr-CA", "TSTORAGEFORM", true, "window" },
    // A region's own version where it has one, else its language's.
    { "de-AT", "TSTORAGEFORM", true, "Fenster AT" },
    { "de-AT", "OPTIONS", false, "Optionen" },
    { "de-AT", "PIC00", false, "picture" },
    // A language the set does not hold reads the base texts.
    { "ja", "OPTIONS", false, "options" },
    { "ja", "TSTORAGEFORM", true, "window" },
    { "de", "PIC99", false, nullptr },
};

inline void ExpectReadsInEachLanguage(const TResourceSet& set)
{
    TScopedProgramResources scope(set);
    for (const TLanguageRead& read : kLanguageReads) {
        TScopedResourceLanguage language(read.Language);
        const std::string label = std::string(read.Language) + " " + read.Name;
        if (!read.Expected) {
            EXPECT_THROW(TResourceStream(1, read.Name), EResNotFound) << label;
            continue;
        }
        if (read.RcData) {
            EXPECT_EQ(TResourceStream(read.Name, TResourceKind::RcData).Memory(), std::string_view(read.Expected))
                << label;
        } else {
            EXPECT_EQ(TResourceStream(1, read.Name).Memory(), std::string_view(read.Expected)) << label;
        }
    }
}

inline void ExpectLanguagesListed(const TResourceSet& set)
{
    std::vector<std::string> listed = set.Languages();
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front(), "en");
    std::sort(listed.begin() + 1, listed.end());
    EXPECT_EQ(listed, (std::vector<std::string> { "en", "de", "de-AT", "fr-CA" }));
}
