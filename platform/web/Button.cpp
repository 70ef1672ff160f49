#include "BackendSupport.h"
#include "Controls.h"
#include "Forms.h"
#include "WebDom.h"
#include "WebNative.h"

// A <button>: Space clicks it natively; Enter clicks it at once, and once
// while held (WebDom.cpp); no button is a default that Enter presses from elsewhere.
TButton::TButton(TWinControl* parent)
    : TWinControl(
        parent, std::make_unique<TNativeControl>(dom::Create("button", "tw-ctl tw-button", ContainerOf(parent))))
{
    Native().Focus = Native().Element;
    dom::SetAttribute(Native().Element, "type", "button");
    SetTabStop(true);
    FontChanged();
}

void TButton::Click()
{
    if (Enabled()) {
        RunHandlerGuarded(Application, [this] { CallHandler(OnClick, this); });
    }
}

void TButton::CaptionChanged() { dom::SetText(Native().Element, Caption()); }

void TButton::FontChanged() { TWinControl::FontChanged(); }
