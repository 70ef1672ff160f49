#include "Controls.h"
#include "WebDom.h"
#include "WebNative.h"

// Its caption sits under its controls and is hidden from screen readers:
// what a panel shows under its children is theirs to tell. Drawn from an
// attribute, it is no part of the page's text either.
TPanel::TPanel(TWinControl* parent)
    : TWinControl(parent, std::make_unique<TNativeControl>(dom::Create("div", "tw-ctl", ContainerOf(parent))))
{
    TNativeControl& native = Native();
    native.Shown = dom::Create("div", "tw-fill tw-shown", native.Element);
    dom::SetAttribute(native.Shown, "aria-hidden", "true");
    native.OnPaint = [this] {
        dom::SetStyle(Native().Element, "background-color", dom::CssColor(Color()));
        dom::SetAttribute(Native().Shown, "data-text", &Caption());
    };
    // A panel has a colour of its own, the system face colour, until told otherwise.
    SetColor(clBtnFace);
    FontChanged();
}

void TPanel::ColorChanged() { TWinControl::ColorChanged(); }

void TPanel::FontChanged() { TWinControl::FontChanged(); }

void TPanel::CaptionChanged() { TWinControl::CaptionChanged(); }
