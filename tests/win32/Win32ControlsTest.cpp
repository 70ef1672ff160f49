// What only the Win32 backend has: the system controls' own styles, fonts
// handed to windows, and the label screen readers find just above a list.
#include "Forms.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <functional>
#include <initializer_list>

namespace {

constexpr TColor kRed = RGBColor(200, 0, 0);
constexpr TColor kBlue = RGBColor(0, 0, 180);

LONG_PTR StyleOf(const TControl& control) { return GetWindowLongPtrW(NativeHandle(control), GWL_STYLE); }

HFONT FontOf(const TControl& control)
{
    return reinterpret_cast<HFONT>(SendMessageW(NativeHandle(control), WM_GETFONT, 0, 0));
}

LRESULT CALLBACK CountFontMessages(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR count)
{
    if (message == WM_SETFONT) {
        ++*reinterpret_cast<int*>(count);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// How many fonts the window is handed while the action runs.
int FontMessagesDuring(const TControl& control, const std::function<void()>& action)
{
    int count = 0;
    SetWindowSubclass(NativeHandle(control), CountFontMessages, 1, reinterpret_cast<DWORD_PTR>(&count));
    action();
    RemoveWindowSubclass(NativeHandle(control), CountFontMessages, 1);
    return count;
}

} // namespace

// A new font makes a system control lay itself out again (a list its height),
// so a change of colour alone, which leaves the font as it was, hands it none.
TEST(Win32Controls, OnlyANewFontIsHandedToTheWindow)
{
    TForm form;
    TComboBox combo(&form);
    TButton button(&form);
    TMemo memo(&form);
    for (TControl* control : std::initializer_list<TControl*> { &combo, &button, &memo }) {
        EXPECT_EQ(FontMessagesDuring(*control, [control] { control->Font().SetColor(kRed); }), 0);
        EXPECT_EQ(FontMessagesDuring(*control, [control] { control->Font().SetHeight(-15); }), 1);
        EXPECT_EQ(FontOf(*control), GdiFont(control->Font()));
    }
}

TEST(Win32Controls, WindowsGetTheirControlsFontAndFollowTheirParents)
{
    TForm form;
    TPanel panel(&form);
    TButton button(&panel);
    EXPECT_EQ(FontOf(button), GdiFont(form.Font()));
    form.Font().SetStyle(fsBold);
    EXPECT_EQ(FontOf(button), GdiFont(form.Font()));
}

TEST(Win32Controls, TheLabelOfAListSitsJustAboveItInTheZOrder)
{
    TForm form;
    TComboBox combo(&form);
    TButton button(&form);
    TLabel label(&form);
    // Screen readers name a list by the static text before it.
    combo.SetAccessibleLabel(label);
    combo.SetTabOrder(1);
    button.SetTabOrder(0);
    form.ApplyTabOrder();
    EXPECT_EQ(GetWindow(NativeHandle(combo), GW_HWNDPREV), NativeHandle(label));
    EXPECT_EQ(GetWindow(NativeHandle(label), GW_HWNDPREV), NativeHandle(button));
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

TEST(Win32Controls, MemoIsAReadOnlyBorderlessEditWithoutScrollBars)
{
    TForm form;
    TMemo memo(&form);
    const LONG_PTR style = StyleOf(memo);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_READONLY);
    EXPECT_FALSE(style & (WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL));
}

TEST(Win32Controls, AButtonsCaptionIsUnicodeText)
{
    TForm form;
    TButton button(&form);
    button.SetCaption("Start Again \x85");
    wchar_t text[32] = {};
    GetWindowTextW(NativeHandle(button), text, 32);
    EXPECT_EQ(std::wstring(text), L"Start Again \u2026");
}

// Windows hands a group box's font to the buttons in it unless each is given its own.
TEST(Win32Controls, ButtonsInAGroupBoxAreDrawnInTheirOwnFont)
{
    TForm form;
    form.SetColor(clWhite);
    TGroupBox group(&form);
    group.SetBounds(0, 0, 300, 100);
    group.Font().SetHeight(-8);
    TButton button(&group);
    button.SetBounds(10, 20, 280, 40);
    button.Font().SetName("Arial");
    button.Font().SetSize(16);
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
