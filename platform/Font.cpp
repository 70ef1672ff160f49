/*
 * Stores font and brush settings and reports changes through OnChange; a font's size in points is
 * not stored but converted from and to its height in pixels.
 */
#include "CheckedMath.h"
#include "Graphics.h"

#include <cstdlib>

namespace {

// Rounded as Windows' MulDiv does: the exact quotient rounded half away from zero.
std::int32_t MulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator)
{
    if (denominator == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    // Half the divisor is added before the truncating division: height -11 gives (792 + 48) / 96 =
    // 8 points, and SetSize(8) gives (768 + 36) / 72 = 11, so height -11 again.
    const std::int64_t magnitude = (std::llabs(product) + std::llabs(denominator) / 2) / std::llabs(denominator);
    const bool negative = (product < 0) != (denominator < 0);
    return RangeCheckedInt32(negative ? -magnitude : magnitude);
}

} // namespace

void TFont::SetName(const AnsiString& name)
{
    if (name != FName) {
        FName = name;
        Changed();
    }
}

void TFont::SetHeight(std::int32_t height)
{
    if (height != FHeight) {
        FHeight = height;
        Changed();
    }
}

std::int32_t TFont::Size() const { return -MulDiv(FHeight, 72, kPixelsPerInch); }

void TFont::SetSize(std::int32_t points) { SetHeight(-MulDiv(points, kPixelsPerInch, 72)); }

void TFont::SetColor(TColor color)
{
    if (color != FColor) {
        FColor = color;
        Changed();
    }
}

void TFont::SetStyle(TFontStyles style)
{
    if (style != FStyle) {
        FStyle = style;
        Changed();
    }
}

void TFont::Assign(const TFont& other)
{
    FName = other.FName;
    FHeight = other.FHeight;
    FColor = other.FColor;
    FStyle = other.FStyle;
    // One notification for the whole copy, sent even when nothing differed.
    Changed();
}

void TFont::Changed()
{
    if (OnChange) {
        OnChange();
    }
}

// Reports even an unchanged colour, so a canvas puts text back into opaque mode at its next
// SelectBrush.
void TBrush::SetColor(TColor color)
{
    FColor = color;
    if (OnChange) {
        OnChange();
    }
}
