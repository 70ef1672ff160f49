// The program's side of the event loop: what the page queued, delivered to
// the controls, timers and posted calls it belongs to.
#include "BackendSupport.h"
#include "Forms.h"
#include "PageLibrary.h"
#include "WebDom.h"
#include "WebNative.h"

#include <emscripten.h>
#include <map>
#include <utility>

namespace {

// Controls by page element, so that an event's Target leads back to its object. The static is
// built on first use, whatever the order in which other files' globals are constructed.
std::map<int, TControl*>& Controls()
{
    static std::map<int, TControl*> controls;
    return controls;
}

struct TLoopInterval {
    // The page's own timer number, needed to stop it; the map's key is the program's handle
    // instead.
    int PageTimer = 0;
    std::function<void()> Call;
};

std::map<int, TLoopInterval>& Intervals()
{
    static std::map<int, TLoopInterval> intervals;
    return intervals;
}

std::map<int, std::function<void()>>& PostedCalls()
{
    static std::map<int, std::function<void()>> calls;
    return calls;
}

// Intervals and posted calls share this count, which starts at 1 and goes up, so a late event for
// a cleared interval finds nothing instead of a newer entry.
int NextHandle()
{
    static int next = 0;
    return ++next;
}

// Looks the target up at delivery time and drops the event when its control, interval or call is
// gone by then.
void Deliver(const dom::TEvent& event)
{
    switch (event.Kind) {
    case dom::evClick:
    case dom::evChange: {
        const auto found = Controls().find(event.Target);
        if (found == Controls().end()) {
            return;
        }
        if (auto* button = dynamic_cast<TButton*>(found->second); button && event.Kind == dom::evClick) {
            button->Click();
        } else if (auto* list = dynamic_cast<TComboBox*>(found->second); list && event.Kind == dom::evChange) {
            RunHandlerGuarded(Application, [list] { CallHandler(list->OnChange, list); });
        }
        return;
    }
    case dom::evPixelRatio: {
        const auto found = Controls().find(event.Target);
        if (auto* image = found == Controls().end() ? nullptr : dynamic_cast<TImage*>(found->second)) {
            RunHandlerGuarded(Application, [image] { CallHandler(image->OnPixelRatioChange, image); });
        }
        return;
    }
    case dom::evInterval: {
        const auto found = Intervals().find(event.Target);
        if (found != Intervals().end()) {
            // A copy: the call may clear its own interval.
            const std::function<void()> call = found->second.Call;
            call();
        }
        return;
    }
    case dom::evPostedCall: {
        const auto found = PostedCalls().find(event.Target);
        if (found != PostedCalls().end()) {
            // Moved out and erased before it runs, so the call happens once and may itself post
            // others.
            const std::function<void()> call = std::move(found->second);
            PostedCalls().erase(found);
            call();
        }
        return;
    }
    default:
        return;
    }
}

} // namespace

// The page calls this from a task of its own when events wait and nothing of
// the program runs (the program's main has returned).
extern "C" EMSCRIPTEN_KEEPALIVE void web_ctl_dispatch() { DeliverQueuedEvents(); }

void RegisterControl(int element, TControl* control) { Controls()[element] = control; }

void UnregisterControl(int element) { Controls().erase(element); }

void PostLoopCall(std::function<void()> call)
{
    const int handle = NextHandle();
    // Stored before the page hears of the handle, so that the event finds its call.
    PostedCalls()[handle] = std::move(call);
    dom::Viewport(); // the page's side is set up
    web_ctl_post_call(handle);
}

int SetLoopInterval(int ms, std::function<void()> call)
{
    const int handle = NextHandle();
    // The page gets the handle too, and its ticks bring it back as the event's Target.
    Intervals()[handle] = { dom::StartInterval(handle, ms), std::move(call) };
    return handle;
}

void ClearLoopInterval(int handle)
{
    const auto found = Intervals().find(handle);
    if (found != Intervals().end()) {
        dom::StopInterval(found->second.PageTimer);
        Intervals().erase(found);
    }
}

void DeliverQueuedEvents()
{
    dom::TEvent event;
    while (dom::TakeEvent(event)) {
        Deliver(event);
    }
}

void RunEventLoopFor(int ms)
{
    // Sleeping hands the thread to the browser, which can then queue events; they are delivered
    // after the whole wait.
    emscripten_sleep(static_cast<unsigned>(ms));
    DeliverQueuedEvents();
}

// The element of the main form, 0 for none; returned by reference so that callers can set it, and
// TForm's destructor resets it.
int& MainFormElement()
{
    static int element = 0;
    return element;
}
