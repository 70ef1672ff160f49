#pragma once

// The Qt backend's side of the platform interface: what the Qt code of the
// backend and the tests on real widgets reach through. The form module and the
// entry never include it.

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "Controls.h"
#include "QtGraphics.h"

#include <cstddef>

// A control's widget. The parent's widget owns it, so it may already be gone
// when the control is destroyed.
class TNativeControl {
public:
    explicit TNativeControl(QWidget* widget)
        : Widget(widget)
    {
    }
    ~TNativeControl() { delete Widget.data(); }
    TNativeControl(const TNativeControl&) = delete;
    TNativeControl& operator=(const TNativeControl&) = delete;

    QPointer<QWidget> Widget;
};

inline QWidget* NativeWidget(const TControl& control) { return control.Native().Widget; }

// A PNG file decoded by libpng alone. Qt's own reader would first load every
// image format plugin installed to ask each whether it reads PNG, which costs
// more at start-up than the decoding. A null image when the data is not a PNG.
QImage DecodePNG(const unsigned char* data, std::size_t size);
