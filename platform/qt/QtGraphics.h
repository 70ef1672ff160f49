#pragma once

// The Qt backend's drawing side of the platform interface: what needs Qt GUI
// alone. The form module and the entry never include it.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include "Graphics.h"
#include "PixelBuffer.h"

#include <string>

// A bitmap's pixels, 32-bit RGB; null while either side is 0.
class TNativeBitmap {
public:
    QImage Image;
};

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
