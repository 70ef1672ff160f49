/*
 * Holds the shipped options text to fixed expectations, from the source file to the loaded fields.
 * Two tests read the file from the source tree: one checks its layout line by line, the other
 * compares it byte for byte with the embedded resource. The fixture tests then load a
 * TWizardContent and compare its fields with texts quoted here. A change to the line count, a
 * caption, a tip or an address therefore needs a matching change in these tests.
 */
#include "Resources.h"
#include "WizardContent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

namespace {

// One byte, the no-break space of Windows-1252. The loaded texts are compared as single-byte
// strings, so the two-byte UTF-8 form would not match.
const std::string kNbsp = "\xA0";

std::string SourceFileBytes()
{
    // Binary mode keeps each CR LF as it stands, which the split and the byte comparison depend
    // on. A file that cannot be opened gives an empty string, which the layout test turns into a
    // failure.
    std::ifstream in(std::string(TESSARO_SOURCE_DIR) + "/resources/content/options.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> SplitCrLf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits on the pair only, so a lone CR or LF stays inside its line for the layout test to
    // find. For "a\r\nb\r\n" the loop stores "a" and "b" and leaves start at 6, the size of the
    // text.
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(bytes.substr(start, end - start));
    }
    EXPECT_EQ(start, bytes.size()) << "text after the last CR LF";
    return lines;
}

TEST(ShippedContentFile, HasTheLayoutTheLoaderReads)
{
    const std::string bytes = SourceFileBytes();
    ASSERT_FALSE(bytes.empty());
    const std::vector<std::string> lines = SplitCrLf(bytes);
    ASSERT_EQ(lines.size(), 136u);

    // Line numbers counted from 1. The first twelve marks end the answers, 127 ends the tips and
    // 132 the disclaimer.
    const std::set<std::size_t> hashLines = { 8, 18, 29, 38, 48, 59, 69, 79, 89, 99, 109, 120, 127, 132 };
    for (std::size_t n = 1; n <= lines.size(); ++n) {
        const std::string& line = lines[n - 1];
        EXPECT_EQ(line.find('\r'), std::string::npos) << "line " << n;
        EXPECT_EQ(line.find('\n'), std::string::npos) << "line " << n;
        // Checks both ways: a "#" is wanted on each listed line, and a "#" on another line fails
        // too.
        EXPECT_EQ(line == "#", hashLines.count(n) == 1) << "line " << n << ": " << line;
        // Bytes above 126 fail whether char is signed or not, since they are then either negative
        // or at least 127.
        for (const char ch : line) {
            EXPECT_TRUE(ch >= 32 && ch < 127) << "line " << n << " is not plain ASCII";
        }
    }
    for (std::size_t separator : { 9, 19, 30, 39, 49, 60, 70, 80, 90, 100, 110, 121, 128, 133, 136 }) {
        EXPECT_EQ(lines[separator - 1], "") << "line " << separator;
    }
    EXPECT_EQ(lines[133], "http://www.example.com");
    EXPECT_EQ(lines[134], "http://www.example.com/help/faq.aspx");
}

TEST(ShippedContentFile, IsTheEmbeddedResource)
{
    // Ties the layout test to the program: what holds for the file in the source tree holds for
    // the bytes built in.
    TResourceStream stream(1, "Options");
    EXPECT_EQ(std::string(stream.Memory()), SourceFileBytes());
}

// GoogleTest makes a new fixture object for each test, so each one starts from freshly loaded
// content.
class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override { content.LoadOptions(); }
    TWizardContent content;
};

TEST_F(ShippedContent, SingleLineFieldsOfTheTwelveAnswers)
{
    // Usage counts from 1 and room from 0, the same indexes that FOptions takes.
    const struct {
        int usage, room;
        const char *picture, *rooms, *size, *contents;
    } rows[] = {
        { 1, 0, "Pic00", "Large Closet", "5' x 5' storage", "Contents of 1 closet" },
        { 1, 1, "Pic01", "1 Bedroom", "5' x 10' storage", "Contents of 1 bedroom" },
        { 1, 2, "Pic02", "2 Bedrooms", "10' x 10' storage", "Contents of 2 bedrooms" },
        { 1, 3, "Pic02", "3 Bedrooms", "10' x 15' storage", "Contents of 3 bedrooms" },
        { 1, 4, "Pic02", "5 Bedrooms", "10' x 20' storage", "Contents of 5 bedrooms" },
        { 1, 5, "Pic02", "5+ Bedrooms", "10' x 30' storage", "Contents of 5+ bedrooms" },
        { 2, 0, "Pic10", "Large Closet", "5' x 5' storage", "Contents of 1 closet" },
        { 2, 1, "Pic11", "1 Office Room", "5' x 10' storage", "Contents of 1 office room" },
        { 2, 2, "Pic11", "2 Office Rooms", "10' x 10' storage", "Contents of 2 office rooms" },
        { 2, 3, "Pic11", "3 Office Rooms", "10' x 15' storage", "Contents of 3 office rooms" },
        { 2, 4, "Pic11", "5 Office Rooms", "10' x 20' storage", "Contents of 5 office rooms" },
        { 2, 5, "Pic11", "5+ Office Rooms", "10' x 30' storage", "Contents of 5+ office rooms" },
    };
    for (const auto& row : rows) {
        // On a failure the two indexes print side by side: 23 means usage 2, room 3.
        const TOption& option = content.FOptions[row.usage][row.room];
        EXPECT_EQ(option.PictureName, row.picture) << row.usage << row.room;
        EXPECT_EQ(option.RoomsCaption, row.rooms) << row.usage << row.room;
        EXPECT_EQ(option.SizeCaption, row.size) << row.usage << row.room;
        EXPECT_EQ(option.ContentsCaption, row.contents) << row.usage << row.room;
    }
}

TEST_F(ShippedContent, DescriptionsAreJoinedWithNoBreakSpaces)
{
    // Only some spaces are no-break ones. The last row keeps ordinary spaces in "10' x 30' unit",
    // so replacing all spaces around an x would fail here.
    const std::string sp = kNbsp;
    const struct {
        int usage, room;
        std::string description;
    } rows[] = {
        { 1, 0,
            "With a total of 25 square feet of space, these small-sized 5'" + sp + "x" + sp
                + "5' units are great for large closet items like seasonal items such as garden tools, or boxed "
                  "business "
                  "files and office supplies." },
        { 1, 2,
            "Maybe you are moving from a small apartment into your first home, but you need a few months to store your "
            "stuff before your house is finished being built. The contents of an entire family room or two full "
            "bedrooms can fit in a 10'"
                + sp + "x" + sp + "10' unit with 100 square feet of space." },
        { 1, 3,
            "This larger 150 square foot unit can hold up to 3 bedrooms worth of furniture. It is ideal for storing "
            "items such as pianos, couches, tables, and large screen TVs." },
        { 2, 4,
            "This 200 square foot unit is one of our largest sizes, making it the perfect fit for your 5" + sp
                + "years supply of business and tax files. A" + sp
                + "typical large office with desks, computers, book cases and file cabinets will easily fit in this 10'"
                + sp + "x" + sp + "20' unit." },
        { 2, 5,
            "With 300 square feet of storage space you can fit many office desks, several large boxes, seasonal "
            "storage, a few sets of large storage shelves and a few palettes of inventory into a 10' x 30' unit "
            "depending on how high you stack your furniture and how much aisle space you leave in your unit." },
    };
    for (const auto& row : rows) {
        EXPECT_EQ(content.FOptions[row.usage][row.room].Description, row.description) << row.usage << row.room;
    }
    // Covers all twelve answers, including the seven not quoted above: no underscore left over, no
    // doubled space where lines were joined, and more than a stub of text.
    for (int usage = 1; usage <= 2; ++usage) {
        for (int room = 0; room < 6; ++room) {
            const std::string& description = content.FOptions[usage][room].Description;
            EXPECT_EQ(description.find('_'), std::string::npos);
            EXPECT_EQ(description.find("  "), std::string::npos);
            EXPECT_GT(description.size(), 100u);
        }
    }
}

TEST_F(ShippedContent, TipsDisclaimerAndAddresses)
{
    // Slots count from 1, so tip 1 is compared with tips[0]. The "/" stays in the stored text.
    EXPECT_EQ(content.FTipCount, 5);
    const char* tips[] = {
        "Storage units can be air conditioned/or heated.",
        "Cutting edge technology guards/your belongings.",
        "Moving dollies are often free/to use on site.",
        "Quality packing materials are/on site for purchase.",
        "Most storage rental contracts are/month-to-month.",
    };
    for (int slot = 1; slot <= 5; ++slot) {
        EXPECT_EQ(content.FTips[slot], tips[slot - 1]);
    }
    // The slots past the count must read as empty texts.
    for (int slot = 6; slot <= 10; ++slot) {
        EXPECT_EQ(content.FTips[slot], "");
    }
    // The file spreads this over the lines between the separator at 128 and the "#" at 132;
    // loaded, it is one string with single spaces at the joins.
    EXPECT_EQ(content.FDisclaimer,
        "* Sizes are recommendations only and customers need to independently verify "
        "that their individual goods will fit in the unit selected.");
    EXPECT_EQ(content.FFacilityURL, "http://www.example.com");
    EXPECT_EQ(content.FFAQURL, "http://www.example.com/help/faq.aspx");
}

} // namespace
