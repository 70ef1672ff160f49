// The memo lays its text out itself: lines break at plain spaces only.
#include <QFontMetrics>
#include <QLabel>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "QtNative.h"

#include <gtest/gtest.h>

namespace {

// The memo's margins, left and right, around the text.
constexpr int kMargins = 4;

struct TWrapCase {
    const char* Name;
    AnsiString Text;
    // The memo is made just wide enough for this line.
    AnsiString WidestLine;
    // The lines as laid out: the spaces at a break belong to neither line.
    std::vector<AnsiString> Expected;
};

class MemoFixture : public ::testing::Test {
protected:
    MemoFixture()
        : Memo(&Form)
    {
        Memo.Font().SetName("Arial");
        // By the Windows convention a negative height gives the size of the letters without the
        // extra leading, here 12 pixels.
        Memo.Font().SetHeight(-12);
    }
    // Measures with the memo's own font, so the line just fits and a longer one has to break. The
    // font must therefore be set before this call.
    void FitWidthTo(const AnsiString& line)
    {
        const QFontMetrics metrics(ToQFont(Memo.Font()));
        Memo.SetBounds(0, 0, metrics.horizontalAdvance(ToQString(line)) + kMargins, 200);
    }

    // The memo is built with this form as its owner, so the form has to be declared first; it is
    // then also destroyed last.
    TForm Form;
    TMemo Memo;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const TWrapCase& wrapCase, std::ostream* out) { *out << wrapCase.Name; }

class MemoWrapping : public MemoFixture, public ::testing::WithParamInterface<TWrapCase> { };

// The literals are split after \xA0 because a hex escape takes in every hex digit that follows, so
// the 5 would become part of it. In the line break case \r\n counts as one break and \r\r as two,
// which gives the empty line before "four". Ten letters at a width of three make lines of 3, 3, 3
// and 1. Empty text has no lines at all, while text ending in a break has an empty last one.
const TWrapCase kWrapCases[] = {
    { "BreaksAtSpaces", "Store your goods", "Store your", { "Store your", "goods" } },
    { "NeverAtANoBreakSpace",
        "Units from 5\xA0x\xA0"
        "5 ft",
        "Units from 5",
        { "Units from",
            "5\xA0x\xA0"
            "5 ft" } },
    { "NotAtAHyphen", "A well-known fact", "well-known", { "A", "well-known", "fact" } },
    { "LongWordBreaksBetweenCharacters", "mmmmmmmmmm", "mmm", { "mmm", "mmm", "mmm", "m" } },
    { "SpacesAtABreakHang", "alpha     beta", "alpha", { "alpha", "beta" } },
    { "LineBreaksEndParagraphs", "one\r\ntwo\nthree\r\rfour", "three", { "one", "two", "three", "", "four" } },
    { "TrailingLineBreakStartsAnEmptyLine", "last\r\n", "last", { "last", "" } },
    { "EverythingFits", "Call us today", "Call us today", { "Call us today" } },
    { "Empty", "", "x", {} },
};

} // namespace

TEST_P(MemoWrapping, LinesAtTheCurrentWidth)
{
    const TWrapCase& wrapCase = GetParam();
    FitWidthTo(wrapCase.WidestLine);
    Memo.SetText(wrapCase.Text);
    // Wrapping must not write its breaks back into the text.
    EXPECT_EQ(Memo.Text(), wrapCase.Text);
    EXPECT_EQ(Memo.WrappedLines(), wrapCase.Expected);
}

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique
// in the suite.
INSTANTIATE_TEST_SUITE_P(Cases, MemoWrapping, ::testing::ValuesIn(kWrapCases),
    [](const ::testing::TestParamInfo<TWrapCase>& info) { return std::string(info.param.Name); });

TEST_F(MemoFixture, WrappingFollowsAWidthChange)
{
    // The text is set before either width, so both results come from laying out the same text
    // again. At the width of "goods" each word fits alone but no two fit together.
    Memo.SetText("Store your goods safely");
    FitWidthTo("Store your goods safely");
    EXPECT_EQ(Memo.WrappedLines().size(), 1u);
    FitWidthTo("goods");
    EXPECT_EQ(Memo.WrappedLines(), (std::vector<AnsiString> { "Store", "your", "goods", "safely" }));
}

TEST_F(MemoFixture, ClearEmptiesIt)
{
    Memo.SetText("Something");
    Memo.Clear();
    EXPECT_EQ(Memo.Text(), "");
    EXPECT_TRUE(Memo.WrappedLines().empty());
}

TEST(Memo, PaintsEachLineOnItsColourInTheFontColour)
{
    TForm form;
    TMemo memo(&form);
    memo.SetColor(RGBColor(2, 17, 58));
    memo.Font().SetColor(clWhite);
    memo.SetBounds(0, 0, 120, 100);
    memo.SetText("Store your goods safely with us for as long as you need");
    const std::size_t lineCount = memo.WrappedLines().size();
    ASSERT_GE(lineCount, 3u);

    // Rows of ink come in as many bands as there are lines.
    const QImage image = NativeWidget(memo)->grab().toImage();
    const QColor background = ToQColor(memo.Color());
    // Counts the changes from a blank row to one with ink: blank, ink, ink, blank, ink makes two
    // bands. This relies on at least one blank row between lines and none within a line.
    std::size_t bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x) {
            ink = image.pixelColor(x, y) != background;
        }
        bands += ink && !inBand ? 1 : 0;
        inBand = ink;
    }
    EXPECT_EQ(bands, lineCount);
    // The far corner has no text, so it shows that the colour fills the whole memo and not just
    // the lines.
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), background);
}

TEST(Memo, IsNeverFocusedAndReadableByScreenReaders)
{
    TForm form;
    TMemo memo(&form);
    // Byte 0x96 is the en dash in Windows-1252, so the widget has to hold U+2013, both as its text
    // and as its description.
    memo.SetText("Prices exclude VAT \x96 ask us.");
    EXPECT_FALSE(memo.TabStop());
    EXPECT_EQ(NativeWidget(memo)->focusPolicy(), Qt::NoFocus);
    const QString expected = QString::fromUtf8("Prices exclude VAT \u2013 ask us.");
    EXPECT_EQ(static_cast<QLabel*>(NativeWidget(memo))->text(), expected);
    EXPECT_EQ(NativeWidget(memo)->accessibleDescription(), expected);
}
