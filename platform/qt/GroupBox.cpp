/*
 * Backs a group box with a QGroupBox; its constructor applies font and colour itself, filling the
 * widget's background before the base class's colour handling.
 */
#include <QGroupBox>

#include "ControlWidgets.h"
#include "Controls.h"
#include "QtNative.h"

TGroupBox::TGroupBox(TWinControl* parent)
    : TWinControl(parent, std::make_unique<TNativeControl>(new QGroupBox(ParentWidgetOf(parent))))
{
    FontChanged();
    ColorChanged();
}

void TGroupBox::ColorChanged()
{
    FillBackground(*NativeWidget(*this), ToQColor(Color()));
    TWinControl::ColorChanged();
}

void TGroupBox::FontChanged() { TWinControl::FontChanged(); }
