/*
 * Runs every TTimer on one message-only window. Restart sets a system timer under a fresh id and
 * enters the TTimer in a map; a WM_TIMER message looks its id up there and calls the handler.
 * Stopping, whether by Restart or by destroying the TNativeTimer, kills the system timer and
 * erases the entry, so the map's plain pointers do not outlive their timers.
 */
#include "ControlWindows.h"
#include "Controls.h"
#include "Errors.h"
#include "Win32Native.h"

#include <map>

namespace {

const wchar_t* const kTimerWindowClass = L"TessaroTimers";

// The running timers by their ids on the timer window; the user-interface thread's alone.
std::map<UINT_PTR, TTimer*>& RunningTimers()
{
    static std::map<UINT_PTR, TTimer*> timers;
    return timers;
}

UINT_PTR NextTimerId()
{
    // Ids begin at 1, because 0 marks a stopped timer, and each start takes a new one, so a late
    // tick cannot reach a timer started afterwards.
    static UINT_PTR next = 0;
    return ++next;
}

LRESULT CALLBACK TimerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_TIMER) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    RunGuarded([wParam] {
        // KillTimer leaves WM_TIMER messages that are already queued, so a tick can still come for
        // an erased id; it is dropped here.
        const auto found = RunningTimers().find(static_cast<UINT_PTR>(wParam));
        if (found != RunningTimers().end()) {
            TTimer* timer = found->second;
            CallHandler(timer->OnTimer, timer);
        }
    });
    return 0;
}

} // namespace

HWND TimerWindow()
{
    static const HWND window = [] {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = TimerWindowProc;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = kTimerWindowClass;
        RegisterClassExW(&windowClass);
        return CreateWindowExW(0, kTimerWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    }();
    return window;
}

TNativeTimer::~TNativeTimer()
{
    if (Id != 0) {
        KillTimer(TimerWindow(), Id);
        RunningTimers().erase(Id);
    }
}

TTimer::TTimer()
    : FNative(std::make_unique<TNativeTimer>())
{
    Restart();
}

TTimer::~TTimer() = default;

std::int32_t TTimer::RemainingTime() const
{
    if (FNative->Id == 0) {
        return -1;
    }
    // Periods follow each other from the moment the timer was set.
    const ULONGLONG elapsed = GetTickCount64() - FNative->Started;
    // With an interval of 1000 and 2300 ms elapsed, 2300 % 1000 = 300 leaves 700. At an exact
    // multiple the answer is the whole interval, not 0.
    return FInterval - static_cast<std::int32_t>(elapsed % static_cast<ULONGLONG>(FInterval));
}

void TTimer::Restart()
{
    TNativeTimer& native = *FNative;
    if (native.Id != 0) {
        KillTimer(TimerWindow(), native.Id);
        RunningTimers().erase(native.Id);
        native.Id = 0;
    }
    // An interval of 0 means "stopped".
    if (!FEnabled || FInterval == 0) {
        return;
    }
    // Ticks arrive on the user-interface thread; no other thread can be given a timer.
    const HWND window = TimerWindow();
    if (!window || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
        throw EOutOfResources();
    }
    const UINT_PTR id = NextTimerId();
    if (SetTimer(window, id, static_cast<UINT>(FInterval), nullptr) == 0) {
        throw EOutOfResources();
    }
    // Recorded only after SetTimer has succeeded, so a throw above leaves the timer stopped, with
    // Id 0 and no map entry.
    native.Id = id;
    native.Started = GetTickCount64();
    RunningTimers()[id] = this;
}
