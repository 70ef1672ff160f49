// The wizard's window on the Win32 backend run long: a thousand view changes
// with the link buttons' hints shown, and an idle run with the tips rotating,
// must leave no window and no GDI object behind once warmed up. The counts
// come from the system, not from the backend: the thread's windows by
// enumeration, and the process's GDI objects by asking Wine of every handle
// slot whether it holds one (GetGuiResources answers nothing under Wine).
// The resident memory is printed beside them.
#include "StorageForm.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <cstdint>
#include <cstdio>
#include <functional>
// After windows.h, whose types it uses.
#include <psapi.h>

namespace {

// Rounds of two view changes each, after warm-up rounds that visit every
// answer twice; a hint shows in every so many. Then timer ticks, the first
// of them to warm up.
constexpr int kViewRounds = 500;
constexpr int kWarmUpRounds = 24;
constexpr int kHintEvery = 25;
constexpr int kWarmUpTicks = 100;
constexpr int kIdleTicks = 500;

struct TResources {
    int Windows = 0;
    int GdiObjects = 0;
    std::int64_t ResidentKb = 0;
};

BOOL CALLBACK CountChild(HWND, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK CountWithChildren(HWND window, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    EnumChildWindows(window, CountChild, count);
    return TRUE;
}

// Wine keeps the process's GDI objects in one table and takes a handle
// without its generation bits for whichever object holds the slot.
int GdiObjectCount()
{
    int count = 0;
    for (std::uintptr_t slot = 1; slot <= 0xFFFF; ++slot) {
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(slot)) != 0) {
            ++count;
        }
    }
    return count;
}

TResources Resources()
{
    Pump();
    TResources resources;
    EnumThreadWindows(GetCurrentThreadId(), CountWithChildren, reinterpret_cast<LPARAM>(&resources.Windows));
    resources.GdiObjects = GdiObjectCount();
    PROCESS_MEMORY_COUNTERS memory {};
    memory.cb = sizeof memory;
    if (K32GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory)) {
        resources.ResidentKb = static_cast<std::int64_t>(memory.WorkingSetSize / 1024);
    }
    return resources;
}

void Report(const char* what, const TResources& before, const TResources& after)
{
    std::printf("%s: windows %d -> %d, GDI objects %d -> %d, resident %lld -> %lld KB\n", what, before.Windows,
        after.Windows, before.GdiObjects, after.GdiObjects, static_cast<long long>(before.ResidentKb),
        static_cast<long long>(after.ResidentKb));
}

// Points at the button until its hint shows, as the user resting the pointer
// on it would; then the hint goes and the pointer leaves.
void ShowHint(const TStorageForm& form, const TButton& button)
{
    const HWND tooltip = form.Native().Tooltip;
    const auto pointAt = [](HWND window, POINT point) {
        ClientToScreen(window, &point);
        SetCursorPos(point.x, point.y);
    };
    pointAt(NativeHandle(button), POINT { 10, 10 });
    EXPECT_TRUE(WaitFor([tooltip] { return IsWindowVisible(tooltip) != FALSE; }));
    SendMessageW(tooltip, TTM_POP, 0, 0);
    pointAt(NativeHandle(form), POINT { 5, 5 });
}

void Choose(TComboBox& list, std::int32_t index)
{
    list.SetItemIndex(index);
    list.OnChange(&list);
}

} // namespace

TEST(Win32Soak, ViewChangesHintsAndRotatingTipsLeaveNoWindowsOrGdiObjectsBehind)
{
    TStorageForm form;
    form.Show();
    Activate(NativeHandle(form));
    // Hints come at once, not after the usual pause, or the run would take minutes.
    SendMessageW(form.Native().Tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, 1);
    // Round r visits usage r % 2 and room (r / 2) % 6: every answer in twelve rounds.
    const auto viewRound = [&form](int round) {
        Choose(*form.UsageComboBox, round % 2);
        Choose(*form.RoomsComboBox, (round / 2) % form.RoomsComboBox->ItemsCount());
        form.CalcButton->Click();
        ASSERT_TRUE(form.StartAgainButton->Visible());
        if (round % kHintEvery == 0) {
            ShowHint(form, round % 2 == 0 ? *form.FindStorageButton : *form.FAQButton);
        }
        ProcessPendingMessages();
        form.StartAgainButton->Click();
        ASSERT_TRUE(form.CalcButton->Visible());
        ProcessPendingMessages();
    };
    for (int round = 0; round < kWarmUpRounds; ++round) {
        viewRound(round);
    }
    const TResources warm = Resources();
    for (int round = 0; round < kViewRounds && !HasFatalFailure(); ++round) {
        viewRound(round);
    }
    const TResources afterViews = Resources();
    Report("view changes", warm, afterViews);
    EXPECT_EQ(afterViews.Windows, warm.Windows);
    EXPECT_EQ(afterViews.GdiObjects, warm.GdiObjects);

    // Idle on the welcome view, the real timer rotating the tips as fast as it goes.
    int ticks = 0;
    const TNotifyEvent tick = form.Timer->OnTimer;
    form.Timer->OnTimer = [&ticks, tick](TObject* sender) {
        ++ticks;
        tick(sender);
    };
    form.Timer->SetInterval(1);
    EXPECT_TRUE(WaitFor([&ticks] { return ticks >= kWarmUpTicks; }, 30000));
    const TResources idleWarm = Resources();
    EXPECT_TRUE(WaitFor([&ticks] { return ticks >= kWarmUpTicks + kIdleTicks; }, 60000));
    const TResources afterIdle = Resources();
    Report("idle with the tips rotating", idleWarm, afterIdle);
    EXPECT_EQ(afterIdle.Windows, warm.Windows);
    EXPECT_EQ(afterIdle.GdiObjects, warm.GdiObjects);
    EXPECT_TRUE(ShownMessages().empty());
}
