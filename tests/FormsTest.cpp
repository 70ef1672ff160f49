// The form and the application object: errors from event handlers, window
// size limits, placement, tab order, hints and the message loop.
#include "Forms.h"

#include <QApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "Errors.h"
#include "GuiTestSupport.h"
#include "QtNative.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// ---------------------------------------------------------------- errors

TEST(ErrorMessage, GetsAFullStopWhenItsLastCharacterSortsAfterOne)
{
    // The rule compares the last character with '.', code 0x2E. '!', ',' and '-' sort below it and
    // stay bare, while '/' (0x2F) and '7' (0x37) get a stop. 0xE9 gets one too, so the comparison
    // has to be unsigned: as a signed char it would be negative and sort below.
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

// One row of the Guard test: Throw runs inside the button's OnClick, and Shown is the box text
// after the full stop rule has been applied.
struct TThrowCase {
    const char* Name;
    std::function<void()> Throw;
    AnsiString Shown;
};

} // namespace

TEST(Guard, ErrorInAnEventHandlerIsShownAndTheWindowCarriesOn)
{
    // The rows cover the ways an error can arrive: the program's own types with built-in messages,
    // Exception with a given text, a standard exception reported by its what(), and a thrown int,
    // which has no message and gets a fixed sentence.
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
    form.Show();
    for (const TThrowCase& entry : cases) {
        SCOPED_TRACE(entry.Name);
        // The list grows with each box, so it is emptied per row; otherwise the count of exactly
        // one would fail from the second row on.
        ShownMessages().clear();
        button.OnClick = [&entry](TObject*) { entry.Throw(); };
        button.Click();
        ASSERT_EQ(ShownMessages().size(), 1u);
        EXPECT_EQ(ShownMessages()[0].Caption, "Tessaro");
        EXPECT_EQ(ShownMessages()[0].Text, entry.Shown);
    }

    int clicks = 0;
    button.OnClick = [&clicks](TObject*) { ++clicks; };
    // Unlike Click() above, this sends a press and release through Qt's event delivery, showing
    // that the button still responds after six failed handlers.
    QTest::mouseClick(NativeWidget(button), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(NativeWidget(form)->isVisible());
}

TEST(Guard, ErrorWhileShowingAnErrorStaysOutOfQt)
{
    // The hook itself throws while Guard is reporting the range error. Guard has to absorb this
    // second exception as well, since it would otherwise unwind into the event loop that called
    // the handler.
    Application->SetMessageBoxHook([](const AnsiString&, const AnsiString&) { throw std::runtime_error("hook"); });
    EXPECT_NO_THROW(Application->Guard([] { throw ERangeError(); }));
    // The application object is shared by the tests, so a recording hook has to replace the
    // throwing one before the next test runs.
    Application->SetMessageBoxHook([](const AnsiString& caption, const AnsiString& text) {
        ShownMessages().push_back({ caption, text });
    });
}

TEST(Guard, WithoutAnApplicationErrorsGoToStandardError)
{
    TForm form;
    TButton button(&form);
    button.OnClick = [](TObject*) { throw EIntOverflow(); };
    // The global pointer is kept aside and put back right after the click, because later tests and
    // the recorded hook depend on the same object.
    TApplication* const application = Application;
    Application = nullptr;
    ::testing::internal::CaptureStderr();
    button.Click();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    Application = application;
    EXPECT_NE(errors.find("Integer overflow"), std::string::npos);
    EXPECT_TRUE(ShownMessages().empty());
}

// ---------------------------------------------------------------- application

TEST(Application, TitleNamesTheProgramWithoutChangingWindowTitles)
{
    TForm form;
    form.SetCaption("Storage Unit Size Wizard");
    // Qt returns the application name as the display name when none has been set, so the equality
    // at the end of this test means that no separate display name exists.
    EXPECT_EQ(QCoreApplication::applicationName(), QString::fromUtf8("Tessaro"));
    EXPECT_EQ(NativeWidget(form)->windowTitle(), QStringLiteral("Storage Unit Size Wizard"));
    // A display name would be appended to every window title by the platform.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

TEST(Application, RunShowsTheFormCentredAndReturnsWhenItIsClosed)
{
    TForm form;
    form.SetClientWidth(300);
    form.SetClientHeight(200);
    form.SetPosition(poScreenCenter);
    bool wasVisible = false;
    QPoint shownAt;
    // The zero timer fires once Run is processing events, by which time the form must be visible.
    // It notes the position while the window is still open, then closes it; that close is what
    // lets Run return.
    QTimer::singleShot(0, NativeWidget(form), [&] {
        wasVisible = NativeWidget(form)->isVisible();
        shownAt = NativeWidget(form)->frameGeometry().topLeft();
        form.Close();
    });
    EXPECT_EQ(Application->Run(form), 0);
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(NativeWidget(form)->isVisible());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(shownAt, ScreenCentredPosition(available, NativeWidget(form)->frameGeometry().size()));
}

// ---------------------------------------------------------------- form size

TEST(FormSize, ClientAndOuterSizes)
{
    TForm form;
    form.SetClientWidth(400);
    form.SetClientHeight(300);
    EXPECT_EQ(NativeWidget(form)->size(), QSize(400, 300));
    EXPECT_EQ(form.ClientWidth(), 400);
    EXPECT_EQ(form.ClientHeight(), 300);
    EXPECT_EQ(form.Width(), 400);

    // Qt's size() leaves the frame out and frameGeometry() includes it, so the difference is the
    // space the frame takes on both sides together.
    const QSize frame = NativeWidget(form)->frameGeometry().size() - NativeWidget(form)->size();
    EXPECT_EQ(form.OuterWidth(), 400 + frame.width());
    EXPECT_EQ(form.OuterHeight(), 300 + frame.height());
    form.SetOuterWidth(521);
    form.SetOuterHeight(468);
    EXPECT_EQ(form.OuterWidth(), 521);
    EXPECT_EQ(form.OuterHeight(), 468);
    EXPECT_EQ(form.ClientWidth(), 521 - frame.width());
}

namespace {

// Limits equal to the current outer size, as a program fixes its window.
void FixOuterSize(TForm& form)
{
    // A limit that crosses its opposite moves it (see LimitsNeverCross), but here both get the
    // same value, so neither disturbs the other.
    form.SetMaxWidth(form.OuterWidth());
    form.SetMinWidth(form.OuterWidth());
    form.SetMaxHeight(form.OuterHeight());
    form.SetMinHeight(form.OuterHeight());
}

// Tries to grow and then shrink the window, expecting the client size back both times. The limits
// are compared with the present outer size, so limits set before the frame was known must have
// grown by the frame since.
void ExpectFixed(TForm& form, QSize client)
{
    for (const QSize attempt : { QSize(800, 600), QSize(100, 100) }) {
        NativeWidget(form)->resize(attempt);
        EXPECT_EQ(NativeWidget(form)->size(), client);
    }
    EXPECT_EQ(form.Constraints().MaxWidth, form.OuterWidth());
    EXPECT_EQ(form.Constraints().MinWidth, form.OuterWidth());
    EXPECT_EQ(form.Constraints().MaxHeight, form.OuterHeight());
    EXPECT_EQ(form.Constraints().MinHeight, form.OuterHeight());
}

} // namespace

TEST(FormSize, EqualLimitsFixTheSizeOnceShown)
{
    TForm form;
    form.SetClientWidth(490);
    form.SetClientHeight(420);
    form.Show();
    // The frame's size can be relied on once the window is exposed, so the outer sizes are read
    // after this wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(NativeWidget(form)));
    FixOuterSize(form);
    ExpectFixed(form, QSize(490, 420));
}

TEST(FormSize, LimitsSetBeforeTheFrameIsKnownKeepTheClientSize)
{
    TForm form;
    form.SetClientWidth(490);
    form.SetClientHeight(420);
    FixOuterSize(form);
    // With no frame known yet, outer and client width are both 490, and the limit is stored as
    // that number.
    EXPECT_EQ(form.Constraints().MaxWidth, 490);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(NativeWidget(form)));
    // The frame arrives with the window; the client area does not shrink to make room for it.
    ExpectFixed(form, QSize(490, 420));
}

TEST(FormSize, OuterLimitsAllowForTheFrame)
{
    TForm form;
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(NativeWidget(form)));
    const QSize frame = NativeWidget(form)->frameGeometry().size() - NativeWidget(form)->size();
    form.SetMaxWidth(600);
    form.SetMaxHeight(500);
    // Qt's maximum applies to the area inside the frame, so the outer limit is passed on less the
    // frame: a frame 4 wide would turn 600 into 596.
    EXPECT_EQ(NativeWidget(form)->maximumSize(), QSize(600, 500) - frame);
    NativeWidget(form)->resize(900, 900);
    EXPECT_EQ(form.OuterWidth(), 600);
    EXPECT_EQ(form.OuterHeight(), 500);
}

TEST(FormSize, ZeroLiftsALimit)
{
    TForm form;
    form.SetMaxWidth(300);
    form.SetMinHeight(200);
    EXPECT_EQ(NativeWidget(form)->maximumWidth(), 300);
    EXPECT_EQ(NativeWidget(form)->minimumHeight(), 200);
    // Zero means no limit. For a maximum it has to become Qt's largest widget size, because a
    // plain 0 handed to Qt would squeeze the window to nothing.
    form.SetMaxWidth(0);
    form.SetMinHeight(0);
    EXPECT_EQ(NativeWidget(form)->maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_EQ(NativeWidget(form)->minimumHeight(), 0);
}

TEST(FormSize, LimitsNeverCross)
{
    TForm form;
    // The limit set last wins and drags the other along: a maximum of 400 pulls the minimum down
    // from 500, and a minimum of 350 lifts the maximum from 300. Both dimensions end up fixed, at
    // 400 x 350.
    form.SetMinWidth(500);
    form.SetMaxWidth(400);
    EXPECT_EQ(form.Constraints().MinWidth, 400);
    form.SetMaxHeight(300);
    form.SetMinHeight(350);
    EXPECT_EQ(form.Constraints().MaxHeight, 350);
    EXPECT_EQ(NativeWidget(form)->minimumSize(), QSize(400, 350));
    EXPECT_EQ(NativeWidget(form)->maximumSize(), QSize(400, 350));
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
        EXPECT_THROW(set(form, -1), ERangeError);
        const TSizeConstraints& limits = form.Constraints();
        // A fresh form per setter leaves the other three limits at 0, so the sum is the 250 set
        // first. It would differ if -1 had been stored, or if a minimum had raised an absent
        // maximum.
        EXPECT_EQ(limits.MaxWidth + limits.MaxHeight + limits.MinWidth + limits.MinHeight, 250);
    }
}

// ---------------------------------------------------------------- placement

TEST(FormPlacement, CentredPositionOfTheOuterFrame)
{
    // Each coordinate is the area's origin plus half the spare room, rounded down: (1920 - 521) /
    // 2 = 699 and (1040 - 468) / 2 = 286. A window larger than the area starts at its origin
    // instead of a negative offset, and the last row shows this applied per axis: x stays at 100
    // while y is 50 + (300 - 200) / 2 = 100.
    const struct {
        QRect Available;
        QSize Outer;
        QPoint Expected;
    } cases[] = {
        { QRect(0, 0, 1920, 1040), QSize(521, 468), QPoint(699, 286) },
        { QRect(0, 0, 1921, 1041), QSize(520, 468), QPoint(700, 286) },
        { QRect(1920, 30, 1280, 994), QSize(521, 468), QPoint(1920 + 379, 30 + 263) },
        { QRect(0, 0, 400, 300), QSize(521, 468), QPoint(0, 0) },
        { QRect(100, 50, 400, 300), QSize(521, 200), QPoint(100, 100) },
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(ScreenCentredPosition(entry.Available, entry.Outer), entry.Expected)
            << entry.Available.x() << "," << entry.Available.y() << " " << entry.Outer.width();
    }
}

TEST(FormPlacement, ScreenCenterPlacesTheWindowWhenShown)
{
    TForm form;
    // Left and Top are given values so that the test can show centring overrides them.
    form.SetLeft(226);
    form.SetTop(95);
    form.SetOuterWidth(521);
    form.SetOuterHeight(468);
    form.SetPosition(poScreenCenter);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(NativeWidget(form)));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(NativeWidget(form)->frameGeometry().topLeft(),
        ScreenCentredPosition(available, NativeWidget(form)->frameGeometry().size()));
}

TEST(FormPlacement, DesignedPositionIsKept)
{
    TForm form;
    form.SetLeft(226);
    form.SetTop(95);
    form.Show();
    // The designed position refers to the frame's corner, not to the client area inside it.
    EXPECT_EQ(NativeWidget(form)->frameGeometry().topLeft(), QPoint(226, 95));
}

// ---------------------------------------------------------------- tab order

namespace {

// The tab stops from `first` on, in the order the Tab key visits them.
std::vector<QWidget*> TabChain(QWidget* first, const std::vector<QWidget*>& among)
{
    std::vector<QWidget*> chain { first };
    // Qt's focus chain is a ring that also holds widgets such as panels and labels, so the walk
    // ends on coming back to the first one and keeps just those listed in among.
    for (QWidget* next = first->nextInFocusChain(); next != first; next = next->nextInFocusChain()) {
        if (std::find(among.begin(), among.end(), next) != among.end()) {
            chain.push_back(next);
        }
    }
    return chain;
}

} // namespace

TEST(FormTabOrder, FollowsTabOrderWithContainersInTheirPlace)
{
    TForm form;
    // The controls are created out of tab order, so a chain that merely followed creation would
    // fail.
    TButton last(&form);
    last.SetTabOrder(2);
    TPanel panel(&form);
    panel.SetTabOrder(1);
    TCheckBox inPanelSecond(&panel);
    inPanelSecond.SetTabOrder(1);
    TComboBox inPanelFirst(&panel);
    inPanelFirst.SetTabOrder(0);
    // The memo is missing from the expected list, and TabChain would filter it out unnoticed. The
    // key presses below do check it: Tab from inPanelSecond must land on last, passing over the
    // memo.
    TMemo memo(&panel);
    memo.SetTabOrder(2);
    TButton first(&form);
    first.SetTabOrder(0);
    TGroupBox group(&form);
    group.SetTabOrder(3);
    TButton inGroup(&group);
    inGroup.SetTabOrder(0);
    TLabel label(&form);

    // Applied after every control has its parent and number. The panel's children take the panel's
    // place between first and last, ordered by their own numbers within it.
    form.ApplyTabOrder();
    const std::vector<QWidget*> expected { NativeWidget(first), NativeWidget(inPanelFirst), NativeWidget(inPanelSecond),
        NativeWidget(last), NativeWidget(inGroup) };
    EXPECT_EQ(TabChain(NativeWidget(first), expected), expected);

    // The Tab key itself, on the shown window.
    form.Show();
    // Qt reports a focus widget for the active window, so the key presses need the form activated
    // first.
    NativeWidget(form)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(NativeWidget(form)));
    NativeWidget(first)->setFocus(Qt::TabFocusReason);
    for (std::size_t i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected[i]) << i;
    }
}

// ---------------------------------------------------------------- hints

TEST(FormHints, ShowHintDecidesWhetherTooltipsAppear)
{
    TForm form;
    TButton button(&form);
    button.SetBounds(10, 10, 80, 25);
    button.SetHint("Opens the FAQ");
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(NativeWidget(form)));
    const auto askForTooltip = [&] {
        // Sending the help event directly avoids waiting for a hover delay. The point lies inside
        // the 80 x 25 button and is given in both local and screen coordinates.
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), NativeWidget(button)->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(NativeWidget(button), &event);
    };

    // The disabled case runs first, while no tooltip is up; a tip left from the enabled case would
    // spoil the check.
    form.SetShowHint(false);
    askForTooltip();
    EXPECT_FALSE(QToolTip::isVisible());

    form.SetShowHint(true);
    askForTooltip();
    EXPECT_TRUE(WaitFor([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Opens the FAQ"));
    // The tooltip belongs to the whole application, so it is hidden here to keep it out of later
    // tests.
    QToolTip::hideText();
}
