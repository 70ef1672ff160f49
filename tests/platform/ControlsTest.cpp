// The controls on the backend's real windows: geometry, visibility and focus,
// hints, colour and font inheritance, labels, drop-down lists, buttons, check
// boxes, panels, group boxes and the picture box.
#include "Errors.h"
#include "Forms.h"
#include "NativeProbe.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Three colours far enough apart that an exact pixel match, or an inherited colour, tells which
// control it came from.
constexpr TColor kRed = RGBColor(200, 0, 0);
constexpr TColor kBlue = RGBColor(0, 0, 180);
constexpr TColor kYellow = RGBColor(250, 240, 60);

// Takes the channels from the low 24 bits, red lowest: kRed becomes PixelRgb(200, 0, 0). The top
// byte is dropped, so the colour passed must hold its own channels in those bits.
constexpr std::uint32_t PixelOf(TColor colour)
{
    return PixelRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// The leftmost and rightmost columns, and the top and bottom rows, holding a
// pixel other than the background.
struct TInk {
    // All four are inclusive, and -1 means no such pixel was found. A test that measures margins
    // asserts Left >= 0 first, since a blank picture would otherwise pass for one with ink.
    int Left = -1;
    int Right = -1;
    int Top = -1;
    int Bottom = -1;
};

// Compares exactly, so the blended edge pixels of smoothed text count as ink too. The background
// must be the very colour the control was painted in, or the whole picture counts.
TInk InkOf(const TTestImage& image, TColor background)
{
    TInk ink;
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            if (image.Pixel(x, y) != PixelOf(background)) {
                // The first hit has to replace the -1, as std::min(-1, x) would stay at -1 for
                // good. Right needs no such case because std::max lifts it off -1.
                ink.Left = ink.Left < 0 ? x : std::min(ink.Left, x);
                ink.Right = std::max(ink.Right, x);
                // Rows are scanned downwards, so the first row with a hit is the top and the
                // latest one is the bottom. Columns start again on every row and need a real
                // minimum and maximum.
                ink.Top = ink.Top < 0 ? y : ink.Top;
                ink.Bottom = y;
            }
        }
    }
    return ink;
}

// Whether the colour shows anywhere in the columns.
bool Shows(const TTestImage& image, TColor colour, int left, int right)
{
    // Both columns are inclusive and are not checked against the image, so callers pass the Left
    // and Right of an InkOf result that found something. Only exact matches count, which leaves
    // out smoothed edges.
    for (int y = 0; y < image.Height; ++y) {
        for (int x = left; x <= right; ++x) {
            if (image.Pixel(x, y) == PixelOf(colour)) {
                return true;
            }
        }
    }
    return false;
}

// Works on the control's live font, so a label resizes as the changes arrive, and a control that
// followed its parent's font stops doing so.
void SetFont(TFont& font, const char* name, std::int32_t points, TFontStyles style)
{
    font.SetName(name);
    font.SetSize(points);
    font.SetStyle(style);
}

// A text's width and line height, as the canvas measures them.
TTestSize Extent(const TFont& font, const AnsiString& text)
{
    // Measures on a scratch bitmap, apart from any control, so a test can compare a label's size
    // with a figure the label did not supply. It also keeps the expected sizes right for whichever
    // font the machine draws with.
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
    // The form is not shown in this test, so the native window must take its bounds while still
    // hidden.
    EXPECT_EQ(NativeBounds(button), (TNativeRect { 10, 20, 75, 25 }));
    button.SetLeft(30);
    EXPECT_EQ(NativeBounds(button), (TNativeRect { 30, 20, 75, 25 }));
    button.SetTop(40);
    button.SetWidth(90);
    button.SetHeight(33);
    EXPECT_EQ(NativeBounds(button), (TNativeRect { 30, 40, 90, 33 }));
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
    // A negative position is kept as given and not pulled back to the parent's edge.
    button.SetBounds(-12, 7, 60, 20);
    EXPECT_EQ(button.Left(), -12);
    EXPECT_EQ(NativeBounds(button), (TNativeRect { -12, 7, 60, 20 }));
    // Where it shows in the panel's pixels.
    panel.SetColor(clWhite);
    // Moved wholly inside the panel, because columns left of the panel's edge would not be in its
    // picture. On a white panel the button is the only ink, so the ink starts at the button's own
    // corner, 10 and 7.
    button.SetBounds(10, 7, 60, 20);
    form.Show();
    const TInk ink = InkOf(NativePixels(panel), clWhite);
    EXPECT_EQ(ink.Left, 10);
    EXPECT_EQ(ink.Top, 7);
}

TEST(ControlGeometry, ControlsAreListedUnderTheirParentAndMayOutliveIt)
{
    // The form and panel are on the heap so that they can be destroyed before the label and
    // button, which live on the stack until the test ends. The destructors of those two then run
    // with no parent left.
    auto form = std::make_unique<TForm>();
    auto panel = std::make_unique<TPanel>(form.get());
    TLabel label(panel.get());
    TButton button(form.get());
    EXPECT_EQ(panel->Controls(), std::vector<TControl*> { &label });
    // Only direct children are listed, in the order they were made; the label appears under the
    // panel and not under the form.
    EXPECT_EQ(form->Controls(), (std::vector<TControl*> { panel.get(), &button }));
    EXPECT_EQ(label.Parent(), panel.get());

    // The parent goes first, taking the child's window along; the child is left orphaned, not dangling.
    panel.reset();
    // Destroying the panel must also take it out of the form's list, or the form would keep a
    // pointer to a dead control.
    EXPECT_EQ(form->Controls(), std::vector<TControl*> { &button });
    EXPECT_EQ(label.Parent(), nullptr);
    EXPECT_FALSE(HasNativeWindow(label));
    form.reset();
    EXPECT_EQ(button.Parent(), nullptr);
    EXPECT_FALSE(HasNativeWindow(button));
}

// ---------------------------------------------------------------- visibility and focus

TEST(ControlState, VisibleAndEnabledAreTheControlsOwnBeforeTheWindowShows)
{
    TForm form;
    TButton button(&form);
    EXPECT_TRUE(button.Visible());
    EXPECT_TRUE(button.Enabled());
    // Visible() answers for the control's own setting, while NativeShown also depends on the form,
    // which is still hidden here.
    EXPECT_FALSE(NativeShown(button));
    button.SetVisible(false);
    button.SetEnabled(false);
    EXPECT_FALSE(button.Visible());
    EXPECT_FALSE(button.Enabled());
    EXPECT_FALSE(NativeEnabled(button));

    form.Show();
    EXPECT_FALSE(NativeShown(button));
    button.SetVisible(true);
    EXPECT_TRUE(NativeShown(button));
    TLabel later(&form);
    EXPECT_TRUE(NativeShown(later)) << "a control made on a shown window appears with it";
}

TEST(ControlState, HidingOrDisablingTheFocusedControlMovesTheFocusToTheNextTabStop)
{
    TForm form;
    TComboBox list(&form);
    TButton calc(&form);
    TButton again(&form);
    TButton link(&form);
    list.SetBounds(10, 10, 80, 25);
    // All three buttons share one place, so the focus can only be following the tab order and not
    // the layout.
    for (TButton* button : { &calc, &again, &link }) {
        button->SetBounds(10, 50, 80, 25);
    }
    form.ApplyTabOrder();
    // Hidden after the tab order is applied, so it keeps its place between calc and link but is
    // passed over until it is shown.
    again.SetVisible(false);
    form.Show();
    ActivateForm(form);
    ASSERT_TRUE(HasFocus(list));
    PressKey(TKey::Tab);
    ASSERT_TRUE(HasFocus(calc));

    // As the wizard swaps its two buttons: the new one is shown first, then the
    // old one hidden. The focus goes on, not back to the start.
    again.SetVisible(true);
    // The order of the two calls matters: with again still hidden at this point, the next tab stop
    // after calc would be link.
    calc.SetVisible(false);
    EXPECT_TRUE(HasFocus(again));
    again.SetEnabled(false);
    EXPECT_TRUE(HasFocus(link));
}

TEST(ControlState, AccessibleNameIsWindows1252Text)
{
    TForm form;
    TComboBox combo(&form);
    // The literal is split because a hex escape takes in every hex digit after it: \xD7 followed
    // by 15 would be read as one number. In Windows-1252 the three escapes are the multiplication
    // sign, the en dash and the euro sign, and all lie outside ASCII, so a wrong conversion would
    // show.
    const AnsiString name = "Unit 10\xD7"
                            "15 ft \x96 \x80"
                            "99";
    combo.SetAccessibleName(name);
    EXPECT_EQ(combo.AccessibleName(), name);
    EXPECT_EQ(NativeAccessibleName(combo), name);
}

// ---------------------------------------------------------------- hints

TEST(ControlHint, ShowsTheShortPartWithTheApplicationsTiming)
{
    TForm form;
    TGroupBox group(&form);
    TButton button(&group);
    EXPECT_EQ(NativeHint(button), "");
    button.SetHint("Find a storage facility near you");
    EXPECT_EQ(NativeHint(button), "Find a storage facility near you");
    EXPECT_EQ(button.Hint(), "Find a storage facility near you");
    // The number pins the default, and the next line ties the control's timing to the
    // application's setting.
    EXPECT_EQ(HintWakeTime(button), 500);
    EXPECT_EQ(HintWakeTime(button), Application->HintPause());
    EXPECT_EQ(HintShowTime(button), Application->HintHidePause());

    // Only the short part of a two-part hint is shown.
    button.SetHint("Facilities|Opens the facility finder in the browser");
    EXPECT_EQ(NativeHint(button), "Facilities");
    // An empty hint has to clear the native one, or the old text would go on showing.
    button.SetHint("");
    EXPECT_EQ(NativeHint(button), "");
    EXPECT_EQ(button.Hint(), "");
}

TEST(ControlHint, ChangingTheHintHidePauseReachesExistingAndLaterHints)
{
    // Application is shared by the tests in this process, so the old value is put back at the end.
    // The checks between are EXPECT and not ASSERT, so that a failure still reaches the restoring
    // line.
    const std::int32_t original = Application->HintHidePause();
    TForm form;
    TButton button(&form);
    button.SetHint("http://www.example.com");
    // Set after the first button has its hint and before the second is made, to cover both an
    // update in place and a value picked up at creation.
    Application->SetHintHidePause(7000);
    EXPECT_EQ(HintShowTime(button), 7000);
    TButton later(&form);
    later.SetHint("later");
    EXPECT_EQ(HintShowTime(later), 7000);
    Application->SetHintHidePause(original);
}

TEST(ControlHint, TheFormsShowHintDecidesWhetherHintsAppear)
{
    TForm form;
    form.SetClientWidth(300);
    form.SetClientHeight(200);
    TButton button(&form);
    button.SetBounds(10, 10, 80, 25);
    button.SetHint("Opens the FAQ");
    form.Show();
    ActivateForm(form);
    // Having a hint is not enough: the form starts with hints off. Turning them on afterwards must
    // reach a button that already exists.
    EXPECT_FALSE(HintAppearsOver(form, button));
    form.SetShowHint(true);
    EXPECT_TRUE(HintAppearsOver(form, button));
}

// ---------------------------------------------------------------- colour

TEST(ControlColor, ChildTakesItsParentsColourAndFollowsItUntilItHasItsOwn)
{
    TForm form;
    form.SetColor(kYellow);
    TGroupBox group(&form);
    TLabel label(&group);
    EXPECT_TRUE(label.ParentColor());
    EXPECT_EQ(label.Color(), kYellow);
    // Through every level that follows its parent.
    form.SetColor(kBlue);
    EXPECT_EQ(group.Color(), kBlue);
    EXPECT_EQ(label.Color(), kBlue);

    // Setting a colour also ends the following, which is why the group's change to yellow below
    // leaves the label red.
    label.SetColor(kRed);
    EXPECT_FALSE(label.ParentColor());
    group.SetColor(kYellow);
    EXPECT_EQ(label.Color(), kRed);
    // Following again takes the parent's present colour at once. That is the group's yellow, not
    // the blue the label had before it went red.
    label.SetParentColor(true);
    EXPECT_EQ(label.Color(), kYellow);
    group.SetColor(kBlue);
    EXPECT_EQ(label.Color(), kBlue);
}

TEST(ControlColor, PanelsAndMemosHaveTheirOwnColourUntilToldToFollow)
{
    TForm form;
    form.SetColor(kYellow);
    TPanel panel(&form);
    TMemo memo(&form);
    EXPECT_FALSE(panel.ParentColor());
    EXPECT_EQ(panel.Color(), clBtnFace);
    EXPECT_FALSE(memo.ParentColor());
    EXPECT_EQ(memo.Color(), clWindow);
    // Takes the form's yellow, which was set before the panel existed, so the colour is fetched
    // from the parent and not merely passed on when it changes.
    panel.SetParentColor(true);
    EXPECT_EQ(panel.Color(), kYellow);
}

TEST(ControlColor, EachControlPaintsItselfInItsColour)
{
    TForm form;
    form.SetClientWidth(400);
    form.SetClientHeight(300);
    form.SetColor(kYellow);
    TLabel label(&form);
    // This size does not last: the caption below resizes the label to its text. The table
    // therefore asks the label for its corner, which is also the form's coordinate because the
    // label sits at 0, 0.
    label.SetBounds(0, 0, 10, 10);
    label.SetCaption("Storage");
    TPanel panel(&form);
    panel.SetBounds(100, 0, 50, 30);
    panel.SetColor(kBlue);
    TMemo memo(&form);
    memo.SetBounds(200, 0, 50, 30);
    memo.SetColor(kRed);
    memo.SetText("x");
    TImage image(&form);
    image.SetBounds(300, 100, 40, 40);
    form.Show();

    // One picture of the whole form, so the points are in form coordinates. The panel's last pixel
    // is 100 + 50 - 1 = 149 across and 30 - 1 = 29 down, and the form's is 399, 299.
    const TTestImage shot = NativePixels(form);
    const struct {
        const char* What;
        int X, Y; // a point no text or frame reaches
        TColor Expected;
    } cases[] = {
        { "label", label.Width() - 1, label.Height() - 1, kYellow },
        { "panel", 149, 29, kBlue },
        { "memo", 249, 29, kRed },
        { "image without a picture", 330, 130, kYellow },
        { "form", 399, 299, kYellow },
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(shot.Pixel(entry.X, entry.Y), PixelOf(entry.Expected)) << entry.What;
    }
}

// ---------------------------------------------------------------- font

TEST(ControlFont, ChildTakesItsParentsFontAndFollowsItUntilItHasItsOwn)
{
    TForm form;
    SetFont(form.Font(), "Arial", 10, 0);
    TPanel panel(&form);
    TButton button(&panel);
    TLabel label(&panel);
    EXPECT_TRUE(button.ParentFont());
    EXPECT_EQ(button.Font().Size(), 10);
    // A change made through the reference from Font() must be noticed by the form and passed down
    // two levels, without any child counting it as a font of its own.
    form.Font().SetStyle(fsBold);
    EXPECT_EQ(panel.Font().Style(), static_cast<TFontStyles>(fsBold));
    EXPECT_EQ(button.Font().Style(), static_cast<TFontStyles>(fsBold));
    EXPECT_TRUE(button.ParentFont());

    // Changing one property is enough to give the panel its own font. Its children still follow
    // it, so they take 14 and are shielded from the form's later 20.
    panel.Font().SetSize(14);
    EXPECT_FALSE(panel.ParentFont());
    EXPECT_EQ(label.Font().Size(), 14);
    form.Font().SetSize(20);
    EXPECT_EQ(button.Font().Size(), 14);
    EXPECT_EQ(label.Font().Size(), 14);
    panel.SetParentFont(true);
    EXPECT_EQ(button.Font().Size(), 20);
    EXPECT_EQ(label.Font().Size(), 20);
}

// ---------------------------------------------------------------- label

TEST(Label, ResizesToItsTextOnEveryCaptionAndFontChangeKeepingItsLeft)
{
    TForm form;
    TLabel label(&form);
    // The 300 by 50 set here is given up at the first caption, while 40 and 30 must survive each
    // resize. The empty caption at the end checks that the label shrinks again.
    label.SetBounds(40, 30, 300, 50);
    for (const char* caption : { "Personal Use Storage", "Business", "" }) {
        label.SetCaption(caption);
        const TTestSize extent = Extent(label.Font(), caption);
        EXPECT_EQ(NativeBounds(label), (TNativeRect { 40, 30, extent.Width, extent.Height })) << caption;
    }
    label.SetCaption("Business");
    const int narrowWidth = label.Width();
    SetFont(label.Font(), "Arial", 16, fsBold);
    // Checked apart from the exact width below, which reads the label's current font and so would
    // also hold if SetFont had changed nothing.
    EXPECT_GT(label.Width(), narrowWidth);
    EXPECT_EQ(label.Width(), Extent(label.Font(), "Business").Width);

    // A parent's font reaches a label that follows it.
    TLabel follower(&form);
    follower.SetCaption("Storage");
    const int before = follower.Width();
    form.Font().SetSize(20);
    EXPECT_GT(follower.Width(), before);
    EXPECT_EQ(follower.Width(), Extent(form.Font(), "Storage").Width);
}

TEST(Label, LineHeightsOfTheProgramsFonts)
{
    TForm form;
    TLabel label(&form);
    label.SetCaption("Did you know?");
    const struct {
        const char* Name;
        // A negative height is the character size in pixels without the leading: 11 points at 96
        // pixels an inch is 11 * 96 / 72 = 14.67, rounded to 15. The line is taller, at 17.
        std::int32_t Height;
        TFontStyles Style;
        std::int32_t LineHeight;
    } fonts[] = {
        { "Arial", -15, fsBold, 17 }, // 11 points, drawn with Liberation Sans
    };
    for (const auto& font : fonts) {
        label.Font().SetName(font.Name);
        label.Font().SetHeight(font.Height);
        label.Font().SetStyle(font.Style);
        EXPECT_EQ(label.Height(), font.LineHeight) << font.Name;
    }
}

TEST(Label, WidthSetByHandLastsUntilTheNextTextChangeOrAlways)
{
    TForm form;
    TLabel label(&form);
    label.SetCaption("Storage");
    label.SetWidth(150);
    // The same text again is not a change, so the width of 150 stays. Only a different caption
    // sizes the label afresh.
    label.SetCaption("Storage");
    EXPECT_EQ(label.Width(), 150);
    label.SetCaption("Moving");
    EXPECT_EQ(label.Width(), Extent(label.Font(), "Moving").Width);

    // With automatic sizing off, neither a longer caption nor a larger font may touch the bounds.
    label.SetAutoSize(false);
    label.SetBounds(0, 0, 120, 40);
    label.SetCaption("A much longer caption than the label is wide");
    label.Font().SetSize(18);
    EXPECT_EQ(NativeBounds(label), (TNativeRect { 0, 0, 120, 40 }));
}

TEST(Label, AlignmentPlacesTheTextAcrossTheWidthInTheFontColour)
{
    TForm form;
    form.SetColor(clWhite);
    TLabel label(&form);
    SetFont(label.Font(), "Arial", 20, fsBold);
    label.Font().SetColor(kRed);
    label.SetCaption("Did you know?");
    // Comes after the font and the caption, since either would size the label back to its text.
    // The 100 spare pixels leave about 50 on each side when centred, hence the limit of 40 below,
    // and nearly none on the left when left-justified.
    label.SetWidth(label.Width() + 100);
    form.Show();

    label.SetAlignment(taCenter);
    const TTestImage shot = NativePixels(label);
    TInk ink = InkOf(shot, clWhite);
    ASSERT_GE(ink.Left, 0);
    // Compares the two margins: in a label 300 wide, ink from 50 to 249 leaves 50 on the left and
    // 300 - 1 - 249 = 50 on the right. The 3 allows for rounding and the blank space around the
    // letters.
    EXPECT_NEAR(ink.Left, label.Width() - 1 - ink.Right, 3);
    EXPECT_GT(ink.Left, 40);
    EXPECT_TRUE(Shows(shot, kRed, ink.Left, ink.Right));

    label.SetAlignment(taLeftJustify);
    ink = InkOf(NativePixels(label), clWhite);
    EXPECT_LT(ink.Left, 3);
}

TEST(Label, ScreenReadersReadATextOnTwoLabelsWholeFromTheFirst)
{
    TForm form;
    TLabel first(&form);
    first.SetCaption("How many rooms full of stuff do");
    auto second = std::make_unique<TLabel>(&form);
    second->SetCaption("you want to store?");
    EXPECT_EQ(NativeText(first), "How many rooms full of stuff do");

    // The first label's native text becomes both captions joined by one space, and the second's
    // becomes empty so that its line is not read twice.
    first.SetNextLine(second.get());
    EXPECT_EQ(NativeText(first), "How many rooms full of stuff do you want to store?");
    EXPECT_EQ(NativeText(*second), "");
    // Each still shows its own line.
    EXPECT_EQ(second->Width(), Extent(second->Font(), "you want to store?").Width);

    // Either line may change afterwards.
    second->SetCaption("you need?");
    EXPECT_EQ(NativeText(first), "How many rooms full of stuff do you need?");
    first.SetCaption("What do");
    EXPECT_EQ(NativeText(first), "What do you need?");
    EXPECT_EQ(NativeText(*second), "");

    // Unlinking gives each label its own current caption back, not the one it had when they were
    // linked.
    first.SetNextLine(nullptr);
    EXPECT_EQ(NativeText(first), "What do");
    EXPECT_EQ(NativeText(*second), "you need?");

    // A second line that goes away leaves the first reading its own line.
    first.SetNextLine(second.get());
    // The second label must undo the link as it is destroyed; otherwise the first would hold a
    // pointer to a dead label.
    second.reset();
    EXPECT_EQ(NativeText(first), "What do");
}

// ---------------------------------------------------------------- drop-down list

namespace {

// Form is declared before List, so it is built first, as List's constructor needs it, and
// destroyed last.
struct Combo : ::testing::Test {
    Combo()
        : List(&Form)
    {
        Form.SetClientWidth(300);
        Form.SetClientHeight(200);
        List.SetBounds(16, 36, 201, 24);
        for (const char* item : { "Personal", "Business", "Student" }) {
            List.ItemsAdd(item);
        }
        // Notes the selection as the handler sees it, so the index must already be the new one
        // when the event is raised.
        List.OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, &List);
            Changes.push_back(List.ItemIndex());
        };
    }
    // Call it after setting up the selection. A failed ASSERT in here ends only this function, so
    // the test itself runs on with the failure recorded.
    void ShowWithFocus()
    {
        Form.Show();
        ActivateForm(Form);
        ASSERT_TRUE(HasFocus(List));
    }

    TForm Form;
    TComboBox List;
    std::vector<std::int32_t> Changes;
};

} // namespace

TEST_F(Combo, IsADropDownListOfTheHeightGivenWithNothingSelectedAtFirst)
{
    EXPECT_FALSE(ListTakesTypedText(List));
    EXPECT_EQ(List.Height(), 24);
    // A larger font must not stretch the list: the height is the one set by hand.
    List.Font().SetHeight(-20);
    EXPECT_EQ(List.Height(), 24);
    List.SetHeight(30);
    EXPECT_EQ(List.Height(), 30);
    EXPECT_EQ(List.ItemsCount(), 3);
    EXPECT_EQ(List.ItemIndex(), -1);
    EXPECT_EQ(List.Item(1), "Business");
    // Valid indexes run from 0 to ItemsCount() - 1, here 0 to 2. The -1 that ItemIndex() gives for
    // no selection is not one of them.
    EXPECT_THROW(List.Item(3), ERangeError);
    EXPECT_THROW(List.Item(-1), ERangeError);
}

TEST_F(Combo, SelectionFromCodeRaisesNoEvent)
{
    // An index past the end clears the selection. The 1 before the 7 matters: it selects an item,
    // so the -1 found afterwards can only come from the 7.
    for (const std::int32_t index : { 2, 0, -1, 1, 7 }) {
        List.SetItemIndex(index);
    }
    EXPECT_EQ(List.ItemIndex(), -1);
    List.SetItemIndex(1);
    List.ItemsAdd("Other");
    EXPECT_EQ(List.ItemIndex(), 1);
    EXPECT_EQ(NativeText(List), "Business");
    List.ItemsClear();
    EXPECT_EQ(List.ItemIndex(), -1);
    EXPECT_EQ(List.ItemsCount(), 0);
    // The first item added to an emptied list must not become selected by itself.
    List.ItemsAdd("Again");
    EXPECT_EQ(List.ItemIndex(), -1);
    // Shown before the check, so that appearing and taking the focus are also proved to raise no
    // event.
    ShowWithFocus();
    EXPECT_TRUE(Changes.empty());
}

TEST_F(Combo, UsersChoiceByKeyboardRaisesOnChangeWithTheNewSelection)
{
    List.SetItemIndex(0);
    ShowWithFocus();
    // On the closed list each key moves the selection at once: Down goes from 0 to 1 and End to 2,
    // the last item.
    PressKey(TKey::Down);
    EXPECT_EQ(Changes, std::vector<std::int32_t> { 1 });
    PressKey(TKey::End);
    EXPECT_EQ(Changes, (std::vector<std::int32_t> { 1, 2 }));
    // Nothing further down: no choice, no event.
    PressKey(TKey::Down);
    EXPECT_EQ(Changes.size(), 2u);
}

TEST_F(Combo, ChoiceInTheOpenListIsReportedAndACancelledOneToo)
{
    List.SetItemIndex(0);
    ShowWithFocus();
    PressKey(TKey::OpenList);
    // The list may open and close some time after the key press, so the test waits before sending
    // keys meant for the open list.
    ASSERT_TRUE(WaitFor([this] { return ListIsOpen(List); }));
    PressKey(TKey::Down);
    PressKey(TKey::Down);
    PressKey(TKey::Enter);
    ASSERT_TRUE(WaitFor([this] { return !ListIsOpen(List); }));
    EXPECT_EQ(List.ItemIndex(), 2);
    ASSERT_FALSE(Changes.empty());
    // Only the last report is checked, because the step through item 1 may or may not be reported
    // on its way to 2.
    EXPECT_EQ(Changes.back(), 2);

    // Whatever the list does with a cancelled choice, the program hears of the selection it is left with.
    Changes.clear();
    PressKey(TKey::OpenList);
    ASSERT_TRUE(WaitFor([this] { return ListIsOpen(List); }));
    PressKey(TKey::Up);
    PressKey(TKey::Escape);
    ASSERT_TRUE(WaitFor([this] { return !ListIsOpen(List); }));
    // Both outcomes are allowed. If the selection is back at 2, silence or a last report of 2 will
    // do; if Up left it at 1, the last report must be 1.
    if (List.ItemIndex() == 2) {
        EXPECT_TRUE(Changes.empty() || Changes.back() == 2);
    } else {
        ASSERT_FALSE(Changes.empty());
        EXPECT_EQ(Changes.back(), List.ItemIndex());
    }
}

TEST_F(Combo, ErrorInOnChangeIsShownAndTheChoiceStands)
{
    List.SetItemIndex(0);
    ShowWithFocus();
    // Replaces the fixture's recording handler. The exception must be caught where the event is
    // raised and turned into a message, leaving the selection at 1.
    List.OnChange = [](TObject*) { throw ERangeError(); };
    PressKey(TKey::Down);
    EXPECT_EQ(List.ItemIndex(), 1);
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
    ActivateForm(form);

    // Click() from code and a real mouse click both count, making 2, and both must do nothing once
    // the button is disabled.
    button.Click();
    ClickOn(button);
    EXPECT_EQ(clicks, 2);

    button.SetEnabled(false);
    button.Click();
    ClickOn(button);
    EXPECT_EQ(clicks, 2);
}

TEST(Button, TheFocusedButtonTakesEnterAsWellAsSpaceAndNoButtonIsTheDefault)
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
    EXPECT_TRUE(button.TabStop());
    EXPECT_TRUE(NativeTabStop(button));
    form.Show();
    ActivateForm(form);

    // Clicks is the number expected from that one key press. A key held down still clicks once, so
    // repeats of the key are ignored, and a modifier stops Return from clicking.
    const struct {
        const char* What;
        TKey Key;
        int Modifiers;
        bool Held;
        int Clicks;
    } rows[] = {
        { "Return", TKey::Enter, kNoModifier, false, 1 },
        { "Enter on the keypad", TKey::KeypadEnter, kNoModifier, false, 1 },
        { "Space", TKey::Space, kNoModifier, false, 1 },
        { "Return held down", TKey::Enter, kNoModifier, true, 1 },
        { "Ctrl+Return", TKey::Enter, kCtrl, false, 0 },
        { "Shift+Return", TKey::Enter, kShift, false, 0 },
        { "Escape", TKey::Escape, kNoModifier, false, 0 },
    };
    for (const auto& row : rows) {
        // Focus and count are set afresh for each row, so one row's outcome cannot carry over into
        // the next.
        FocusOn(button);
        clicks = 0;
        PressKey(row.Key, row.Modifiers, row.Held);
        EXPECT_EQ(clicks, row.Clicks) << row.What;
        EXPECT_FALSE(IsDefaultButton(button)) << row.What;
    }

    // Enter on a list leaves the list and every button alone.
    FocusOn(combo);
    clicks = 0;
    PressKey(TKey::Enter);
    PressKey(TKey::KeypadEnter);
    EXPECT_EQ(clicks, 0);
    // This count is never reset, so it also shows that none of the button's keys reached the list.
    EXPECT_EQ(comboChanges, 0);
    EXPECT_EQ(combo.ItemIndex(), 0);
    EXPECT_FALSE(ListIsOpen(combo));
}

TEST(Button, CaptionIsTheButtonText)
{
    TForm form;
    TButton button(&form);
    // \x85 is the ellipsis in Windows-1252. It ends the literal, so no digits can run into the
    // escape.
    button.SetCaption("Start Again \x85");
    EXPECT_EQ(NativeText(button), "Start Again \x85");
}

TEST(CheckBox, CheckedFollowsCodeAndUser)
{
    TForm form;
    TCheckBox check(&form);
    check.SetBounds(0, 0, 150, 20);
    check.SetCaption("Show to scale");
    EXPECT_EQ(NativeText(check), "Show to scale");
    EXPECT_TRUE(check.TabStop());
    EXPECT_TRUE(NativeTabStop(check));
    EXPECT_FALSE(check.Checked());
    check.SetChecked(true);
    EXPECT_TRUE(check.Checked());

    form.Show();
    ActivateForm(form);
    ASSERT_TRUE(HasFocus(check));
    // Starts from the checked state set by code, so the user's Space has to clear it.
    PressKey(TKey::Space);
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
    form.Show();

    const TTestImage shot = NativePixels(panel);
    const TInk ink = InkOf(shot, clWhite);
    ASSERT_GE(ink.Left, 0);
    EXPECT_NEAR(ink.Left, shot.Width - 1 - ink.Right, 3);
    // The allowance is wider than across because the whole line is centred, and the caption has no
    // letter reaching below the baseline, so its ink sits a little high.
    EXPECT_NEAR(ink.Top, shot.Height - 1 - ink.Bottom, 6) << "not centred down";
    EXPECT_TRUE(Shows(shot, kRed, ink.Left, ink.Right));
    EXPECT_FALSE(panel.TabStop());
    EXPECT_FALSE(NativeTabStop(panel));
}

TEST(GroupBox, IsAFrameWithoutATitleAndNoTabStop)
{
    TForm form;
    TGroupBox group(&form);
    EXPECT_EQ(NativeText(group), "");
    EXPECT_FALSE(group.TabStop());
    EXPECT_FALSE(NativeTabStop(group));
}

// ---------------------------------------------------------------- image

TEST(Image, PaintsItsOwnCopyOfThePictureAtItsSizeFromTheTopLeft)
{
    TForm form;
    form.SetColor(clWhite);
    TImage image(&form);
    image.SetBounds(5, 5, 40, 30);
    {
        // The bitmap is gone before the form is shown, so the image can only paint from a copy of
        // its own.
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
    EXPECT_EQ(image.Picture().Width(), 10);
    // The box keeps its 40 by 30 and does not shrink to the 10 by 8 picture.
    EXPECT_EQ(NativeBounds(image), (TNativeRect { 5, 5, 40, 30 }));
    EXPECT_EQ(image.PixelRatio(), 1.0);
    form.Show();

    // What the window shows where the box is.
    const TTestImage shot = NativePixels(form);
    // The 5s are the box's place in the form. The picture covers offsets 0 to 9 across and 0 to 7
    // down, so 10 across and 8 down are the first pixels outside it and must show the form's
    // white, as must the box's far corner. Stretching or centring would fail here.
    EXPECT_EQ(shot.Pixel(5 + 0, 5 + 0), PixelOf(kBlue));
    EXPECT_EQ(shot.Pixel(5 + 9, 5 + 7), PixelOf(kBlue));
    EXPECT_EQ(shot.Pixel(5 + 10, 5 + 7), PixelOf(clWhite));
    EXPECT_EQ(shot.Pixel(5 + 9, 5 + 8), PixelOf(clWhite));
    EXPECT_EQ(shot.Pixel(5 + 39, 5 + 29), PixelOf(clWhite));
}
