#pragma once

// What only the web backend's tests read: the page's own records beside the
// shared probe (NativeProbe.h).

#include "Ansi.h"

#include <vector>

// One call of window.open, recorded while a TShellWatcher lives.
struct TWindowOpen {
    AnsiString Address;
    AnsiString Target;
    AnsiString Features;
};
std::vector<TWindowOpen> RecordedWindowOpens();
