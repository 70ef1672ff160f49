#include "Controls.h"
#include "WebDom.h"
#include "WebNative.h"

// The frame is an element of its own under the controls, so that they are
// placed from the box's top-left as on the desktop, not inside a border.
TGroupBox::TGroupBox(TWinControl* parent)
    : TWinControl(parent, std::make_unique<TNativeControl>(dom::Create("div", "tw-ctl", ContainerOf(parent))))
{
    TNativeControl& native = Native();
    dom::SetAttribute(native.Element, "role", "group");
    native.Shown = dom::Create("div", "tw-frame", native.Element);
    native.OnPaint = [this] { dom::SetStyle(Native().Element, "background-color", dom::CssColor(Color())); };
    FontChanged();
    ColorChanged();
}

void TGroupBox::ColorChanged() { TWinControl::ColorChanged(); }

void TGroupBox::FontChanged() { TWinControl::FontChanged(); }
