// The form and the application object on real Win32 windows: errors from
// event handlers, the message box, the taskbar title, window size limits,
// placement, tab order and the message loop.
#include "Errors.h"
#include "Forms.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <functional>
#include <memory>

// ---------------------------------------------------------------- errors

namespace {

struct TThrowCase {
    const char* Name;
    std::function<void()> Throw;
    AnsiString Shown;
};

} // namespace

TEST(Win32Guard, ErrorInAnEventHandlerIsShownAndTheWindowCarriesOn)
{
    const TThrowCase cases[] = {
        { "range", [] { throw ERangeError(); }, "Range check error." },
        { "full stop", [] { throw Exception("Nothing to show."); }, "Nothing to show." },
        { "standard", [] { throw std::out_of_range("vector index"); }, "vector index." },
        { "not an exception", [] { throw 42; }, "An unknown error occurred." },
    };
    TForm form;
    TButton button(&form);
    button.SetBounds(10, 10, 80, 25);
    form.Show();
    Activate(NativeHandle(form));
    for (const TThrowCase& entry : cases) {
        SCOPED_TRACE(entry.Name);
        ShownMessages().clear();
        button.OnClick = [&entry](TObject*) { entry.Throw(); };
        // Through Windows' own frames: a click, the button's notification, the form's window procedure.
        Click(NativeHandle(button));
        ASSERT_EQ(ShownMessages().size(), 1u);
        EXPECT_EQ(ShownMessages()[0].Caption, "Tessaro");
        EXPECT_EQ(ShownMessages()[0].Text, entry.Shown);
    }
    int clicks = 0;
    button.OnClick = [&clicks](TObject*) { ++clicks; };
    PressKey(VK_SPACE);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(IsWindowVisible(NativeHandle(form)));
}

TEST(Win32Guard, ErrorWhileShowingAnErrorStaysOutOfWindows)
{
    Application->SetMessageBoxHook([](const AnsiString&, const AnsiString&) { throw std::runtime_error("hook"); });
    TForm form;
    TButton button(&form);
    button.OnClick = [](TObject*) { throw ERangeError(); };
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(SendMessageW(
        NativeHandle(form), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(NativeHandle(button))));
    const std::string errors = ::testing::internal::GetCapturedStderr();
    RecordMessageBoxes();
    EXPECT_NE(errors.find("Range check error"), std::string::npos);
}

TEST(Win32Guard, WithoutAnApplicationErrorsGoToStandardError)
{
    TForm form;
    TButton button(&form);
    button.OnClick = [](TObject*) { throw EIntOverflow(); };
    TApplication* const application = Application;
    Application = nullptr;
    ::testing::internal::CaptureStderr();
    button.Click();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    Application = application;
    EXPECT_NE(errors.find("Integer overflow"), std::string::npos);
    EXPECT_TRUE(ShownMessages().empty());
}

namespace {

// What a message box showed, read from its window when it opened; it is then closed with OK.
struct TBoxSeen {
    AnsiString Caption;
    AnsiString Text;
    int Buttons = 0;
    bool Icon = false;
    AnsiString ButtonText;
};

TBoxSeen* BoxSeen = nullptr;

BOOL CALLBACK ReadBoxChild(HWND child, LPARAM)
{
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    if (lstrcmpiW(className, L"Button") == 0) {
        ++BoxSeen->Buttons;
        BoxSeen->ButtonText = WindowText(child);
    } else if (lstrcmpiW(className, L"Static") == 0) {
        if ((style & SS_TYPEMASK) == SS_ICON) {
            BoxSeen->Icon = BoxSeen->Icon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
        } else if (!WindowText(child).empty()) {
            BoxSeen->Text = WindowText(child);
        }
    }
    return TRUE;
}

LRESULT CALLBACK WatchForBox(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && BoxSeen) {
        const auto box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(box, className, 16);
        if (lstrcmpW(className, L"#32770") == 0) {
            BoxSeen->Caption = WindowText(box);
            EnumChildWindows(box, ReadBoxChild, 0);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

TEST(Win32Application, ErrorBoxIsCaptionedWithTheTitleWithTheErrorIconAndOneOkButton)
{
    TBoxSeen seen;
    BoxSeen = &seen;
    const HHOOK hook = SetWindowsHookExW(WH_CBT, WatchForBox, nullptr, GetCurrentThreadId());
    Application->SetMessageBoxHook(nullptr);
    Application->ShowException(Exception("Resource PIC11 not found"));
    RecordMessageBoxes();
    UnhookWindowsHookEx(hook);
    BoxSeen = nullptr;

    EXPECT_EQ(seen.Caption, "Tessaro");
    EXPECT_EQ(seen.Text, "Resource PIC11 not found.");
    EXPECT_EQ(seen.Buttons, 1);
    EXPECT_EQ(seen.ButtonText, "OK");
    EXPECT_TRUE(seen.Icon);
}

TEST(Win32Application, TheTaskbarListsTheTitleWhileTheFormKeepsItsCaption)
{
    TForm form;
    form.SetCaption("Storage Unit Size Wizard");
    EXPECT_EQ(WindowText(NativeHandle(form)), "Storage Unit Size Wizard");

    // The form is owned by the application's window, which carries the taskbar button.
    const HWND owner = GetWindow(NativeHandle(form), GW_OWNER);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner, ApplicationWindow());
    EXPECT_EQ(WindowText(owner), "Tessaro");
    EXPECT_FALSE(GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(GetWindowLongPtrW(NativeHandle(form), GWL_EXSTYLE) & WS_EX_APPWINDOW);
    RECT rect;
    GetWindowRect(owner, &rect);
    EXPECT_EQ(rect.right - rect.left, 0);
    EXPECT_EQ(rect.bottom - rect.top, 0);

    Application->SetTitle("Tessaro Storage");
    EXPECT_EQ(WindowText(owner), "Tessaro Storage");
    Application->SetTitle("Tessaro");
}

namespace {

// Runs the application's loop on the form; `during` runs once the loop does.
int RunWith(TForm& form, std::function<void()> during)
{
    TTimer once;
    once.SetInterval(1);
    once.OnTimer = [&once, &during](TObject*) {
        once.SetEnabled(false);
        during();
    };
    return Application->Run(form);
}

} // namespace

TEST(Win32Application, RunShowsTheFormCentredWithTheTaskbarButtonAndReturnsWhenItIsClosed)
{
    TForm form;
    form.SetClientWidth(300);
    form.SetClientHeight(200);
    form.SetPosition(poScreenCenter);
    bool wasVisible = false;
    bool buttonVisible = false;
    RECT shownAt {};
    const int result = RunWith(form, [&] {
        wasVisible = IsWindowVisible(NativeHandle(form));
        buttonVisible = IsWindowVisible(ApplicationWindow());
        GetWindowRect(NativeHandle(form), &shownAt);
        form.Close();
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(wasVisible);
    EXPECT_TRUE(buttonVisible);
    EXPECT_FALSE(IsWindowVisible(NativeHandle(form)));
    EXPECT_FALSE(IsWindowVisible(ApplicationWindow()));
    RECT workArea;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    const POINT expected
        = ScreenCentredPosition(workArea, SIZE { shownAt.right - shownAt.left, shownAt.bottom - shownAt.top });
    EXPECT_EQ(shownAt.left, expected.x);
    EXPECT_EQ(shownAt.top, expected.y);
}

TEST(Win32Application, ClosingByTheCloseBoxOrTheTaskbarEndsRun)
{
    const std::function<void(TForm&)> closers[] = {
        [](TForm& form) { SendMessageW(NativeHandle(form), WM_SYSCOMMAND, SC_CLOSE, 0); },
        [](TForm&) { SendMessageW(ApplicationWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    for (const auto& close : closers) {
        TForm form;
        EXPECT_EQ(RunWith(form, [&] { close(form); }), 0);
        EXPECT_FALSE(IsWindowVisible(NativeHandle(form)));
    }
    // A form other than the running one closes alone.
    TForm main;
    TForm other;
    other.Show();
    bool mainStillShown = false;
    EXPECT_EQ(RunWith(main,
                  [&] {
                      other.Close();
                      mainStillShown = IsWindowVisible(NativeHandle(main));
                      main.Close();
                  }),
        0);
    EXPECT_TRUE(mainStillShown);
}

// ---------------------------------------------------------------- form size

TEST(Win32FormSize, ClientAndOuterSizes)
{
    TForm form;
    form.SetClientWidth(400);
    form.SetClientHeight(300);
    RECT client;
    GetClientRect(NativeHandle(form), &client);
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(client.bottom, 300);
    EXPECT_EQ(form.Width(), 400);

    RECT outer;
    GetWindowRect(NativeHandle(form), &outer);
    const int frameWidth = outer.right - outer.left - 400;
    const int frameHeight = outer.bottom - outer.top - 300;
    EXPECT_GT(frameHeight, frameWidth) << "no title bar";
    EXPECT_EQ(form.OuterWidth(), 400 + frameWidth);
    EXPECT_EQ(form.OuterHeight(), 300 + frameHeight);
    form.SetOuterWidth(521);
    form.SetOuterHeight(468);
    EXPECT_EQ(form.OuterWidth(), 521);
    EXPECT_EQ(form.OuterHeight(), 468);
    EXPECT_EQ(form.ClientWidth(), 521 - frameWidth);
    EXPECT_EQ(form.ClientHeight(), 468 - frameHeight);
}

TEST(Win32FormSize, EqualLimitsFixTheSizeBeforeAndAfterShowing)
{
    for (const bool shownFirst : { false, true }) {
        TForm form;
        form.SetClientWidth(490);
        form.SetClientHeight(420);
        if (shownFirst) {
            form.Show();
        }
        form.SetMaxWidth(form.OuterWidth());
        form.SetMinWidth(form.OuterWidth());
        form.SetMaxHeight(form.OuterHeight());
        form.SetMinHeight(form.OuterHeight());
        form.Show();
        for (const SIZE attempt : { SIZE { 800, 600 }, SIZE { 100, 100 } }) {
            // As dragging the border would.
            SetWindowPos(NativeHandle(form), nullptr, 0, 0, attempt.cx, attempt.cy, SWP_NOMOVE | SWP_NOZORDER);
            EXPECT_EQ(form.ClientWidth(), 490) << shownFirst;
            EXPECT_EQ(form.ClientHeight(), 420) << shownFirst;
        }
        MINMAXINFO info {};
        info.ptMaxSize = POINT { 10000, 10000 };
        SendMessageW(NativeHandle(form), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.ptMaxTrackSize.x, form.OuterWidth());
        EXPECT_EQ(info.ptMinTrackSize.y, form.OuterHeight());
        EXPECT_EQ(info.ptMaxSize.x, form.OuterWidth()) << "maximising would enlarge it";
    }
}

TEST(Win32FormSize, LimitsApplyAtOnceNeverCrossAndZeroLiftsOne)
{
    TForm form;
    form.SetOuterWidth(700);
    form.SetMaxWidth(600);
    EXPECT_EQ(form.OuterWidth(), 600);
    form.SetMinWidth(650);
    EXPECT_EQ(form.Constraints().MaxWidth, 650);
    EXPECT_EQ(form.OuterWidth(), 650);
    form.SetMaxHeight(300);
    form.SetMinHeight(350);
    EXPECT_EQ(form.Constraints().MaxHeight, 350);
    EXPECT_EQ(form.OuterHeight(), 350);

    form.SetMaxWidth(0);
    form.SetMinWidth(0);
    form.SetOuterWidth(900);
    EXPECT_EQ(form.OuterWidth(), 900);
}

TEST(Win32FormSize, NegativeLimitIsARangeErrorAndChangesNothing)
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
        EXPECT_EQ(limits.MaxWidth + limits.MaxHeight + limits.MinWidth + limits.MinHeight, 250);
    }
}

// ---------------------------------------------------------------- placement

TEST(Win32FormPlacement, CentredPositionOfTheOuterFrame)
{
    const struct {
        RECT WorkArea;
        SIZE Outer;
        POINT Expected;
    } cases[] = {
        { { 0, 0, 1920, 1040 }, { 521, 468 }, { 699, 286 } },
        { { 0, 0, 1921, 1041 }, { 520, 468 }, { 700, 286 } },
        { { 1920, 30, 3200, 1024 }, { 521, 468 }, { 1920 + 379, 30 + 263 } },
        { { 0, 0, 400, 300 }, { 521, 468 }, { 0, 0 } },
        { { 100, 50, 500, 350 }, { 521, 200 }, { 100, 100 } },
    };
    for (const auto& entry : cases) {
        const POINT position = ScreenCentredPosition(entry.WorkArea, entry.Outer);
        EXPECT_EQ(position.x, entry.Expected.x) << entry.WorkArea.left << " " << entry.Outer.cx;
        EXPECT_EQ(position.y, entry.Expected.y) << entry.WorkArea.top << " " << entry.Outer.cy;
    }
}

TEST(Win32FormPlacement, ScreenCenterPlacesTheWindowWhenShownAndDesignedKeepsItsPlace)
{
    for (const TPosition position : { poScreenCenter, poDesigned }) {
        TForm form;
        form.SetLeft(226);
        form.SetTop(95);
        form.SetOuterWidth(521);
        form.SetOuterHeight(468);
        form.SetPosition(position);
        form.Show();
        RECT rect;
        GetWindowRect(NativeHandle(form), &rect);
        RECT workArea;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
        const POINT expected
            = position == poScreenCenter ? ScreenCentredPosition(workArea, SIZE { 521, 468 }) : POINT { 226, 95 };
        EXPECT_EQ(rect.left, expected.x) << position;
        EXPECT_EQ(rect.top, expected.y) << position;
    }
}

// ---------------------------------------------------------------- tab order and focus

TEST(Win32FormTabOrder, TheTabKeyFollowsTabOrderWithContainersInTheirPlace)
{
    TForm form;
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
    hidden.SetVisible(false);
    TLabel label(&form);
    form.SetClientWidth(400);
    form.SetClientHeight(300);
    panel.SetBounds(0, 100, 400, 100);
    group.SetBounds(0, 200, 400, 100);
    form.ApplyTabOrder();

    form.Show();
    Activate(NativeHandle(form));
    // The first tab stop has the focus when the window is first activated.
    const std::vector<HWND> expected { NativeHandle(first), NativeHandle(inPanelFirst), NativeHandle(inPanelSecond),
        NativeHandle(last), NativeHandle(inGroup), NativeHandle(first) };
    EXPECT_EQ(GetFocus(), expected[0]);
    for (std::size_t i = 1; i < expected.size(); ++i) {
        PressKey(VK_TAB);
        EXPECT_EQ(GetFocus(), expected[i]) << i;
    }
    PressKey(VK_TAB, { VK_SHIFT });
    EXPECT_EQ(GetFocus(), NativeHandle(inGroup));
}

TEST(Win32FormTabOrder, TheFocusComesBackWhereItWasWhenTheFormIsActivatedAgain)
{
    TForm form;
    TButton first(&form);
    TButton second(&form);
    form.ApplyTabOrder();
    form.Show();
    Activate(NativeHandle(form));
    PressKey(VK_TAB);
    ASSERT_EQ(GetFocus(), NativeHandle(second));

    TForm other;
    other.Show();
    Activate(NativeHandle(other));
    ASSERT_NE(GetFocus(), NativeHandle(second));
    Activate(NativeHandle(form));
    EXPECT_EQ(GetFocus(), NativeHandle(second));
}

// ---------------------------------------------------------------- hints

TEST(Win32FormHints, ShowHintDecidesWhetherTheTooltipAppearsUnderThePointer)
{
    TForm form;
    TButton button(&form);
    button.SetBounds(10, 10, 80, 25);
    button.SetHint("Opens the FAQ");
    form.Show();
    Activate(NativeHandle(form));
    const HWND tooltip = form.Native().Tooltip;
    ASSERT_NE(tooltip, nullptr);
    const auto pointAtButton = [&] {
        // Away and back, so that the tooltip sees the pointer arrive.
        POINT away { 200, 200 };
        ClientToScreen(NativeHandle(form), &away);
        SetCursorPos(away.x, away.y);
        Pump();
        POINT over { 40, 12 };
        ClientToScreen(NativeHandle(button), &over);
        SetCursorPos(over.x, over.y);
        Pump();
    };

    pointAtButton();
    // Twice the hint pause goes by without a tooltip while the form's ShowHint is off.
    EXPECT_FALSE(WaitFor([&] { return IsWindowVisible(tooltip) != FALSE; }, 2 * Application->HintPause()));
    form.SetShowHint(true);
    pointAtButton();
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(tooltip) != FALSE; }));
}
