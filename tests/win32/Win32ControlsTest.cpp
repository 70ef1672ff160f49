// The controls on real Win32 windows: geometry, colour and font inheritance,
// labels, drop-down lists, buttons, check boxes, panels, group boxes, hints
// and screen readers' names.
#include "Errors.h"
#include "Forms.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <memory>

namespace {

constexpr TColor kRed = RGBColor(200, 0, 0);
constexpr TColor kBlue = RGBColor(0, 0, 180);
constexpr TColor kYellow = RGBColor(250, 240, 60);

RECT RectIn(HWND window, HWND ancestor)
{
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, ancestor, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool SameRect(const RECT& rect, LONG left, LONG top, LONG width, LONG height)
{
    return rect.left == left && rect.top == top && rect.right - rect.left == width && rect.bottom - rect.top == height;
}

void SetFont(TFont& font, const char* name, std::int32_t points, TFontStyles style)
{
    font.SetName(name);
    font.SetSize(points);
    font.SetStyle(style);
}

LONG_PTR StyleOf(const TControl& control) { return GetWindowLongPtrW(NativeHandle(control), GWL_STYLE); }

} // namespace

// ---------------------------------------------------------------- geometry

TEST(Win32ControlGeometry, EachSideIsSetAloneAndBoundsAllAtOnce)
{
    TForm form;
    TButton button(&form);
    const HWND parent = NativeHandle(form);
    button.SetBounds(10, 20, 75, 25);
    EXPECT_TRUE(SameRect(RectIn(NativeHandle(button), parent), 10, 20, 75, 25));
    button.SetLeft(30);
    button.SetTop(40);
    button.SetWidth(90);
    button.SetHeight(33);
    EXPECT_TRUE(SameRect(RectIn(NativeHandle(button), parent), 30, 40, 90, 33));
    EXPECT_EQ(button.Left(), 30);
    EXPECT_EQ(button.Top(), 40);
    EXPECT_EQ(button.Width(), 90);
    EXPECT_EQ(button.Height(), 33);
}

TEST(Win32ControlGeometry, PositionIsRelativeToTheParentControl)
{
    TForm form;
    TPanel panel(&form);
    panel.SetBounds(100, 50, 200, 200);
    TButton button(&panel);
    button.SetBounds(-12, 7, 60, 20);
    EXPECT_EQ(GetParent(NativeHandle(button)), NativeHandle(panel));
    EXPECT_EQ(button.Left(), -12);
    EXPECT_TRUE(SameRect(RectIn(NativeHandle(button), NativeHandle(form)), 88, 57, 60, 20));
}

TEST(Win32ControlGeometry, ControlsMayOutliveTheirParentsWindows)
{
    auto form = std::make_unique<TForm>();
    auto panel = std::make_unique<TPanel>(form.get());
    TLabel label(panel.get());
    TButton button(form.get());
    EXPECT_EQ(panel->Controls(), std::vector<TControl*> { &label });

    // The parent goes first, taking the child's window along; the child is left orphaned, not dangling.
    panel.reset();
    EXPECT_EQ(label.Parent(), nullptr);
    EXPECT_EQ(NativeHandle(label), nullptr);
    form.reset();
    EXPECT_EQ(NativeHandle(button), nullptr);
    // An orphan answers without a window.
    label.SetCaption("gone");
    button.SetBounds(1, 2, 3, 4);
    EXPECT_FALSE(button.Visible());
    EXPECT_EQ(button.Width(), 0);
}

// ---------------------------------------------------------------- visibility and focus

TEST(Win32ControlState, VisibleAndEnabledAreTheControlsOwnBeforeTheWindowShows)
{
    TForm form;
    TButton button(&form);
    EXPECT_TRUE(button.Visible());
    EXPECT_FALSE(IsWindowVisible(NativeHandle(button)));
    button.SetVisible(false);
    button.SetEnabled(false);
    EXPECT_FALSE(button.Visible());
    EXPECT_FALSE(button.Enabled());
    EXPECT_FALSE(IsWindowEnabled(NativeHandle(button)));

    form.Show();
    EXPECT_FALSE(IsWindowVisible(NativeHandle(button)));
    button.SetVisible(true);
    EXPECT_TRUE(IsWindowVisible(NativeHandle(button)));
}

TEST(Win32ControlState, HidingOrDisablingTheFocusedControlMovesTheFocusToTheNextTabStop)
{
    TForm form;
    TComboBox list(&form);
    TButton calc(&form);
    TButton again(&form);
    TButton link(&form);
    list.SetBounds(10, 10, 80, 25);
    for (TButton* button : { &calc, &again, &link }) {
        button->SetBounds(10, 50, 80, 25);
    }
    form.ApplyTabOrder();
    again.SetVisible(false);
    form.Show();
    Activate(NativeHandle(form));
    PressKey(VK_TAB);
    ASSERT_EQ(GetFocus(), NativeHandle(calc));

    // As the wizard swaps its two buttons: the new one is shown first, then the
    // old one hidden. The focus goes on, not back to the start.
    again.SetVisible(true);
    calc.SetVisible(false);
    EXPECT_EQ(GetFocus(), NativeHandle(again));
    again.SetEnabled(false);
    EXPECT_EQ(GetFocus(), NativeHandle(link));
}

// ---------------------------------------------------------------- hints

namespace {

AnsiString TooltipText(HWND tooltip, const TControl& control)
{
    wchar_t text[256] = {};
    TOOLINFOW tool {};
    tool.cbSize = sizeof tool;
    tool.hwnd = GetParent(NativeHandle(control));
    tool.uId = reinterpret_cast<UINT_PTR>(NativeHandle(control));
    tool.lpszText = text;
    if (!SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) {
        return "(no tool)";
    }
    SendMessageW(tooltip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
    return AnsiFromWide(text);
}

} // namespace

TEST(Win32ControlState, HintIsATooltipOfTheFormWithTheApplicationsTiming)
{
    TForm form;
    TGroupBox group(&form);
    TButton button(&group);
    button.SetHint("Find a storage facility near you");
    const HWND tooltip = form.Native().Tooltip;
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(TooltipText(tooltip, button), "Find a storage facility near you");
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), Application->HintPause());
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), Application->HintHidePause());

    // Only the short part of a two-part hint is shown.
    button.SetHint("Facilities|Opens the facility finder in the browser");
    EXPECT_EQ(TooltipText(tooltip, button), "Facilities");
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);

    button.SetHint("");
    EXPECT_EQ(TooltipText(tooltip, button), "(no tool)");
    EXPECT_EQ(button.Hint(), "");
}

TEST(Win32ControlState, ChangingTheHintHidePauseReachesExistingTooltips)
{
    const std::int32_t original = Application->HintHidePause();
    TForm form;
    TButton button(&form);
    button.SetHint("http://www.example.com");
    Application->SetHintHidePause(5000);
    EXPECT_EQ(SendMessageW(form.Native().Tooltip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 5000);
    Application->SetHintHidePause(original);
}

TEST(Win32ControlState, AccessibleNamesAndTheLabelAboveTheList)
{
    TForm form;
    TComboBox combo(&form);
    TButton button(&form);
    TLabel label(&form);
    combo.SetAccessibleName("Unit 10\xD7"
                            "15 ft \x96 \x80"
                            "99");
    EXPECT_EQ(combo.AccessibleName(),
        "Unit 10\xD7"
        "15 ft \x96 \x80"
        "99");
    EXPECT_EQ(combo.Native().AccessibleName, L"Unit 10\u00D715 ft \u2013 \u20AC99");

    // The label sits just above the list it names, and stays there when the tab order is applied.
    combo.SetAccessibleLabel(label);
    combo.SetTabOrder(1);
    button.SetTabOrder(0);
    form.ApplyTabOrder();
    EXPECT_EQ(GetWindow(NativeHandle(combo), GW_HWNDPREV), NativeHandle(label));
    EXPECT_EQ(GetWindow(NativeHandle(label), GW_HWNDPREV), NativeHandle(button));
}

// ---------------------------------------------------------------- colour

TEST(Win32ControlColor, ChildTakesItsParentsColourAndFollowsItUntilItHasItsOwn)
{
    TForm form;
    form.SetColor(kYellow);
    TGroupBox group(&form);
    TLabel label(&group);
    EXPECT_EQ(label.Color(), kYellow);
    form.SetColor(kBlue);
    EXPECT_EQ(group.Color(), kBlue);
    EXPECT_EQ(label.Color(), kBlue);

    label.SetColor(kRed);
    EXPECT_FALSE(label.ParentColor());
    group.SetColor(kYellow);
    EXPECT_EQ(label.Color(), kRed);
    label.SetParentColor(true);
    EXPECT_EQ(label.Color(), kYellow);

    TPanel panel(&form);
    TMemo memo(&form);
    EXPECT_EQ(panel.Color(), clBtnFace);
    EXPECT_EQ(memo.Color(), clWindow);
}

TEST(Win32ControlColor, EachControlPaintsItselfInItsColour)
{
    TForm form;
    form.SetClientWidth(400);
    form.SetClientHeight(300);
    form.SetColor(kYellow);
    TLabel label(&form);
    label.SetBounds(0, 0, 10, 10);
    label.SetCaption("Storage");
    TPanel panel(&form);
    panel.SetBounds(100, 0, 50, 30);
    panel.SetColor(kBlue);
    TMemo memo(&form);
    memo.SetBounds(200, 0, 50, 30);
    memo.SetColor(kRed);
    memo.SetText("x");
    TGroupBox group(&form);
    group.SetBounds(0, 100, 120, 80);
    group.SetColor(kBlue);
    TCheckBox check(&form);
    check.SetBounds(200, 100, 80, 20);
    check.SetColor(kRed);
    TImage image(&form);
    image.SetBounds(300, 100, 40, 40);
    form.Show();

    const TSnapshot shot(NativeHandle(form));
    const struct {
        const char* What;
        POINT Where; // a point no text or frame reaches
        TColor Expected;
    } cases[] = {
        { "label", { label.Width() - 1, label.Height() - 1 }, kYellow },
        { "panel", { 149, 29 }, kBlue },
        { "memo", { 249, 29 }, kRed },
        { "group box inside", { 60, 150 }, kBlue },
        { "check box", { 279, 119 }, kRed },
        { "image without a picture", { 330, 130 }, kYellow },
        { "form", { 399, 299 }, kYellow },
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(shot.Pixel(entry.Where.x, entry.Where.y), entry.Expected) << entry.What;
    }
}

// A control that shows is painted again when its colour changes, with nothing
// else asking: only what is marked for painting is painted here.
TEST(Win32ControlColor, AShownControlIsPaintedAgainInItsNewColour)
{
    TForm form;
    form.SetClientWidth(200);
    form.SetClientHeight(100);
    TPanel panel(&form);
    panel.SetBounds(0, 0, 50, 30);
    panel.SetColor(kBlue);
    form.Show();
    ASSERT_EQ(TSnapshot(NativeHandle(form)).Pixel(49, 29), kBlue);

    panel.SetColor(kRed);
    RedrawWindow(NativeHandle(form), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const HDC dc = GetDC(NativeHandle(panel));
    const COLORREF shown = GetPixel(dc, 49, 29);
    ReleaseDC(NativeHandle(panel), dc);
    EXPECT_EQ(shown, static_cast<COLORREF>(kRed));
}

TEST(Win32ControlColor, MemoTextIsDrawnInItsFontColour)
{
    TForm form;
    TMemo memo(&form);
    memo.SetBounds(0, 0, 200, 40);
    memo.SetColor(kBlue);
    memo.Font().SetColor(kYellow);
    memo.Font().SetName("Arial");
    memo.Font().SetHeight(-20);
    memo.Font().SetStyle(fsBold);
    memo.SetText("Storage");
    form.Show();
    const TSnapshot shot(NativeHandle(memo));
    bool sawFontColour = false;
    for (int y = 0; y < shot.Height() && !sawFontColour; ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            sawFontColour = sawFontColour || shot.Pixel(x, y) == kYellow;
        }
    }
    EXPECT_TRUE(sawFontColour);
}

// ---------------------------------------------------------------- font

TEST(Win32ControlFont, WindowsGetTheirFontAndFollowTheirParents)
{
    TForm form;
    SetFont(form.Font(), "Arial", 10, 0);
    TPanel panel(&form);
    TButton button(&panel);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(NativeHandle(button), WM_GETFONT, 0, 0)), GdiFont(form.Font()));

    form.Font().SetStyle(fsBold);
    EXPECT_TRUE(button.ParentFont());
    EXPECT_EQ(button.Font().Style(), static_cast<TFontStyles>(fsBold));
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(NativeHandle(button), WM_GETFONT, 0, 0)), GdiFont(form.Font()));

    panel.Font().SetSize(14);
    EXPECT_FALSE(panel.ParentFont());
    form.Font().SetSize(20);
    EXPECT_EQ(button.Font().Size(), 14);
    panel.SetParentFont(true);
    EXPECT_EQ(button.Font().Size(), 20);
}

// ---------------------------------------------------------------- label

TEST(Win32Label, ResizesToItsTextOnEveryCaptionAndFontChangeKeepingItsLeft)
{
    TForm form;
    TLabel label(&form);
    label.SetBounds(40, 30, 300, 50);
    for (const char* caption : { "Personal Use Storage", "Business", "" }) {
        label.SetCaption(caption);
        const SIZE extent = TextExtent(label.Font(), caption);
        EXPECT_TRUE(SameRect(RectIn(NativeHandle(label), NativeHandle(form)), 40, 30, extent.cx, extent.cy)) << caption;
    }
    label.SetCaption("Business");
    const int narrowWidth = label.Width();
    SetFont(label.Font(), "Arial", 16, fsBold);
    EXPECT_GT(label.Width(), narrowWidth);
    EXPECT_EQ(label.Width(), TextExtent(label.Font(), "Business").cx);

    // A parent's font reaches a label that follows it.
    TLabel follower(&form);
    follower.SetCaption("Storage");
    const int before = follower.Width();
    form.Font().SetSize(20);
    EXPECT_GT(follower.Width(), before);
}

TEST(Win32Label, LineHeightsOfTheWindowsFonts)
{
    TForm form;
    TLabel label(&form);
    label.SetCaption("Did you know?");
    const struct {
        const char* Name;
        std::int32_t Height;
        TFontStyles Style;
        std::int32_t LineHeight;
    } fonts[] = {
        { "MS Sans Serif", -11, 0, 13 }, { "Arial", -15, fsBold, 17 }, // 11 points, drawn with Liberation Sans
    };
    for (const auto& font : fonts) {
        label.Font().SetName(font.Name);
        label.Font().SetHeight(font.Height);
        label.Font().SetStyle(font.Style);
        EXPECT_EQ(label.Height(), font.LineHeight) << font.Name;
    }
}

TEST(Win32Label, WidthSetByHandLastsUntilTheNextTextChangeOrAlways)
{
    TForm form;
    TLabel label(&form);
    label.SetCaption("Storage");
    label.SetWidth(150);
    label.SetCaption("Storage");
    EXPECT_EQ(label.Width(), 150);
    label.SetCaption("Moving");
    EXPECT_EQ(label.Width(), TextExtent(label.Font(), "Moving").cx);

    label.SetAutoSize(false);
    label.SetBounds(0, 0, 120, 40);
    label.SetCaption("A much longer caption than the label is wide");
    label.Font().SetSize(18);
    EXPECT_EQ(label.Width(), 120);
    EXPECT_EQ(label.Height(), 40);
}

TEST(Win32Label, AlignmentPlacesTheTextAcrossTheWidthInTheFontColour)
{
    TForm form;
    form.SetColor(clWhite);
    TLabel label(&form);
    SetFont(label.Font(), "Arial", 20, fsBold);
    label.Font().SetColor(kRed);
    label.SetCaption("Did you know?");
    label.SetWidth(label.Width() + 100);

    label.SetAlignment(taCenter);
    TSnapshot shot(NativeHandle(label));
    TInk ink = InkColumns(shot, clWhite);
    ASSERT_GE(ink.Left, 0);
    EXPECT_NEAR(ink.Left, label.Width() - 1 - ink.Right, 3);
    EXPECT_GT(ink.Left, 40);
    bool sawFontColour = false;
    for (int x = ink.Left; x <= ink.Right && !sawFontColour; ++x) {
        for (int y = 0; y < shot.Height(); ++y) {
            sawFontColour = sawFontColour || shot.Pixel(x, y) == kRed;
        }
    }
    EXPECT_TRUE(sawFontColour);

    label.SetAlignment(taLeftJustify);
    ink = InkColumns(TSnapshot(NativeHandle(label)), clWhite);
    EXPECT_LT(ink.Left, 3);
}

TEST(Win32Label, ScreenReadersReadATextOnTwoLabelsWholeFromTheFirst)
{
    TForm form;
    TLabel first(&form);
    first.SetCaption("How many rooms full of stuff do");
    auto second = std::make_unique<TLabel>(&form);
    second->SetCaption("you want to store?");
    EXPECT_EQ(WindowText(NativeHandle(first)), "How many rooms full of stuff do");

    first.SetNextLine(second.get());
    EXPECT_EQ(WindowText(NativeHandle(first)), "How many rooms full of stuff do you want to store?");
    EXPECT_EQ(WindowText(NativeHandle(*second)), "");
    EXPECT_EQ(second->Width(), TextExtent(second->Font(), "you want to store?").cx);

    second->SetCaption("you need?");
    EXPECT_EQ(WindowText(NativeHandle(first)), "How many rooms full of stuff do you need?");
    second.reset();
    EXPECT_EQ(WindowText(NativeHandle(first)), "How many rooms full of stuff do");
}

// ---------------------------------------------------------------- drop-down list

namespace {

struct Win32Combo : ::testing::Test {
    Win32Combo()
        : Combo(&Form)
    {
        Form.SetClientWidth(300);
        Form.SetClientHeight(200);
        Combo.SetBounds(16, 36, 201, 24);
        for (const char* item : { "Personal", "Business", "Student" }) {
            Combo.ItemsAdd(item);
        }
        Combo.OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, &Combo);
            Changes.push_back(Combo.ItemIndex());
        };
    }
    void ShowWithFocus()
    {
        Form.Show();
        Activate(NativeHandle(Form));
        ASSERT_EQ(GetFocus(), NativeHandle(Combo));
    }

    TForm Form;
    TComboBox Combo;
    std::vector<std::int32_t> Changes;
};

} // namespace

TEST_F(Win32Combo, IsADropDownListOfTheHeightGivenWithNothingSelectedAtFirst)
{
    EXPECT_EQ(StyleOf(Combo) & 3, CBS_DROPDOWNLIST);
    EXPECT_EQ(Combo.Height(), 24);
    Combo.Font().SetHeight(-20);
    EXPECT_EQ(Combo.Height(), 24);
    Combo.SetHeight(30);
    EXPECT_EQ(Combo.Height(), 30);
    EXPECT_EQ(Combo.ItemsCount(), 3);
    EXPECT_EQ(Combo.ItemIndex(), -1);
    EXPECT_EQ(Combo.Item(1), "Business");
    EXPECT_THROW(Combo.Item(3), ERangeError);
    EXPECT_THROW(Combo.Item(-1), ERangeError);
}

TEST_F(Win32Combo, SelectionFromCodeRaisesNoEvent)
{
    for (const std::int32_t index : { 2, 0, -1, 1, 7 }) {
        Combo.SetItemIndex(index);
    }
    EXPECT_EQ(Combo.ItemIndex(), -1);
    Combo.SetItemIndex(1);
    Combo.ItemsAdd("Other");
    EXPECT_EQ(Combo.ItemIndex(), 1);
    Combo.ItemsClear();
    EXPECT_EQ(Combo.ItemIndex(), -1);
    Combo.ItemsAdd("Again");
    EXPECT_EQ(Combo.ItemIndex(), -1);
    ShowWithFocus();
    EXPECT_TRUE(Changes.empty());
}

TEST_F(Win32Combo, UsersChoiceByKeyboardRaisesOnChangeWithTheNewSelection)
{
    Combo.SetItemIndex(0);
    ShowWithFocus();
    PressKey(VK_DOWN);
    EXPECT_EQ(Changes, std::vector<std::int32_t> { 1 });
    PressKey(VK_END);
    EXPECT_EQ(Changes, (std::vector<std::int32_t> { 1, 2 }));
    // Nothing further down: no choice, no event.
    PressKey(VK_DOWN);
    EXPECT_EQ(Changes.size(), 2u);
}

TEST_F(Win32Combo, ChoiceInTheOpenListIsReportedAndACancelledOneToo)
{
    Combo.SetItemIndex(0);
    ShowWithFocus();
    PressKey(VK_F4);
    ASSERT_TRUE(SendMessageW(NativeHandle(Combo), CB_GETDROPPEDSTATE, 0, 0));
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_FALSE(SendMessageW(NativeHandle(Combo), CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(Combo.ItemIndex(), 2);
    ASSERT_FALSE(Changes.empty());
    EXPECT_EQ(Changes.back(), 2);

    // Whatever the list does with a cancelled choice, the program hears of the selection it is left with.
    Changes.clear();
    PressKey(VK_F4);
    PressKey(VK_UP);
    PressKey(VK_ESCAPE);
    if (Combo.ItemIndex() == 2) {
        EXPECT_TRUE(Changes.empty() || Changes.back() == 2);
    } else {
        ASSERT_FALSE(Changes.empty());
        EXPECT_EQ(Changes.back(), Combo.ItemIndex());
    }
}

TEST_F(Win32Combo, ErrorInOnChangeIsShownAndTheChoiceStands)
{
    Combo.SetItemIndex(0);
    ShowWithFocus();
    Combo.OnChange = [](TObject*) { throw ERangeError(); };
    PressKey(VK_DOWN);
    EXPECT_EQ(Combo.ItemIndex(), 1);
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].Text, "Range check error.");
}

// ---------------------------------------------------------------- buttons and check box

TEST(Win32Button, ClickRaisesOnClickOnlyWhenEnabled)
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
    Activate(NativeHandle(form));

    button.Click();
    Click(NativeHandle(button));
    EXPECT_EQ(clicks, 2);

    button.SetEnabled(false);
    button.Click();
    Click(NativeHandle(button));
    EXPECT_EQ(clicks, 2);
}

TEST(Win32Button, TheFocusedButtonTakesEnterAsWellAsSpaceAndNoButtonIsTheDefault)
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
    Activate(NativeHandle(form));

    const struct {
        const char* What;
        WORD Key;
        std::initializer_list<WORD> Modifiers;
        bool Held;
        int Clicks;
    } rows[] = {
        { "Return", VK_RETURN, {}, false, 1 },
        { "Space", VK_SPACE, {}, false, 1 },
        { "Return held down", VK_RETURN, {}, true, 1 },
        { "Ctrl+Return", VK_RETURN, { VK_CONTROL }, false, 0 },
        { "Shift+Return", VK_RETURN, { VK_SHIFT }, false, 0 },
        { "Escape", VK_ESCAPE, {}, false, 0 },
    };
    for (const auto& row : rows) {
        SetFocus(NativeHandle(button));
        clicks = 0;
        PressKey(row.Key, row.Modifiers, row.Held);
        EXPECT_EQ(clicks, row.Clicks) << row.What;
        EXPECT_EQ(StyleOf(button) & 0x0F, BS_PUSHBUTTON) << row.What << ": became the default button";
    }

    // Enter on a list leaves the list and every button alone.
    SetFocus(NativeHandle(combo));
    clicks = 0;
    PressKey(VK_RETURN);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(comboChanges, 0);
    EXPECT_EQ(combo.ItemIndex(), 0);
    EXPECT_FALSE(SendMessageW(NativeHandle(combo), CB_GETDROPPEDSTATE, 0, 0));
}

TEST(Win32Button, CaptionIsTheButtonText)
{
    TForm form;
    TButton button(&form);
    button.SetCaption("Start Again \x85");
    EXPECT_EQ(WindowText(NativeHandle(button)), "Start Again \x85");
    wchar_t text[32] = {};
    GetWindowTextW(NativeHandle(button), text, 32);
    EXPECT_EQ(std::wstring(text), L"Start Again \u2026");
}

TEST(Win32CheckBox, CheckedFollowsCodeAndUser)
{
    TForm form;
    TCheckBox check(&form);
    check.SetBounds(0, 0, 150, 20);
    check.SetCaption("Show to scale");
    EXPECT_EQ(WindowText(NativeHandle(check)), "Show to scale");
    EXPECT_TRUE(check.TabStop());
    EXPECT_TRUE(StyleOf(check) & WS_TABSTOP);
    EXPECT_FALSE(check.Checked());
    check.SetChecked(true);
    EXPECT_TRUE(check.Checked());

    form.Show();
    Activate(NativeHandle(form));
    ASSERT_EQ(GetFocus(), NativeHandle(check));
    PressKey(VK_SPACE);
    EXPECT_FALSE(check.Checked());
}

// ---------------------------------------------------------------- panel and group box

TEST(Win32Panel, PaintsItsCaptionCentredInItsFontColour)
{
    TForm form;
    TPanel panel(&form);
    panel.SetBounds(0, 0, 200, 60);
    panel.SetColor(clWhite);
    SetFont(panel.Font(), "Arial", 20, fsBold);
    panel.Font().SetColor(kRed);
    panel.SetCaption("Panel");
    form.Show();

    const TSnapshot shot(NativeHandle(panel));
    const TInk ink = InkColumns(shot, clWhite);
    ASSERT_GE(ink.Left, 0);
    EXPECT_NEAR(ink.Left, shot.Width() - 1 - ink.Right, 3);
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = ink.Left; x <= ink.Right; ++x) {
            if (shot.Pixel(x, y) == kRed) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
    }
    ASSERT_GE(top, 0) << "no pixel of the font colour";
    EXPECT_NEAR(top, shot.Height() - 1 - bottom, 6) << "not centred down";
    EXPECT_FALSE(panel.TabStop());
    EXPECT_FALSE(StyleOf(panel) & WS_TABSTOP);
}

TEST(Win32GroupBox, IsAFrameWithoutATitleAndNoTabStop)
{
    TForm form;
    TGroupBox group(&form);
    EXPECT_EQ(StyleOf(group) & 0x0F, BS_GROUPBOX);
    EXPECT_EQ(WindowText(NativeHandle(group)), "");
    EXPECT_FALSE(group.TabStop());
    EXPECT_FALSE(StyleOf(group) & WS_TABSTOP);
}

TEST(Win32GroupBox, ButtonsInsideAreDrawnInTheirOwnFont)
{
    TForm form;
    form.SetColor(clWhite);
    TGroupBox group(&form);
    group.SetBounds(0, 0, 300, 100);
    group.Font().SetHeight(-8);
    TButton button(&group);
    button.SetBounds(10, 20, 280, 40);
    SetFont(button.Font(), "Arial", 16, 0);
    button.SetCaption("Find a Storage Facility");
    form.Show();

    const TSnapshot shot(NativeHandle(button));
    // The caption's ink, measured on the middle rows away from the button's edges.
    TInk ink;
    for (int x = 6; x < shot.Width() - 6; ++x) {
        for (int y = 8; y < shot.Height() - 8; ++y) {
            if (shot.Pixel(x, y) != shot.Pixel(shot.Width() / 2, 5)) {
                ink.Left = ink.Left < 0 ? x : ink.Left;
                ink.Right = x;
                break;
            }
        }
    }
    ASSERT_GE(ink.Left, 0);
    EXPECT_NEAR(ink.Right - ink.Left + 1, TextExtent(button.Font(), button.Caption()).cx, 4);
}

// ---------------------------------------------------------------- image

TEST(Win32Image, PaintsItsOwnCopyOfThePictureAtItsSizeFromTheTopLeft)
{
    TForm form;
    form.SetColor(clWhite);
    TImage image(&form);
    image.SetBounds(5, 5, 40, 30);
    {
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
    EXPECT_EQ(image.Width(), 40);
    EXPECT_EQ(image.Height(), 30);
    EXPECT_EQ(image.PixelRatio(), 1.0);
    form.Show();

    const TSnapshot shot(NativeHandle(image));
    EXPECT_EQ(shot.Pixel(0, 0), kBlue);
    EXPECT_EQ(shot.Pixel(9, 7), kBlue);
    EXPECT_EQ(shot.Pixel(10, 7), clWhite);
    EXPECT_EQ(shot.Pixel(9, 8), clWhite);
    EXPECT_EQ(shot.Pixel(39, 29), clWhite);
}
