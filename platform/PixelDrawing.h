#pragma once

// The pixel arithmetic both backends draw bitmaps with, on 32-bit pixels in
// memory (one word a pixel, 0x..RRGGBB): window coordinates to device pixels,
// rectangle fills, and copies and nearest-neighbour stretches with a key
// colour left out. One implementation, so pictures come out the same on every
// toolkit.

#include <cstddef>
#include <cstdint>

// Rows of 32-bit pixels, `Stride` words from one row's start to the next.
template <typename Word> struct TPixelRows {
    Word* Bits = nullptr;
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    std::int64_t Stride = 0;

    bool Empty() const { return Bits == nullptr || Width <= 0 || Height <= 0; }
    Word* Line(std::int64_t y) const { return Bits + y * Stride; }
};

using TPixelView = TPixelRows<std::uint32_t>;
using TConstPixelView = TPixelRows<const std::uint32_t>;

// The colour bits of a pixel; the top byte is the toolkit's business.
constexpr std::uint32_t kPixelRgbMask = 0x00FFFFFF;

// Where window coordinate v falls between device pixels at `ratio`: device
// pixel d belongs to the window pixel under its centre, floor((d + 0.5) / ratio).
std::int64_t DeviceEdge(std::int64_t v, double ratio);

// The device pixel under the centre of window pixel v, at most limit - 1.
std::int64_t DeviceCentre(std::int64_t v, double ratio, std::int64_t limit);

// A rectangle of device pixels, right and bottom exclusive.
struct TDeviceRect {
    std::int64_t Left;
    std::int64_t Top;
    std::int64_t Right;
    std::int64_t Bottom;
};

TDeviceRect ToDevice(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, double ratio);

// Fills the part of rect that lies inside the pixels.
void FillPixels(const TPixelView& target, const TDeviceRect& rect, std::uint32_t pixel);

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
    std::int64_t Source(std::int64_t d) const;
};

// Draws the whole of `source` over the two axes of `target`, without
// interpolation; a source of exactly the device size is copied pixel for pixel.
// A keyed source leaves out the pixels whose colour bits equal `key`. The two
// views must not overlap.
void StretchPixels(const TPixelView& target, const TAxis& across, const TAxis& down, const TConstPixelView& source,
    bool keyed, std::uint32_t key);

// Draws the whole of `source` over the window coordinates [left, right) x
// [top, bottom) of `target` at `ratio`, as StretchPixels does. The source may
// be the target's own pixels: it is then drawn as it was before.
void DrawPicture(const TPixelView& target, const TPixelView& source, std::int64_t left, std::int64_t top,
    std::int64_t right, std::int64_t bottom, double ratio, bool keyed, std::uint32_t key);
