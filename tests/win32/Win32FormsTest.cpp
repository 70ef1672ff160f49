// What only the Win32 backend has: the application's window that carries the
// taskbar button, closing from the window's and the taskbar's menus, and the
// size Windows gives a maximised window.
#include "Forms.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

TEST(Win32Application, TheTaskbarListsTheTitleWhileTheFormKeepsItsCaption)
{
    TForm form;
    form.SetCaption("Storage Unit Size Wizard");
    // The form is owned by the application's window, which carries the taskbar button.
    const HWND owner = GetWindow(NativeHandle(form), GW_OWNER);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner, ApplicationWindow());
    EXPECT_EQ(WindowText(owner), "Tessaro");
    // Windows gives a taskbar button to a visible window without an owner unless it is a tool
    // window, and to an owned one only if it has WS_EX_APPWINDOW. These two checks together mean
    // one button, the owner's.
    EXPECT_FALSE(GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(GetWindowLongPtrW(NativeHandle(form), GWL_EXSTYLE) & WS_EX_APPWINDOW);
    RECT rect;
    GetWindowRect(owner, &rect);
    EXPECT_EQ(rect.right - rect.left, 0);
    EXPECT_EQ(rect.bottom - rect.top, 0);

    Application->SetTitle("Tessaro Storage");
    EXPECT_EQ(WindowText(owner), "Tessaro Storage");
    // The application outlives this test, so the title is put back for the tests that follow.
    Application->SetTitle("Tessaro");
}

TEST(Win32Application, ClosingFromTheWindowMenuOrTheTaskbarEndsRunAndHidesTheButton)
{
    const std::function<void(TForm&)> closers[] = {
        [](TForm& form) { SendMessageW(NativeHandle(form), WM_SYSCOMMAND, SC_CLOSE, 0); },
        [](TForm&) { SendMessageW(ApplicationWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    for (const auto& close : closers) {
        TForm form;
        bool buttonVisible = false;
        TTimer once;
        // The timer can fire only once Run is handling messages, so the close comes from inside
        // the loop it has to end.
        once.SetInterval(1);
        once.OnTimer = [&](TObject*) {
            // Stopped first, so that it does not fire again while the form is closing.
            once.SetEnabled(false);
            buttonVisible = IsWindowVisible(ApplicationWindow()) != FALSE;
            close(form);
        };
        EXPECT_EQ(Application->Run(form), 0);
        // Seen while Run was going; without it, the hidden button below could be one that was
        // never shown.
        EXPECT_TRUE(buttonVisible);
        EXPECT_FALSE(IsWindowVisible(NativeHandle(form)));
        EXPECT_FALSE(IsWindowVisible(ApplicationWindow()));
    }
}

TEST(Win32FormSize, MaximisingAFixedWindowDoesNotEnlargeIt)
{
    TForm form;
    form.SetClientWidth(490);
    form.SetClientHeight(420);
    // Equal minimum and maximum sizes are what fix the window's size.
    form.SetMaxWidth(form.OuterWidth());
    form.SetMinWidth(form.OuterWidth());
    form.SetMaxHeight(form.OuterHeight());
    form.SetMinHeight(form.OuterHeight());
    MINMAXINFO info {};
    // Far larger than the form, so the check on ptMaxSize passes only if the form's own handling
    // of the message cuts it down.
    info.ptMaxSize = POINT { 10000, 10000 };
    SendMessageW(NativeHandle(form), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMaxTrackSize.x, form.OuterWidth());
    EXPECT_EQ(info.ptMinTrackSize.y, form.OuterHeight());
    EXPECT_EQ(info.ptMaxSize.x, form.OuterWidth());
}
