#include "TitleFontSearch.h"

#include "CheckedMath.h"

namespace {

constexpr char kCaptionFontName[] = "Arial";
constexpr std::int32_t kFirstTitleSize = 12;
// Qt measures text up to a pixel size of 65535; above it every glyph measures
// as a box of one fixed size. The largest size in points below that:
constexpr std::int32_t kLargestTitleSize = 65535 * 72 / kPixelsPerInch;

} // namespace

std::int32_t SearchTitleFontSize(TCanvas& canvas, std::int32_t limit, const AnsiString& text)
{
    canvas.Font().SetName(kCaptionFontName);
    canvas.Font().SetStyle(fsBold);
    const auto tooWide = [&](std::int32_t size) {
        canvas.Font().SetSize(size);
        return canvas.TextWidth(text) > limit;
    };
    // Unhinted widths grow with the size, so a text that fits at the largest
    // size Qt can measure (an empty one) fits at every size the scan would try,
    // and any other is too wide there at the latest. A text too wide at the
    // first size is not measured there: a long one would overflow Qt's measure.
    if (!tooWide(kFirstTitleSize) && !tooWide(kLargestTitleSize)) {
        canvas.Font().SetSize(kLargestTitleSize + 1);
        return kLargestTitleSize;
    }
    std::int32_t size = kFirstTitleSize - 1;
    while (!tooWide(CheckedAdd(size, 1))) {
        size = CheckedAdd(size, 1);
    }
    return size;
}
