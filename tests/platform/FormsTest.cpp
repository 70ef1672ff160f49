// The form and the application object: errors from event handlers and the
// error box, window size limits, placement, tab order and the message loop.
#include "Forms.h"

#include "BackendSupport.h"
#include "Errors.h"
#include "NativeProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

// ---------------------------------------------------------------- errors

TEST(ErrorMessage, GetsAFullStopWhenItsLastCharacterSortsAfterOne)
{
    // The full stop is '.', 0x2E. '!' (0x21), ',' (0x2C) and '-' (0x2D) sort before it and get
    // nothing added, while '/' (0x2F), digits and letters sort after it and do. The 0xE9 case
    // needs an unsigned comparison: as a signed char it would be negative and go without its stop.
    // An empty message has no last character and stays empty.
    const struct {
        AnsiString Message;
        AnsiString Shown;
    } cases[] = {
        { "Range check error", "Range check error." },
        { "Integer overflow", "Integer overflow." },
        { "Already ends.", "Already ends." },
        { "Stop!", "Stop!" },
        { "Dash -", "Dash -" },
        { "Comma,", "Comma," },
        { "Slash/", "Slash/." },
        { "Code 7", "Code 7." },
        { "Caf\xE9", "Caf\xE9." },
        { "", "" },
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(MessageWithFullStop(entry.Message), entry.Shown) << entry.Message;
    }
}

namespace {

// Throw raises one kind of error from inside a handler. Shown is the text expected in the box, so
// it already holds the full stop that gets added, as "vector index" becomes "vector index.".
struct TThrowCase {
    const char* Name;
    std::function<void()> Throw;
    AnsiString Shown;
};

// Runs the application's loop on the form; `during` runs once the loop does.
int RunWith(TForm& form, std::function<void()> during)
{
    // The timer and `during` live on this frame and are captured by reference. That holds because
    // Run does not return before the loop ends, so `during` has to close the form or the test
    // hangs.
    TTimer once;
    once.SetInterval(1);
    once.OnTimer = [&once, &during](TObject*) {
        // Switched off before the call: `during` may open a box or wait, and both handle events,
        // so a timer still running would start `during` again inside itself.
        once.SetEnabled(false);
        during();
    };
    return Application->Run(form);
}

} // namespace

// A handler's exception must be caught before it reaches the toolkit's frames. Each case goes in
// as a real click, and the ordinary click at the end shows that the window still takes input.
TEST(Guard, ErrorInAnEventHandlerIsShownAndTheWindowCarriesOn)
{
    const TThrowCase cases[] = {
        { "range", [] { throw ERangeError(); }, "Range check error." },
        { "overflow", [] { throw EIntOverflow(); }, "Integer overflow." },
        { "full stop", [] { throw Exception("Nothing to show."); }, "Nothing to show." },
        { "exclamation", [] { throw Exception("Try again!"); }, "Try again!" },
        { "standard", [] { throw std::out_of_range("vector index"); }, "vector index." },
        { "not an exception", [] { throw 42; }, "An unknown error occurred." },
    };
    TForm form;
    TButton button(&form);
    button.SetBounds(10, 10, 80, 25);
    form.Show();
    ActivateForm(form);
    for (const TThrowCase& entry : cases) {
        SCOPED_TRACE(entry.Name);
        // Emptied for each case, so that the count of one below belongs to this error alone.
        ShownMessages().clear();
        // The handler holds a reference to the current case. It is replaced in the next round, and
        // by the counter after the loop, so it is not called for a case that has gone.
        button.OnClick = [&entry](TObject*) { entry.Throw(); };
        // Through the toolkit's own frames: a click, the button's notification, the form.
        ClickOn(button);
        // An assertion rather than an expectation, because the next lines read element 0.
        ASSERT_EQ(ShownMessages().size(), 1u);
        EXPECT_EQ(ShownMessages()[0].Caption, "Tessaro");
        EXPECT_EQ(ShownMessages()[0].Text, entry.Shown);
    }
    int clicks = 0;
    button.OnClick = [&clicks](TObject*) { ++clicks; };
    // Space presses the button only if it still has the focus, so a count of 1 covers the focus as
    // well as the handler.
    PressKey(TKey::Space);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(NativeShown(form));
}

TEST(Guard, AnErrorWhileShowingAnErrorGoesToStandardErrorNotOn)
{
    // With this hook the report of the first error fails too, which leaves standard error as the
    // place for it.
    Application->SetMessageBoxHook([](const AnsiString&, const AnsiString&) { throw std::runtime_error("hook"); });
    TForm form;
    TButton button(&form);
    button.OnClick = [](TObject*) { throw ERangeError(); };
    ::testing::internal::CaptureStderr();
    // Neither the handler's error nor the hook's may leave the guard. The text looked for below is
    // the handler's, as that is the one the user would otherwise lose.
    EXPECT_NO_THROW(RunHandlerGuarded(Application, [] { throw ERangeError(); }));
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // The hook belongs to the application object that other tests use as well, so recording is put
    // back before anything is checked.
    RecordMessageBoxes();
    EXPECT_NE(errors.find("Range check error"), std::string::npos);
}

// Errors can be raised while no application object exists. The guard then has no box to show and
// must write the message out instead of following a null pointer.
TEST(Guard, WithoutAnApplicationErrorsGoToStandardError)
{
    TForm form;
    TButton button(&form);
    button.OnClick = [](TObject*) { throw EIntOverflow(); };
    // The global pointer is set aside for the one click only and put back before the checks and
    // before the form is destroyed.
    TApplication* const application = Application;
    Application = nullptr;
    ::testing::internal::CaptureStderr();
    button.Click();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    Application = application;
    EXPECT_NE(errors.find("Integer overflow"), std::string::npos);
    EXPECT_TRUE(ShownMessages().empty());
}

// ---------------------------------------------------------------- the error box

TEST(ErrorBox, IsCaptionedWithTheTitleWithTheErrorIconAndOneOkButton)
{
    TBoxWatcher watcher;
    // The message comes without a full stop and is expected with one, so ShowException itself has
    // to add it.
    Application->ShowException(Exception("Resource PIC11 not found"));
    ASSERT_EQ(watcher.Seen.size(), 1u);
    const TBoxSeen& seen = watcher.Seen[0];
    EXPECT_EQ(seen.Caption, "Tessaro");
    EXPECT_EQ(seen.Text, "Resource PIC11 not found.");
    EXPECT_TRUE(seen.ErrorIcon);
    EXPECT_EQ(seen.Buttons, 1);
    EXPECT_EQ(seen.ButtonText, "OK");
}

// The owner must be the form given to Run, not the active one. The error is therefore raised while
// `other` is active, from within the running loop.
TEST(ErrorBox, BelongsToTheMainWindowEvenWhileAnotherIsActive)
{
    TForm main;
    main.SetCaption("Main");
    TForm other;
    // The watcher is given both forms so that it can tell which of them owns the box.
    TBoxWatcher watcher({ &main, &other });
    RunWith(main, [&] {
        other.Show();
        ActivateForm(other);
        RunHandlerGuarded(Application, [] { throw ERangeError(); });
        // Ends the loop that RunWith is waiting in; without it the test would not get to its
        // checks.
        main.Close();
    });
    ASSERT_EQ(watcher.Seen.size(), 1u);
    EXPECT_EQ(watcher.Seen[0].Owner, &main);
    EXPECT_TRUE(watcher.Seen[0].OwnerBlocked) << "the window can be used under the box";
}

// Two sources of errors run while a box is open: a timer that fails every 20 ms and a guarded call
// made directly. Neither may open a second box on top of the first.
TEST(ErrorBox, OneAtATimeWhateverFailsWhileItIsOpen)
{
    TForm form;
    form.Show();
    TBoxWatcher watcher({ &form });
    int ticks = 0;
    TTimer failing;
    failing.SetInterval(20);
    failing.OnTimer = [&ticks](TObject*) {
        // Enough failures to stack boxes, few enough that a stack ends.
        if (++ticks <= 20) {
            throw EIntOverflow();
        }
    };
    // The box's own loop goes on handling events: for five of the failing
    // timer's periods it may tick under the box, and another handler fails too.
    watcher.WhileOpen = [] {
        bool passed = false;
        TTimer marker;
        // Five periods of the 20 ms timer, long enough for it to fail under the open box.
        marker.SetInterval(100);
        marker.OnTimer = [&](TObject*) { passed = true; };
        EXPECT_TRUE(WaitFor([&] { return passed; }));
        // This error is raised while a box is open and must be dropped, not kept for later: the
        // texts checked below are all "Integer overflow.", so "Range check error." may not turn up
        // afterwards.
        RunHandlerGuarded(Application, [] { throw ERangeError(); });
    };
    // The second box shows that reporting starts again once the first is closed. A flag left set
    // after the first box would make this wait fail.
    ASSERT_TRUE(WaitFor([&] { return watcher.Seen.size() >= 2; }));
    // Stopped before the list is walked, so that no further failures arrive during the checks.
    failing.SetEnabled(false);
    for (const TBoxSeen& seen : watcher.Seen) {
        EXPECT_EQ(seen.OthersOpen, 0);
        EXPECT_EQ(seen.Text, "Integer overflow.");
    }
}

// A box opened inside a paint would run a message loop in the middle of it. The error must wait
// until the paint has returned and then be shown from the loop.
TEST(ErrorBox, AnErrorWhilePaintingShowsFromTheLoopOnceThePaintIsOver)
{
    TForm form;
    form.SetClientWidth(200);
    form.SetClientHeight(100);
    TPanel panel(&form);
    panel.SetBounds(10, 10, 100, 50);
    form.Show();
    // Painting is asked for only once the panel is really on the screen.
    ASSERT_TRUE(WaitFor([&] { return NativeShown(panel); }));
    TBoxWatcher watcher({ &form });
    // Only the paints the test asks for fail: the window may paint again as a box comes and goes.
    std::function<void()> failure;
    int paints = 0;
    // The paint handler does nothing while `failure` is empty, so repaints caused by a box opening
    // or closing neither fail nor count.
    PaintWith(panel, [&] {
        if (failure) {
            ++paints;
            failure();
        }
    });
    PaintNow(panel);
    // Arms the failure for a single paint and clears it straight after, before any box can appear.
    auto paintFailing = [&](std::function<void()> fail) {
        failure = std::move(fail);
        PaintNow(panel);
        failure = nullptr;
    };
    // A second round: the first one's waiting error must not keep the next from showing.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        watcher.Seen.clear();
        paints = 0;
        paintFailing([] { throw ERangeError(); });
        paintFailing([] { throw EIntOverflow(); });
        // Both paints must really have run and failed; otherwise the empty list checked next would
        // prove nothing.
        ASSERT_EQ(paints, 2);
        EXPECT_TRUE(watcher.Seen.empty()) << "the box opened inside the paint";
        ASSERT_TRUE(WaitFor([&] { return !watcher.Seen.empty(); }));
        // Two errors were raised before the loop ran again. The first one, the range error, has to
        // be the one that is shown first.
        EXPECT_EQ(watcher.Seen[0].Text, "Range check error.");
        EXPECT_EQ(watcher.Seen[0].OthersOpen, 0);
    }
}

// The second error comes from within the report of the first, at a point where a box would be
// open. It must be swallowed, and the guard must be ready again afterwards.
TEST(ErrorBox, AnErrorWhileAnErrorIsReportedIsNotReportedOverIt)
{
    bool failedAgain = false;
    Application->SetMessageBoxHook([&failedAgain](const AnsiString& caption, const AnsiString& text) {
        ShownMessages().push_back({ caption, text });
        // Fails once only. If the guard did report the inner error, the hook would be entered
        // again, and without this flag it would go on without end.
        if (!failedAgain) {
            failedAgain = true;
            RunHandlerGuarded(Application, [] { throw EIntOverflow(); });
        }
    });
    RunHandlerGuarded(Application, [] { throw ERangeError(); });
    RecordMessageBoxes();
    // One entry means that the inner overflow did not reach the hook.
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].Text, "Range check error.");
    // Once the box is closed, the next error is shown.
    RunHandlerGuarded(Application, [] { throw EIntOverflow(); });
    EXPECT_EQ(ShownMessages().size(), 2u);
}

// ---------------------------------------------------------------- application

TEST(Application, RunShowsTheFormCentredAndReturnsWhenItIsClosed)
{
    TForm form;
    form.SetClientWidth(300);
    form.SetClientHeight(200);
    form.SetPosition(poScreenCenter);
    bool wasVisible = false;
    TNativeRect shownAt;
    // Visibility and frame are read inside the loop, since the form is hidden again by the time
    // Run returns.
    const int result = RunWith(form, [&] {
        wasVisible = NativeShown(form);
        shownAt = NativeFrame(form);
        form.Close();
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(NativeShown(form));
    const TNativeRect area = WorkArea();
    // Half of the space left over goes before the window, measured from the work area's own
    // corner, which need not be 0, 0.
    EXPECT_EQ(shownAt.Left, area.Left + (area.Width - shownAt.Width) / 2);
    EXPECT_EQ(shownAt.Top, area.Top + (area.Height - shownAt.Height) / 2);
}

TEST(Application, AFormOtherThanTheRunningOneClosesAlone)
{
    TForm main;
    TForm other;
    other.Show();
    bool mainStillShown = false;
    EXPECT_EQ(RunWith(main,
                  [&] {
                      other.Close();
                      // Read after `other` has closed and before `main` does, the only moment that
                      // tells the two closings apart.
                      mainStillShown = NativeShown(main);
                      main.Close();
                  }),
        0);
    EXPECT_TRUE(mainStillShown);
}

// ---------------------------------------------------------------- form size

TEST(FormSize, ClientAndOuterSizes)
{
    TForm form;
    form.SetCaption("Storage Unit Size Wizard");
    form.SetClientWidth(400);
    form.SetClientHeight(300);
    form.Show();
    EXPECT_EQ(NativeTitle(form), "Storage Unit Size Wizard");
    EXPECT_EQ(NativeClientSize(form), (TTestSize { 400, 300 }));
    EXPECT_EQ(form.ClientWidth(), 400);
    EXPECT_EQ(form.ClientHeight(), 300);
    // Width is the client width, not that of the window with its frame.
    EXPECT_EQ(form.Width(), 400);

    const TNativeRect outer = NativeFrame(form);
    // The frame's thickness depends on the platform, so it is measured here and not written down
    // as a number.
    const int frameWidth = outer.Width - 400;
    const int frameHeight = outer.Height - 300;
    EXPECT_EQ(form.OuterWidth(), outer.Width);
    EXPECT_EQ(form.OuterHeight(), outer.Height);
    form.SetOuterWidth(521);
    form.SetOuterHeight(468);
    EXPECT_EQ(form.OuterWidth(), 521);
    EXPECT_EQ(form.OuterHeight(), 468);
    // A new outer size leaves the frame as it is and changes the client area. With a frame 16
    // wide, 521 outside gives 505 inside.
    EXPECT_EQ(form.ClientWidth(), 521 - frameWidth);
    EXPECT_EQ(form.ClientHeight(), 468 - frameHeight);
}

TEST(FormSize, EqualLimitsFixTheSizeSetBeforeOrAfterShowing)
{
    // Before the first showing the frame's size may not be known yet, so limits set then take a
    // different path from limits set on a visible window. Both must end the same.
    for (const bool shownFirst : { false, true }) {
        SCOPED_TRACE(shownFirst ? "shown first" : "limits first");
        TForm form;
        form.SetClientWidth(490);
        form.SetClientHeight(420);
        if (shownFirst) {
            form.Show();
            ASSERT_TRUE(WaitFor([&] { return NativeShown(form); }));
        }
        form.SetMaxWidth(form.OuterWidth());
        form.SetMinWidth(form.OuterWidth());
        form.SetMaxHeight(form.OuterHeight());
        form.SetMinHeight(form.OuterHeight());
        form.Show();
        // The frame arrives with the window; the client area does not shrink to make room for it.
        PumpEvents();
        // One attempt is larger than the fixed size and one smaller, so that the maximum and the
        // minimum are each put to use.
        for (const TTestSize attempt : { TTestSize { 800, 600 }, TTestSize { 100, 100 } }) {
            DragOuterSize(form, attempt.Width, attempt.Height);
            EXPECT_EQ(NativeClientSize(form), (TTestSize { 490, 420 }));
        }
        // The limits count the outer size. If the frame is added only when the window appears,
        // they have to move with it, or the client area would lose that much.
        EXPECT_EQ(form.Constraints().MaxWidth, form.OuterWidth());
        EXPECT_EQ(form.Constraints().MinWidth, form.OuterWidth());
        EXPECT_EQ(form.Constraints().MaxHeight, form.OuterHeight());
        EXPECT_EQ(form.Constraints().MinHeight, form.OuterHeight());
    }
}

TEST(FormSize, LimitsApplyAtOnceNeverCrossAndZeroLiftsOne)
{
    TForm form;
    form.Show();
    form.SetOuterWidth(700);
    // The window is 700 wide, over the new limit, and must shrink to 600 at once without waiting
    // for the next resize.
    form.SetMaxWidth(600);
    EXPECT_EQ(form.OuterWidth(), 600);
    // A minimum of 650 above the maximum of 600 raises the maximum to 650 as well, and the window
    // grows from 600 to 650. The later call wins.
    form.SetMinWidth(650);
    EXPECT_EQ(form.Constraints().MaxWidth, 650);
    EXPECT_EQ(form.OuterWidth(), 650);
    form.SetMaxHeight(300);
    form.SetMinHeight(350);
    EXPECT_EQ(form.Constraints().MaxHeight, 350);
    EXPECT_EQ(form.OuterHeight(), 350);
    DragOuterSize(form, 900, 900);
    EXPECT_EQ(NativeFrame(form).Width, 650);
    EXPECT_EQ(NativeFrame(form).Height, 350);

    // Zero means no limit. Only the width is freed; the height stays fixed at 350, which is why
    // the next drag asks for that height.
    form.SetMaxWidth(0);
    form.SetMinWidth(0);
    DragOuterSize(form, 900, 350);
    EXPECT_EQ(form.OuterWidth(), 900);
}

TEST(FormSize, NegativeLimitIsARangeErrorAndChangesNothing)
{
    const std::function<void(TForm&, std::int32_t)> setters[] = {
        [](TForm& form, std::int32_t value) { form.SetMaxWidth(value); },
        [](TForm& form, std::int32_t value) { form.SetMaxHeight(value); },
        [](TForm& form, std::int32_t value) { form.SetMinWidth(value); },
        [](TForm& form, std::int32_t value) { form.SetMinHeight(value); },
    };
    for (const auto& set : setters) {
        TForm form;
        set(form, 250);
        // A negative value must be refused before anything is stored.
        EXPECT_THROW(set(form, -1), ERangeError);
        const TSizeConstraints& limits = form.Constraints();
        // The sum is 250 only if the limit set keeps its value and the other three stay 0. A
        // minimum of 250 does not raise a maximum of 0, because 0 is no limit to cross.
        EXPECT_EQ(limits.MaxWidth + limits.MaxHeight + limits.MinWidth + limits.MinHeight, 250);
    }
}

// ---------------------------------------------------------------- placement

TEST(FormPlacement, CentredPositionOfTheOuterFrameInTheWorkArea)
{
    // Halves are dropped: (1920 - 521) / 2 = 699.5 gives 699. The third area starts at 1920, 30,
    // which is added to the offsets. A frame larger than the area starts at the area's edge and
    // not before it, each axis on its own: in the last case the left stays at 100 while the top is
    // 50 + (300 - 200) / 2 = 100.
    const struct {
        TRect Area;
        std::int32_t Width, Height;
        TPoint Expected;
    } cases[] = {
        { { 0, 0, 1920, 1040 }, 521, 468, { 699, 286 } },
        { { 0, 0, 1921, 1041 }, 520, 468, { 700, 286 } },
        { { 1920, 30, 3200, 1024 }, 521, 468, { 1920 + 379, 30 + 263 } },
        { { 0, 0, 400, 300 }, 521, 468, { 0, 0 } },
        { { 100, 50, 500, 350 }, 521, 200, { 100, 100 } },
    };
    for (const auto& entry : cases) {
        const TPoint position = CentredPosition(entry.Area, entry.Width, entry.Height);
        EXPECT_EQ(position.X, entry.Expected.X) << entry.Area.Left << " " << entry.Width;
        EXPECT_EQ(position.Y, entry.Expected.Y) << entry.Area.Top << " " << entry.Height;
    }
}

TEST(FormPlacement, ScreenCenterCentresTheWindowOnTheWorkAreaAndDesignedKeepsItsPlace)
{
    for (const TPosition position : { poScreenCenter, poDesigned }) {
        TForm form;
        // Both rounds set the same place. Centring has to override it and poDesigned has to keep
        // it.
        form.SetLeft(226);
        form.SetTop(95);
        form.SetOuterWidth(521);
        form.SetOuterHeight(468);
        form.SetPosition(position);
        form.Show();
        PumpEvents();
        const TNativeRect frame = NativeFrame(form);
        const TNativeRect area = WorkArea();
        // The expected place is worked out from the frame as shown. The work area comes as a
        // corner and a size, while CentredPosition takes right and bottom edges.
        const TPoint expected = position == poScreenCenter
            ? CentredPosition(
                Rect(area.Left, area.Top, area.Left + area.Width, area.Top + area.Height), frame.Width, frame.Height)
            : TPoint { 226, 95 };
        EXPECT_EQ(frame.Left, expected.X) << position;
        EXPECT_EQ(frame.Top, expected.Y) << position;
    }
}

// ---------------------------------------------------------------- tab order and focus

TEST(FormTabOrder, TheTabKeyFollowsTabOrderWithContainersInTheirPlace)
{
    TForm form;
    // Controls are created in a different order from their tab order, so a form that merely
    // followed creation would fail.
    TButton last(&form);
    last.SetTabOrder(2);
    TPanel panel(&form);
    panel.SetTabOrder(1);
    TCheckBox inPanelSecond(&panel);
    inPanelSecond.SetTabOrder(1);
    TComboBox inPanelFirst(&panel);
    inPanelFirst.SetTabOrder(0);
    TMemo memo(&panel);
    memo.SetTabOrder(2);
    TButton first(&form);
    first.SetTabOrder(0);
    TGroupBox group(&form);
    group.SetTabOrder(3);
    TButton inGroup(&group);
    inGroup.SetTabOrder(0);
    TButton hidden(&group);
    hidden.SetTabOrder(1);
    // Hidden controls are passed over, which makes inGroup the last stop of the form.
    hidden.SetVisible(false);
    TLabel label(&form);
    form.SetClientWidth(400);
    form.SetClientHeight(300);
    panel.SetBounds(0, 100, 400, 100);
    group.SetBounds(0, 200, 400, 100);
    // Called once all controls exist and have their numbers, since it works on the tree as it
    // stands.
    form.ApplyTabOrder();

    form.Show();
    ActivateForm(form);
    // The first tab stop has the focus when the window is first activated.
    const std::vector<const TControl*> expected { &first, &inPanelFirst, &inPanelSecond, &last, &inGroup, &first };
    EXPECT_TRUE(HasFocus(*expected[0]));
    // Numbers count within each container: the panel, at 1, puts its children between `first` at 0
    // and `last` at 2. The memo is not in the expected list, so Tab goes from inPanelSecond
    // straight to `last`. The fifth press wraps round to `first`.
    for (std::size_t i = 1; i < expected.size(); ++i) {
        PressKey(TKey::Tab);
        EXPECT_TRUE(HasFocus(*expected[i])) << i;
    }
    // Backwards from the first stop wraps to the last visible one, inGroup.
    PressKey(TKey::Tab, kShift);
    EXPECT_TRUE(HasFocus(inGroup));
}

TEST(FormTabOrder, TheFocusComesBackWhereItWasWhenTheFormIsActivatedAgain)
{
    TForm form;
    TButton first(&form);
    TButton second(&form);
    form.ApplyTabOrder();
    form.Show();
    ActivateForm(form);
    // Moves off the control that gets the focus by default, so that coming back to `second` cannot
    // be mistaken for a fresh start.
    PressKey(TKey::Tab);
    ASSERT_TRUE(HasFocus(second));

    TForm other;
    TButton elsewhere(&other);
    other.Show();
    ActivateForm(other);
    // The focus must really have left, or the last check would pass without anything being
    // restored.
    ASSERT_FALSE(HasFocus(second));
    ActivateForm(form);
    EXPECT_TRUE(HasFocus(second));
}
