// A language's window definition made from the base one and the language's
// overlay of texts: what the overlay changes, and each overlay refused at its
// line with what to do.
#include "DefinitionOverlay.h"

#include "FormDefinition.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// The path is relative to the source tree and doubles as the name the merge gets for the base.
// Several expected messages in kBrokenOverlays spell it out, so a changed path must be changed
// there too.
const std::string kBase = "brand/window/storageform.txt";
const std::string kOverlay = "brand/languages/de/window/storageform.txt";

// Read as binary so that line ends reach the merge exactly as stored. A file that cannot be opened
// gives an empty string rather than an error here.
std::string ShippedBase()
{
    std::ifstream in(std::string(TESSARO_SOURCE_DIR) + "/" + kBase, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Splits at each \n and drops it, while a \r stays on its line. A final \n adds no empty line:
// "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        // Without a further \n, find gives npos and the minimum turns that into the text's size.
        // The last line is then still taken, and start moves past the end and stops the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The default base is read anew on each call that leaves it out. A refusal passes through to the
// caller as EOverlayRefused.
std::string Merged(const std::string& overlay, const std::string& base = ShippedBase())
{
    return MergeDefinitionOverlay({ kBase, base }, { kOverlay, overlay }).Text;
}

TEST(DefinitionOverlay, ReplacesTheTextsItGivesAndKeepsEveryOtherLine)
{
    const std::string base = ShippedBase();
    // The literal is broken after \xA4 because a hex escape takes in every hex digit that follows,
    // and the f of "ftlich" is one. The indented Caption also shows that the overlay's leading
    // spaces do not reach the merged line.
    const std::string merged = Merged("# German\n[StorageForm]\n  Caption = \"Lagerraum-Assistent\"\n"
                                      "[UsageComboBox]\nItems = \"Privat\", \"Gesch\xC3\xA4"
                                      "ftlich\"\n");
    const std::vector<std::string> baseLines = Lines(base);
    const std::vector<std::string> mergedLines = Lines(merged);
    // Has to stop the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(mergedLines.size(), baseLines.size());
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < baseLines.size(); ++i) {
        if (mergedLines[i] != baseLines[i]) {
            changed.push_back(baseLines[i] + " -> " + mergedLines[i]);
        }
    }
    // Comparing the whole list also catches a change to a line the overlay never mentioned.
    EXPECT_EQ(changed,
        (std::vector<std::string> { "Caption = \"Storage Unit Size Wizard\" -> Caption = \"Lagerraum-Assistent\"",
            "Items = \"Personal Use Storage\", \"Business Use Storage\" -> Items = \"Privat\", \"Gesch\xC3\xA4"
            "ftlich\"" }));
    const TFormDefinition definition = ParseFormDefinition(merged);
    EXPECT_EQ(definition.Form.Caption, AnsiString("Lagerraum-Assistent"));
    // The two UTF-8 bytes C3 A4 come out of the parser as the single Windows-1252 byte E4.
    EXPECT_EQ(definition.Find("UsageComboBox")->Items.at(1),
        AnsiString("Gesch\xE4"
                   "ftlich"));
}

TEST(DefinitionOverlay, KeepsTheBasesLineEndsAndTellsTheOverlaysLines)
{
    const std::string base = "[Application]\r\nTitle = \"Tessaro\"\r\n\r\n[StorageForm]\r\nCaption = \"A\"\r\n";
    const TMergedDefinition merged
        = MergeDefinitionOverlay({ kBase, base }, { kOverlay, "[StorageForm]\n\nCaption = \"B\"\n" });
    EXPECT_EQ(merged.Text, "[Application]\r\nTitle = \"Tessaro\"\r\n\r\n[StorageForm]\r\nCaption = \"B\"\r\n");
    EXPECT_EQ(merged.OverlayLines, (std::map<int, int> { { 5, 3 } }));
}

TEST(DefinitionOverlay, EmptyOverlayGivesTheBase) { EXPECT_EQ(Merged("# nothing translated yet\n"), ShippedBase()); }

// An overlay broken one way at a time: refused in the file it is in, at the
// line, saying what to do.
struct TBrokenOverlay {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* Name;
    std::string Overlay;
    std::string File;
    int Line;
    // Looked for anywhere in the problem text, so a part of the message is enough.
    std::string Fragment;
};

// GoogleTest finds this through the type's namespace, so it must stay beside the struct; otherwise
// a failure would print the raw bytes.
void PrintTo(const TBrokenOverlay& broken, std::ostream* out) { *out << broken.Name; }

// Must stay below kOverlay, which is copied into each entry during start-up in order of
// definition. Lines count blanks and comments: in SectionGivenTwice the second [CalcButton]
// follows an empty fifth line, hence 6.
const TBrokenOverlay kBrokenOverlays[] = {
    { "SectionTheBaseLacks", "[StorageForm]\nCaption = \"A\"\n[HelpButton]\nCaption = \"Hilfe\"", kOverlay, 3,
        "[HelpButton] is no section of brand/window/storageform.txt: translate only the sections it has" },
    { "SectionNamedInAnotherCase", "[calcbutton]\nCaption = \"Rechnen\"", kOverlay, 1,
        "[calcbutton] is no section of" },
    { "PlaceIsNoText", "[CalcButton]\nBounds = 1, 2, 3, 4", kOverlay, 2,
        "Bounds is not a text: a language gives only Caption, Items, AccessibleName, Hint, WelcomeQuestion, "
        "ResultName, PauseTips, ResumeTips, Title; change Bounds in brand/window/storageform.txt" },
    { "KindIsNoText", "[Label1]\nCaption = \"Privat?\"\nKind = TButton", kOverlay, 3, "Kind is not a text" },
    { "EventIsNoText", "[CalcButton]\nOnClick = FormCreate", kOverlay, 2, "OnClick is not a text" },
    { "FontIsNoText", "[Label1]\nFont = \"Arial\", -13, clWindowText", kOverlay, 2, "Font is not a text" },
    { "TextTheBaseLacks",
        "[Label1]\nHint = \"Privat oder gesch\xC3\xA4"
        "ftlich\"",
        kOverlay, 2,
        "[Label1] has no Hint in brand/window/storageform.txt: a language translates the texts the base gives" },
    { "TextOfAnotherSection", "[Label1]\nWelcomeQuestion = \"Wie viel?\"", kOverlay, 2,
        "[Label1] has no WelcomeQuestion" },
    { "TextGivenTwice", "[CalcButton]\nCaption = \"A\"\nCaption = \"B\"", kOverlay, 3,
        "Caption of [CalcButton] is given twice: keep one" },
    { "SectionGivenTwice", "[CalcButton]\nCaption = \"A\"\n[Label1]\nCaption = \"B\"\n\n[CalcButton]\n", kOverlay, 6,
        "[CalcButton] is given twice: keep its texts under one [CalcButton]" },
    { "TextBeforeAnySection", "# German\nCaption = \"A\"", kOverlay, 2,
        "a property before the first [Name] line: start with a section" },
    { "CharacterOutsideWindows1252", "[CalcButton]\nCaption = \"Rechnen \xE2\x86\x92\"", kOverlay, 2,
        "U+2192, which is not in Windows-1252" },
    { "TextWithoutClosingQuote", "[CalcButton]\nCaption = \"Rechnen", kOverlay, 2,
        "a text has no closing double quote" },
};

class DefinitionOverlayRefused : public ::testing::TestWithParam<TBrokenOverlay> { };

TEST_P(DefinitionOverlayRefused, AtTheLineSayingWhatToDo)
{
    const TBrokenOverlay& broken = GetParam();
    try {
        Merged(broken.Overlay);
        // Reached when nothing was thrown; it records the failure and returns from the test.
        FAIL() << "merged";
    } catch (const EOverlayRefused& refusal) {
        EXPECT_EQ(refusal.File(), broken.File);
        EXPECT_EQ(refusal.Line(), broken.Line) << refusal.what();
        EXPECT_NE(refusal.Problem().find(broken.Fragment), std::string::npos) << refusal.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Overlays, DefinitionOverlayRefused, ::testing::ValuesIn(kBrokenOverlays),
    [](const ::testing::TestParamInfo<TBrokenOverlay>& info) { return std::string(info.param.Name); });

TEST(DefinitionOverlay, BrokenBaseIsRefusedInTheBase)
{
    try {
        // This base also lacks [CalcButton], so the test fixes an order too: the unclosed quote in
        // the base is reported ahead of the overlay's unknown section.
        Merged("[CalcButton]\nCaption = \"Rechnen\"\n", "[Application]\nTitle = \"Tessaro\n");
        FAIL() << "merged";
    } catch (const EOverlayRefused& refusal) {
        EXPECT_EQ(refusal.File(), kBase);
        EXPECT_EQ(refusal.Line(), 2);
    }
}

} // namespace
