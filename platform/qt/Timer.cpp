#include <QTimer>

#include "ControlWidgets.h"
#include "Controls.h"
#include "Errors.h"
#include "QtNative.h"

class TNativeTimer {
public:
    QTimer Timer;
};

TTimer::TTimer()
    : FNative(std::make_unique<TNativeTimer>())
{
    QTimer* timer = &FNative->Timer;
    // Each period is as long as asked: a coarse timer may move a tick by up to 5 %.
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [this] { RunGuarded([this] { CallHandler(OnTimer, this); }); });
    Restart();
}

TTimer::~TTimer() = default;

std::int32_t TTimer::RemainingTime() const { return FNative->Timer.remainingTime(); }

void TTimer::Restart()
{
    FNative->Timer.stop();
    // An interval of 0 would fire on every pass of the event loop; it means "stopped".
    if (!FEnabled || FInterval == 0) {
        return;
    }
    FNative->Timer.start(FInterval);
    // Qt hands out positive ids; anything else means no timer could be had
    // (a thread without an event loop, or the system out of timers).
    if (!FNative->Timer.isActive() || FNative->Timer.timerId() <= 0) {
        FNative->Timer.stop();
        throw EOutOfResources();
    }
}
