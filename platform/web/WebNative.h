#pragma once

// The web backend's side of the platform interface: what its C++ code and the
// tests in a browser reach through. The form module and the entry never
// include it. Elements live in the page and are known to C++ by handles (see
// WebDom.h); 0 is no element.

#include "Controls.h"

#include <functional>
#include <vector>

// A control's elements. Element is placed in its parent's element; Focus is
// the one that takes the keyboard (0 for none); the others are parts some
// controls have. The parent's element takes its children's along when it
// goes, so a handle may already be dead when the control is destroyed.
class TNativeControl {
public:
    explicit TNativeControl(int element, int focus = 0);
    ~TNativeControl();
    TNativeControl(const TNativeControl&) = delete;
    TNativeControl& operator=(const TNativeControl&) = delete;

    int Element;
    int Focus;
    // The text the control shows, and the text screen readers are given where it differs.
    int Shown = 0;
    int Spoken = 0;
    // Where the control's children go, when not Element.
    int Container = 0;
    // Writes how the control looks into its elements: its painting, run as
    // the desktop backends run theirs (RunPaintGuarded).
    std::function<void()> OnPaint;
};

inline int NativeElement(const TControl& control) { return control.Native().Element; }
// The element that takes the keyboard focus; the control's own element for those without one.
inline int FocusElement(const TControl& control)
{
    return control.Native().Focus ? control.Native().Focus : control.Native().Element;
}

// The element a new control of the parent goes in; 0, the page itself, for none.
inline int ContainerOf(const TWinControl* parent)
{
    if (!parent) {
        return 0;
    }
    return parent->Native().Container ? parent->Native().Container : parent->Native().Element;
}

// The font's line height, as a canvas measures it.
int LineHeight(const TFont& font);

// Runs the control's painting now.
void RepaintControl(const TControl& control);

// Which control an element's events go to.
void RegisterControl(int element, TControl* control);
void UnregisterControl(int element);

// Runs `call` from the event loop once what runs now has returned.
void PostLoopCall(std::function<void()> call);

// Runs `call` from the event loop every `ms` milliseconds until cleared; a
// fresh period starts at once. Returns the handle to clear it with.
int SetLoopInterval(int ms, std::function<void()> call);
void ClearLoopInterval(int handle);

// Delivers the events the page has queued for the program (clicks, list
// choices, timer ticks, calls posted to the loop), in order.
void DeliverQueuedEvents();
// Lets the browser run for about `ms` milliseconds, then delivers what it queued.
void RunEventLoopFor(int ms);

// The element of the form the application runs: it owns error boxes and
// gives the page its title. 0 before Run.
int& MainFormElement();
