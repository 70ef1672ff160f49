#include "Graphics.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>

#include "QtGraphics.h"
#include "Resources.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace {

QRgb ToQRgb(TColor color)
{
    return qRgb(
        static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF), static_cast<int>((color >> 16) & 0xFF));
}

TColor ToTColor(QRgb rgb) { return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// RGB32 keeps 0xFF in the unused top byte; comparing without it keeps a
// stray alpha from defeating the transparency key.
constexpr QRgb kRgbMask = 0x00FFFFFF;

// The pixels as every drawing loop expects them: 32 bits, one word a pixel.
QImage AsRgb32(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

// The half-open range [first, last) of a span of length `length` starting at
// `start` that lies inside [0, limit); 64-bit so that no position overflows.
struct TSpan {
    std::int64_t First;
    std::int64_t Last;
    bool Empty() const { return First >= Last; }
};

TSpan ClipSpan(std::int64_t start, std::int64_t length, std::int64_t limit)
{
    return TSpan { std::max<std::int64_t>(start, 0), std::min<std::int64_t>(start + length, limit) };
}

// The cell of a line of text: ascent and descent rounded each on its own, as
// the cell of a bitmap font is whole pixels above and below the baseline.
struct TCellMetrics {
    int Ascent;
    int Descent;
};

TCellMetrics CellMetrics(const QFont& font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    if (raw.isValid()) {
        return TCellMetrics { qRound(raw.ascent()), qRound(raw.descent()) };
    }
    const QFontMetricsF metrics(font);
    return TCellMetrics { qRound(metrics.ascent()), qRound(metrics.descent()) };
}

// Where window coordinate v falls between device pixels at `ratio`: device
// pixel d belongs to the window pixel under its centre, floor((d + 0.5) / ratio).
std::int64_t DeviceEdge(std::int64_t v, double ratio)
{
    if (ratio == 1.0) {
        return v;
    }
    return static_cast<std::int64_t>(std::ceil(static_cast<double>(v) * ratio - 0.5));
}

// A rectangle of device pixels, right and bottom exclusive.
struct TDeviceRect {
    std::int64_t Left;
    std::int64_t Top;
    std::int64_t Right;
    std::int64_t Bottom;
};

TDeviceRect ToDevice(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, double ratio)
{
    return TDeviceRect { DeviceEdge(left, ratio), DeviceEdge(top, ratio), DeviceEdge(right, ratio),
        DeviceEdge(bottom, ratio) };
}

void FillImageRect(QImage& image, const TDeviceRect& rect, QRgb color)
{
    const TSpan columns = ClipSpan(rect.Left, rect.Right - rect.Left, image.width());
    const TSpan rows = ClipSpan(rect.Top, rect.Bottom - rect.Top, image.height());
    if (columns.Empty() || rows.Empty()) {
        return;
    }
    for (std::int64_t y = rows.First; y < rows.Last; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        std::fill(line + columns.First, line + columns.Last, color);
    }
}

// Copies `count` pixels, leaving the destination alone under pixels of the key colour.
void CopyKeyed(QRgb* target, const QRgb* source, std::int64_t count, QRgb key)
{
    for (std::int64_t i = 0; i < count; ++i) {
        if ((source[i] & kRgbMask) != key) {
            target[i] = source[i];
        }
    }
}

// Nearest-neighbour source index for destination index `d` of `destLength`
// when `sourceLength` pixels are scaled onto them: the source pixel under the
// centre of the destination pixel. As d < destLength, (2d+1) < 2*destLength,
// so the product stays below 2^64 for any 32-bit lengths.
std::int64_t NearestSource(std::int64_t d, std::int64_t destLength, std::int64_t sourceLength)
{
    const std::uint64_t numerator = static_cast<std::uint64_t>(2 * d + 1) * static_cast<std::uint64_t>(sourceLength);
    return static_cast<std::int64_t>(numerator / static_cast<std::uint64_t>(2 * destLength));
}

// One axis of a picture drawn over the window coordinates [First, Last) of a
// bitmap at Ratio: which of the picture's SourceLength pixels each device pixel
// shows, the one under the device pixel's centre.
struct TAxis {
    std::int64_t First;
    std::int64_t Last;
    double Ratio;
    std::int64_t SourceLength;

    std::int64_t DeviceFirst() const { return DeviceEdge(First, Ratio); }
    std::int64_t DeviceLength() const { return DeviceEdge(Last, Ratio) - DeviceFirst(); }
    std::int64_t Source(std::int64_t d) const
    {
        if (Ratio == 1.0) {
            return NearestSource(d - First, Last - First, SourceLength);
        }
        const double position = ((static_cast<double>(d) + 0.5) / Ratio - static_cast<double>(First))
            * static_cast<double>(SourceLength) / static_cast<double>(Last - First);
        return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(position)), 0, SourceLength - 1);
    }
};

// Draws the whole of `source` over the two axes of `target`, without
// interpolation; a source of exactly the device size is copied pixel for pixel.
// A keyed source leaves its key colour out.
void StretchImage(QImage& target, const TAxis& across, const TAxis& down, const QImage& source, bool keyed, QRgb key)
{
    const std::int64_t destWidth = across.DeviceLength();
    const std::int64_t destHeight = down.DeviceLength();
    const TSpan columns = ClipSpan(across.DeviceFirst(), destWidth, target.width());
    const TSpan rows = ClipSpan(down.DeviceFirst(), destHeight, target.height());
    if (source.isNull() || destWidth <= 0 || destHeight <= 0 || columns.Empty() || rows.Empty()) {
        return;
    }
    const std::int64_t count = columns.Last - columns.First;
    if (destWidth == source.width() && destHeight == source.height()) {
        for (std::int64_t row = rows.First; row < rows.Last; ++row) {
            const auto sourceRow = static_cast<int>(row - down.DeviceFirst());
            const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(sourceRow));
            from += columns.First - across.DeviceFirst();
            QRgb* to = reinterpret_cast<QRgb*>(target.scanLine(static_cast<int>(row))) + columns.First;
            if (keyed) {
                CopyKeyed(to, from, count, key);
            } else {
                std::copy_n(from, count, to);
            }
        }
        return;
    }
    std::vector<int> sourceColumn(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < sourceColumn.size(); ++i) {
        sourceColumn[i] = static_cast<int>(across.Source(columns.First + static_cast<std::int64_t>(i)));
    }
    for (std::int64_t row = rows.First; row < rows.Last; ++row) {
        const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(static_cast<int>(down.Source(row))));
        QRgb* to = reinterpret_cast<QRgb*>(target.scanLine(static_cast<int>(row))) + columns.First;
        for (std::size_t i = 0; i < sourceColumn.size(); ++i) {
            const QRgb pixel = from[sourceColumn[i]];
            if (!keyed || (pixel & kRgbMask) != key) {
                to[i] = pixel;
            }
        }
    }
}

// A blank white image of the device size of width x height window pixels.
QImage BlankDeviceImage(std::int32_t width, std::int32_t height, double ratio)
{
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

std::int32_t TBitmap::Width() const { return FWidth; }

std::int32_t TBitmap::Height() const { return FHeight; }

void TBitmap::SetWidth(std::int32_t width) { Resize(width, Height()); }

void TBitmap::SetHeight(std::int32_t height) { Resize(Width(), height); }

void TBitmap::Resize(std::int32_t width, std::int32_t height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width() && height == Height() && FNative->Image.format() == QImage::Format_RGB32) {
        return;
    }
    QImage resized = BlankDeviceImage(width, height, FPixelRatio);
    if (!resized.isNull()) {
        // Keep what was drawn, as a resized picture is usually drawn on further.
        const QImage old = AsRgb32(FNative->Image);
        const int rows = std::min(resized.height(), old.height());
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
    QImage rescaled = BlankDeviceImage(FWidth, FHeight, ratio);
    if (!rescaled.isNull()) {
        const QImage old = AsRgb32(FNative->Image);
        StretchImage(rescaled, TAxis { 0, FWidth, ratio, old.width() }, TAxis { 0, FHeight, ratio, old.height() }, old,
            false, 0);
    }
    FNative->Image = rescaled;
    FPixelRatio = ratio;
}

TColor TBitmap::TransparentColor() const
{
    if (FNative->Image.isNull()) {
        return clWhite;
    }
    return ToTColor(FNative->Image.pixel(0, FNative->Image.height() - 1));
}

void TBitmap::Assign(const TJPEGImage& jpeg)
{
    QImage decoded = DecodeJPEG(jpeg.Data());
    FNative->Image = decoded;
    FPixelRatio = 1.0;
    FWidth = FNative->Image.width();
    FHeight = FNative->Image.height();
}

void TBitmap::Assign(const TBitmap& source)
{
    FNative->Image = source.FNative->Image;
    FWidth = source.FWidth;
    FHeight = source.FHeight;
    FPixelRatio = source.FPixelRatio;
    FTransparent = source.FTransparent;
}

void TBitmap::LoadFromStream(TResourceStream& stream)
{
    std::string data(static_cast<std::size_t>(stream.Size() - stream.Position()), '\0');
    data.resize(stream.Read(data.data(), data.size()));
    QImage decoded = DecodeBMP(data);
    FNative->Image = decoded;
    FPixelRatio = 1.0;
    FWidth = FNative->Image.width();
    FHeight = FNative->Image.height();
}

// ---------------------------------------------------------------------------
// TCanvas

TCanvas::TCanvas(TBitmap& bitmap)
    : FBitmap(bitmap)
{
    FBrush.OnChange = [this] { FBrushChanged = true; };
}

TCanvas* TCanvas::Handle()
{
    SelectBrush();
    return this;
}

// Making a changed brush current is what puts text back into opaque mode; the
// brush is always solid here.
void TCanvas::SelectBrush()
{
    if (FBrushChanged) {
        FBrushChanged = false;
        FBkMode = OPAQUE;
    }
}

int SetBkMode(TCanvas* dc, int mode)
{
    const int previous = dc->BackgroundMode();
    dc->SetBackgroundMode(mode);
    return previous;
}

TColor TCanvas::Pixel(std::int32_t x, std::int32_t y) const
{
    const QImage& image = NativeImage(FBitmap);
    if (x < 0 || y < 0 || x >= FBitmap.Width() || y >= FBitmap.Height() || image.isNull()) {
        return CLR_INVALID;
    }
    const double ratio = FBitmap.PixelRatio();
    const auto centre = [ratio](std::int32_t v, int limit) {
        const auto d = static_cast<std::int64_t>(std::floor((v + 0.5) * ratio));
        return static_cast<int>(std::min<std::int64_t>(d, limit - 1));
    };
    return ToTColor(image.pixel(centre(x, image.width()), centre(y, image.height())));
}

void TCanvas::FillRect(const TRect& rect)
{
    SelectBrush();
    QImage& image = NativeImage(FBitmap);
    image = AsRgb32(image);
    FillImageRect(
        image, ToDevice(rect.Left, rect.Top, rect.Right, rect.Bottom, FBitmap.PixelRatio()), ToQRgb(FBrush.Color()));
}

void TCanvas::Draw(std::int32_t x, std::int32_t y, const TBitmap& picture)
{
    // At its own size in window pixels: one to one when the pixel ratios match.
    DrawInto(x, y, std::int64_t(x) + picture.Width(), std::int64_t(y) + picture.Height(), picture);
}

void TCanvas::StretchDraw(const TRect& rect, const TBitmap& picture)
{
    DrawInto(rect.Left, rect.Top, rect.Right, rect.Bottom, picture);
}

void TCanvas::DrawInto(
    std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, const TBitmap& picture)
{
    // A shallow copy: drawing a bitmap onto itself detaches the target, not the source.
    const QImage source = AsRgb32(NativeImage(picture));
    QImage& target = NativeImage(FBitmap);
    target = AsRgb32(target);
    const QRgb key = ToQRgb(picture.TransparentColor()) & kRgbMask;
    const double ratio = FBitmap.PixelRatio();
    StretchImage(target, TAxis { left, right, ratio, source.width() }, TAxis { top, bottom, ratio, source.height() },
        source, picture.Transparent(), key);
}

std::int32_t TCanvas::TextWidth(const AnsiString& text)
{
    const QFontMetricsF metrics(ToQFont(FFont));
    return static_cast<std::int32_t>(qRound(metrics.horizontalAdvance(ToQString(text))));
}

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
    if (FBkMode == OPAQUE) {
        const std::int64_t right = std::int64_t(x) + TextWidth(text);
        const std::int64_t bottom = std::int64_t(y) + cell.Ascent + cell.Descent;
        FillImageRect(image, ToDevice(x, y, right, bottom, FBitmap.PixelRatio()), ToQRgb(FBrush.Color()));
    }
    // The image carries the pixel ratio, so the painter takes window pixels and
    // draws the letters at the image's full resolution.
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(ToQRgb(FFont.Color())));
    painter.drawText(QPointF(x, static_cast<double>(y) + cell.Ascent), ToQString(text));
}
