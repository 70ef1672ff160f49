#include <QPainter>

#include "ControlWidgets.h"
#include "Controls.h"
#include "QtNative.h"

TImage::TImage(TWinControl* parent)
    : TControl(parent, std::make_unique<TNativeControl>(new TPaintedLabel(ParentWidgetOf(parent))))
{
    // Unscaled from the top-left; what the picture does not cover shows the
    // parent. Qt paints a picture at its size in window pixels by the pixel
    // ratio it carries, so one made at the screen's ratio lands one picture
    // pixel on one screen pixel.
    PaintedWidget(*this).OnPaint
        = [this](QPainter& painter) { painter.drawImage(QPointF(0, 0), NativeImage(FPicture)); };
}

void TImage::SetPicture(const TBitmap& bitmap)
{
    // Shared until either side writes: QImage copies its pixels before any
    // change, so the caller may still change its bitmap, and one that is only
    // destroyed costs no copy.
    FPicture.Assign(bitmap);
    NativeWidget(*this)->update();
}

double TImage::PixelRatio() const { return NativeWidget(*this)->devicePixelRatio(); }
