#include <QPainter>

#include "ControlWidgets.h"
#include "Controls.h"
#include "QtNative.h"

namespace {

Qt::Alignment HorizontalAlignment(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    case taLeftJustify:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

TLabel::TLabel(TWinControl* parent)
    : TControl(parent, std::make_unique<TNativeControl>(new TPaintedLabel(ParentWidgetOf(parent))))
{
    PaintedWidget(*this).OnPaint = [this](QPainter& painter) {
        PrepareToPaint(*this, painter);
        painter.drawText(NativeWidget(*this)->rect(),
            Qt::AlignTop | HorizontalAlignment(FAlignment) | Qt::TextSingleLine, ToQString(Caption()));
    };
    FontChanged();
}

void TLabel::SetSpokenText(const AnsiString& text)
{
    // Null once the parent's widget has taken it along.
    if (!NativeWidget(*this)) {
        return;
    }
    PaintedWidget(*this).setText(ToQString(text));
}

void TLabel::SetAlignment(TAlignment alignment)
{
    FAlignment = alignment;
    NativeWidget(*this)->update();
}

void TLabel::AdjustSize()
{
    if (!FAutoSize || !NativeWidget(*this)) {
        return;
    }
    // Measured by a canvas, so that a label is exactly as big as the same text drawn on a bitmap.
    TBitmap measure;
    TCanvas& canvas = measure.Canvas();
    canvas.Font().Assign(Font());
    NativeWidget(*this)->resize(canvas.TextWidth(Caption()), canvas.TextHeight(Caption()));
}
