// What every backend's timer shares: the rules of its state. The backend
// starts and stops the system's timer in Restart.

#include "Controls.h"
#include "Errors.h"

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
