#include "BackendSupport.h"

#include "Forms.h"

#include <algorithm>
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

namespace {

// Paints may nest: a paint may have a child painted at once.
int PaintDepth = 0;

} // namespace

void RunPaintGuarded(TApplication* application, const std::function<void()>& paint)
{
    struct TPainting {
        TPainting() { ++PaintDepth; }
        ~TPainting() { --PaintDepth; }
        TPainting(const TPainting&) = delete;
        TPainting& operator=(const TPainting&) = delete;
    } painting;
    RunHandlerGuarded(application, paint);
}

bool PaintInProgress() { return PaintDepth > 0; }

TPoint CentredPosition(const TRect& workArea, std::int32_t width, std::int32_t height)
{
    // Integer division truncates toward zero, as Pascal's div does.
    const std::int32_t left = std::max(0, (workArea.Right - workArea.Left - width) / 2);
    const std::int32_t top = std::max(0, (workArea.Bottom - workArea.Top - height) / 2);
    return TPoint { workArea.Left + left, workArea.Top + top };
}
