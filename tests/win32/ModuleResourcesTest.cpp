// The executable's own Windows resources as the program's built-in set.
#include "Errors.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Reads the whole file in binary mode, so line ends stay as stored and can be compared byte for
// byte with a resource. A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ModuleResources, FoundByTypeNameWhateverItsCase)
{
    const std::string file = ReadFile(TESSARO_SOURCE_DIR "/brand/pictures/pic02.jpg");
    // An unreadable file would come back empty, so the size is checked before anything is compared
    // with it.
    ASSERT_GT(file.size(), 1000u);
    for (const char* name : { "Pic02", "PIC02", "pic02", "pIC02" }) {
        TResourceStream stream(1, name);
        EXPECT_EQ(stream.Memory(), file) << name;
    }
    // Another type is another resource.
    TResourceStream other(1, "Pic11");
    EXPECT_EQ(std::string(other.Memory()), ReadFile(TESSARO_SOURCE_DIR "/brand/pictures/pic11.jpg"));
}

// The window definition is RCDATA by name, as Windows' own form resources
// are, not a type of its own.
TEST(ModuleResources, TheWindowDefinitionIsRcDataByName)
{
    const std::string file = ReadFile(TESSARO_BRAND_DIR "/window/storageform.txt");
    ASSERT_GT(file.size(), 1000u);
    for (const char* name : { "TSTORAGEFORM", "TStorageForm" }) {
        TResourceStream stream(name, TResourceKind::RcData);
        EXPECT_EQ(stream.Memory(), file) << name;
    }
    // The two lookups do not overlap: Find takes a type and an id, FindData a name in RCDATA.
    // Neither finds what is stored for the other.
    EXPECT_EQ(BuiltInResources().Find("TSTORAGEFORM", 1), nullptr);
    EXPECT_EQ(BuiltInResources().FindData("PIC02"), nullptr);
}

TEST(ModuleResources, StreamReadsTheWholeResource)
{
    TResourceStream stream(1, "Logo");
    EXPECT_EQ(stream.Size(), 35334);
    std::string bytes(40000, '\0');
    // Asking for 40000 bytes gives only the 35334 there are. That leaves the stream at its end, so
    // the next read returns 0 instead of raising.
    EXPECT_EQ(stream.Read(bytes.data(), bytes.size()), 35334u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(stream.Read(bytes.data(), 1), 0u);
}

TEST(ModuleResources, MissingOnesRaiseResourceNotFoundInCapitals)
{
    struct {
        const char* Type;
        int Id;
        const char* Message;
    } const cases[] = {
        { "Missing", 1, "Resource MISSING not found" },
        { "Pic99", 1, "Resource PIC99 not found" },
        // Only id 1 is stored.
        { "Pic02", 2, "Resource PIC02 not found" },
        { "", 1, "Resource  not found" },
    };
    for (const auto& c : cases) {
        // Each case is tried both ways: Find answers null, while the stream's constructor raises.
        // The message carries the type in capitals without the id, so an empty type leaves two
        // spaces in a row.
        EXPECT_EQ(BuiltInResources().Find(c.Type, c.Id), nullptr) << c.Type << " " << c.Id;
        try {
            TResourceStream stream(c.Id, c.Type);
            ADD_FAILURE() << c.Type << " " << c.Id << " was found";
        } catch (const EResNotFound& error) {
            EXPECT_EQ(error.Message(), c.Message);
        }
    }
}

} // namespace
