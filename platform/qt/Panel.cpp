#include <QPainter>

#include "ControlWidgets.h"
#include "Controls.h"
#include "QtNative.h"

TPanel::TPanel(TWinControl* parent)
    : TWinControl(parent, std::make_unique<TNativeControl>(new TPaintedPane(ParentWidgetOf(parent))))
{
    static_cast<TPaintedPane*>(NativeWidget(*this))->OnPaint = [this](QPainter& painter) {
        PrepareToPaint(*this, painter);
        painter.drawText(NativeWidget(*this)->rect(), Qt::AlignCenter | Qt::TextSingleLine, ToQString(Caption()));
    };
    // A panel has a colour of its own, the system face colour, until told otherwise.
    SetColor(clBtnFace);
    FontChanged();
}

void TPanel::ColorChanged() { TWinControl::ColorChanged(); }

void TPanel::FontChanged() { TWinControl::FontChanged(); }

void TPanel::CaptionChanged() { TWinControl::CaptionChanged(); }
