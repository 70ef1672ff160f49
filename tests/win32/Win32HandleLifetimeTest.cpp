// The lives of the windows behind the controls: a window the system will not
// make is an error, a hint leaves the form's tooltip with its control, the
// tooltip goes once, and a control on its way out hears nothing more.
#include "Errors.h"
#include "Forms.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <functional>
#include <memory>

namespace {

LRESULT CALLBACK RefuseWindows(int code, WPARAM wParam, LPARAM lParam)
{
    return code == HCBT_CREATEWND ? 1 : CallNextHookEx(nullptr, code, wParam, lParam);
}

// While this lives the system makes no window on this thread, as when it has
// run out of them.
class TWindowsRefused {
public:
    TWindowsRefused()
        : FHook(SetWindowsHookExW(WH_CBT, RefuseWindows, nullptr, GetCurrentThreadId()))
    {
    }
    ~TWindowsRefused() { UnhookWindowsHookEx(FHook); }
    TWindowsRefused(const TWindowsRefused&) = delete;
    TWindowsRefused& operator=(const TWindowsRefused&) = delete;

private:
    HHOOK FHook;
};

struct TMaker {
    const char* Name;
    std::function<void(TWinControl& parent)> Make;
};

LRESULT ToolCount(HWND tooltip) { return SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0); }

} // namespace

TEST(Win32WindowLife, AWindowTheSystemWillNotMakeIsAnErrorAndNoControl)
{
    TForm form;
    TButton linked(&form);
    const TMaker makers[] = {
        { "label", [](TWinControl& parent) { TLabel made(&parent); } },
        { "drop-down list", [](TWinControl& parent) { TComboBox made(&parent); } },
        { "button", [](TWinControl& parent) { TButton made(&parent); } },
        { "check box", [](TWinControl& parent) { TCheckBox made(&parent); } },
        { "panel", [](TWinControl& parent) { TPanel made(&parent); } },
        { "group box", [](TWinControl& parent) { TGroupBox made(&parent); } },
        { "picture box", [](TWinControl& parent) { TImage made(&parent); } },
        { "memo", [](TWinControl& parent) { TMemo made(&parent); } },
        { "form", [](TWinControl&) { TForm made; } },
        // The form's tooltip is made with the first hint.
        { "hint", [&linked](TWinControl&) { linked.SetHint("http://www.example.com"); } },
    };
    for (const TMaker& maker : makers) {
        SCOPED_TRACE(maker.Name);
        const TWindowsRefused refused;
        try {
            maker.Make(form);
            ADD_FAILURE() << "no error";
        } catch (const EOutOfResources& error) {
            EXPECT_EQ(error.Message(), "Error creating window");
        }
        EXPECT_EQ(form.Controls(), std::vector<TControl*> { &linked });
    }
    // Once the system makes windows again, so do the controls.
    TButton made(&form);
    EXPECT_TRUE(IsWindow(NativeHandle(made)));
}

TEST(Win32WindowLife, AHintLeavesTheFormsTooltipWithItsControlsWindow)
{
    TForm form;
    TButton kept(&form);
    kept.SetHint("http://www.example.com");
    auto alone = std::make_unique<TButton>(&form);
    alone->SetHint("http://www.example.com/help/faq.aspx");
    auto group = std::make_unique<TGroupBox>(&form);
    TButton inside(group.get());
    inside.SetHint("inside");
    const HWND tooltip = form.Native().Tooltip;
    ASSERT_EQ(ToolCount(tooltip), 3);

    // With its control, and with its control's window when a container takes it along.
    alone.reset();
    EXPECT_EQ(ToolCount(tooltip), 2);
    group.reset();
    EXPECT_EQ(NativeHandle(inside), nullptr);
    EXPECT_EQ(ToolCount(tooltip), 1);
}

TEST(Win32WindowLife, AFormWhoseTooltipHasGoneMakesANewOneForItsHints)
{
    TForm form;
    TButton button(&form);
    button.SetHint("http://www.example.com");
    const HWND first = form.Native().Tooltip;
    // As Windows ends the windows a form owns before the form itself.
    DestroyWindow(first);
    EXPECT_EQ(form.Native().Tooltip, nullptr);

    button.SetHint("http://www.example.com/help/faq.aspx");
    const HWND second = form.Native().Tooltip;
    ASSERT_TRUE(IsWindow(second));
    EXPECT_EQ(ToolCount(second), 1);
}

TEST(Win32WindowLife, AControlOnItsWayOutHearsNoMoreOfItsWindow)
{
    TForm form;
    auto list = std::make_unique<TComboBox>(&form);
    list->SetBounds(10, 10, 150, 24);
    TButton button(&form);
    button.SetBounds(10, 50, 150, 25);
    form.Show();
    Activate(NativeHandle(form));
    SetFocus(NativeHandle(*list));
    ASSERT_EQ(GetFocus(), NativeHandle(*list));

    // Whatever reaches the control's handlers once the control is no longer whole.
    int late = 0;
    TNativeControl& native = list->Native();
    native.OnMessage
        = [&native, &late, own = native.OnMessage](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
              late += native.Control ? 0 : 1;
              return native.Control && own(message, wParam, lParam, result);
          };
    native.OnCommand = [&native, &late, own = native.OnCommand](WORD code) {
        late += native.Control ? 0 : 1;
        if (native.Control) {
            own(code);
        }
    };
    // The list has the focus: going, it tells its parent it lost it.
    list.reset();
    EXPECT_EQ(late, 0);
    EXPECT_NE(GetFocus(), nullptr);
}
