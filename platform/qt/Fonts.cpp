#include <QByteArray>
#include <QFontDatabase>

#include "EmbeddedData.h"
#include "Graphics.h"
#include "QtGraphics.h"

namespace {

// Liberation Sans' glyphs, which have Arial's metrics, under a family name of
// their own: an installed Liberation Sans must not take their place. They
// also stand in for MS Sans Serif.
const QString kBundledFamily = QStringLiteral("Tessaro Sans");

} // namespace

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
