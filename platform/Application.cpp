// What every backend's application shares: how an error is reported. The
// backend shows the box.

#include "Forms.h"

#include <iostream>
#include <stdexcept>

namespace {

const char* const kUnknownError = "An unknown error occurred";

// Showing an error must not raise one into the toolkit either; the last resort is stderr.
void ShowSafely(TApplication& application, const std::exception& error)
{
    try {
        application.ShowException(error);
    } catch (...) {
        std::cerr << AnsiToUtf8(error.what()) << '\n';
    }
}

} // namespace

void TApplication::ShowException(const std::exception& error)
{
    // The box's own loop goes on handling events, so a handler that fails
    // under it (a timer on every tick) would stack box upon box. The user has
    // one to read; a fault that lasts shows again once it is closed.
    if (FReporting) {
        return;
    }
    struct TReporting {
        bool& Flag;
        ~TReporting() { Flag = false; }
    } reporting { FReporting = true };
    const AnsiString text = MessageWithFullStop(error.what());
    if (FMessageBoxHook) {
        FMessageBoxHook(FTitle, text);
        return;
    }
    ShowErrorBox(text);
}

void TApplication::Guard(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowSafely(*this, error);
    } catch (...) {
        ShowSafely(*this, std::runtime_error(kUnknownError));
    }
}
