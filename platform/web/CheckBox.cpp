/*
 * Builds a check box from page elements and reads and writes its checked state directly on the
 * input, while the caption goes to a span beside it.
 */
#include "Controls.h"
#include "WebDom.h"
#include "WebNative.h"

// An <input type=checkbox> in a <label> with the caption, which clicking toggles it too.
TCheckBox::TCheckBox(TWinControl* parent)
    : TWinControl(
        parent, std::make_unique<TNativeControl>(dom::Create("label", "tw-ctl tw-check", ContainerOf(parent))))
{
    TNativeControl& native = Native();
    native.Focus = dom::Create("input", "", native.Element);
    dom::SetAttribute(native.Focus, "type", "checkbox");
    native.Shown = dom::Create("span", "", native.Element);
    native.OnPaint = [this] { dom::SetStyle(Native().Element, "background-color", dom::CssColor(Color())); };
    // SetTabStop writes to the Focus element, and FontChanged styles it and runs OnPaint, so both
    // come after the elements and the painter are set.
    SetTabStop(true);
    FontChanged();
}

bool TCheckBox::Checked() const { return dom::Checked(Native().Focus); }

void TCheckBox::SetChecked(bool checked) { dom::SetChecked(Native().Focus, checked); }

void TCheckBox::ColorChanged() { TWinControl::ColorChanged(); }

void TCheckBox::CaptionChanged() { dom::SetText(Native().Shown, Caption()); }

void TCheckBox::FontChanged() { TWinControl::FontChanged(); }
