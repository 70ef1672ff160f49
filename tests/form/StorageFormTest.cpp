// The wizard's window on the backend's real windows: its layout and colours
// at 100 % and 125 %, the question-and-answer flow driven as a user would, the
// tips, the link buttons' hints and addresses and what an error leaves.
#include "GraphicsBackend.h"
#include "GuiTestSupport.h"
#include "StorageFormProbe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The bytes stand in the order blue, green, red: 0x0053291C is painted as red 0x1C, green 0x29,
// blue 0x53.
constexpr TColor kPanelColor = 0x0053291C;
constexpr TColor kMemoColor = 0x00A46600;

// Left and top are relative to the control's parent, not to the window.
struct ExpectedRect {
    const char* name;
    TControl* control;
    std::int32_t left, top, width, height;
};

// Each rectangle as the control reports it and as its window lies in its parent.
void ExpectRects(const std::vector<ExpectedRect>& rows)
{
    for (const auto& row : rows) {
        // Auto-sized labels take the height of their font's line instead.
        const std::int32_t height = dynamic_cast<TLabel*>(row.control) ? row.control->Height() : row.height;
        EXPECT_EQ(row.control->Left(), row.left) << row.name;
        EXPECT_EQ(row.control->Top(), row.top) << row.name;
        EXPECT_EQ(row.control->Width(), row.width) << row.name;
        EXPECT_EQ(row.control->Height(), height) << row.name;
        EXPECT_EQ(NativeBounds(*row.control), (TNativeRect { row.left, row.top, row.width, height })) << row.name;
    }
}

// Compares the pixels alone, so two separately made bitmaps count as the same picture when they
// look the same.
bool SamePicture(const TBitmap& a, const TBitmap& b) { return DevicePixelsOf(a) == DevicePixelsOf(b); }

// A user's choice in a drop-down list: the arrow keys move the selection as a
// person would with the list closed.
void ChooseWithKeys(TComboBox& combo, std::int32_t index)
{
    // Keys go to the focused control, so the list needs the focus first. The index must be an
    // entry of the list, because the loops end only when the selection reaches it. Each press is a
    // change of its own: going from entry 0 to 3 runs the change handler three times and moves the
    // tip on three times.
    FocusOn(combo);
    while (combo.ItemIndex() < index) {
        PressKey(TKey::Down);
    }
    while (combo.ItemIndex() > index) {
        PressKey(TKey::Up);
    }
}

void ClickButton(const TButton& button) { ClickOn(button); }

std::vector<AnsiString> Items(TComboBox& combo)
{
    std::vector<AnsiString> items;
    for (std::int32_t i = 0; i < combo.ItemsCount(); ++i) {
        items.push_back(combo.Item(i));
    }
    return items;
}

// Gives each test a new window on the program's own resources, shown and active so that keys and
// clicks reach it. Tests that need other resources or a step during construction build their own
// window instead, since SetUp has made this one before the test's body runs.
class StorageFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TStorageForm>();
        form->Show();
        ActivateForm(*form);
    }

    // This is not the opposite of InResultView: a window whose Calculate failed half way is in
    // neither view, so a test must ask for the one it expects.
    bool InWelcomeView() const
    {
        return form->CalcButton->Visible() && !form->StartAgainButton->Visible() && form->DYKPanel->Visible()
            && !form->DescMemo->Visible() && !form->DisclaimerPanel->Visible() && form->Timer->Enabled();
    }
    bool InResultView() const
    {
        return !form->CalcButton->Visible() && form->StartAgainButton->Visible() && !form->DYKPanel->Visible()
            && form->DescMemo->Visible() && form->DisclaimerPanel->Visible() && !form->Timer->Enabled();
    }
    // Calls the timer's handler directly, so a test can step through the tips without waiting out
    // the 5000 ms interval.
    void Tick() { form->Timer->OnTimer(form->Timer); }

    std::unique_ptr<TStorageForm> form;
};

TEST_F(StorageFormTest, StartsLaidOutAndColouredAtOneHundredPercent)
{
    TStorageForm& f = *form;
    // Two pairs share one place, because only one of each pair is visible at a time: the
    // description and the facts panel, and Calculate and Start Again.
    ExpectRects({
        { "Image", f.Image, 3, 3, 228, 255 },
        { "DescMemo", f.DescMemo, 3, 261, 228, 124 },
        { "Panel", f.Panel, 240, 16, 234, 388 },
        { "DYKPanel", f.DYKPanel, 3, 261, 228, 124 },
        { "DYKTitleLabel", f.DYKTitleLabel, 8, 24, 212, 16 },
        { "DYKLabel1", f.DYKLabel1, 8, 60, 212, 15 },
        { "DYKLabel2", f.DYKLabel2, 8, 76, 212, 15 },
        { "DisclaimerPanel", f.DisclaimerPanel, 16, 336, 201, 68 },
        { "DisclaimerMemo", f.DisclaimerMemo, 3, 3, 195, 62 },
        { "OnlineGroupBox", f.OnlineGroupBox, 16, 212, 201, 108 },
        { "UsageComboBox", f.UsageComboBox, 16, 36, 201, 24 },
        { "RoomsComboBox", f.RoomsComboBox, 16, 112, 201, 24 },
        { "CalcButton", f.CalcButton, 39, 152, 155, 25 },
        { "StartAgainButton", f.StartAgainButton, 39, 152, 155, 25 },
        { "FindStorageButton", f.FindStorageButton, 23, 24, 155, 25 },
        { "FAQButton", f.FAQButton, 23, 64, 155, 25 },
    });
    EXPECT_EQ(NativeClientSize(f), (TTestSize { 490, 420 }));
    EXPECT_EQ(f.ClientWidth(), 490);
    EXPECT_EQ(f.ClientHeight(), 420);
    // Equal minimum and maximum constraints fix the window at its outer size, so it cannot be
    // resized.
    EXPECT_EQ(f.Constraints().MinWidth, f.OuterWidth());
    EXPECT_EQ(f.Constraints().MaxWidth, f.OuterWidth());
    EXPECT_EQ(f.Constraints().MinHeight, f.OuterHeight());
    EXPECT_EQ(f.Constraints().MaxHeight, f.OuterHeight());

    for (TControl* control : { static_cast<TControl*>(f.Panel), static_cast<TControl*>(f.DisclaimerPanel) }) {
        EXPECT_EQ(control->Color(), kPanelColor) << control->Name();
    }
    // The casts give the list one element type, which a loop over a braced list needs.
    for (TControl* control : { static_cast<TControl*>(f.DescMemo), static_cast<TControl*>(f.DYKPanel),
             static_cast<TControl*>(f.DisclaimerMemo), static_cast<TControl*>(f.DYKTitleLabel),
             static_cast<TControl*>(f.DYKLabel1), static_cast<TControl*>(f.DYKLabel2) }) {
        EXPECT_EQ(control->Color(), kMemoColor) << control->Name();
    }
    EXPECT_EQ(TStorageFormProbe(f).CaptionColor(), kPanelColor);
    EXPECT_EQ(f.DescMemo->Font().Size(), 9);
    EXPECT_EQ(NativeTitle(f), "Storage Unit Size Wizard");
    // The text after the check is evaluated only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(ShownMessages().empty()) << ShownMessages().front().Text;

    // As painted: the face on the left, the dark panel's margin, the facts panel.
    const TTestImage shot = NativePixels(f);
    EXPECT_EQ(shot.Pixel(5, 5), PixelRgb(0xF0, 0xF0, 0xF0));
    // Offsets add up from parent to child. The panel starts at 240 and the image in it ends at 3 +
    // 228 = 231, so 232 falls in the margin of the panel, which is 234 wide.
    EXPECT_EQ(shot.Pixel(240 + 232, 16 + 100), PixelRgb(0x1C, 0x29, 0x53));
    EXPECT_EQ(shot.Pixel(240 + 3 + 2, 16 + 261 + 2), PixelRgb(0x00, 0x66, 0xA4));
    // The last pixel of the 490 by 420 client area.
    EXPECT_EQ(shot.Pixel(489, 419), PixelRgb(0xF0, 0xF0, 0xF0));
}

TEST_F(StorageFormTest, StartsInTheWelcomeViewWithPersonalUse)
{
    TStorageForm& f = *form;
    EXPECT_TRUE(InWelcomeView());
    EXPECT_EQ(f.UsageComboBox->ItemIndex(), 0);
    EXPECT_EQ(Items(*f.UsageComboBox), (std::vector<AnsiString> { "Personal Use Storage", "Business Use Storage" }));
    EXPECT_EQ(Items(*f.RoomsComboBox),
        (std::vector<AnsiString> {
            "Large Closet", "1 Bedroom", "2 Bedrooms", "3 Bedrooms", "5 Bedrooms", "5+ Bedrooms" }));
    EXPECT_EQ(f.RoomsComboBox->ItemIndex(), 0);
    EXPECT_TRUE(f.CalcButton->Enabled());
    // The switch for the enlarged layout is hidden and off, so a user gets the 100 % layout.
    EXPECT_FALSE(f.ScaleCheckBox->Visible());
    EXPECT_FALSE(f.ScaleCheckBox->Checked());
    EXPECT_EQ(f.DYKTitleLabel->Caption(), "Did you know?");
    EXPECT_EQ(f.DYKLabel1->Caption(), "Storage units can be air conditioned");
    EXPECT_EQ(f.DYKLabel2->Caption(), "or heated.");
    // The first tip is on show as soon as the window opens, before the timer has ticked.
    EXPECT_EQ(TStorageFormProbe(f).TipIndex(), 1);
    EXPECT_EQ(f.Timer->Interval(), 5000);
    EXPECT_EQ(f.DescMemo->Text(), "");
    EXPECT_EQ(f.DisclaimerMemo->Text(), f.FDisclaimer);
    EXPECT_EQ(f.FindStorageButton->Hint(), "http://www.example.com");
    EXPECT_EQ(f.FAQButton->Hint(), "http://www.example.com/help/faq.aspx");
    EXPECT_EQ(Application->HintHidePause(), 5000);
}

TEST_F(StorageFormTest, BusinessUseThreeOfficeRoomsShowsItsResult)
{
    TStorageForm& f = *form;
    ChooseWithKeys(*f.UsageComboBox, 1);
    // Changing the usage replaces the room entries and puts the selection back on the first one.
    EXPECT_EQ(Items(*f.RoomsComboBox),
        (std::vector<AnsiString> { "Large Closet", "1 Office Room", "2 Office Rooms", "3 Office Rooms",
            "5 Office Rooms", "5+ Office Rooms" }));
    EXPECT_EQ(f.RoomsComboBox->ItemIndex(), 0);
    EXPECT_TRUE(InWelcomeView());

    ChooseWithKeys(*f.RoomsComboBox, 3);
    ClickButton(*f.CalcButton);
    EXPECT_TRUE(InResultView());
    // The usage list counts from 0 and the answers' first index from 1, so entry 1 reads
    // FOptions[2]; the room index is used as it is.
    EXPECT_EQ(f.DescMemo->Text(), f.FOptions[2][3].Description);

    TStorageFormProbe probe(f);
    // The picture's name belongs to the answer and does not follow from its indexes 2 and 3. The
    // expected bitmap comes from the window's own drawing methods, so this checks which picture
    // and captions were chosen, not how they are drawn.
    std::unique_ptr<TBitmap> expected = probe.MakeResultPicture("Pic11");
    probe.DrawResultCaptions(*expected, "10' x 15' storage", "Contents of 3 office rooms");
    EXPECT_TRUE(SamePicture(f.Image->Picture(), *expected));
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(StorageFormTest, AListChangeInTheResultViewGoesBackWithoutANewResult)
{
    const std::vector<AnsiString> personalRooms
        = { "Large Closet", "1 Bedroom", "2 Bedrooms", "3 Bedrooms", "5 Bedrooms", "5+ Bedrooms" };
    const std::vector<AnsiString> businessRooms
        = { "Large Closet", "1 Office Room", "2 Office Rooms", "3 Office Rooms", "5 Office Rooms", "5+ Office Rooms" };
    const struct {
        const char* change;
        // A pointer to member, not to a control: each case builds a new window, and the list has
        // to be looked up in that one.
        TComboBox* TStorageForm::*list;
        std::int32_t choice;
        std::vector<AnsiString> rooms;
        std::int32_t room;
    } changes[] = {
        { "rooms", &TStorageForm::RoomsComboBox, 1, personalRooms, 1 },
        { "usage", &TStorageForm::UsageComboBox, 1, businessRooms, 0 },
    };
    for (const auto& c : changes) {
        // The new window is built before the assignment destroys the old one. The reference and
        // the probe below are taken afterwards, so that they refer to the new window.
        form = std::make_unique<TStorageForm>();
        form->Show();
        ActivateForm(*form);
        TStorageForm& f = *form;
        TStorageFormProbe probe(f);
        ClickButton(*f.CalcButton);
        ASSERT_TRUE(InResultView());
        const std::int32_t tipBefore = probe.TipIndex();

        // Both choices are one key press away from entry 0, so exactly one change reaches the
        // window and the tip moves on by one.
        ChooseWithKeys(*(f.*c.list), c.choice);
        EXPECT_TRUE(InWelcomeView()) << c.change;
        EXPECT_TRUE(SamePicture(f.Image->Picture(), *probe.MakeWelcomePicture())) << c.change << ": the answer stays";
        EXPECT_EQ(f.DescMemo->Text(), "") << c.change;
        EXPECT_EQ(Items(*f.RoomsComboBox), c.rooms) << c.change;
        // A room change keeps the room just chosen, while a usage change starts again at entry 0
        // of the new list.
        EXPECT_EQ(f.RoomsComboBox->ItemIndex(), c.room) << c.change;
        EXPECT_TRUE(f.CalcButton->Enabled()) << c.change;
        // The shipped content has five tips, numbered from 1: tip 2 is followed by 2 % 5 + 1 = 3,
        // and tip 5 by 5 % 5 + 1 = 1.
        EXPECT_EQ(probe.TipIndex(), tipBefore % 5 + 1) << c.change << ": the tip did not move on";
    }
}

TEST_F(StorageFormTest, StartAgainSelectsPersonalUseAndGoesOnWithTheTips)
{
    TStorageForm& f = *form;
    TStorageFormProbe probe(f);
    ChooseWithKeys(*f.UsageComboBox, 1); // tip 2
    ChooseWithKeys(*f.RoomsComboBox, 4); // tips 3 to 6, wrapping to 1
    ClickButton(*f.CalcButton);
    // From tip 2 the four room changes show tips 3, 4, 5 and 1, so this is 1 and Start Again has
    // to show tip 2.
    const std::int32_t tipBefore = probe.TipIndex();
    ClickButton(*f.StartAgainButton);
    EXPECT_TRUE(InWelcomeView());
    EXPECT_EQ(f.UsageComboBox->ItemIndex(), 0);
    EXPECT_EQ(f.RoomsComboBox->ItemIndex(), 0);
    // The first room entry reads the same for both usages, so the second one is checked to see
    // that the personal list is back.
    EXPECT_EQ(f.RoomsComboBox->Item(1), "1 Bedroom");
    EXPECT_TRUE(f.CalcButton->Enabled());
    EXPECT_EQ(probe.TipIndex(), tipBefore % 5 + 1);
}

TEST_F(StorageFormTest, TipsRotateOnTicksAndOnListChanges)
{
    TStorageForm& f = *form;
    TStorageFormProbe probe(f);
    std::vector<std::int32_t> shown { probe.TipIndex() };
    // Five ticks go once round the five tips, so the sixth value recorded is tip 1 again.
    for (int tick = 0; tick < 5; ++tick) {
        Tick();
        shown.push_back(probe.TipIndex());
    }
    EXPECT_EQ(shown, (std::vector<std::int32_t> { 1, 2, 3, 4, 5, 1 }));
    EXPECT_EQ(f.DYKLabel1->Caption(), "Storage units can be air conditioned");

    ChooseWithKeys(*f.RoomsComboBox, 1);
    EXPECT_EQ(probe.TipIndex(), 2);
    EXPECT_EQ(f.DYKLabel1->Caption(), "Cutting edge technology guards");
    EXPECT_EQ(f.DYKLabel2->Caption(), "your belongings.");
    EXPECT_TRUE(f.Timer->Enabled());

    ClickButton(*f.CalcButton);
    EXPECT_FALSE(f.Timer->Enabled());
    // Calculate stops the timer but leaves the tip where it was; the next one comes with the
    // return to the welcome view.
    EXPECT_EQ(probe.TipIndex(), 2);
}

// When the running period of the facts timer ends, in milliseconds of the
// monotonic clock; read from the real timer, so no test waits for a tick.
std::int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Stays the same however late it is called within one period, because the time left shrinks as the
// clock advances. It means something only while the timer runs, since a stopped timer reports -1
// as its remaining time.
std::int64_t TickDue(const TTimer& timer) { return Now() + timer.RemainingTime(); }

TEST_F(StorageFormTest, ListChangesKeepTheTipPeriodAndStartAgainStartsAFreshOne)
{
    TStorageForm& f = *form;
    TStorageFormProbe probe(f);
    // The period began at due - 5000. After a wait of 30 ms a restarted timer would be due at
    // least 30 ms later, well outside the 2 ms allowed below.
    const std::int64_t due = TickDue(*f.Timer);
    // Part of the period goes by, so that a restart would move the tick.
    ASSERT_TRUE(WaitFor([&] { return Now() >= due - 5000 + 30; }));
    for (const auto& [list, choice] : { std::pair { f.RoomsComboBox, 1 }, std::pair { f.UsageComboBox, 1 } }) {
        const std::int32_t tip = probe.TipIndex();
        ChooseWithKeys(*list, choice);
        EXPECT_EQ(probe.TipIndex(), tip % 5 + 1) << list->Name() << ": the next tip is not shown at once";
        EXPECT_NEAR(TickDue(*f.Timer), due, 2) << list->Name() << ": the change restarted the 5000 ms period";
    }

    ClickButton(*f.CalcButton);
    // A remaining time of -1 shows that the timer is stopped in the result view.
    EXPECT_EQ(f.Timer->RemainingTime(), -1);
    const std::int32_t tip = probe.TipIndex();
    // The timer restarts at some moment during the click, so the clock is read on both sides of
    // it. The next tick must then fall between before + 5000 and after + 5000, with 1 ms either
    // way for times cut to whole milliseconds.
    const std::int64_t before = Now();
    ClickButton(*f.StartAgainButton);
    const std::int64_t after = Now();
    EXPECT_EQ(probe.TipIndex(), tip % 5 + 1) << "Start Again does not show the next tip at once";
    const std::int64_t next = TickDue(*f.Timer);
    EXPECT_GE(next, before + 5000 - 1) << "the next tip does not come 5000 ms after Start Again";
    EXPECT_LE(next, after + 5000 + 1) << "the next tip does not come 5000 ms after Start Again";
}

TEST_F(StorageFormTest, SelectingFromCodeRunsNoHandler)
{
    TStorageFormProbe probe(*form);
    // Usage 2 is entry 1 of the list, business use. Had a change handler run, the tip would no
    // longer be 1.
    probe.SetUsage(2);
    probe.SetRoomIndex(3);
    EXPECT_EQ(probe.TipIndex(), 1);
    EXPECT_EQ(form->RoomsComboBox->Item(3), "3 Office Rooms");

    // Usage 0 stands for no choice: the list index is the usage less 1, here -1. Without a usage
    // there are no rooms to offer, and Calculate is disabled because it would have no answer to
    // show.
    probe.SetUsage(0);
    EXPECT_EQ(form->UsageComboBox->ItemIndex(), -1);
    EXPECT_EQ(form->RoomsComboBox->ItemsCount(), 0);
    EXPECT_EQ(form->RoomsComboBox->ItemIndex(), -1);
    EXPECT_FALSE(form->CalcButton->Enabled());
    EXPECT_EQ(probe.TipIndex(), 1);
}

TEST_F(StorageFormTest, TipLinesSplitAtTheFirstSlash)
{
    TStorageForm& f = *form;
    const struct {
        AnsiString tip, upper, lower;
    } cases[] = {
        { "no slash here", "no slash here", "" },
        { "/starts with one", "", "starts with one" },
        { "ends with one/", "ends with one", "" },
        { "one/two/three", "one", "two/three" },
        { " blanks / kept ", " blanks ", " kept " },
    };
    for (const auto& c : cases) {
        // With a count of 1 the next tip is slot 1 again, so each case is shown by a single call.
        // Only the first slash separates the lines; later slashes and blanks stay in the text.
        f.FTips[1] = c.tip;
        f.FTipCount = 1;
        TStorageFormProbe(f).NextTip();
        EXPECT_EQ(f.DYKLabel1->Caption(), c.upper) << c.tip;
        EXPECT_EQ(f.DYKLabel2->Caption(), c.lower) << c.tip;
        // The labels size themselves to their text, so the width has to be set back to the title's
        // after each new caption, even an empty one.
        EXPECT_EQ(f.DYKLabel1->Width(), f.DYKTitleLabel->Width()) << c.tip;
    }
    f.FTips[1] = "a/b";
    TStorageFormProbe(f).NextTip();
    EXPECT_EQ(f.DYKLabel2->Width(), f.DYKTitleLabel->Width());
}

// The program's resources with the shipped tips replaced by these lines.
TMemoryResourceSet ShippedWithTips(const std::string& tipLines)
{
    // Starts from the complete set, so that the tips are the only difference from the shipped
    // content.
    TMemoryResourceSet resources = ProgramResourcesWithout({});
    TResourceStream shipped(1, "Options");
    std::string text(shipped.Memory());
    const auto first = text.find("Storage units can be air conditioned/or heated.\r\n");
    // Searched from the first tip onwards and kept in the text, as the hash still has to close the
    // block. The replacement lines must therefore each end in a line break; an empty replacement
    // leaves a block without tips.
    const auto hash = text.find("#\r\n", first);
    text.replace(first, hash - first, tipLines);
    resources.Add("OPTIONS", text);
    return resources;
}

TEST(StorageFormTips, TenTipsShowInTurnThenTheFirstAgain)
{
    std::string lines;
    std::vector<std::pair<AnsiString, AnsiString>> expected;
    for (int tip = 1; tip <= 10; ++tip) {
        const std::string n = std::to_string(tip);
        lines += "Fact " + n + " begins/and fact " + n + " ends\r\n";
        expected.emplace_back("Fact " + n + " begins", "and fact " + n + " ends");
    }
    // After the tenth tip the first one is due, so eleven pairs are expected.
    expected.push_back(expected.front());
    TMemoryResourceSet resources = ShippedWithTips(lines);
    TScopedProgramResources scope(resources);

    TStorageForm form;
    // Stops the test here if the lines were not read as ten tips, since the comparison below would
    // then say little.
    ASSERT_EQ(form.FTipCount, 10);
    std::vector<std::pair<AnsiString, AnsiString>> shown;
    for (std::size_t tick = 0; tick < expected.size(); ++tick) {
        // Recorded before the tick, because the constructor already shows tip 1.
        shown.emplace_back(form.DYKLabel1->Caption(), form.DYKLabel2->Caption());
        form.Timer->OnTimer(form.Timer);
    }
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(ShownMessages().empty());
}

TEST(StorageFormTips, NoTipsShowEmptyLinesAndNoError)
{
    TMemoryResourceSet resources = ShippedWithTips("");
    TScopedProgramResources scope(resources);

    TStorageForm form;
    // With no tips both ticks stay on slot 1, which exists but is empty, so the lines are blank
    // and no range error is raised. The second tick shows that the index does not creep on.
    form.Timer->OnTimer(form.Timer);
    form.Timer->OnTimer(form.Timer);
    EXPECT_EQ(form.FTipCount, 0);
    EXPECT_EQ(TStorageFormProbe(form).TipIndex(), 1);
    EXPECT_EQ(form.DYKLabel1->Caption(), "");
    EXPECT_EQ(form.DYKLabel2->Caption(), "");
    EXPECT_TRUE(ShownMessages().empty());
}

TEST(StorageFormScaling, OpensEnlargedWhenTheSwitchIsChecked)
{
    // The function runs before the constructor lays the window out, which is the moment the switch
    // is read. The switch is hidden, so a test sets it here.
    TStorageForm form([](TStorageForm& f) { f.ScaleCheckBox->SetChecked(true); });
    // The image grows by a quarter, from 228 to 285 wide and from 255 to 319 high, and the
    // description from 124 to 155. The panel follows by the same amounts: 234 + 57 = 291 wide and
    // 388 + 64 + 31 = 483 high. The disclaimer keeps its width, and its bottom stays level with
    // the panel's: 416 + 83 = 16 + 483.
    ExpectRects({
        { "Image", form.Image, 3, 3, 285, 319 },
        { "DescMemo", form.DescMemo, 3, 325, 285, 155 },
        { "Panel", form.Panel, 240, 16, 291, 483 },
        { "DYKPanel", form.DYKPanel, 3, 325, 285, 155 },
        { "DYKTitleLabel", form.DYKTitleLabel, 8, 24, 269, 16 },
        { "DisclaimerPanel", form.DisclaimerPanel, 16, 416, 201, 83 },
        { "DisclaimerMemo", form.DisclaimerMemo, 3, 3, 195, 77 },
        { "OnlineGroupBox", form.OnlineGroupBox, 16, 292, 201, 108 },
    });
    // The client area grows as much as the panel does: 490 + 57 = 547 and 420 + 95 = 515.
    EXPECT_EQ(form.ClientWidth(), 547);
    EXPECT_EQ(form.ClientHeight(), 515);
    EXPECT_EQ(form.DescMemo->Font().Size(), 11);

    TStorageFormProbe probe(form);
    EXPECT_TRUE(probe.Stretch());
    std::unique_ptr<TBitmap> picture = probe.MakeResultPicture("Pic02");
    probe.DrawResultCaptions(*picture, "10' x 10' storage", "Contents of 2 bedrooms");
    // The size chosen for the captions stays set on the bitmap's canvas after the drawing, so it
    // can be read from there.
    EXPECT_EQ(picture->Canvas().Font().Size(), 13);
}

TEST(StorageFormErrors, MissingPictureAtCalculateIsReportedAndTheWindowGoesOn)
{
    TMemoryResourceSet resources = ProgramResourcesWithout({ "PIC11" });
    TScopedProgramResources scope(resources);
    TStorageForm form;
    form.Show();
    ActivateForm(form);
    // Business use with three office rooms is the answer whose picture is the one left out.
    ChooseWithKeys(*form.UsageComboBox, 1);
    ChooseWithKeys(*form.RoomsComboBox, 3);
    ClickButton(*form.CalcButton);

    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].Caption, "Tessaro");
    EXPECT_EQ(ShownMessages()[0].Text, "Resource PIC11 not found.");
    // The buttons had changed places before the picture failed to load, but the facts panel had
    // not yet given way to the description. Start Again is visible, so the user still has a way
    // back.
    EXPECT_TRUE(form.StartAgainButton->Visible());
    EXPECT_FALSE(form.CalcButton->Visible());
    EXPECT_TRUE(form.DYKPanel->Visible());
    EXPECT_TRUE(NativeShown(form));

    ClickButton(*form.StartAgainButton);
    EXPECT_TRUE(form.CalcButton->Visible());
    // The count is still 1, so going back raised no second message.
    EXPECT_EQ(ShownMessages().size(), 1u);
}

TEST(StorageFormErrors, MissingContentAtStartUpIsReportedAndTheWindowOpens)
{
    TMemoryResourceSet resources = ProgramResourcesWithout({ "OPTIONS" });
    TScopedProgramResources scope(resources);
    // The constructor reports the error in a message box and does not let it out, so the window
    // exists afterwards.
    TStorageForm form;
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].Caption, "Tessaro");
    EXPECT_EQ(ShownMessages()[0].Text, "Resource OPTIONS not found.");
    // Start-up stopped at the content: the panels are coloured and laid out,
    // nothing after it ran.
    EXPECT_EQ(form.Panel->Color(), kPanelColor);
    EXPECT_EQ(form.OnlineGroupBox->Top(), 212);
    // Neither the selection nor the hint was set, as both come after the content in the start-up
    // order.
    EXPECT_EQ(form.UsageComboBox->ItemIndex(), -1);
    EXPECT_EQ(form.FindStorageButton->Hint(), "");
    form.Show();
    EXPECT_TRUE(NativeShown(form));
}

TEST_F(StorageFormTest, TheWholeQuestionWithTheKeyboardAndTheFocusOnTheButtonInPlace)
{
    TStorageForm& f = *form;
    TStorageFormProbe probe(f);
    ASSERT_TRUE(HasFocus(*f.UsageComboBox)) << "the window opens with the focus on the usage list";
    PressKey(TKey::Down);
    EXPECT_EQ(f.UsageComboBox->ItemIndex(), 1);
    EXPECT_EQ(f.RoomsComboBox->Item(3), "3 Office Rooms");
    // Tab leaves the usage list for the room list, so the next three presses choose the room.
    PressKey(TKey::Tab);
    for (int i = 0; i < 3; ++i) {
        PressKey(TKey::Down);
    }
    EXPECT_EQ(f.RoomsComboBox->ItemIndex(), 3);
    PressKey(TKey::Tab);
    ASSERT_TRUE(HasFocus(*f.CalcButton));

    PressKey(TKey::Enter);
    ASSERT_TRUE(InResultView());
    EXPECT_EQ(NativeText(*f.DescMemo), f.FOptions[2][3].Description);
    // The picture box shows the answer as it is.
    std::unique_ptr<TBitmap> expected = probe.MakeResultPicture("Pic11");
    probe.DrawResultCaptions(*expected, "10' x 15' storage", "Contents of 3 office rooms");
    // Reads what the picture box has painted, not the bitmap it holds, so a picture that was set
    // but not drawn would be noticed.
    const TTestImage shown = NativePixels(*f.Image);
    EXPECT_EQ(shown.Pixel(100, 100), DevicePixelsOf(*expected).Pixel(100, 100));
    EXPECT_TRUE(HasFocus(*f.StartAgainButton)) << "the focus did not go on to Start Again in Calculate's place";

    PressKey(TKey::Enter);
    EXPECT_TRUE(InWelcomeView());
    EXPECT_TRUE(HasFocus(*f.CalcButton)) << "the focus did not come back to Calculate in Start Again's place";
    // Enter again calculates the first answer: it does not reach a link button.
    PressKey(TKey::Enter);
    EXPECT_TRUE(InResultView());
    EXPECT_TRUE(HasFocus(*f.StartAgainButton));
    // Space presses the focused button just as Enter does, and the focus moves on in the same way.
    PressKey(TKey::Space);
    EXPECT_TRUE(HasFocus(*f.CalcButton));
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(StorageFormTest, LinkButtonsShowTheirAddressesAsHintsForFiveSeconds)
{
    TStorageForm& f = *form;
    EXPECT_EQ(NativeHint(*f.FindStorageButton), "http://www.example.com");
    EXPECT_EQ(NativeHint(*f.FAQButton), "http://www.example.com/help/faq.aspx");
    // The same 5000 ms that the window sets for the whole application as its hint pause.
    EXPECT_EQ(HintShowTime(*f.FAQButton), 5000);
    EXPECT_EQ(HintWakeTime(*f.FAQButton), 500);
    EXPECT_TRUE(HintAppearsOver(f, *f.FAQButton));
}

TEST_F(StorageFormTest, ALinkButtonOpensTheAddressItsHintHoldsAtTheClick)
{
    TStorageForm& f = *form;
    const struct {
        const char* name;
        TButton* TStorageForm::*button;
        // Null leaves the hint as it is, while an empty string replaces it with an empty one.
        const char* newHint;
        std::vector<AnsiString> opened;
    } clicks[] = {
        { "Find a Storage Facility", &TStorageForm::FindStorageButton, nullptr, { "http://www.example.com" } },
        { "Self Storage FAQ", &TStorageForm::FAQButton, nullptr, { "http://www.example.com/help/faq.aspx" } },
        { "a hint changed since start-up", &TStorageForm::FAQButton, "https://www.example.com/changed",
            { "https://www.example.com/changed" } },
        { "an empty hint", &TStorageForm::FindStorageButton, "", {} },
    };
    // The cases share one window and a changed hint stays, so the two that use the start-up hints
    // have to come first.
    for (const auto& click : clicks) {
        // A new watcher for each click, so that its list holds only what that click opened. With
        // an empty hint it must stay empty.
        TShellWatcher shell;
        if (click.newHint) {
            (f.*click.button)->SetHint(click.newHint);
        }
        ClickButton(*(f.*click.button));
        EXPECT_EQ(shell.Opened(), click.opened) << click.name;
    }
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(StorageFormTest, ALinkClickChangesNothingElseInTheWindow)
{
    TStorageForm& f = *form;
    TStorageFormProbe probe(f);
    TShellWatcher shell;
    // The welcome view is checked first and the result view second, on the same window, with
    // Calculate leading from one to the other.
    for (const bool result : { false, true }) {
        if (result) {
            ClickButton(*f.CalcButton);
        }
        ASSERT_TRUE(result ? InResultView() : InWelcomeView());
        const TTestImage picture = DevicePixelsOf(f.Image->Picture());
        const AnsiString description = f.DescMemo->Text();
        const std::int32_t tip = probe.TipIndex();
        for (const TButton* link : { f.FindStorageButton, f.FAQButton }) {
            ClickButton(*link);
            EXPECT_TRUE(result ? InResultView() : InWelcomeView()) << link->Name();
            EXPECT_TRUE(DevicePixelsOf(f.Image->Picture()) == picture) << link->Name();
            EXPECT_EQ(f.DescMemo->Text(), description) << link->Name();
            EXPECT_EQ(probe.TipIndex(), tip) << link->Name();
        }
    }
    // Two links clicked in each of two views; the watcher lives outside the loop and so counts all
    // four.
    EXPECT_EQ(shell.Opened().size(), 4u);
}

TEST_F(StorageFormTest, ALinkHandlerFromAnythingButAButtonIsAnInvalidTypecast)
{
    TShellWatcher shell;
    // The handler is called directly, so the exception reaches the test and not the application's
    // message box. A label is a control but not a button, and a null sender is refused in the same
    // way, before anything is opened.
    EXPECT_THROW(form->URLButtonClick(form->Label1), EInvalidCast);
    EXPECT_THROW(form->URLButtonClick(nullptr), EInvalidCast);
    EXPECT_TRUE(shell.Opened().empty());
}

} // namespace
