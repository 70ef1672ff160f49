#include "BackendSupport.h"
#include "Controls.h"
#include "Errors.h"
#include "Forms.h"
#include "WebNative.h"

#include <cmath>
#include <emscripten.h>
#include <emscripten/threading.h>

// One interval of the page per running timer.
class TNativeTimer {
public:
    ~TNativeTimer() { ClearLoopInterval(Handle); }
    int Handle = 0;
    double Started = 0;
};

TTimer::TTimer()
    : FNative(std::make_unique<TNativeTimer>())
{
    Restart();
}

TTimer::~TTimer() = default;

std::int32_t TTimer::RemainingTime() const
{
    if (FNative->Handle == 0) {
        return -1;
    }
    // Periods follow each other from the moment the timer was set.
    const double elapsed = emscripten_get_now() - FNative->Started;
    return FInterval - static_cast<std::int32_t>(std::fmod(elapsed, static_cast<double>(FInterval)));
}

void TTimer::Restart()
{
    TNativeTimer& native = *FNative;
    ClearLoopInterval(native.Handle);
    native.Handle = 0;
    // An interval of 0 means "stopped".
    if (!FEnabled || FInterval == 0) {
        return;
    }
    // Ticks come from the page's loop, which only the browser's main thread has.
    if (!emscripten_is_main_browser_thread()) {
        throw EOutOfResources();
    }
    native.Handle = SetLoopInterval(
        FInterval, [this] { RunHandlerGuarded(Application, [this] { CallHandler(OnTimer, this); }); });
    native.Started = emscripten_get_now();
}
