#include <QTimer>

#include "ControlWidgets.h"
#include "Controls.h"
#include "Errors.h"

TTimer::TTimer()
    : FTimer(new QTimer)
{
    // Each period is as long as asked: a coarse timer may move a tick by up to 5 %.
    FTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(FTimer, &QTimer::timeout, FTimer, [this] {
        RunGuarded([this] {
            const TNotifyEvent handler = OnTimer;
            if (handler) {
                handler(this);
            }
        });
    });
    try {
        Restart();
    } catch (...) {
        delete FTimer;
        throw;
    }
}

TTimer::~TTimer() { delete FTimer; }

void TTimer::SetInterval(std::int32_t interval)
{
    if (interval < 0) {
        throw ERangeError();
    }
    if (interval != FInterval) {
        FInterval = interval;
        Restart();
    }
}

void TTimer::SetEnabled(bool enabled)
{
    // Asking for the state it is in must not cut a running period short.
    if (enabled != FEnabled) {
        FEnabled = enabled;
        Restart();
    }
}

std::int32_t TTimer::RemainingTime() const { return FTimer->remainingTime(); }

void TTimer::Restart()
{
    FTimer->stop();
    // An interval of 0 would fire on every pass of the event loop; it means "stopped".
    if (!FEnabled || FInterval == 0) {
        return;
    }
    FTimer->start(FInterval);
    // Qt hands out positive ids; anything else means no timer could be had
    // (a thread without an event loop, or the system out of timers).
    if (!FTimer->isActive() || FTimer->timerId() <= 0) {
        FTimer->stop();
        throw EOutOfResources();
    }
}
