/*
 * Turns a square picture into palette indices and a transparency mask by median cut. The opaque
 * pixels are counted by colour, the colours are split into at most 255 boxes, and each box's
 * average becomes a palette entry from index 1 up. A second pass gives each opaque pixel its
 * nearest entry, which need not be the average of the box it was counted in.
 */
#include "Quantize.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

constexpr int kOpaqueColours = 255; // index 0 stays black for the transparent pixels

struct WeightedColour {
    std::array<int, 3> Channel;
    int Count;
};

using ColourBox = std::vector<WeightedColour>;

// The box must not be empty, since its lowest and highest entries are dereferenced. Starting the
// range at -1 lets the first channel win even with no spread; on a tie the earlier channel stays.
int WidestChannel(const ColourBox& box, int* range)
{
    int widest = 0;
    *range = -1;
    for (int channel = 0; channel < 3; ++channel) {
        const auto [low, high]
            = std::minmax_element(box.begin(), box.end(), [channel](const WeightedColour& a, const WeightedColour& b) {
                  return a.Channel[channel] < b.Channel[channel];
              });
        const int spread = high->Channel[channel] - low->Channel[channel];
        if (spread > *range) {
            *range = spread;
            widest = channel;
        }
    }
    return widest;
}

// Median cut: keep splitting the box with the widest colour spread at its weighted median.
std::vector<ColourBox> SplitIntoBoxes(ColourBox all)
{
    std::vector<ColourBox> boxes { std::move(all) };
    while (static_cast<int>(boxes.size()) < kOpaqueColours) {
        int chosen = -1, chosenRange = 0, chosenChannel = 0;
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
            int range = 0;
            const int channel = WidestChannel(boxes[static_cast<std::size_t>(i)], &range);
            // A box with one colour can't be split. When no box qualifies the loop stops early, so
            // a picture with up to 255 opaque colours ends with one colour per box and keeps them
            // exactly.
            if (boxes[static_cast<std::size_t>(i)].size() > 1 && range > chosenRange) {
                chosen = i;
                chosenRange = range;
                chosenChannel = channel;
            }
        }
        if (chosen < 0) {
            break;
        }
        ColourBox& box = boxes[static_cast<std::size_t>(chosen)];
        std::sort(box.begin(), box.end(), [chosenChannel](const WeightedColour& a, const WeightedColour& b) {
            return a.Channel[chosenChannel] != b.Channel[chosenChannel]
                ? a.Channel[chosenChannel] < b.Channel[chosenChannel]
                : a.Channel < b.Channel;
        });
        long total = 0;
        for (const WeightedColour& colour : box) {
            total += colour.Count;
        }
        long running = 0;
        // The cut stays between 1 and size - 1, so neither half is empty. With counts 2, 3, 4, 1
        // the total is 10: running reaches 2, then 5, which is not below 5, so the cut is 2 and
        // each half holds 5 pixels.
        std::size_t cut = 1;
        while (cut < box.size() - 1 && (running += box[cut - 1].Count) < total / 2) {
            ++cut;
        }
        // The upper half is copied before the resize drops it, and push_back comes last because it
        // may reallocate boxes and leave the box reference dangling.
        ColourBox upper(box.begin() + static_cast<long>(cut), box.end());
        box.resize(cut);
        boxes.push_back(std::move(upper));
    }
    return boxes;
}

QRgb AverageColour(const ColourBox& box)
{
    long sum[3] = { 0, 0, 0 };
    long total = 0;
    for (const WeightedColour& colour : box) {
        for (int channel = 0; channel < 3; ++channel) {
            sum[channel] += static_cast<long>(colour.Channel[channel]) * colour.Count;
        }
        total += colour.Count;
    }
    // Adding half the total rounds to nearest: a sum of 11 over 4 pixels gives (11 + 2) / 4 = 3.
    return qRgb(static_cast<int>((sum[0] + total / 2) / total), static_cast<int>((sum[1] + total / 2) / total),
        static_cast<int>((sum[2] + total / 2) / total));
}

// The search starts at 1 so an opaque pixel never gets the index kept for transparent ones. On
// equal distance the lower index wins.
std::uint8_t NearestIndex(const std::vector<QRgb>& palette, int used, QRgb colour)
{
    int best = 1;
    long bestDistance = -1;
    for (int i = 1; i <= used; ++i) {
        const QRgb candidate = palette[static_cast<std::size_t>(i)];
        const long dr = qRed(candidate) - qRed(colour), dg = qGreen(candidate) - qGreen(colour),
                   db = qBlue(candidate) - qBlue(colour);
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

} // namespace

IndexedImage QuantizeForIcon(const QImage& picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    IndexedImage result;
    result.Size = argb.width();
    const std::size_t pixelCount = static_cast<std::size_t>(result.Size * result.Size);
    result.Transparent.assign(pixelCount, true);
    result.Indices.assign(pixelCount, 0);

    std::map<QRgb, int> counts;
    for (int y = 0; y < result.Size; ++y) {
        for (int x = 0; x < result.Size; ++x) {
            const QRgb pixel = argb.pixel(x, y);
            if (qAlpha(pixel) >= 128) {
                // Forcing alpha to full merges pixels that differ only in coverage into one
                // colour.
                ++counts[pixel | 0xFF000000u];
            }
        }
    }
    ColourBox all;
    for (const auto& [colour, count] : counts) {
        all.push_back({ { qRed(colour), qGreen(colour), qBlue(colour) }, count });
    }

    result.Palette.assign(256, qRgb(0, 0, 0));
    int used = 0;
    // A fully transparent picture has no colours to split; its palette stays black and its mask
    // stays set throughout.
    if (!all.empty()) {
        for (const ColourBox& box : SplitIntoBoxes(std::move(all))) {
            result.Palette[static_cast<std::size_t>(++used)] = AverageColour(box);
        }
    }
    for (int y = 0; y < result.Size; ++y) {
        for (int x = 0; x < result.Size; ++x) {
            const QRgb pixel = argb.pixel(x, y);
            const std::size_t at = static_cast<std::size_t>(y * result.Size + x);
            if (qAlpha(pixel) >= 128) {
                result.Transparent[at] = false;
                result.Indices[at] = NearestIndex(result.Palette, used, pixel);
            }
        }
    }
    return result;
}
