// The system's keys for the window menu and for closing reach the form from
// whichever control has the focus: the drop-down list has it when the window
// opens, and the user's first Alt+F4 must close the window.
#include "Forms.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct TFocused {
    const char* Name;
    TWinControl* Control;
};

struct TSystemKey {
    const char* Name;
    WORD Key;
    std::initializer_list<WORD> Modifiers;
    WPARAM Command;
};

} // namespace

TEST(Win32SystemKeys, CloseAndWindowMenuKeysWorkFromEveryControl)
{
    std::vector<WPARAM> commands;
    TForm form;
    form.SetClientWidth(300);
    form.SetClientHeight(200);
    TComboBox list(&form);
    list.SetBounds(10, 10, 150, 24);
    list.ItemsAdd("Personal Use Storage");
    list.ItemsAdd("Business Use Storage");
    list.SetItemIndex(0);
    TButton button(&form);
    button.SetBounds(10, 50, 150, 25);
    TCheckBox check(&form);
    check.SetBounds(10, 90, 150, 20);
    // The window menu would open a loop of its own: its command is only noted.
    const auto formMessages = form.Native().OnMessage;
    form.Native().OnMessage = [&](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        if (message == WM_SYSCOMMAND) {
            commands.push_back(wParam & 0xFFF0);
            if ((wParam & 0xFFF0) == SC_KEYMENU) {
                result = 0;
                return true;
            }
        }
        return formMessages(message, wParam, lParam, result);
    };

    const TSystemKey keys[] = {
        { "Alt+F4", VK_F4, { VK_MENU }, SC_CLOSE },
        { "Alt", VK_MENU, {}, SC_KEYMENU },
        { "F10", VK_F10, {}, SC_KEYMENU },
        { "Alt+Space", VK_SPACE, { VK_MENU }, SC_KEYMENU },
    };
    const TFocused focused[] = { { "drop-down list", &list }, { "button", &button }, { "check box", &check } };
    for (const TFocused& control : focused) {
        for (const TSystemKey& key : keys) {
            SCOPED_TRACE(std::string(key.Name) + " on the " + control.Name);
            form.Show();
            Activate(NativeHandle(form));
            SetFocus(NativeHandle(*control.Control));
            ASSERT_EQ(GetFocus(), NativeHandle(*control.Control));
            commands.clear();
            PressKey(key.Key, key.Modifiers);
            EXPECT_EQ(commands, std::vector<WPARAM> { key.Command });
            EXPECT_EQ(IsWindowVisible(NativeHandle(form)), key.Command != SC_CLOSE);
        }
    }

    // The list keeps its own Alt keys, and they open no window menu.
    form.Show();
    Activate(NativeHandle(form));
    SetFocus(NativeHandle(list));
    commands.clear();
    PressKey(VK_DOWN, { VK_MENU });
    EXPECT_TRUE(SendMessageW(NativeHandle(list), CB_GETDROPPEDSTATE, 0, 0));
    PressKey(VK_UP, { VK_MENU });
    EXPECT_FALSE(SendMessageW(NativeHandle(list), CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_TRUE(commands.empty());
}
