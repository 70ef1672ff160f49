#pragma once

// What the backends share beyond the interface: how they raise the program's
// event handlers. Not for the form module.

#include "Controls.h"

#include <functional>

class TApplication;

// Raises a notify event, when there is a handler.
void CallHandler(const TNotifyEvent& event, TObject* sender);

// Runs a handler that came from the toolkit: through the application's Guard,
// or, with no application yet, with its errors going to stderr. What reporting
// an error raises in turn goes on to the caller.
void RunHandlerGuarded(TApplication* application, const std::function<void()>& handler);
