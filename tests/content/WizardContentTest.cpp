/*
 * Loads wizard content from an OPTIONS text held in memory and checks what each field receives.
 * ContentText composes a valid text whose parts a test can change, and Load puts it in place of
 * the program's resource while LoadOptions runs. The reading order matters throughout: the answers
 * come first, then the tips up to a hash line, then the disclaimer and the two addresses. A load
 * that fails part way therefore leaves the earlier fields filled and the later ones empty.
 */
#include "WizardContent.h"

#include "ContentText.h"
#include "Errors.h"
#include "Resources.h"

#include <gtest/gtest.h>

namespace {

// Loads the given OPTIONS text into a fresh content; rethrows what the load raised.
void Load(TWizardContent& content, const std::string& text)
{
    // Declared before the scope, so it is destroyed after it, also when LoadOptions throws.
    TMemoryResourceSet set;
    set.Add("OPTIONS", text);
    TScopedProgramResources scope(set);
    content.LoadOptions();
}

TEST(LoadOptions, FillsEveryAnswerInBlockOrder)
{
    TWizardContent content;
    Load(content, ContentText().Text());
    for (int usage = 1; usage <= 2; ++usage) {
        for (int room = 0; room < 6; ++room) {
            // Usage counts from 1 and room from 0, so usage 1 with room 2 gives tag "12" and
            // expects "Pic12".
            const std::string tag = std::to_string(usage) + std::to_string(room);
            const TOption& option = content.FOptions[usage][room];
            EXPECT_EQ(option.PictureName, "Pic" + tag);
            EXPECT_EQ(option.RoomsCaption, "Rooms " + tag);
            EXPECT_EQ(option.SizeCaption, "Size " + tag);
            EXPECT_EQ(option.ContentsCaption, "Contents " + tag);
            EXPECT_EQ(option.Description, "Description of " + tag);
        }
    }
    EXPECT_EQ(content.FTipCount, 2);
    EXPECT_EQ(content.FTips[1], "first/tip");
    EXPECT_EQ(content.FTips[2], "second/tip");
    EXPECT_EQ(content.FTips[3], "");
    EXPECT_EQ(content.FDisclaimer, "Sizes are recommendations.");
    EXPECT_EQ(content.FFacilityURL, "http://www.example.com");
    EXPECT_EQ(content.FFAQURL, "http://www.example.com/help/faq.aspx");
}

TEST(LoadOptions, OptionListIndexesAreRangeChecked)
{
    TWizardContent content;
    // Valid indexes are 1 to 2 for the usage, 0 to 5 for the room and 1 to 10 for a tip; the
    // rejected values lie one step outside these ranges.
    EXPECT_THROW(content.FOptions[0][0], ERangeError);
    EXPECT_THROW(content.FOptions[3][0], ERangeError);
    EXPECT_THROW(content.FOptions[1][-1], ERangeError);
    EXPECT_THROW(content.FOptions[2][6], ERangeError);
    EXPECT_THROW(content.FTips[0], ERangeError);
    EXPECT_THROW(content.FTips[11], ERangeError);
    EXPECT_NO_THROW(content.FTips[10]);
}

TEST(LoadOptions, TipsBlockEndsAtAnUntrimmedHash)
{
    const struct {
        const char* name;
        std::vector<std::string> tipLines;
        int expectedCount;
    } cases[] = {
        { "no tips", { "#" }, 0 },
        { "hash with a trailing blank is a tip", { "a/b", "# ", "#" }, 2 },
        { "hash with a leading blank is a tip", { " #", "#" }, 1 },
        { "exactly ten tips", { "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "#" }, 10 },
    };
    for (const auto& c : cases) {
        ContentText text;
        text.tipLines = c.tipLines;
        TWizardContent content;
        Load(content, text.Text());
        EXPECT_EQ(content.FTipCount, c.expectedCount) << c.name;
        // The FAQ address is read after the tips, so it arrives intact only if the loop stopped
        // right behind the closing hash.
        EXPECT_EQ(content.FFAQURL, text.faqURL) << c.name;
        for (int slot = 1; slot <= c.expectedCount; ++slot) {
            EXPECT_EQ(content.FTips[slot], c.tipLines[slot - 1]) << c.name;
        }
    }
}

TEST(LoadOptions, EleventhTipIsARangeErrorWithTenStored)
{
    ContentText text;
    text.tipLines = { "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "eleven", "#" };
    TWizardContent content;
    // The content outlives the failed load, so its partial state can be checked: index 11 is
    // refused and the count stays at 10.
    EXPECT_THROW(Load(content, text.Text()), ERangeError);
    EXPECT_EQ(content.FTipCount, 10);
    EXPECT_EQ(content.FTips[10], "10");
    EXPECT_EQ(content.FOptions[2][5].PictureName, "Pic25");
    EXPECT_EQ(content.FDisclaimer, "");
    EXPECT_EQ(content.FFacilityURL, "");
    EXPECT_EQ(content.FFAQURL, "");
}

TEST(LoadOptions, TipsAndSingleLinesAreStoredUntrimmed)
{
    ContentText text;
    text.tipLines = { "  spaced_tip / x ", "#" };
    text.facilityURL = " http://a_b ";
    TWizardContent content;
    Load(content, text.Text());
    EXPECT_EQ(content.FTips[1], "  spaced_tip / x ");
    EXPECT_EQ(content.FFacilityURL, " http://a_b ");
}

TEST(LoadOptions, EarlyEndOfDataStoresEmptyFields)
{
    // The text stops inside the third answer's description: the fields after it
    // are empty, and the tips loop stores empty lines until the tenth.
    const std::string full = ContentText().Text();
    // Cuts just before the description of usage 1, room 2, so its picture name is still read but
    // its description is not.
    const std::string cut = full.substr(0, full.find("Description of\r\n12"));
    TWizardContent content;
    EXPECT_THROW(Load(content, cut), ERangeError);
    EXPECT_EQ(content.FOptions[1][1].Description, "Description of 11");
    EXPECT_EQ(content.FOptions[1][2].PictureName, "Pic12");
    EXPECT_EQ(content.FOptions[1][2].Description, "");
    EXPECT_EQ(content.FOptions[2][5].PictureName, "");
    // An empty line is not a hash, so ten of them fill the slots and the eleventh raises the range
    // error.
    EXPECT_EQ(content.FTipCount, 10);
    EXPECT_EQ(content.FTips[1], "");
}

TEST(LoadOptions, MissingResourceLoadsNothing)
{
    TMemoryResourceSet empty;
    TScopedProgramResources scope(empty);
    TWizardContent content;
    try {
        content.LoadOptions();
        FAIL() << "no error";
    } catch (const EResNotFound& error) {
        // The message has no full stop here; the window's message box shows it with one.
        EXPECT_EQ(error.Message(), "Resource OPTIONS not found");
    }
    EXPECT_EQ(content.FTipCount, 0);
    EXPECT_EQ(content.FOptions[1][0].PictureName, "");
}

} // namespace
