// The memo: read-only text wrapped at plain spaces only, never focused.
#include "Forms.h"
#include "NativeProbe.h"

#include <gtest/gtest.h>

// Named, not anonymous: GoogleTest keeps the cases in its own templates.
namespace memo {

// The memo's margins, left and right, around the text.
constexpr int kMargins = 4;
// A toolkit's text control may measure its lines a pixel or two wider than
// the canvas does; less than any letter or space of the font.
constexpr int kSlack = 2;

int TextWidth(const TFont& font, const AnsiString& text)
{
    TBitmap bitmap;
    bitmap.Canvas().Font().Assign(font);
    return bitmap.Canvas().TextWidth(text);
}

struct TWrapCase {
    const char* Name;
    AnsiString Text;
    // The memo is made just wide enough for this. A wrapped line may be
    // measured with the spaces it ends in, so they are part of it.
    AnsiString Room;
    std::vector<AnsiString> Expected;
};

class MemoFixture : public ::testing::Test {
protected:
    MemoFixture()
        : Memo(&Form)
    {
        Memo.Font().SetName("Arial");
        Memo.Font().SetHeight(-12);
    }
    void FitWidthTo(const AnsiString& line)
    {
        Memo.SetBounds(0, 0, TextWidth(Memo.Font(), line) + kMargins + kSlack, 200);
    }

    TForm Form;
    TMemo Memo;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const TWrapCase& wrapCase, std::ostream* out) { *out << wrapCase.Name; }

class MemoWrapping : public MemoFixture, public ::testing::WithParamInterface<TWrapCase> { };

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

} // namespace memo

using memo::kWrapCases;
using memo::MemoFixture;
using memo::MemoWrapping;
using memo::TWrapCase;

TEST_P(MemoWrapping, LinesAtTheCurrentWidth)
{
    const TWrapCase& wrapCase = GetParam();
    FitWidthTo(wrapCase.Room);
    Memo.SetText(wrapCase.Text);
    EXPECT_EQ(Memo.Text(), wrapCase.Text);
    EXPECT_EQ(Memo.WrappedLines(), wrapCase.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoWrapping, ::testing::ValuesIn(kWrapCases),
    [](const ::testing::TestParamInfo<TWrapCase>& info) { return std::string(info.param.Name); });

TEST_F(MemoFixture, WrappingFollowsAWidthAndAFontChange)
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

TEST_F(MemoFixture, AWordWiderThanTheMemoBreaksBetweenCharacters)
{
    FitWidthTo("mmm");
    Memo.SetText("mmmmmmmmmm");
    const std::vector<AnsiString> lines = Memo.WrappedLines();
    ASSERT_GE(lines.size(), 4u);
    AnsiString joined;
    for (const AnsiString& line : lines) {
        EXPECT_FALSE(line.empty());
        EXPECT_LE(memo::TextWidth(Memo.Font(), line), memo::TextWidth(Memo.Font(), "mmm"));
        joined += line;
    }
    EXPECT_EQ(joined, "mmmmmmmmmm");
}

TEST(Memo, IsReadByScreenReadersAndNeverTakesTheFocus)
{
    TForm form;
    TButton button(&form);
    button.SetBounds(0, 0, 80, 25);
    TMemo memo(&form);
    memo.SetBounds(0, 40, 200, 60);
    memo.SetText("Prices exclude VAT \x96 ask us.");
    EXPECT_EQ(NativeText(memo), "Prices exclude VAT \x96 ask us.");
    EXPECT_FALSE(memo.TabStop());
    EXPECT_FALSE(NativeTabStop(memo));

    form.Show();
    ActivateForm(form);
    ASSERT_TRUE(HasFocus(button));
    ClickOn(memo);
    EXPECT_TRUE(HasFocus(button));
    PressKey(TKey::Tab);
    EXPECT_TRUE(HasFocus(button));
}

TEST(Memo, PaintsEachLineOnItsColourInTheFontColour)
{
    TForm form;
    TMemo memo(&form);
    memo.SetColor(RGBColor(2, 17, 58));
    // Strokes wide enough to hold pixels of the pure font colour.
    memo.Font().SetName("Arial");
    memo.Font().SetHeight(-16);
    memo.Font().SetStyle(fsBold);
    memo.Font().SetColor(clWhite);
    memo.SetBounds(0, 0, 160, 200);
    memo.SetText("Store your goods safely with us for as long as you need");
    const std::size_t lineCount = memo.WrappedLines().size();
    ASSERT_GE(lineCount, 3u);
    form.Show();

    // Rows of ink come in as many bands as there are lines, and some of it is the font colour.
    const TTestImage shot = NativePixels(memo);
    const std::uint32_t background = PixelRgb(2, 17, 58);
    std::size_t bands = 0;
    bool inBand = false;
    bool sawFontColour = false;
    for (int y = 0; y < shot.Height; ++y) {
        bool ink = false;
        for (int x = 0; x < shot.Width; ++x) {
            ink = ink || shot.Pixel(x, y) != background;
            sawFontColour = sawFontColour || shot.Pixel(x, y) == PixelRgb(255, 255, 255);
        }
        bands += ink && !inBand ? 1 : 0;
        inBand = ink;
    }
    EXPECT_EQ(bands, lineCount);
    EXPECT_TRUE(sawFontColour);
    EXPECT_EQ(shot.Pixel(shot.Width - 1, shot.Height - 1), background);
}
