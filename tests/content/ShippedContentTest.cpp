/*
 * Pins the shipped options text at two levels: as the bytes of the file in the source tree, and as
 * the fields that LoadOptions fills. The file tests check the line layout and that the embedded
 * resource equals the file. The fixture tests then compare the loaded pictures, captions,
 * descriptions, tips and addresses with the wording written out here. A change to the content
 * therefore has to be matched here, in its line numbers as well as in its words.
 */
#include "Resources.h"
#include "WizardContent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>

namespace {

// The no-break space as one Windows-1252 byte. Loaded texts hold this byte, not the two-byte UTF-8
// form.
const std::string kNbsp = "\xA0";

std::string SourceFileBytes()
{
    // Binary mode keeps each CR LF as stored; text mode may turn it into a lone LF, which would
    // upset both the line split and the byte comparison. A file that cannot be opened gives an
    // empty string, which the layout test stops at.
    std::ifstream in(std::string(TESSARO_SOURCE_DIR) + "/brand/content/options.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Splits at CR LF pairs only, so a stray CR or LF stays inside its line for the caller to find.
// For "a\r\nb\r\n" the lines start at 0 and 3 and start ends at 6, the size. Without the last pair
// start would stay at 3 against a size of 4, the check would fail, and the "b" would not be
// returned.
std::vector<std::string> SplitCrLf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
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
    // ASSERT rather than EXPECT, because the fixed indexes below go up to lines[135] and would
    // read past the end of a shorter vector.
    ASSERT_EQ(lines.size(), 136u);

    const std::set<std::size_t> hashLines = { 8, 18, 29, 38, 48, 59, 69, 79, 89, 99, 109, 120, 127, 132 };
    for (std::size_t n = 1; n <= lines.size(); ++n) {
        const std::string& line = lines[n - 1];
        EXPECT_EQ(line.find('\r'), std::string::npos) << "line " << n;
        EXPECT_EQ(line.find('\n'), std::string::npos) << "line " << n;
        // Compares two booleans, so it fails both when a listed line is not # and when a # stands
        // on a line that is not listed.
        EXPECT_EQ(line == "#", hashLines.count(n) == 1) << "line " << n << ": " << line;
        for (const char ch : line) {
            // Bytes from 128 up fail whether char is signed or not: 0xA0 is -96 when signed, below
            // 32, and 160 when unsigned, above 126. The file therefore holds no no-break space
            // itself and writes underscores instead. Tabs fail too.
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
    TResourceStream stream(1, "Options");
    // The comparison covers length as well as content, so a single changed line ending on the way
    // into the program is enough to fail it.
    EXPECT_EQ(std::string(stream.Memory()), SourceFileBytes());
}

// Googletest makes a new fixture object for each test and runs SetUp before its body, so each test
// sees freshly loaded content and cannot disturb another.
class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override { content.LoadOptions(); }
    TWizardContent content;
};

TEST_F(ShippedContent, PicturesAndRoomsOfTheTwelveAnswers)
{
    // Keyed the way FOptions is indexed: usage counts from 1, room from 0. Pictures are shared,
    // Pic02 by rooms 2 to 5 of usage 1 and Pic11 by rooms 1 to 5 of usage 2, so the twelve rows
    // name five pictures.
    const struct {
        int usage, room;
        const char *picture, *rooms;
    } rows[] = {
        { 1, 0, "Pic00", "Large Closet" },
        { 1, 1, "Pic01", "1 Bedroom" },
        { 1, 2, "Pic02", "2 Bedrooms" },
        { 1, 3, "Pic02", "3 Bedrooms" },
        { 1, 4, "Pic02", "5 Bedrooms" },
        { 1, 5, "Pic02", "5+ Bedrooms" },
        { 2, 0, "Pic10", "Large Closet" },
        { 2, 1, "Pic11", "1 Office Room" },
        { 2, 2, "Pic11", "2 Office Rooms" },
        { 2, 3, "Pic11", "3 Office Rooms" },
        { 2, 4, "Pic11", "5 Office Rooms" },
        { 2, 5, "Pic11", "5+ Office Rooms" },
    };
    for (const auto& row : rows) {
        const TOption& option = content.FOptions[row.usage][row.room];
        // The two indexes print side by side: a failure at usage 2, room 3 shows 23.
        EXPECT_EQ(option.PictureName, row.picture) << row.usage << row.room;
        EXPECT_EQ(option.RoomsCaption, row.rooms) << row.usage << row.room;
    }
}

// A paragraph as the content stores it, in lines: loaded, they are joined by
// single spaces and every underscore becomes a no-break space.
std::string Paragraph(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines) {
        // The space goes in only once there is text before it, so the result never starts with a
        // joining space: "a" and "b" give "a b".
        text += (text.empty() ? "" : " ") + line;
    }
    // Each pass replaces one underscore by a byte that is not an underscore, so the search runs
    // out; "5'_x_5'" takes two passes. An expected text with a real underscore cannot be written
    // through this function.
    for (std::string::size_type at; (at = text.find('_')) != std::string::npos;) {
        text.replace(at, 1, kNbsp);
    }
    return text;
}

// Every text that the window shows from the content, word for word.
TEST_F(ShippedContent, EveryShownTextAsWritten)
{
    // The explicit return type keeps this a reference into content; without it the lambda would
    // return a copy of the whole option at each call.
    const auto answer = [this](int usage, int room) -> const TOption& { return content.FOptions[usage][room]; };
    // The label in what gives usage and room, so "2/3 size" is FOptions[2][3]. Captions are plain
    // literals with ordinary spaces, while the descriptions and the disclaimer go through
    // Paragraph to get their joins and no-break spaces. The slash within a tip is part of the
    // loaded text and is compared as it stands.
    const struct {
        std::string what, loaded, written;
    } texts[] = {
        { "1/0 size", answer(1, 0).SizeCaption, "5' x 5' storage" },
        { "1/0 contents", answer(1, 0).ContentsCaption, "Contents of 1 closet" },
        { "1/0 description", answer(1, 0).Description,
            Paragraph({ "With a total of 25 square feet of space, these small-sized 5'_x_5'",
                "units are great for large closet items like seasonal items such as",
                "garden tools, or boxed business files and office supplies." }) },
        { "1/1 size", answer(1, 1).SizeCaption, "5' x 10' storage" },
        { "1/1 contents", answer(1, 1).ContentsCaption, "Contents of 1 bedroom" },
        { "1/1 description", answer(1, 1).Description,
            Paragraph({ "A family member has moved on to college, and you want to change out",
                "that shaggy carpet for beautiful tile. Now you have 50 square feet",
                "of secure space for the contents of a mid-size bedroom that could",
                "include a queen size bed, dresser, TV, and a few storage boxes." }) },
        { "1/2 size", answer(1, 2).SizeCaption, "10' x 10' storage" },
        { "1/2 contents", answer(1, 2).ContentsCaption, "Contents of 2 bedrooms" },
        { "1/2 description", answer(1, 2).Description,
            Paragraph({ "Maybe you are moving from a small apartment into your first home,",
                "but you need a few months to store your stuff before your house is",
                "finished being built. The contents of an entire family room or",
                "two full bedrooms can fit in a 10'_x_10' unit with 100 square feet", "of space." }) },
        { "1/3 size", answer(1, 3).SizeCaption, "10' x 15' storage" },
        { "1/3 contents", answer(1, 3).ContentsCaption, "Contents of 3 bedrooms" },
        { "1/3 description", answer(1, 3).Description,
            Paragraph({ "This larger 150 square foot unit can hold up to 3 bedrooms worth of",
                "furniture. It is ideal for storing items such as pianos, couches,",
                "tables, and large screen TVs." }) },
        { "1/4 size", answer(1, 4).SizeCaption, "10' x 20' storage" },
        { "1/4 contents", answer(1, 4).ContentsCaption, "Contents of 5 bedrooms" },
        { "1/4 description", answer(1, 4).Description,
            Paragraph({ "200 square feet of storage space will easily store the contents of a",
                "growing family's 5-bedroom house. This 10'_x_20' unit can store larger",
                "items like refrigerators, dining tables, chairs, washers, dryers and", "several large boxes." }) },
        { "1/5 size", answer(1, 5).SizeCaption, "10' x 30' storage" },
        { "1/5 contents", answer(1, 5).ContentsCaption, "Contents of 5+ bedrooms" },
        { "1/5 description", answer(1, 5).Description,
            Paragraph({ "Fit contents of a large 5 to 7 bedroom house into 10'_x_30' depending",
                "on how high you stack your furniture and how much aisle space you",
                "leave in your unit. This 300 square foot unit is amazingly equipped to",
                "hold larger items like couches, beds, refrigerators and entertainment", "centers." }) },
        { "2/0 size", answer(2, 0).SizeCaption, "5' x 5' storage" },
        { "2/0 contents", answer(2, 0).ContentsCaption, "Contents of 1 closet" },
        { "2/0 description", answer(2, 0).Description,
            Paragraph({ "If you're looking for a solution to rid your office of extra equipment",
                "and give yourself a little more space to move around in, then a 5'_x_5'",
                "or 25 square foot unit is perfect to hold a large office closet full of",
                "files, books, office chairs, and a few storage boxes." }) },
        { "2/1 size", answer(2, 1).SizeCaption, "5' x 10' storage" },
        { "2/1 contents", answer(2, 1).ContentsCaption, "Contents of 1 office room" },
        { "2/1 description", answer(2, 1).Description,
            Paragraph({ "This 50 square foot unit is the perfect size for extra business",
                "inventory like office desks, book cases, file cabinets and a healthy",
                "set of storage boxes. This 5'_x_10' unit is also great for storing",
                "tools, equipment and materials." }) },
        { "2/2 size", answer(2, 2).SizeCaption, "10' x 10' storage" },
        { "2/2 contents", answer(2, 2).ContentsCaption, "Contents of 2 office rooms" },
        { "2/2 description", answer(2, 2).Description,
            Paragraph({ "The 100 square feet of space in this 10'_x_10' unit will fit an entire",
                "office, including desks, chairs, computers and a few storage boxes if",
                "stacked in an orderly way. Add your own free-standing shelves for easy", "access to records." }) },
        { "2/3 size", answer(2, 3).SizeCaption, "10' x 15' storage" },
        { "2/3 contents", answer(2, 3).ContentsCaption, "Contents of 3 office rooms" },
        { "2/3 description", answer(2, 3).Description,
            Paragraph({ "With 150 square feet, this 10'_x_15' unit is a good choice for a large",
                "office space with several desks, computers and boxes. Keep individual",
                "wires, cords and hardware for each office space in their own boxes and",
                "label them properly for quick and easy set-up in your new office space." }) },
        { "2/4 size", answer(2, 4).SizeCaption, "10' x 20' storage" },
        { "2/4 contents", answer(2, 4).ContentsCaption, "Contents of 5 office rooms" },
        { "2/4 description", answer(2, 4).Description,
            Paragraph({ "This 200 square foot unit is one of our largest sizes, making it the",
                "perfect fit for your 5_years supply of business and tax files. A_typical",
                "large office with desks, computers, book cases and file cabinets will",
                "easily fit in this 10'_x_20' unit." }) },
        { "2/5 size", answer(2, 5).SizeCaption, "10' x 30' storage" },
        { "2/5 contents", answer(2, 5).ContentsCaption, "Contents of 5+ office rooms" },
        // Its "10' x 30'" is stored with plain spaces.
        { "2/5 description", answer(2, 5).Description,
            Paragraph({ "With 300 square feet of storage space you can fit many office desks,",
                "several large boxes, seasonal storage, a few sets of large storage",
                "shelves and a few palettes of inventory into a 10' x 30' unit depending",
                "on how high you stack your furniture and how much aisle space you leave", "in your unit." }) },
        { "tip 1", content.FTips[1], "Storage units can be air conditioned/or heated." },
        { "tip 2", content.FTips[2], "Cutting edge technology guards/your belongings." },
        { "tip 3", content.FTips[3], "Moving dollies are often free/to use on site." },
        { "tip 4", content.FTips[4], "Quality packing materials are/on site for purchase." },
        { "tip 5", content.FTips[5], "Most storage rental contracts are/month-to-month." },
        { "disclaimer", content.FDisclaimer,
            Paragraph({ "* Sizes are recommendations only and customers need to",
                "independently verify that their individual goods will", "fit in the unit selected." }) },
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every text that differs.
    for (const auto& text : texts) {
        EXPECT_EQ(text.loaded, text.written) << text.what;
    }
}

TEST_F(ShippedContent, TipCountEmptySlotsAndAddresses)
{
    // Tips count from 1: the five fill slots 1 to 5, and slots 6 to 10 have to stay empty strings.
    EXPECT_EQ(content.FTipCount, 5);
    for (int slot = 6; slot <= 10; ++slot) {
        EXPECT_EQ(content.FTips[slot], "");
    }
    // The same two texts that the layout test finds near the end of the file, here after loading,
    // with no line ending left on them.
    EXPECT_EQ(content.FFacilityURL, "http://www.example.com");
    EXPECT_EQ(content.FFAQURL, "http://www.example.com/help/faq.aspx");
}

} // namespace
