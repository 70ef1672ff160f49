// The controls on real Qt widgets: geometry, colour and font inheritance,
// labels, combo boxes, buttons, check boxes, panels, group boxes and hints.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "Errors.h"
#include "Forms.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr TColor kRed = RGBColor(200, 0, 0);
constexpr TColor kBlue = RGBColor(0, 0, 180);
constexpr TColor kYellow = RGBColor(250, 240, 60);

// Grabbing renders a widget even if its window was never shown, so the colour and alignment tests
// can do without Show.
QImage Snapshot(const TControl& control) { return control.Widget()->grab().toImage(); }

// The leftmost and rightmost columns holding a pixel other than the background.
struct TInk {
    // Stays -1 if no ink is found, which is why the tests check Left before they compute gaps from
    // it.
    int Left = -1;
    int Right = -1;
};

// Walks the columns from left to right and leaves a column at its first differing pixel. Left is
// set once, while Right is overwritten by every later column with ink: ink in columns 3, 5 and 9
// gives 3 and 9. The comparison is exact, so faint antialiased edges count as ink too.
TInk InkColumns(const QImage& image, const QColor& background)
{
    TInk ink;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) != background) {
                if (ink.Left < 0) {
                    ink.Left = x;
                }
                ink.Right = x;
                break;
            }
        }
    }
    return ink;
}

// A style of 0 means none of the styles, so the font is neither bold nor italic.
void SetFont(TFont& font, const char* name, std::int32_t points, TFontStyles style)
{
    font.SetName(name);
    font.SetSize(points);
    font.SetStyle(style);
}

struct TCanvasExtent {
    std::int32_t Width;
    std::int32_t Height;
};

// Measures on a bitmap of its own, so that a label's size is compared with a figure that was not
// read back from the label.
TCanvasExtent CanvasExtent(const TFont& font, const AnsiString& text)
{
    TBitmap bitmap;
    bitmap.Canvas().Font().Assign(font);
    return { bitmap.Canvas().TextWidth(text), bitmap.Canvas().TextHeight(text) };
}

} // namespace

// ---------------------------------------------------------------- geometry

TEST(ControlGeometry, EachSideIsSetAloneAndBoundsAllAtOnce)
{
    TForm form;
    TButton button(&form);
    button.SetBounds(10, 20, 75, 25);
    EXPECT_EQ(button.Widget()->geometry(), QRect(10, 20, 75, 25));

    // The whole rectangle is compared after every setter, so one that disturbs another side is
    // caught. Moving the left side to 30 has to keep the width at 75, which moves the button
    // instead of stretching it.
    button.SetLeft(30);
    EXPECT_EQ(button.Widget()->geometry(), QRect(30, 20, 75, 25));
    button.SetTop(40);
    EXPECT_EQ(button.Widget()->geometry(), QRect(30, 40, 75, 25));
    button.SetWidth(90);
    EXPECT_EQ(button.Widget()->geometry(), QRect(30, 40, 90, 25));
    button.SetHeight(33);
    EXPECT_EQ(button.Widget()->geometry(), QRect(30, 40, 90, 33));
    EXPECT_EQ(button.Left(), 30);
    EXPECT_EQ(button.Top(), 40);
    EXPECT_EQ(button.Width(), 90);
    EXPECT_EQ(button.Height(), 33);
}

TEST(ControlGeometry, PositionIsRelativeToTheParentControl)
{
    TForm form;
    TPanel panel(&form);
    panel.SetBounds(100, 50, 200, 200);
    TButton button(&panel);
    // A negative position is legal and puts part of the button outside its panel.
    button.SetBounds(-12, 7, 60, 20);
    EXPECT_EQ(button.Widget()->parentWidget(), panel.Widget());
    EXPECT_EQ(button.Left(), -12);
    // The offsets add up along the parents: 100 - 12 = 88 across and 50 + 7 = 57 down.
    EXPECT_EQ(button.Widget()->mapTo(form.Widget(), QPoint(0, 0)), QPoint(88, 57));
}

TEST(ControlGeometry, ControlsAreListedUnderTheirParentUntilDestroyed)
{
    TForm form;
    // Held by pointers so that the parent can be destroyed before its child, the reverse of the
    // usual order of locals.
    auto panel = std::make_unique<TPanel>(&form);
    auto label = std::make_unique<TLabel>(panel.get());
    EXPECT_EQ(form.Controls(), std::vector<TControl*> { panel.get() });
    EXPECT_EQ(panel->Controls(), std::vector<TControl*> { label.get() });
    EXPECT_EQ(label->Parent(), panel.get());

    // The parent goes first, taking the child's widget along; the child is left orphaned, not dangling.
    panel.reset();
    EXPECT_TRUE(form.Controls().empty());
    EXPECT_EQ(label->Parent(), nullptr);
    EXPECT_EQ(label->Widget(), nullptr);
    // Destroying the label now has to work with both its parent and its widget already gone.
    label.reset();
}

TEST(ControlGeometry, ControlsMayOutliveTheirForm)
{
    auto form = std::make_unique<TForm>();
    TButton button(form.get());
    // The button's destructor runs at the end of the test, after its form is gone, so it must not
    // reach for the form or for a widget.
    form.reset();
    EXPECT_EQ(button.Parent(), nullptr);
    EXPECT_EQ(button.Widget(), nullptr);
}

// ---------------------------------------------------------------- visibility, hints, names

TEST(ControlState, VisibleAndEnabledAreTheControlsOwnBeforeTheWindowShows)
{
    TForm form;
    TButton button(&form);
    // Qt reports a child as not visible until its window is shown, so a true result here has to
    // come from the control's own setting.
    EXPECT_TRUE(button.Visible());
    EXPECT_TRUE(button.Enabled());
    button.SetVisible(false);
    button.SetEnabled(false);
    EXPECT_FALSE(button.Visible());
    EXPECT_FALSE(button.Enabled());

    // Showing the window shows its children as well, except those hidden explicitly, so the button
    // has to stay hidden here.
    form.Show();
    EXPECT_FALSE(button.Widget()->isVisible());
    button.SetVisible(true);
    EXPECT_TRUE(button.Widget()->isVisible());
}

TEST(ControlState, ControlMadeOnAShownWindowAppearsWithIt)
{
    TForm form;
    form.Show();
    TLabel label(&form);
    // Qt leaves a child hidden when it is added to a window already on screen, so the control has
    // to show its widget itself.
    EXPECT_TRUE(label.Widget()->isVisible());
}

TEST(ControlState, HintBecomesTheTooltipShownForTheHintHidePause)
{
    TForm form;
    TButton button(&form);
    EXPECT_TRUE(button.Widget()->toolTip().isEmpty());

    button.SetHint("Find a storage facility near you");
    EXPECT_EQ(button.Widget()->toolTip(), QStringLiteral("Find a storage facility near you"));
    EXPECT_EQ(button.Hint(), "Find a storage facility near you");
    // Both values are in milliseconds. Without a duration of its own, a Qt tooltip stays up for a
    // time that depends on the length of its text.
    EXPECT_EQ(button.Widget()->toolTipDuration(), Application->HintHidePause());

    // Only the short part of a two-part hint is a tooltip.
    button.SetHint("Facilities|Opens the facility finder in the browser");
    EXPECT_EQ(button.Widget()->toolTip(), QStringLiteral("Facilities"));

    button.SetHint("");
    EXPECT_TRUE(button.Widget()->toolTip().isEmpty());
}

TEST(ControlState, ChangingTheHintHidePauseReachesExistingControls)
{
    // Application is shared by the tests of this process, so the pause is remembered here and put
    // back at the end.
    const std::int32_t original = Application->HintHidePause();
    TForm form;
    TLabel label(&form);
    Application->SetHintHidePause(7000);
    EXPECT_EQ(label.Widget()->toolTipDuration(), 7000);
    // A control made after the change has to pick up the new pause as well, not just those that
    // existed when it was set.
    TButton later(&form);
    EXPECT_EQ(later.Widget()->toolTipDuration(), 7000);
    Application->SetHintHidePause(original);
}

TEST(ControlState, TooltipsWakeAfterTheHintPause)
{
    EXPECT_EQ(Application->HintPause(), 500);
    // Qt takes the delay from the application's style, not from a widget, so the style is what has
    // to report the pause.
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
}

TEST(ControlState, AccessibleNameIsWindows1252Text)
{
    TForm form;
    TImage image(&form);
    // The literal is split because a hexadecimal escape takes in every hexadecimal digit that
    // follows: "\xD715" would be read as one oversized character. In Windows-1252 the three bytes
    // are the multiplication sign, the en dash and the euro sign.
    image.SetAccessibleName("Unit 10\xD7"
                            "15 ft \x96 \x80"
                            "99");
    EXPECT_EQ(image.Widget()->accessibleName(), QString::fromUtf8("Unit 10\u00D715 ft \u2013 \u20AC99"));
    // Reading the name back has to restore the original bytes, so the conversion is checked in
    // both directions.
    EXPECT_EQ(image.AccessibleName(),
        "Unit 10\xD7"
        "15 ft \x96 \x80"
        "99");
}

// ---------------------------------------------------------------- colour

TEST(ControlColor, ChildTakesItsParentsColourAndFollowsIt)
{
    TForm form;
    form.SetColor(kYellow);
    TGroupBox group(&form);
    TLabel label(&group);
    // Neither the group nor the label was given a colour, so the yellow reaches the label through
    // the group.
    EXPECT_TRUE(label.ParentColor());
    EXPECT_EQ(group.Color(), kYellow);
    EXPECT_EQ(label.Color(), kYellow);

    // Through every level that follows its parent.
    form.SetColor(kBlue);
    EXPECT_EQ(group.Color(), kBlue);
    EXPECT_EQ(label.Color(), kBlue);
}

TEST(ControlColor, OwnColourEndsFollowingUntilParentColorIsSetAgain)
{
    TForm form;
    TGroupBox group(&form);
    TLabel label(&group);
    // Setting a colour is enough to end the following; ParentColor need not be cleared separately.
    label.SetColor(kRed);
    EXPECT_FALSE(label.ParentColor());

    group.SetColor(kBlue);
    EXPECT_EQ(label.Color(), kRed);

    // Takes over the parent's present colour at once, without waiting for its next change.
    label.SetParentColor(true);
    EXPECT_EQ(label.Color(), kBlue);
    group.SetColor(kYellow);
    EXPECT_EQ(label.Color(), kYellow);
}

TEST(ControlColor, PanelsAndMemosHaveTheirOwnColourUntilToldToFollow)
{
    TForm form;
    // A colour unlike either default, so a panel or memo that followed the form by mistake would
    // show it.
    form.SetColor(kYellow);
    TPanel panel(&form);
    TMemo memo(&form);
    EXPECT_FALSE(panel.ParentColor());
    EXPECT_EQ(panel.Color(), clBtnFace);
    EXPECT_FALSE(memo.ParentColor());
    EXPECT_EQ(memo.Color(), clWindow);

    panel.SetParentColor(true);
    EXPECT_EQ(panel.Color(), kYellow);
}

TEST(ControlColor, PaintedControlsFillThemselvesWithTheirColour)
{
    TForm form;
    // Grabbing the form includes its children. The client area is larger than the 50 by 30 panel
    // and memo, so the form's far corner shows the form's own colour.
    form.SetClientWidth(200);
    form.SetClientHeight(100);
    form.SetColor(kYellow);
    TLabel label(&form);
    label.SetCaption("Storage");
    TPanel panel(&form);
    // The panel and the memo overlap, which does no harm: each is grabbed through its own widget,
    // and a sibling is not part of that picture.
    panel.SetBounds(0, 0, 50, 30);
    panel.SetColor(kBlue);
    TMemo memo(&form);
    memo.SetBounds(0, 0, 50, 30);
    memo.SetColor(kRed);

    const struct {
        const TControl* Control;
        TColor Expected;
    } cases[] = { { &label, kYellow }, { &panel, kBlue }, { &memo, kRed }, { &form, kYellow } };
    for (const auto& entry : cases) {
        const QImage image = Snapshot(*entry.Control);
        // Adds the widget's class name to a failure, since the four cases share one check.
        SCOPED_TRACE(entry.Control->Widget()->metaObject()->className());
        // The far corner: no text reaches it, and a frame would.
        EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), ToQColor(entry.Expected));
    }
}

TEST(ControlColor, ColourIsConvertedFromBlueGreenRed)
{
    // The lowest byte is red: 0x11 is red, 0x22 green and 0x33 blue.
    EXPECT_EQ(ToQColor(0x00332211), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(ToQColor(clBtnFace), QColor(0xF0, 0xF0, 0xF0));
}

// ---------------------------------------------------------------- font

TEST(ControlFont, ChildTakesItsParentsFontAndFollowsIt)
{
    TForm form;
    SetFont(form.Font(), "Arial", 10, 0);
    TPanel panel(&form);
    TButton button(&panel);
    EXPECT_TRUE(button.ParentFont());
    EXPECT_EQ(button.Font().Size(), 10);

    // The button is two levels down, so the change has to pass through the panel, which follows
    // the form too.
    form.Font().SetStyle(fsBold);
    form.Font().SetColor(kRed);
    EXPECT_EQ(panel.Font().Style(), static_cast<TFontStyles>(fsBold));
    EXPECT_EQ(button.Font().Style(), static_cast<TFontStyles>(fsBold));
    EXPECT_TRUE(button.ParentFont());
    EXPECT_EQ(button.Widget()->font(), ToQFont(form.Font()));
    // A QFont carries no colour, so the font's colour has to arrive separately, through the
    // palette.
    EXPECT_EQ(button.Widget()->palette().color(QPalette::Active, QPalette::ButtonText), ToQColor(kRed));
}

TEST(ControlFont, OwnFontEndsFollowingAndPassesToItsChildren)
{
    TForm form;
    TPanel panel(&form);
    TLabel label(&panel);
    // Changing one property through the font reference is enough to give the panel a font of its
    // own. The label still follows and takes the new size from the panel.
    panel.Font().SetSize(14);
    EXPECT_FALSE(panel.ParentFont());
    EXPECT_EQ(label.Font().Size(), 14);

    // The panel no longer follows the form, so the change stops there and does not reach the label
    // below it either.
    form.Font().SetSize(20);
    EXPECT_EQ(panel.Font().Size(), 14);
    EXPECT_EQ(label.Font().Size(), 14);

    // The form's present size of 20 applies at once and is passed on to the label, which followed
    // the panel all along.
    panel.SetParentFont(true);
    EXPECT_EQ(panel.Font().Size(), 20);
    EXPECT_EQ(label.Font().Size(), 20);
}

TEST(ControlFont, ComboBoxListUsesTheControlsFont)
{
    TForm form;
    TComboBox combo(&form);
    combo.Font().SetSize(13);
    auto* widget = static_cast<QComboBox*>(combo.Widget());
    EXPECT_EQ(widget->font(), ToQFont(combo.Font()));
    // The drop-down list is a widget separate from the box, so its font is checked as well.
    EXPECT_EQ(widget->view()->font(), ToQFont(combo.Font()));
}

// ---------------------------------------------------------------- label

TEST(Label, ResizesToItsTextOnEveryCaptionAndFontChangeKeepingItsLeft)
{
    TForm form;
    TLabel label(&form);
    // The caption replaces the size of 300 by 50 given here, while the position of 40, 30 has to
    // survive.
    label.SetBounds(40, 30, 300, 50);
    label.SetCaption("Personal Use Storage");
    TCanvasExtent extent = CanvasExtent(label.Font(), label.Caption());
    EXPECT_EQ(label.Widget()->geometry(), QRect(40, 30, extent.Width, extent.Height));

    label.SetCaption("Business");
    extent = CanvasExtent(label.Font(), label.Caption());
    EXPECT_EQ(label.Widget()->geometry(), QRect(40, 30, extent.Width, extent.Height));

    const int narrowWidth = label.Width();
    SetFont(label.Font(), "Arial", 16, fsBold);
    extent = CanvasExtent(label.Font(), label.Caption());
    // Makes sure the new font really is wider; otherwise a label that ignored the font change
    // could pass the next check.
    EXPECT_GT(extent.Width, narrowWidth);
    EXPECT_EQ(label.Widget()->geometry(), QRect(40, 30, extent.Width, extent.Height));
}

TEST(Label, ElevenPointBoldIsSeventeenPixelsHigh)
{
    TForm form;
    TLabel label(&form);
    SetFont(label.Font(), "Arial", 11, fsBold);
    label.SetCaption("Did you know?");
    // A fixed number, because a comparison with a canvas would still pass if the label and the
    // canvas changed together.
    EXPECT_EQ(label.Height(), 17);
}

TEST(Label, ParentFontChangeResizesTheLabel)
{
    TForm form;
    TLabel label(&form);
    label.SetCaption("Storage");
    const int before = label.Width();
    form.Font().SetSize(20);
    EXPECT_GT(label.Width(), before);
    // Measured with the form's font, which the label has to be using, since it was given none of
    // its own.
    EXPECT_EQ(label.Width(), CanvasExtent(form.Font(), "Storage").Width);
}

TEST(Label, WidthSetByHandLastsUntilTheNextTextChange)
{
    TForm form;
    TLabel label(&form);
    label.SetCaption("Storage");
    label.SetWidth(150);
    EXPECT_EQ(label.Width(), 150);
    // Setting the same text again is no change, so the width of 150 stays. A different text
    // measures the label anew, which is why NextTip sets its widths after the captions.
    label.SetCaption("Storage");
    EXPECT_EQ(label.Width(), 150);
    label.SetCaption("Moving");
    EXPECT_EQ(label.Width(), CanvasExtent(label.Font(), "Moving").Width);
}

TEST(Label, WithoutAutoSizeKeepsItsSize)
{
    TForm form;
    TLabel label(&form);
    // Turned off first, so that neither the long caption nor the larger font below may alter the
    // 120 by 40 size.
    label.SetAutoSize(false);
    label.SetBounds(0, 0, 120, 40);
    label.SetCaption("A much longer caption than the label is wide");
    label.Font().SetSize(18);
    EXPECT_EQ(label.Widget()->size(), QSize(120, 40));
}

TEST(Label, AlignmentPlacesTheTextAcrossTheWidth)
{
    TForm form;
    // The label takes the white from its form, and that white is the background InkColumns
    // compares with.
    form.SetColor(clWhite);
    TLabel label(&form);
    label.SetCaption("Did you know?");
    const int textWidth = label.Width();
    // The 100 spare pixels leave about 50 on either side of centred text, so a gap above 40 tells
    // centring from left alignment.
    label.SetWidth(textWidth + 100);

    label.SetAlignment(taCenter);
    TInk ink = InkColumns(Snapshot(label), Qt::white);
    // Without ink the gaps below would be computed from -1 and mean nothing, so the test stops
    // here.
    ASSERT_GE(ink.Left, 0);
    const int leftGap = ink.Left;
    // Counts the columns after the last ink: in a label 200 wide with ink up to column 149, the
    // gap is 50. The tolerance of 3 allows for the blank margins within the first and last
    // letters.
    const int rightGap = label.Width() - 1 - ink.Right;
    EXPECT_NEAR(leftGap, rightGap, 3);
    EXPECT_GT(leftGap, 40);

    label.SetAlignment(taLeftJustify);
    ink = InkColumns(Snapshot(label), Qt::white);
    EXPECT_LT(ink.Left, 3);
}

TEST(Label, CaptionIsReadByScreenReaders)
{
    TForm form;
    TLabel label(&form);
    label.SetCaption("Rooms of goods");
    // Screen readers take a label's text from the QLabel, so the caption has to be stored there
    // and not just painted.
    EXPECT_EQ(static_cast<QLabel*>(label.Widget())->text(), QStringLiteral("Rooms of goods"));
}

TEST(Label, ATextOnTwoLabelsIsReadWholeFromTheFirst)
{
    TForm form;
    TLabel first(&form);
    first.SetCaption("How many rooms full of stuff do");
    // Held by a pointer so that it can be destroyed while the first label lives on.
    auto second = std::make_unique<TLabel>(&form);
    second->SetCaption("you want to store?");
    auto spoken = [](const TLabel& label) { return static_cast<QLabel*>(label.Widget())->text().toStdString(); };

    first.SetNextLine(second.get());
    EXPECT_EQ(spoken(first), "How many rooms full of stuff do you want to store?");
    // Emptied so that a screen reader does not speak the second line twice.
    EXPECT_EQ(spoken(*second), "");
    // Each still shows its own line.
    EXPECT_EQ(second->Width(), CanvasExtent(second->Font(), "you want to store?").Width);

    // Either line may change afterwards.
    second->SetCaption("you need?");
    // The joined text has to be rebuilt when the second line changes, although the text belongs to
    // the first label's widget.
    EXPECT_EQ(spoken(first), "How many rooms full of stuff do you need?");
    first.SetCaption("What do");
    EXPECT_EQ(spoken(first), "What do you need?");
    EXPECT_EQ(spoken(*second), "");

    // Unlinking gives both labels their own text back, including the second one's, which had been
    // emptied.
    first.SetNextLine(nullptr);
    EXPECT_EQ(spoken(first), "What do");
    EXPECT_EQ(spoken(*second), "you need?");

    // A second line that goes away leaves the first reading its own line.
    first.SetNextLine(second.get());
    // The label's destruction has to undo the link, or the first label would keep text, and a
    // pointer, from a label that is gone.
    second.reset();
    EXPECT_EQ(spoken(first), "What do");
}

// ---------------------------------------------------------------- combo box

namespace {

// The members' order matters: the combo box is built on the form, so the form is declared before
// it and destroyed after it.
struct TComboFixture : ::testing::Test {
    TComboFixture()
        : Combo(&Form)
    {
        for (const char* item : { "Personal", "Business", "Student" }) {
            Combo.ItemsAdd(item);
        }
        // Records the selection as seen inside the handler, which shows that the new index is in
        // place before the event is raised.
        Combo.OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, &Combo);
            Changes.push_back(Combo.ItemIndex());
        };
    }
    QComboBox& Widget() { return *static_cast<QComboBox*>(Combo.Widget()); }

    TForm Form;
    TComboBox Combo;
    std::vector<std::int32_t> Changes;
};

} // namespace

TEST_F(TComboFixture, IsADropDownListWithNothingSelectedAtFirst)
{
    EXPECT_FALSE(Widget().isEditable());
    EXPECT_EQ(Combo.ItemsCount(), 3);
    EXPECT_EQ(Combo.ItemIndex(), -1);
    EXPECT_EQ(Combo.Item(1), "Business");
    // One past the last of the three items, and below one before the first: both ends of the range
    // are checked.
    EXPECT_THROW(Combo.Item(3), ERangeError);
    EXPECT_THROW(Combo.Item(-1), ERangeError);
}

TEST_F(TComboFixture, SelectionFromCodeRaisesNoEvent)
{
    // The last index, 7, is beyond the three items and leaves nothing selected, just as -1 does.
    for (const std::int32_t index : { 2, 0, -1, 1, 7 }) {
        Combo.SetItemIndex(index);
    }
    EXPECT_EQ(Combo.ItemIndex(), -1);
    Combo.SetItemIndex(1);
    // Adding an item must not disturb the selection.
    Combo.ItemsAdd("Other");
    EXPECT_EQ(Combo.ItemIndex(), 1);
    Combo.ItemsClear();
    EXPECT_EQ(Combo.ItemIndex(), -1);
    EXPECT_EQ(Combo.ItemsCount(), 0);
    // A QComboBox selects the first item added to an empty list by itself. The control has to
    // leave nothing selected, and to do so without an event.
    Combo.ItemsAdd("Again");
    EXPECT_EQ(Combo.ItemIndex(), -1);
    EXPECT_TRUE(Changes.empty());
}

TEST_F(TComboFixture, UsersChoiceByKeyboardRaisesOnChangeWithTheNewSelection)
{
    Combo.SetItemIndex(0);
    // The key goes straight to the widget, so neither a shown window nor the focus is needed.
    QTest::keyClick(&Widget(), Qt::Key_Down);
    EXPECT_EQ(Changes, std::vector<std::int32_t> { 1 });
    QTest::keyClick(&Widget(), Qt::Key_End);
    // End jumps to the last item, index 2. The full list is compared, so a second event for one
    // key would fail.
    EXPECT_EQ(Changes, (std::vector<std::int32_t> { 1, 2 }));
}

TEST_F(TComboFixture, UsersChoiceFromTheListRaisesOnChangeWithTheNewSelection)
{
    Form.Show();
    Widget().showPopup();
    QAbstractItemView* view = Widget().view();
    // The list may take a moment to appear, and its item positions are asked for once it is there.
    ASSERT_TRUE(WaitFor([view] { return view->isVisible(); }));
    const QRect item = view->visualRect(view->model()->index(2, 0));
    // visualRect gives positions within the viewport, so the click is sent to the viewport and not
    // to the view around it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    // The choice may be reported after the click has returned, so the test waits for it.
    ASSERT_TRUE(WaitFor([this] { return !Changes.empty(); }));
    EXPECT_EQ(Changes, std::vector<std::int32_t> { 2 });
    EXPECT_EQ(Combo.ItemIndex(), 2);
}

TEST_F(TComboFixture, ErrorInOnChangeIsShownAndTheChoiceStands)
{
    Combo.OnChange = [](TObject*) { throw ERangeError(); };
    // With nothing selected, Down chooses the first item. The exception has to be caught before it
    // reaches Qt's event handling, which does not support exceptions passing through it.
    QTest::keyClick(&Widget(), Qt::Key_Down);
    EXPECT_EQ(Combo.ItemIndex(), 0);
    // Stops the test if there is no message, since the next line reads the first one.
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].Text, "Range check error.");
}

// ---------------------------------------------------------------- buttons and check box

TEST(Button, ClickRaisesOnClickOnlyWhenEnabled)
{
    TForm form;
    TButton button(&form);
    button.SetBounds(10, 10, 80, 25);
    button.SetCaption("&Calculate");
    int clicks = 0;
    button.OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, &button);
        ++clicks;
    };
    form.Show();

    // A click from code and one with the mouse both raise the event, hence a count of 2. Once the
    // button is disabled, the same two have to leave the count as it is.
    button.Click();
    QTest::mouseClick(button.Widget(), Qt::LeftButton);
    EXPECT_EQ(clicks, 2);

    button.SetEnabled(false);
    button.Click();
    QTest::mouseClick(button.Widget(), Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
}

TEST(Button, IsNeverTheDefaultButtonAndIsATabStop)
{
    TForm form;
    TButton button(&form);
    auto* widget = static_cast<QPushButton*>(button.Widget());
    // In a dialog, either flag could let Enter press this button while the focus is elsewhere.
    EXPECT_FALSE(widget->autoDefault());
    EXPECT_FALSE(widget->isDefault());
    EXPECT_TRUE(button.TabStop());
    EXPECT_TRUE(widget->focusPolicy() & Qt::TabFocus);

    button.SetTabStop(false);
    // The focus policy is a set of flags. Leaving the tab order clears the tab flag alone, so a
    // mouse click can still focus the button.
    EXPECT_FALSE(widget->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(widget->focusPolicy() & Qt::ClickFocus);
}

namespace {

// Presses and releases a key where the keyboard focus is, as the window system delivers it.
void TypeAtFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false)
{
    QWidget* focus = QApplication::focusWidget();
    // Ends this function but not the calling test, which goes on with its own checks.
    ASSERT_NE(focus, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(focus, &press);
    // A Qt button acts on Space at its release, so the press alone would not count as a click.
    // sendEvent returns after the event is handled, so the caller can check the result at once.
    QApplication::sendEvent(focus, &release);
}

} // namespace

TEST(Button, TheFocusedButtonTakesEnterAsWellAsSpace)
{
    TForm form;
    TComboBox combo(&form);
    combo.SetBounds(10, 10, 120, 24);
    combo.ItemsAdd("Personal");
    combo.ItemsAdd("Business");
    combo.SetItemIndex(0);
    int comboChanges = 0;
    combo.OnChange = [&](TObject*) { ++comboChanges; };
    TButton button(&form);
    button.SetBounds(10, 50, 80, 25);
    int clicks = 0;
    button.OnClick = [&](TObject*) { ++clicks; };
    form.Show();
    form.Widget()->activateWindow();
    // The keyboard focus belongs to the active window, so without this wait focusWidget could
    // return null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));

    // The last column is the number of clicks expected. Repeats from a held key give none, so
    // holding Return does not press the button over and over, and Return with Ctrl or Shift is not
    // taken either.
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool autoRepeat;
        int clicks;
    } rows[] = {
        { "Return", Qt::Key_Return, Qt::NoModifier, false, 1 },
        { "Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier, false, 1 },
        { "Space", Qt::Key_Space, Qt::NoModifier, false, 1 },
        { "Return held down", Qt::Key_Return, Qt::NoModifier, true, 0 },
        { "Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, false, 0 },
        { "Shift+Return", Qt::Key_Return, Qt::ShiftModifier, false, 0 },
        { "Escape", Qt::Key_Escape, Qt::NoModifier, false, 0 },
    };
    for (const auto& row : rows) {
        // Focus and counter are set afresh for every row, so no row depends on what the one before
        // it did.
        button.Widget()->setFocus(Qt::TabFocusReason);
        clicks = 0;
        TypeAtFocus(row.key, row.modifiers, row.autoRepeat);
        EXPECT_EQ(clicks, row.clicks) << row.what;
    }

    // Enter on a list leaves the list and every button alone: no button is the default.
    combo.Widget()->setFocus(Qt::TabFocusReason);
    clicks = 0;
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter }) {
        TypeAtFocus(key);
    }
    EXPECT_EQ(clicks, 0);
    // Beyond the clicks, the list must keep its selection, raise no change and stay closed.
    EXPECT_EQ(comboChanges, 0);
    EXPECT_EQ(combo.ItemIndex(), 0);
    EXPECT_FALSE(static_cast<QComboBox*>(combo.Widget())->view()->isVisible());
}

TEST(Button, CaptionIsTheButtonText)
{
    TForm form;
    TButton button(&form);
    button.SetCaption("Start Again \x85");
    // Byte 0x85 is the ellipsis in Windows-1252, so captions are converted just as accessible
    // names are.
    EXPECT_EQ(static_cast<QPushButton*>(button.Widget())->text(), QString::fromUtf8("Start Again \u2026"));
}

TEST(CheckBox, CheckedFollowsCodeAndUser)
{
    TForm form;
    TCheckBox check(&form);
    check.SetBounds(0, 0, 150, 20);
    check.SetCaption("Show to scale");
    auto* widget = static_cast<QCheckBox*>(check.Widget());
    EXPECT_EQ(widget->text(), QStringLiteral("Show to scale"));
    EXPECT_TRUE(check.TabStop());
    EXPECT_FALSE(check.Checked());

    check.SetChecked(true);
    EXPECT_TRUE(widget->isChecked());
    form.Show();
    // Clicks near the left edge, where the box is: a QCheckBox does not react to the empty space
    // beyond its text.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_FALSE(check.Checked());
}

// ---------------------------------------------------------------- panel and group box

TEST(Panel, PaintsItsCaptionCentredInItsFontColour)
{
    TForm form;
    TPanel panel(&form);
    panel.SetBounds(0, 0, 200, 60);
    panel.SetColor(clWhite);
    // Strokes wide enough to hold pixels of the pure font colour.
    SetFont(panel.Font(), "Arial", 20, fsBold);
    panel.Font().SetColor(kRed);
    panel.SetCaption("Panel");

    const QImage image = Snapshot(panel);
    const TInk ink = InkColumns(image, Qt::white);
    ASSERT_GE(ink.Left, 0);
    EXPECT_NEAR(ink.Left, image.width() - 1 - ink.Right, 3);
    // Antialiasing blends the edges of letters with the white, so one pixel of the exact colour is
    // enough. The inner break leaves just the row; the flag in the outer condition ends the
    // search.
    bool sawFontColour = false;
    for (int y = 0; y < image.height() && !sawFontColour; ++y) {
        for (int x = ink.Left; x <= ink.Right; ++x) {
            if (image.pixelColor(x, y) == ToQColor(kRed)) {
                sawFontColour = true;
                break;
            }
        }
    }
    EXPECT_TRUE(sawFontColour);
    EXPECT_FALSE(panel.TabStop());
    EXPECT_EQ(panel.Widget()->focusPolicy(), Qt::NoFocus);
}

TEST(GroupBox, IsAFrameWithoutATitleAndNoTabStop)
{
    TForm form;
    TGroupBox group(&form);
    auto* widget = static_cast<QGroupBox*>(group.Widget());
    // The control has no title, so the frame must not show one.
    EXPECT_TRUE(widget->title().isEmpty());
    EXPECT_FALSE(group.TabStop());
    EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
}

// ---------------------------------------------------------------- image

TEST(Image, KeepsItsOwnCopyOfThePictureAndItsOwnSize)
{
    TForm form;
    TImage image(&form);
    image.SetBounds(5, 5, 40, 30);
    {
        // The bitmap lives in this block alone, so the checks after it also show that the image
        // does not depend on it.
        TBitmap bitmap;
        bitmap.SetWidth(10);
        bitmap.SetHeight(8);
        bitmap.Canvas().Brush().SetColor(kBlue);
        bitmap.Canvas().FillRect(Rect(0, 0, 10, 8));
        image.SetPicture(bitmap);
        // A change after handing it over does not reach the image.
        bitmap.Canvas().Brush().SetColor(kRed);
        bitmap.Canvas().FillRect(Rect(0, 0, 10, 8));
    }
    EXPECT_EQ(image.Picture().size(), QSize(10, 8));
    EXPECT_EQ(image.Picture().pixelColor(3, 3), ToQColor(kBlue));
    EXPECT_EQ(image.Widget()->size(), QSize(40, 30));

    form.SetColor(clWhite);
    // Grabbed from the form, so that uncovered parts of the image show the form's white. The grab
    // starts at the image's corner, which makes its pixel 0, 0 the picture's first.
    const QImage shot = form.Widget()->grab(image.Widget()->geometry()).toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), ToQColor(kBlue));
    EXPECT_EQ(shot.pixelColor(9, 7), ToQColor(kBlue));
    // The picture is 10 by 8 and drawn unscaled, so 9, 7 is its last pixel, and 10, 7 and 9, 8 are
    // the first ones outside it.
    EXPECT_EQ(shot.pixelColor(10, 7), Qt::white);
    EXPECT_EQ(shot.pixelColor(9, 8), Qt::white);
}
