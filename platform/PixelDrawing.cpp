/*
 * Fills rectangles and draws pictures straight into 32-bit pixel memory, cutting off whatever
 * falls outside the target. DrawPicture describes each direction as a TAxis and leaves the drawing
 * to StretchPixels, which clips in device pixels and then either copies rows or asks TAxis::Source
 * which pixel to take. FillPixels expects a rectangle already in device pixels, as ToDevice makes
 * it. Both conversions rest on DeviceEdge, so fills and pictures with the same window coordinates
 * cover the same device pixels.
 */
#include "PixelDrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The half-open range [First, Last) of a span of length `length` starting at
// `start` that lies inside [0, limit); 64-bit so that no position overflows.
struct TSpan {
    std::int64_t First;
    std::int64_t Last;
    bool Empty() const { return First >= Last; }
};

TSpan ClipSpan(std::int64_t start, std::int64_t length, std::int64_t limit)
{
    // A span wholly outside comes out reversed, which Empty reports: start -5 and length 3 give
    // [0, -2).
    return TSpan { std::max<std::int64_t>(start, 0), std::min<std::int64_t>(start + length, limit) };
}

// Copies `count` pixels, leaving the destination alone under pixels of the key colour.
void CopyKeyed(std::uint32_t* target, const std::uint32_t* source, std::int64_t count, std::uint32_t key)
{
    for (std::int64_t i = 0; i < count; ++i) {
        if ((source[i] & kPixelRgbMask) != key) {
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
    // Doubling both sides keeps the half-pixel centre in whole numbers. Scaling 4 pixels onto 2
    // takes source pixels 1 * 4 / 4 = 1 and 3 * 4 / 4 = 3.
    const std::uint64_t numerator = static_cast<std::uint64_t>(2 * d + 1) * static_cast<std::uint64_t>(sourceLength);
    return static_cast<std::int64_t>(numerator / static_cast<std::uint64_t>(2 * destLength));
}

} // namespace

std::int64_t DeviceEdge(std::int64_t v, double ratio)
{
    if (ratio == 1.0) {
        return v;
    }
    // The first device pixel whose centre lies at or past v. At ratio 1.5 the edges 0, 1, 2 and 3
    // fall at 0, 1, 3 and 4, so window pixel 1 covers device pixels 1 and 2.
    return static_cast<std::int64_t>(std::ceil(static_cast<double>(v) * ratio - 0.5));
}

std::int64_t DeviceCentre(std::int64_t v, double ratio, std::int64_t limit)
{
    const auto d = static_cast<std::int64_t>(std::floor((static_cast<double>(v) + 0.5) * ratio));
    // The cap keeps the last window pixel inside a bitmap whose size was rounded down; there is no
    // lower bound, so a negative v stays negative.
    return std::min<std::int64_t>(d, limit - 1);
}

TDeviceRect ToDevice(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, double ratio)
{
    // Converts each edge by itself instead of scaling a width, so rectangles that touch in the
    // window touch on the device with neither gap nor overlap.
    return TDeviceRect { DeviceEdge(left, ratio), DeviceEdge(top, ratio), DeviceEdge(right, ratio),
        DeviceEdge(bottom, ratio) };
}

void FillPixels(const TPixelView& target, const TDeviceRect& rect, std::uint32_t pixel)
{
    const TSpan columns = ClipSpan(rect.Left, rect.Right - rect.Left, target.Width);
    const TSpan rows = ClipSpan(rect.Top, rect.Bottom - rect.Top, target.Height);
    if (target.Empty() || columns.Empty() || rows.Empty()) {
        return;
    }
    for (std::int64_t y = rows.First; y < rows.Last; ++y) {
        std::uint32_t* line = target.Line(y);
        std::fill(line + columns.First, line + columns.Last, pixel);
    }
}

// Takes d in the target's device pixels, not counted from the picture's edge. Last must differ
// from First, as both branches divide by the length; StretchPixels returns early when the device
// length is not positive.
std::int64_t TAxis::Source(std::int64_t d) const
{
    if (Ratio == 1.0) {
        return NearestSource(d - First, Last - First, SourceLength);
    }
    // Takes the centre of d back to window coordinates and scales by the unrounded window length.
    // With First 0, Last 2, Ratio 1.5 and 4 source pixels, device pixels 0, 1 and 2 show source
    // pixels 0, 2 and 3.
    const double position = ((static_cast<double>(d) + 0.5) / Ratio - static_cast<double>(First))
        * static_cast<double>(SourceLength) / static_cast<double>(Last - First);
    // Floating-point rounding at the ends could step just outside the picture, so the index is
    // held within it.
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(position)), 0, SourceLength - 1);
}

void StretchPixels(const TPixelView& target, const TAxis& across, const TAxis& down, const TConstPixelView& source,
    bool keyed, std::uint32_t key)
{
    const std::int64_t destWidth = across.DeviceLength();
    const std::int64_t destHeight = down.DeviceLength();
    const TSpan columns = ClipSpan(across.DeviceFirst(), destWidth, target.Width);
    const TSpan rows = ClipSpan(down.DeviceFirst(), destHeight, target.Height);
    if (source.Empty() || target.Empty() || destWidth <= 0 || destHeight <= 0 || columns.Empty() || rows.Empty()) {
        return;
    }
    // CopyKeyed and the loop below mask only the pixel, so a key with its top byte set would match
    // nothing.
    key &= kPixelRgbMask;
    const std::int64_t count = columns.Last - columns.First;
    if (destWidth == source.Width && destHeight == source.Height) {
        for (std::int64_t row = rows.First; row < rows.Last; ++row) {
            // Skips the source rows and columns that were clipped: a picture starting at device
            // column -3 is read from its column 3.
            const std::uint32_t* from = source.Line(row - down.DeviceFirst()) + (columns.First - across.DeviceFirst());
            std::uint32_t* to = target.Line(row) + columns.First;
            if (keyed) {
                CopyKeyed(to, from, count, key);
            } else {
                std::copy_n(from, count, to);
            }
        }
        return;
    }
    // The column mapping is the same for every row, so it is worked out once.
    std::vector<std::int64_t> sourceColumn(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < sourceColumn.size(); ++i) {
        sourceColumn[i] = across.Source(columns.First + static_cast<std::int64_t>(i));
    }
    for (std::int64_t row = rows.First; row < rows.Last; ++row) {
        const std::uint32_t* from = source.Line(down.Source(row));
        std::uint32_t* to = target.Line(row) + columns.First;
        for (std::size_t i = 0; i < sourceColumn.size(); ++i) {
            const std::uint32_t pixel = from[sourceColumn[i]];
            if (!keyed || (pixel & kPixelRgbMask) != key) {
                to[i] = pixel;
            }
        }
    }
}

void DrawPicture(const TPixelView& target, const TPixelView& source, std::int64_t left, std::int64_t top,
    std::int64_t right, std::int64_t bottom, double ratio, bool keyed, std::uint32_t key)
{
    TConstPixelView view { source.Bits, source.Width, source.Height, source.Stride };
    std::vector<std::uint32_t> original;
    if (source.Bits == target.Bits && !source.Empty()) {
        // Stops at the last row's visible pixels, since the padding after them need not belong to
        // the bitmap. The copy keeps the source's stride, so only Bits changes in the view.
        original.assign(source.Bits, source.Line(source.Height - 1) + source.Width);
        view.Bits = original.data();
    }
    StretchPixels(
        target, TAxis { left, right, ratio, view.Width }, TAxis { top, bottom, ratio, view.Height }, view, keyed, key);
}
