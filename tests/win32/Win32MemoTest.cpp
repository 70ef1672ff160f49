// The memo on the system's edit control: lines break at plain spaces only.
#include "Forms.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

// Named, not anonymous: GoogleTest keeps the cases in its own templates.
namespace win32memo {

// The memo's margins, left and right, around the text.
constexpr int kMargins = 4;
// The edit control measures its lines its own way, which may come out a pixel
// or two wider than GDI's extent; less than any letter or space of the font.
constexpr int kSlack = 2;

struct TWrapCase {
    const char* Name;
    AnsiString Text;
    // The memo is made just wide enough for this. The edit control measures
    // a wrapped line with the spaces it ends in, so they are part of it.
    AnsiString Room;
    std::vector<AnsiString> Expected;
};

class Win32MemoFixture : public ::testing::Test {
protected:
    Win32MemoFixture()
        : Memo(&Form)
    {
        Memo.Font().SetName("Arial");
        Memo.Font().SetHeight(-12);
    }
    void FitWidthTo(const AnsiString& line)
    {
        Memo.SetBounds(0, 0, TextExtent(Memo.Font(), line).cx + kMargins + kSlack, 200);
    }

    TForm Form;
    TMemo Memo;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const TWrapCase& wrapCase, std::ostream* out) { *out << wrapCase.Name; }

class Win32MemoWrapping : public Win32MemoFixture, public ::testing::WithParamInterface<TWrapCase> { };

const TWrapCase kWrapCases[] = {
    { "BreaksAtSpaces", "Store your goods", "Store your ", { "Store your", "goods" } },
    // Room for the line up to and with the no-break space: only a break there would fill it.
    { "NeverAtANoBreakSpace",
        "Units from 5\xA0x\xA0"
        "5 ft",
        "Units from 5\xA0",
        { "Units from",
            "5\xA0x\xA0"
            "5 ft" } },
    { "NotAtAHyphen", "A well-known fact", "well-known ", { "A", "well-known", "fact" } },
    { "SpacesAtABreakStayOnTheLine", "alpha     beta", "alpha     ", { "alpha", "beta" } },
    { "LineBreaksEndParagraphs", "one\r\ntwo\nthree\r\rfour", "three", { "one", "two", "three", "", "four" } },
    { "TrailingLineBreakStartsAnEmptyLine", "last\r\n", "last", { "last", "" } },
    { "EverythingFits", "Call us today", "Call us today", { "Call us today" } },
    { "Empty", "", "x", {} },
};

} // namespace win32memo

using win32memo::kWrapCases;
using win32memo::TWrapCase;
using win32memo::Win32MemoFixture;
using win32memo::Win32MemoWrapping;

TEST_P(Win32MemoWrapping, LinesAtTheCurrentWidth)
{
    const TWrapCase& wrapCase = GetParam();
    FitWidthTo(wrapCase.Room);
    Memo.SetText(wrapCase.Text);
    EXPECT_EQ(Memo.Text(), wrapCase.Text);
    EXPECT_EQ(Memo.WrappedLines(), wrapCase.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Win32MemoWrapping, ::testing::ValuesIn(kWrapCases),
    [](const ::testing::TestParamInfo<TWrapCase>& info) { return std::string(info.param.Name); });

TEST_F(Win32MemoFixture, WrappingFollowsAWidthAndAFontChange)
{
    Memo.SetText("Store your goods safely");
    FitWidthTo("Store your goods safely");
    EXPECT_EQ(Memo.WrappedLines().size(), 1u);
    FitWidthTo("safely ");
    EXPECT_EQ(Memo.WrappedLines(), (std::vector<AnsiString> { "Store", "your", "goods", "safely" }));
    FitWidthTo("Store your goods safely");
    Memo.Font().SetHeight(-15);
    EXPECT_GT(Memo.WrappedLines().size(), 1u);
    Memo.Clear();
    EXPECT_EQ(Memo.Text(), "");
    EXPECT_TRUE(Memo.WrappedLines().empty());
}

TEST_F(Win32MemoFixture, AWordWiderThanTheMemoBreaksBetweenCharacters)
{
    FitWidthTo("mmm");
    Memo.SetText("mmmmmmmmmm");
    const std::vector<AnsiString> lines = Memo.WrappedLines();
    ASSERT_GE(lines.size(), 4u);
    AnsiString joined;
    for (const AnsiString& line : lines) {
        EXPECT_FALSE(line.empty());
        EXPECT_LE(TextExtent(Memo.Font(), line).cx, TextExtent(Memo.Font(), "mmm").cx);
        joined += line;
    }
    EXPECT_EQ(joined, "mmmmmmmmmm");
}

TEST(Win32Memo, IsAReadOnlyBorderlessEditWithoutScrollBarsThatNeverTakesTheFocus)
{
    TForm form;
    TButton button(&form);
    button.SetBounds(0, 0, 80, 25);
    TMemo memo(&form);
    memo.SetBounds(0, 40, 200, 60);
    memo.SetText("Prices exclude VAT \x96 ask us.");
    const HWND window = NativeHandle(memo);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_READONLY);
    EXPECT_FALSE(style & (WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_AUTOHSCROLL));
    EXPECT_FALSE(memo.TabStop());
    // Screen readers read the text.
    EXPECT_EQ(WindowText(window), "Prices exclude VAT \x96 ask us.");

    form.Show();
    Activate(NativeHandle(form));
    ASSERT_EQ(GetFocus(), NativeHandle(button));
    Click(window);
    EXPECT_EQ(GetFocus(), NativeHandle(button));
    PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), NativeHandle(button));
}

TEST(Win32Memo, PaintsEachLineOnItsColourInTheFontColour)
{
    TForm form;
    TMemo memo(&form);
    memo.SetColor(RGBColor(2, 17, 58));
    memo.Font().SetColor(clWhite);
    memo.SetBounds(0, 0, 120, 100);
    memo.SetText("Store your goods safely with us for as long as you need");
    const std::size_t lineCount = memo.WrappedLines().size();
    ASSERT_GE(lineCount, 3u);
    form.Show();

    // Rows of ink come in as many bands as there are lines.
    const TSnapshot shot(NativeHandle(memo));
    const TColor background = memo.Color();
    std::size_t bands = 0;
    bool inBand = false;
    for (int y = 0; y < shot.Height(); ++y) {
        bool ink = false;
        for (int x = 0; x < shot.Width() && !ink; ++x) {
            ink = shot.Pixel(x, y) != background;
        }
        bands += ink && !inBand ? 1 : 0;
        inBand = ink;
    }
    EXPECT_EQ(bands, lineCount);
    EXPECT_EQ(shot.Pixel(shot.Width() - 1, shot.Height() - 1), background);
}
