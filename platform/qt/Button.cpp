/*
 * Wraps a Qt push button so that its clicks reach OnClick through RunGuarded, which keeps handler
 * errors out of Qt.
 */
#include <QPushButton>

#include "ControlWidgets.h"
#include "Controls.h"
#include "QtNative.h"

TButton::TButton(TWinControl* parent)
    : TWinControl(parent, std::make_unique<TNativeControl>(new TPushButton(ParentWidgetOf(parent))))
{
    auto* button = static_cast<QPushButton*>(NativeWidget(*this));
    QObject::connect(
        button, &QPushButton::clicked, button, [this] { RunGuarded([this] { CallHandler(OnClick, this); }); });
    SetTabStop(true);
    FontChanged();
}

// Qt's click() emits clicked, so OnClick runs as for a user's press; a disabled button ignores it.
void TButton::Click() { static_cast<QPushButton*>(NativeWidget(*this))->click(); }

void TButton::CaptionChanged() { static_cast<QPushButton*>(NativeWidget(*this))->setText(ToQString(Caption())); }

void TButton::FontChanged() { TWinControl::FontChanged(); }
