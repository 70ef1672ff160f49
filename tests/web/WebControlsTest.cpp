// What only the page shows of the controls and the wizard: the events the
// elements raise, the page's timers, window.open, the hint's timing, the error
// dialog and what screen readers are given.
#include "BackendSupport.h"
#include "Driver.h"
#include "GuiTestSupport.h"
#include "StorageFormProbe.h"
#include "WebDom.h"
#include "WebNative.h"
#include "WebProbe.h"

#include <gtest/gtest.h>

#include <emscripten.h>
#include <memory>
#include <string>

namespace {

// The test library (page/probe.js): the page's own events and timers watched,
// the hint's timing, and what screen readers are given.
extern "C" {
// Passing 1 starts the counting of changes and timer calls, and 0 ends it. TPageWatch pairs the
// two calls.
void web_test_watch_page(int on);
int web_test_changes();
int web_test_timer_calls();
void web_test_watch_hint(int on);
// The tests read 0 as the time the pointer came over the element, 1 as the time the hint showed
// and 2 as the time it went. A time that is not above zero means the event has not happened yet,
// which is what the waits test for.
double web_test_hint_time(int which);
// The three keep functions hold a text on the page's side and return its length, which sizes the
// buffer that web_test_copy_kept then fills.
int web_test_keep_labelled_name(int id);
int web_test_keep_read_texts(int id);
int web_test_keep_description(int id);
void web_test_copy_kept(char16_t* buffer, int bytes);
}

// Fetches the text of the latest keep call. That call is written as the argument, so it has run
// before the copy starts.
AnsiString TakeKept(int length)
{
    // One unit more than the text leaves room for the terminator: a length of 5 gives 6 units,
    // passed on as 12 bytes.
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    web_test_copy_kept(text.data(), static_cast<int>(text.size() * sizeof(char16_t)));
    // Drops the terminator's unit, which would otherwise stay in the string as a character.
    text.pop_back();
    return Utf16ToAnsi(text);
}

// While it lives, the page's change events and its setInterval and clearInterval calls are counted.
struct TPageWatch {
    TPageWatch() { web_test_watch_page(1); }
    ~TPageWatch() { web_test_watch_page(0); }
    TPageWatch(const TPageWatch&) = delete;
    TPageWatch& operator=(const TPageWatch&) = delete;
};

// Chooses as a user would, by keys, because setting the index in code raises no change event. The
// index is read back after each key, so going from 0 to 2 takes two presses of Down. The index
// must be one the keys can reach, or the loop does not end.
void ChooseWithKeys(TComboBox& combo, std::int32_t index)
{
    FocusOn(combo);
    while (combo.ItemIndex() < index) {
        PressKey(TKey::Down);
    }
    while (combo.ItemIndex() > index) {
        PressKey(TKey::Up);
    }
}

// Gives each test a wizard of its own, shown and active, so that keys and clicks reach its
// controls.
class WizardInThePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TStorageForm>();
        Form->Show();
        ActivateForm(*Form);
    }
    std::unique_ptr<TStorageForm> Form;
};

} // namespace

// ---------------------------------------------------------------- lists

TEST(WebList, TheElementRaisesChangeForTheUserOnlyNeverForCode)
{
    TForm form;
    TComboBox list(&form);
    list.SetBounds(10, 10, 150, 24);
    for (const char* item : { "Personal", "Business", "Student" }) {
        list.ItemsAdd(item);
    }
    form.Show();
    ActivateForm(form);
    // Watching starts once the list is filled and shown, so the counts cover the steps below.
    TPageWatch watch;
    // Covers a jump forward, a jump back, no selection (-1) and a selection made from none.
    for (const std::int32_t index : { 2, 0, -1, 1 }) {
        list.SetItemIndex(index);
    }
    list.ItemsAdd("Other");
    // Empties the list while item 1 is selected, so the selection goes by code too.
    list.ItemsClear();
    list.ItemsAdd("Again");
    list.ItemsAdd("More");
    list.SetItemIndex(0);
    // Lets events still waiting in the page arrive before the count is read.
    PumpEvents();
    EXPECT_EQ(web_test_changes(), 0);

    ASSERT_TRUE(HasFocus(list));
    // One key moves the selection from 0 to 1 and must bring the count from 0 to exactly 1.
    PressKey(TKey::Down);
    EXPECT_EQ(web_test_changes(), 1);
    EXPECT_EQ(list.ItemIndex(), 1);
}

TEST_F(WizardInThePage, AListChangeLeavesThePagesTipTimerAlone)
{
    TPageWatch watch;
    ChooseWithKeys(*Form->RoomsComboBox, 2);
    ChooseWithKeys(*Form->UsageComboBox, 1);
    EXPECT_EQ(web_test_timer_calls(), 0) << "the tip timer's interval was set again";
    ClickOn(*Form->CalcButton);
    ClickOn(*Form->StartAgainButton);
    // Stopped for the result, then one fresh interval.
    EXPECT_EQ(web_test_timer_calls(), 2);
}

// ---------------------------------------------------------------- links

TEST_F(WizardInThePage, ALinkOpensANewBrowsingContextThatCannotReachThePage)
{
    // Must live before the click, since window.open is recorded only during its lifetime.
    TShellWatcher shell;
    ClickOn(*Form->FAQButton);
    const std::vector<TWindowOpen> opens = RecordedWindowOpens();
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].Address, "http://www.example.com/help/faq.aspx");
    EXPECT_EQ(opens[0].Target, "_blank");
    // With noopener the new page gets no window.opener through which to reach this one.
    EXPECT_EQ(opens[0].Features, "noopener");
}

TEST_F(WizardInThePage, EnterOnALinkButtonOpensItsAddressOnce)
{
    TShellWatcher shell;
    FocusOn(*Form->FindStorageButton);
    PressKey(TKey::Enter, kNoModifier, true);
    // Comparing the whole list also catches a second opening, as when both the key and the click a
    // browser makes from Enter are handled.
    EXPECT_EQ(shell.Opened(), std::vector<AnsiString> { "http://www.example.com" });
}

// ---------------------------------------------------------------- hints

TEST_F(WizardInThePage, TheHintWaitsTheHintPauseAndGoesAfterTheHintHidePause)
{
    constexpr int kHidePause = 1500;
    // Timers of a loaded machine run late, never early.
    constexpr int kLate = 500;
    const std::int32_t original = Application->HintHidePause();
    Application->SetHintHidePause(kHidePause);
    const dom::TBox box = dom::ViewportBox(NativeElement(*Form->FAQButton));
    const dom::TBox page = dom::Viewport();
    // Parks the pointer in the page's last pixel, so that the later move truly enters the button.
    DriverMove(page.Width - 1, page.Height - 1);
    web_test_watch_hint(1);
    DriverMove(box.Left + box.Width / 2, box.Top + box.Height / 2);
    ASSERT_TRUE(WaitFor([] { return web_test_hint_time(1) > 0; }, 2 * Application->HintPause() + kLate));
    EXPECT_EQ(dom::HintShowingText(), "http://www.example.com/help/faq.aspx");
    // Waits up to 3500 ms, longer than the limit checked below, so a late hint fails on its
    // measured time.
    ASSERT_TRUE(WaitFor([] { return web_test_hint_time(2) > 0; }, 2 * kHidePause + kLate));
    web_test_watch_hint(0);
    const double over = web_test_hint_time(0);
    const double shown = web_test_hint_time(1);
    const double hidden = web_test_hint_time(2);
    EXPECT_GE(shown - over, Application->HintPause() - 20) << "the hint showed before the hint pause";
    EXPECT_LE(shown - over, Application->HintPause() + kLate);
    // Allows 1480 to 2000 ms between showing and hiding.
    EXPECT_GE(hidden - shown, kHidePause - 20);
    EXPECT_LE(hidden - shown, kHidePause + kLate);
    // Screen readers hear it whenever they come to the button.
    EXPECT_EQ(
        TakeKept(web_test_keep_description(FocusElement(*Form->FAQButton))), "http://www.example.com/help/faq.aspx");
    DriverMove(page.Width - 1, page.Height - 1);
    Application->SetHintHidePause(original);
}

TEST_F(WizardInThePage, AKeyPutsTheHintAway)
{
    const dom::TBox box = dom::ViewportBox(NativeElement(*Form->FindStorageButton));
    const dom::TBox page = dom::Viewport();
    DriverMove(page.Width - 1, page.Height - 1);
    DriverMove(box.Left + box.Width / 2, box.Top + box.Height / 2);
    ASSERT_TRUE(WaitFor([] { return dom::HintShowing(); }, 2 * Application->HintPause()));
    PressKey(TKey::Escape);
    EXPECT_FALSE(dom::HintShowing());
    DriverMove(page.Width - 1, page.Height - 1);
}

// ---------------------------------------------------------------- the application

TEST(WebApplication, RunShowsTheMainFormReturnsAtOnceAndTitlesThePage)
{
    TForm main;
    main.SetCaption("Storage Unit Size Wizard");
    main.SetClientWidth(300);
    main.SetClientHeight(200);
    EXPECT_EQ(Application->Run(main), 0);
    EXPECT_TRUE(NativeShown(main));
    EXPECT_EQ(PageTitle(), "Storage Unit Size Wizard");
    main.SetCaption("Another caption");
    EXPECT_EQ(PageTitle(), "Another caption");
}

TEST(WebApplication, TheErrorBoxIsAModalDialogOfTheMainFormAndBlocksUntilOk)
{
    TForm main;
    main.SetClientWidth(300);
    main.SetClientHeight(200);
    // Makes this form the main one, which the box must take as its owner although the other form
    // is active.
    Application->Run(main);
    TForm other;
    TButton button(&other);
    button.SetBounds(10, 10, 80, 25);
    int clicks = 0;
    button.OnClick = [&](TObject*) { ++clicks; };
    other.Show();
    ActivateForm(other);
    // The box is raised inside RunHandlerGuarded, so the watcher and its WhileOpen must be in
    // place before that call.
    TBoxWatcher watcher({ &main, &other });
    bool ranUnderTheBox = false;
    watcher.WhileOpen = [&] {
        // The box's own loop runs the page's events while it waits for OK.
        bool ticked = false;
        TTimer marker;
        marker.SetInterval(20);
        marker.OnTimer = [&](TObject*) { ticked = true; };
        EXPECT_TRUE(WaitFor([&] { return ticked; }));
        // The button is on the form that does not own the box, so this shows that the box blocks
        // more than its owner.
        ClickOn(button);
        EXPECT_EQ(clicks, 0) << "a form can be used under the box";
        ranUnderTheBox = true;
    };
    RunHandlerGuarded(Application, [] { throw ERangeError(); });
    // Returns only once the box is closed.
    ASSERT_EQ(watcher.Seen.size(), 1u);
    // Without this, the checks inside WhileOpen could be skipped unnoticed.
    EXPECT_TRUE(ranUnderTheBox);
    EXPECT_EQ(watcher.Seen[0].Owner, &main);
    EXPECT_TRUE(watcher.Seen[0].OwnerBlocked);
    EXPECT_EQ(watcher.Seen[0].Caption, "Tessaro");
}

// ---------------------------------------------------------------- screen readers

TEST_F(WizardInThePage, ScreenReadersHearEachListByItsQuestionAndEveryTextOnce)
{
    EXPECT_EQ(
        TakeKept(web_test_keep_labelled_name(FocusElement(*Form->UsageComboBox))), "Choose personal or business use");
    EXPECT_EQ(TakeKept(web_test_keep_labelled_name(FocusElement(*Form->RoomsComboBox))),
        "How many rooms full of stuff do you want to store?");

    // The outer bars let the first and last texts match as wholes too: "A|B" becomes "|A|B|".
    const AnsiString welcome = "|" + TakeKept(web_test_keep_read_texts(NativeElement(*Form))) + "|";
    for (const char* once : { "|Did you know?|", "|How many rooms full of stuff do you want to store?|" }) {
        const std::size_t first = welcome.find(once);
        EXPECT_NE(first, AnsiString::npos) << once << " in " << welcome;
        // Searching from one past the first match finds a neighbouring repeat that shares a bar:
        // in "|x|x|" the matches start at 0 and 2.
        EXPECT_EQ(welcome.find(once, first + 1), AnsiString::npos) << once << " twice in " << welcome;
    }
    ClickOn(*Form->CalcButton);
    const AnsiString result = "|" + TakeKept(web_test_keep_read_texts(NativeElement(*Form))) + "|";
    EXPECT_EQ(result.find("|Did you know?|"), AnsiString::npos) << result;
    EXPECT_NE(result.find("|Disclaimer|"), AnsiString::npos) << result;
    for (const AnsiString& texts : { welcome, result }) {
        // The bars make these match whole texts only, so half a question is caught when read alone
        // but not inside the full question.
        for (const char* never :
            { "|Panel|", "|DisclaimerPanel|", "|How many rooms full of stuff do|", "|you want to store?|" }) {
            EXPECT_EQ(texts.find(never), AnsiString::npos) << never << " in " << texts;
        }
    }
}
