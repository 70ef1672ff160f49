/*
 * Checks reading of program resources through a stream: lookup by type name and number, reading
 * forward from a position, and the choice of a language's version. Tests that need known bytes
 * fill a TMemoryResourceSet and put it in force with a TScopedProgramResources, declared after the
 * set so that it ends first. The others read the resources in force by default.
 */
#include "Resources.h"

#include "Errors.h"
#include "ResourceLanguageCases.h"

#include <gtest/gtest.h>

namespace {

std::string ReadAll(TResourceStream& stream)
{
    std::string bytes;
    char ch;
    while (stream.Read(&ch, 1) == 1) {
        bytes.push_back(ch);
    }
    return bytes;
}

TEST(ResourceStream, TypeNamesMatchWithoutRegardToCase)
{
    for (const char* name : { "Options", "OPTIONS", "options", "oPtIoNs" }) {
        TResourceStream stream(1, name);
        EXPECT_GT(stream.Size(), 0) << name;
    }
}

TEST(ResourceStream, MissingResourceNamesTheTypeAsStored)
{
    try {
        TResourceStream stream(1, "Pic99");
        FAIL() << "no error";
    } catch (const EResNotFound& error) {
        EXPECT_EQ(error.Message(), "Resource PIC99 not found");
    }
    // Type Options exists under number 1, so this failure shows that the number is part of the
    // key.
    EXPECT_THROW(TResourceStream(2, "Options"), EResNotFound);
}

TEST(ResourceStream, ReadsEachByteOnceThenDeliversNothing)
{
    TMemoryResourceSet set;
    // The explicit length keeps the zero byte and the b after it; a bare literal would end at the
    // zero.
    set.Add("TEXT", std::string("a\0b", 3));
    TScopedProgramResources scope(set);
    TResourceStream stream(1, "text");
    char buffer[8];
    EXPECT_EQ(stream.Read(buffer, 2), 2u);
    EXPECT_EQ(stream.Position(), 2);
    // Two of the three bytes are already read, so a request for eight delivers one.
    EXPECT_EQ(stream.Read(buffer, 8), 1u);
    EXPECT_EQ(buffer[0], 'b');
    EXPECT_EQ(stream.Read(buffer, 8), 0u);
}

TEST(ResourceStream, ReadToEndTakesTheRestFromTheReadPosition)
{
    TMemoryResourceSet set;
    set.Add("TEXT", std::string("ab\0cd", 5));
    TScopedProgramResources scope(set);
    TResourceStream stream(1, "text");
    char buffer[1];
    stream.Read(buffer, 1);
    EXPECT_EQ(stream.ReadToEnd(), std::string("b\0cd", 4));
    EXPECT_EQ(stream.Position(), 5);
    EXPECT_EQ(stream.ReadToEnd(), "");
}

TEST(ResourceStream, ReplacedSetHidesTheEmbeddedOneForItsScope)
{
    {
        TMemoryResourceSet set;
        set.Add("Options", "replaced");
        TScopedProgramResources scope(set);
        TResourceStream stream(1, "OPTIONS");
        EXPECT_EQ(ReadAll(stream), "replaced");
        // A type missing from the replacing set is not looked for in the embedded one.
        EXPECT_THROW(TResourceStream(1, "Default"), EResNotFound);
    }
    TResourceStream stream(1, "Options");
    EXPECT_NE(ReadAll(stream), "replaced");
}

} // namespace

namespace {

TMemoryResourceSet SetWithLanguages()
{
    TMemoryResourceSet set;
    for (const TLanguageEntry& entry : kLanguageEntries) {
        set.Add(entry.Name, entry.Bytes);
    }
    return set;
}

TEST(ResourceLanguage, StreamReadsTheLanguagesOwnVersionElseTheBase) { ExpectReadsInEachLanguage(SetWithLanguages()); }

TEST(ResourceLanguage, SetListsTheBaseLanguageFirstThenEachItHolds)
{
    ExpectLanguagesListed(SetWithLanguages());
    // A set with nothing in it still lists the base language.
    EXPECT_EQ(TMemoryResourceSet().Languages(), std::vector<std::string> { "en" });
}

} // namespace
