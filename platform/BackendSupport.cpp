#include "BackendSupport.h"

#include "Forms.h"

#include <exception>
#include <iostream>

void CallHandler(const TNotifyEvent& event, TObject* sender)
{
    // A copy, so that a handler may replace itself while it runs.
    const TNotifyEvent handler = event;
    if (handler) {
        handler(sender);
    }
}

void RunHandlerGuarded(TApplication* application, const std::function<void()>& handler)
{
    if (application) {
        application->Guard(handler);
        return;
    }
    try {
        handler();
    } catch (const std::exception& error) {
        std::cerr << AnsiToUtf8(error.what()) << '\n';
    } catch (...) {
        std::cerr << "Unknown error\n";
    }
}
