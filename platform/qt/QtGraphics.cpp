/*
 * Carries text, colours and decoded pictures between the program's types and Qt's. Text passes
 * through UTF-16 both ways, and both decoders end in ToQImage, which hands the pixels over.
 */
#include "QtGraphics.h"

#include <QImageReader>

#include "PictureDecoding.h"

#include <new>

QString ToQString(const AnsiString& text) { return QString::fromStdU16String(AnsiToUtf16(text)); }

AnsiString FromQString(const QString& text) { return Utf16ToAnsi(text.toStdU16String()); }

QColor ToQColor(TColor color)
{
    return QColor(
        static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF), static_cast<int>((color >> 16) & 0xFF));
}

QImage ToQImage(TPixelBuffer pixels)
{
    if (pixels.Empty()) {
        return QImage();
    }
    // Sizes are read before Release gives the pixels up. From then on the image frees them through
    // FreePixels, once the last copy sharing them is gone.
    const int width = pixels.Width();
    const int height = pixels.Height();
    const auto bytesPerLine = static_cast<qsizetype>(pixels.BytesPerLine());
    std::uint32_t* data = pixels.Release();
    QImage image(reinterpret_cast<uchar*>(data), width, height, bytesPerLine, QImage::Format_RGB32,
        TPixelBuffer::FreePixels, data);
    if (image.isNull()) {
        // Qt refused the size and so never took the pixels.
        TPixelBuffer::FreePixels(data);
        throw std::bad_alloc();
    }
    return image;
}

namespace {

// What Qt's own image readers allow a picture (256 MB unless changed).
std::uint64_t PictureByteLimit()
{
    const int megabytes = QImageReader::allocationLimit();
    // Widened before multiplying, as 4096 MB would overflow 32 bits. Qt's 0, meaning no limit, is
    // passed on as 0.
    return megabytes > 0 ? std::uint64_t(megabytes) * 1024 * 1024 : 0;
}

} // namespace

QImage DecodeJPEG(const std::string& data) { return ToQImage(DecodeJPEGPixels(data, PictureByteLimit())); }

QImage DecodeBMP(const std::string& data) { return ToQImage(DecodeBMPPixels(data)); }
