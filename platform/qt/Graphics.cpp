/*
 * Draws bitmaps on a QImage held in device pixels while callers work in window pixels. FWidth and
 * FHeight hold the window size, the image holds the device size, and FPixelRatio, which the image
 * carries too, ties them together. Drawing runs from the canvas to its bitmap's image, which is
 * brought to 32-bit RGB first. Fills and stretched pictures then write through a raw pixel view,
 * and letters go through QPainter.
 */
#include "Graphics.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>

#include "PixelDrawing.h"
#include "QtGraphics.h"
#include "Resources.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>

namespace {

// TColor keeps red in its lowest byte and QRgb keeps blue there, so the channels are taken apart
// and packed again: 0x332211 gives red 0x11, green 0x22, blue 0x33. A plain cast would swap red
// and blue.
QRgb ToQRgb(TColor color)
{
    return qRgb(
        static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF), static_cast<int>((color >> 16) & 0xFF));
}

TColor ToTColor(QRgb rgb) { return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// The pixels as every drawing loop expects them: 32 bits, one word a pixel.
QImage AsRgb32(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

// The cell of a line of text: ascent and descent rounded each on its own, as
// the cell of a bitmap font is whole pixels above and below the baseline.
struct TCellMetrics {
    int Ascent;
    int Descent;
};

// Rounding apart can differ from rounding the sum: 10.4 and 2.4 give 10 + 2 = 12, while 12.8 would
// give 13. The raw font is asked first; QFontMetricsF serves when none can be had.
TCellMetrics CellMetrics(const QFont& font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    if (raw.isValid()) {
        return TCellMetrics { qRound(raw.ascent()), qRound(raw.descent()) };
    }
    const QFontMetricsF metrics(font);
    return TCellMetrics { qRound(metrics.ascent()), qRound(metrics.descent()) };
}

// The image's pixels for drawing on; detaches the image from any copy sharing them.
TPixelView PixelsOf(QImage& image)
{
    if (image.isNull()) {
        return TPixelView();
    }
    // The view's stride counts pixels, not bytes, hence the division by 4. The image must already
    // be in a 32-bit format.
    return TPixelView { reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
        image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb)) };
}

TConstPixelView PixelsOf(const QImage& image)
{
    if (image.isNull()) {
        return TConstPixelView();
    }
    return TConstPixelView { reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(), image.height(),
        image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb)) };
}

// A blank white image of the device size of width x height window pixels.
QImage BlankDeviceImage(std::int32_t width, std::int32_t height, double ratio)
{
    // Edges stay 64-bit until checked, so a huge size raises std::bad_alloc rather than wrapping
    // in the cast to int. A side of 0 is no error and gives a null image.
    const std::int64_t deviceWidth = DeviceEdge(width, ratio);
    const std::int64_t deviceHeight = DeviceEdge(height, ratio);
    if (deviceWidth <= 0 || deviceHeight <= 0) {
        return QImage();
    }
    if (deviceWidth > INT32_MAX || deviceHeight > INT32_MAX) {
        throw std::bad_alloc();
    }
    QImage image(static_cast<int>(deviceWidth), static_cast<int>(deviceHeight), QImage::Format_RGB32);
    if (image.isNull()) {
        throw std::bad_alloc();
    }
    image.fill(Qt::white);
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

// ---------------------------------------------------------------------------
// TBitmap

TBitmap::TBitmap()
    : FNative(std::make_unique<TNativeBitmap>())
    , FCanvas(std::make_unique<TCanvas>(*this))
{
}

TBitmap::~TBitmap() = default;

void TBitmap::Resize(std::int32_t width, std::int32_t height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width() && height == Height() && FNative->Image.format() == QImage::Format_RGB32) {
        return;
    }
    // Raises before any member has changed, so a failed resize leaves the bitmap as it was.
    QImage resized = BlankDeviceImage(width, height, FPixelRatio);
    if (!resized.isNull()) {
        // Keep what was drawn, as a resized picture is usually drawn on further.
        const QImage old = AsRgb32(FNative->Image);
        const int rows = std::min(resized.height(), old.height());
        // Scan lines are byte pointers, so the count is in bytes: 10 shared pixels make 40. Pixels
        // beyond the old picture stay white, and a null old image has no rows to copy.
        const std::size_t bytes = static_cast<std::size_t>(std::min(resized.width(), old.width())) * sizeof(QRgb);
        for (int y = 0; y < rows; ++y) {
            std::copy_n(old.constScanLine(y), bytes, resized.scanLine(y));
        }
    }
    FNative->Image = resized;
    FWidth = width;
    FHeight = height;
}

void TBitmap::SetPixelRatio(double ratio)
{
    if (ratio == FPixelRatio) {
        return;
    }
    // The window size stays and only the device pixels are resampled: the whole old picture is
    // stretched over the same window area, with transparency off.
    QImage rescaled = BlankDeviceImage(FWidth, FHeight, ratio);
    if (!rescaled.isNull()) {
        const QImage old = AsRgb32(FNative->Image);
        StretchPixels(PixelsOf(rescaled), TAxis { 0, FWidth, ratio, old.width() },
            TAxis { 0, FHeight, ratio, old.height() }, PixelsOf(old), false, 0);
    }
    FNative->Image = rescaled;
    FPixelRatio = ratio;
}

TColor TBitmap::TransparentColor() const
{
    // The key is the bottom-left pixel, read anew at each call, so drawing over that corner
    // changes it.
    if (FNative->Image.isNull()) {
        return clWhite;
    }
    return ToTColor(FNative->Image.pixel(0, FNative->Image.height() - 1));
}

void TBitmap::Assign(const TJPEGImage& jpeg)
{
    QImage decoded = DecodeJPEG(jpeg.Data());
    FNative->Image = decoded;
    // A freshly decoded image has a ratio of 1, so the window size can be taken straight from its
    // pixels.
    FPixelRatio = 1.0;
    FWidth = FNative->Image.width();
    FHeight = FNative->Image.height();
}

void TBitmap::Assign(const TBitmap& source)
{
    // The pixels are shared until one side writes. The canvas is not taken over, as each bitmap's
    // canvas is bound to that bitmap.
    FNative->Image = source.FNative->Image;
    FWidth = source.FWidth;
    FHeight = source.FHeight;
    FPixelRatio = source.FPixelRatio;
    FTransparent = source.FTransparent;
}

void TBitmap::LoadFromStream(TResourceStream& stream)
{
    QImage decoded = DecodeBMP(stream.ReadToEnd());
    FNative->Image = decoded;
    FPixelRatio = 1.0;
    FWidth = FNative->Image.width();
    FHeight = FNative->Image.height();
}

// ---------------------------------------------------------------------------
// TCanvas

TColor TCanvas::Pixel(std::int32_t x, std::int32_t y) const
{
    const QImage& image = NativeImage(FBitmap);
    if (x < 0 || y < 0 || x >= FBitmap.Width() || y >= FBitmap.Height() || image.isNull()) {
        return CLR_INVALID;
    }
    // A window pixel may cover several device pixels; the one at its centre answers for it.
    const double ratio = FBitmap.PixelRatio();
    return ToTColor(image.pixel(static_cast<int>(DeviceCentre(x, ratio, image.width())),
        static_cast<int>(DeviceCentre(y, ratio, image.height()))));
}

void TCanvas::FillRect(const TRect& rect)
{
    SelectBrush();
    QImage& image = NativeImage(FBitmap);
    image = AsRgb32(image);
    FillPixels(PixelsOf(image), ToDevice(rect.Left, rect.Top, rect.Right, rect.Bottom, FBitmap.PixelRatio()),
        ToQRgb(FBrush.Color()));
}

// Stretches the whole picture over the given window edges. Its source size is counted in device
// pixels, so its own pixel ratio does not affect the result. The key colour is read before the
// stretch starts, so a bitmap drawn onto itself cannot change it midway.
void TCanvas::DrawInto(
    std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, const TBitmap& picture)
{
    // A shallow copy: drawing a bitmap onto itself detaches the target, not the source.
    const QImage source = AsRgb32(NativeImage(picture));
    QImage& target = NativeImage(FBitmap);
    target = AsRgb32(target);
    const double ratio = FBitmap.PixelRatio();
    // The target's pixels first: taking them detaches it from the source when the two are one.
    const TPixelView pixels = PixelsOf(target);
    StretchPixels(pixels, TAxis { left, right, ratio, source.width() }, TAxis { top, bottom, ratio, source.height() },
        PixelsOf(source), picture.Transparent(), ToQRgb(picture.TransparentColor()));
}

std::int32_t TCanvas::TextWidth(const AnsiString& text)
{
    const QFontMetricsF metrics(ToQFont(FFont));
    return static_cast<std::int32_t>(qRound(metrics.horizontalAdvance(ToQString(text))));
}

// The text plays no part: even an empty one has the height of a line, the same cell TextOut fills.
std::int32_t TCanvas::TextHeight(const AnsiString&)
{
    const TCellMetrics cell = CellMetrics(ToQFont(FFont));
    return cell.Ascent + cell.Descent;
}

void TCanvas::TextOut(std::int32_t x, std::int32_t y, const AnsiString& text)
{
    SelectBrush();
    QImage& image = NativeImage(FBitmap);
    if (image.isNull() || text.empty()) {
        return;
    }
    image = AsRgb32(image);
    const QFont font = ToQFont(FFont);
    const TCellMetrics cell = CellMetrics(font);
    // The background goes in before the letters, or it would cover them. The sums are 64-bit, so
    // text near the largest coordinate cannot overflow.
    if (FBkMode == OPAQUE) {
        const std::int64_t right = std::int64_t(x) + TextWidth(text);
        const std::int64_t bottom = std::int64_t(y) + cell.Ascent + cell.Descent;
        FillPixels(PixelsOf(image), ToDevice(x, y, right, bottom, FBitmap.PixelRatio()), ToQRgb(FBrush.Color()));
    }
    // The image carries the pixel ratio, so the painter takes window pixels and
    // draws the letters at the image's full resolution.
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(ToQRgb(FFont.Color())));
    // drawText wants the baseline while y is the top of the cell: y = 10 with an ascent of 11 puts
    // it at 21.
    painter.drawText(QPointF(x, static_cast<double>(y) + cell.Ascent), ToQString(text));
}
