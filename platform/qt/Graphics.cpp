#include "Graphics.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>

#include "QtGraphics.h"
#include "Resources.h"

#include <algorithm>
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

void FillImageRect(QImage& image, const TRect& rect, QRgb color)
{
    const TSpan columns = ClipSpan(rect.Left, std::int64_t(rect.Right) - rect.Left, image.width());
    const TSpan rows = ClipSpan(rect.Top, std::int64_t(rect.Bottom) - rect.Top, image.height());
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

} // namespace

// ---------------------------------------------------------------------------
// TBitmap

TBitmap::TBitmap()
    : FNative(std::make_unique<TNativeBitmap>())
    , FCanvas(std::make_unique<TCanvas>(*this))
{
}

TBitmap::~TBitmap() = default;

std::int32_t TBitmap::Width() const { return FNative->Image.isNull() ? FWidth : FNative->Image.width(); }

std::int32_t TBitmap::Height() const { return FNative->Image.isNull() ? FHeight : FNative->Image.height(); }

void TBitmap::SetWidth(std::int32_t width) { Resize(width, Height()); }

void TBitmap::SetHeight(std::int32_t height) { Resize(Width(), height); }

void TBitmap::Resize(std::int32_t width, std::int32_t height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width() && height == Height() && FNative->Image.format() == QImage::Format_RGB32) {
        return;
    }
    QImage resized;
    if (width > 0 && height > 0) {
        resized = QImage(width, height, QImage::Format_RGB32);
        if (resized.isNull()) {
            throw std::bad_alloc();
        }
        resized.fill(Qt::white);
        // Keep what was drawn, as a resized picture is usually drawn on further.
        const QImage old = AsRgb32(FNative->Image);
        const int rows = std::min(height, old.height());
        const std::size_t bytes = static_cast<std::size_t>(std::min(width, old.width())) * sizeof(QRgb);
        for (int y = 0; y < rows; ++y) {
            std::copy_n(old.constScanLine(y), bytes, resized.scanLine(y));
        }
    }
    FNative->Image = resized;
    FWidth = width;
    FHeight = height;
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
    FWidth = FNative->Image.width();
    FHeight = FNative->Image.height();
}

void TBitmap::Assign(const TBitmap& source)
{
    FNative->Image = source.FNative->Image;
    FWidth = source.FWidth;
    FHeight = source.FHeight;
    FTransparent = source.FTransparent;
}

void TBitmap::LoadFromStream(TResourceStream& stream)
{
    std::string data(static_cast<std::size_t>(stream.Size() - stream.Position()), '\0');
    data.resize(stream.Read(data.data(), data.size()));
    QImage decoded = DecodeBMP(data);
    FNative->Image = decoded;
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

int SetBkMode(HDC dc, int mode)
{
    const int previous = dc->BackgroundMode();
    dc->SetBackgroundMode(mode);
    return previous;
}

TColor TCanvas::Pixel(std::int32_t x, std::int32_t y) const
{
    const QImage& image = NativeImage(FBitmap);
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) {
        return CLR_INVALID;
    }
    return ToTColor(image.pixel(x, y));
}

void TCanvas::FillRect(const TRect& rect)
{
    SelectBrush();
    QImage& image = NativeImage(FBitmap);
    image = AsRgb32(image);
    FillImageRect(image, rect, ToQRgb(FBrush.Color()));
}

void TCanvas::Draw(std::int32_t x, std::int32_t y, const TBitmap& picture)
{
    // A shallow copy: drawing a bitmap onto itself detaches the target, not the source.
    const QImage source = AsRgb32(NativeImage(picture));
    QImage& target = NativeImage(FBitmap);
    target = AsRgb32(target);
    const TSpan columns = ClipSpan(x, source.width(), target.width());
    const TSpan rows = ClipSpan(y, source.height(), target.height());
    if (source.isNull() || columns.Empty() || rows.Empty()) {
        return;
    }
    const bool keyed = picture.Transparent();
    const QRgb key = ToQRgb(picture.TransparentColor()) & kRgbMask;
    const std::int64_t count = columns.Last - columns.First;
    for (std::int64_t row = rows.First; row < rows.Last; ++row) {
        const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(static_cast<int>(row - y)));
        from += columns.First - x;
        QRgb* to = reinterpret_cast<QRgb*>(target.scanLine(static_cast<int>(row))) + columns.First;
        if (keyed) {
            CopyKeyed(to, from, count, key);
        } else {
            std::copy_n(from, count, to);
        }
    }
}

void TCanvas::StretchDraw(const TRect& rect, const TBitmap& picture)
{
    const QImage source = AsRgb32(NativeImage(picture));
    QImage& target = NativeImage(FBitmap);
    target = AsRgb32(target);
    const std::int64_t destWidth = std::int64_t(rect.Right) - rect.Left;
    const std::int64_t destHeight = std::int64_t(rect.Bottom) - rect.Top;
    const TSpan columns = ClipSpan(rect.Left, destWidth, target.width());
    const TSpan rows = ClipSpan(rect.Top, destHeight, target.height());
    if (source.isNull() || destWidth <= 0 || destHeight <= 0 || columns.Empty() || rows.Empty()) {
        return;
    }
    std::vector<int> sourceColumn(static_cast<std::size_t>(columns.Last - columns.First));
    for (std::size_t i = 0; i < sourceColumn.size(); ++i) {
        const std::int64_t d = columns.First - rect.Left + static_cast<std::int64_t>(i);
        sourceColumn[i] = static_cast<int>(NearestSource(d, destWidth, source.width()));
    }
    const bool keyed = picture.Transparent();
    const QRgb key = ToQRgb(picture.TransparentColor()) & kRgbMask;
    for (std::int64_t row = rows.First; row < rows.Last; ++row) {
        const int sourceRow = static_cast<int>(NearestSource(row - rect.Top, destHeight, source.height()));
        const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(sourceRow));
        QRgb* to = reinterpret_cast<QRgb*>(target.scanLine(static_cast<int>(row))) + columns.First;
        for (std::size_t i = 0; i < sourceColumn.size(); ++i) {
            const QRgb pixel = from[sourceColumn[i]];
            if (!keyed || (pixel & kRgbMask) != key) {
                to[i] = pixel;
            }
        }
    }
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
        FillImageRect(image,
            Rect(x, y, static_cast<std::int32_t>(std::min<std::int64_t>(right, INT32_MAX)),
                static_cast<std::int32_t>(std::min<std::int64_t>(bottom, INT32_MAX))),
            ToQRgb(FBrush.Color()));
    }
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(ToQRgb(FFont.Color())));
    painter.drawText(QPointF(x, static_cast<double>(y) + cell.Ascent), ToQString(text));
}
