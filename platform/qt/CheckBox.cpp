/*
 * Wraps a Qt check box that itself holds the checked state, while colour, font and caption are
 * pushed to it from the control.
 */
#include <QCheckBox>

#include "ControlWidgets.h"
#include "Controls.h"
#include "QtNative.h"

TCheckBox::TCheckBox(TWinControl* parent)
    : TWinControl(parent, std::make_unique<TNativeControl>(new QCheckBox(ParentWidgetOf(parent))))
{
    SetTabStop(true);
    FontChanged();
    ColorChanged();
}

bool TCheckBox::Checked() const { return static_cast<QCheckBox*>(NativeWidget(*this))->isChecked(); }

void TCheckBox::SetChecked(bool checked) { static_cast<QCheckBox*>(NativeWidget(*this))->setChecked(checked); }

void TCheckBox::ColorChanged()
{
    // This and FontChanged each change a copy of the widget's current palette, so fill and text
    // colour survive each other.
    FillBackground(*NativeWidget(*this), ToQColor(Color()));
    TWinControl::ColorChanged();
}

void TCheckBox::CaptionChanged() { static_cast<QCheckBox*>(NativeWidget(*this))->setText(ToQString(Caption())); }

void TCheckBox::FontChanged() { TWinControl::FontChanged(); }
