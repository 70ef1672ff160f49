#pragma once

// The Qt backend's side of the platform interface: what the Qt code of the
// backend and the tests on real widgets reach through. The form module and the
// entry never include it.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include "Controls.h"
#include "Graphics.h"
#include "PixelBuffer.h"

#include <string>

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

// A bitmap's pixels, 32-bit RGB; null while either side is 0.
class TNativeBitmap {
public:
    QImage Image;
};

inline QWidget* NativeWidget(const TControl& control) { return control.Native().Widget; }
inline const QImage& NativeImage(const TBitmap& bitmap) { return bitmap.Native().Image; }
inline QImage& NativeImage(TBitmap& bitmap) { return bitmap.Native().Image; }

QString ToQString(const AnsiString& text);
AnsiString FromQString(const QString& text);
QColor ToQColor(TColor color);

// Registers the bundled fonts with Qt once; needs a QGuiApplication.
void RegisterBundledFonts();
// The Qt font that draws a TFont: the bundled family, pixel size from Height.
QFont ToQFont(const TFont& font);

// Adopts the pixels without a copy; raises std::bad_alloc when Qt cannot hold them.
QImage ToQImage(TPixelBuffer pixels);
// The shared decoders as Qt images, JPEGs held to Qt's image allocation limit.
QImage DecodeJPEG(const std::string& data);
QImage DecodeBMP(const std::string& data);

// Where a window's outer frame goes to be centred in the available area:
// half the spare room on each axis, never above or left of the area.
QPoint ScreenCentredPosition(const QRect& available, const QSize& outer);
