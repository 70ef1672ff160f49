// What every backend's application shares: how an error is reported. The
// backend shows the box.

#include "BackendSupport.h"
#include "Forms.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

const char* const kUnknownError = "An unknown error occurred";

// Showing an error must not raise one into the toolkit either; the last resort is stderr.
void ShowSafely(TApplication& application, const std::exception& error)
{
    try {
        application.ShowException(error);
    } catch (...) {
        WriteToStandardError(AnsiToUtf8(error.what()));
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
    // A box opened inside a paint runs its own loop over a window half
    // painted (on Windows with the paint's device context still held), and
    // the paint may run again under it. The error is shown from the event
    // loop once the painting is over; while one waits, others are dropped.
    if (PaintInProgress()) {
        if (!FErrorWaiting) {
            FErrorWaiting = true;
            PostToLoop([this, message = std::string(error.what())] {
                FErrorWaiting = false;
                ShowSafely(*this, Exception(message));
            });
        }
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
