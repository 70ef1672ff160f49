#include <QByteArray>
#include <QFontDatabase>

#include "CheckedMath.h"
#include "EmbeddedData.h"
#include "Graphics.h"

#include <cstdlib>

namespace {

// Liberation Sans has Arial's metrics; it also stands in for MS Sans Serif.
const QString kBundledFamily = QStringLiteral("Liberation Sans");

} // namespace

std::int32_t MulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator)
{
    if (denominator == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    const std::int64_t magnitude = (std::llabs(product) + std::llabs(denominator) / 2) / std::llabs(denominator);
    const bool negative = (product < 0) != (denominator < 0);
    return RangeCheckedInt32(negative ? -magnitude : magnitude);
}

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
    Changed();
}

void TFont::Changed()
{
    if (OnChange) {
        OnChange();
    }
}

void TBrush::SetColor(TColor color)
{
    FColor = color;
    if (OnChange) {
        OnChange();
    }
}

void RegisterBundledFonts()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    const TEmbeddedTable fonts = EmbeddedFonts();
    for (std::size_t i = 0; i < fonts.Count; ++i) {
        const TEmbeddedEntry& entry = fonts.Entries[i];
        QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(entry.Data), static_cast<qsizetype>(entry.Size)));
    }
    registered = true;
}

QFont ToQFont(const TFont& font)
{
    QFont result(kBundledFamily);
    // A negative height is the character height without internal leading,
    // which is what Qt calls the pixel size. A positive one is the cell height.
    const int height = font.Height() < 0 ? -font.Height() : font.Height();
    result.setPixelSize(height > 0 ? height : 1);
    result.setBold((font.Style() & fsBold) != 0);
    result.setItalic((font.Style() & fsItalic) != 0);
    result.setUnderline((font.Style() & fsUnderline) != 0);
    result.setStrikeOut((font.Style() & fsStrikeOut) != 0);
    result.setStyleStrategy(QFont::NoFontMerging);
    // Unhinted outlines measure the same on every platform plugin.
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}
