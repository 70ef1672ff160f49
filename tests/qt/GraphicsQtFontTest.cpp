// What only the Qt backend decides about fonts, which family draws them, and
// how it decodes the PNGs it shows itself.
#include <QFile>
#include <QFontInfo>
#include <QImage>

#include "EmbeddedData.h"
#include "Graphics.h"
#include "QtGraphics.h"
#include "QtNative.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks two choices that belong to the Qt backend alone: the family a TFont resolves to, read
// back through QFontInfo, and whether DecodePNG gives the same pixels as QImage's own PNG reader.
// ShownPngs gathers real PNG bytes from the embedded icon table and from a style resource inside
// Qt, and Decoded hands such bytes to DecodePNG as a pointer and a size.
TEST(TextFont, WindowsFontNamesDrawWithTheBundledFont)
{
    for (const char* name : { "Arial", "MS Sans Serif" }) {
        TFont font;
        font.SetName(name);
        font.SetStyle(fsBold);
        const QFontInfo info(ToQFont(font));
        EXPECT_EQ(info.family(), QStringLiteral("Tessaro Sans")) << name;
        EXPECT_TRUE(info.bold()) << name;
        // No size is set above, so 11 is the pixel size a fresh TFont brings with it.
        EXPECT_EQ(info.pixelSize(), 11) << name;
    }
}

// The program's icon and the frame of the style's group boxes, which the
// backend decodes with libpng rather than Qt's reader.
std::vector<QByteArray> ShownPngs()
{
    std::vector<QByteArray> files;
    const TEmbeddedTable icons = EmbeddedIcons();
    for (std::size_t i = 0; i < icons.Count; ++i) {
        files.push_back(QByteArray(
            reinterpret_cast<const char*>(icons.Entries[i].Data), static_cast<qsizetype>(icons.Entries[i].Size)));
    }
    QFile frame(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    // A resource that does not open just leaves the list one short, which the count check in the
    // pixel comparison reports.
    if (frame.open(QIODevice::ReadOnly)) {
        files.push_back(frame.readAll());
    }
    return files;
}

QImage Decoded(const QByteArray& file)
{
    return DecodePNG(reinterpret_cast<const unsigned char*>(file.constData()), static_cast<std::size_t>(file.size()));
}

TEST(PngDecoding, GivesThePixelsQtsOwnReaderGives)
{
    const std::vector<QByteArray> files = ShownPngs();
    ASSERT_EQ(files.size(), EmbeddedIcons().Count + 1) << "the icon's PNGs and the group box frame";
    for (const QByteArray& file : files) {
        // QImage's reader picks a format to suit the file, and images of different formats do not
        // compare equal, so both sides are brought to ARGB32.
        const QImage expected = QImage::fromData(file, "PNG").convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(expected.isNull());
        const QImage decoded = Decoded(file);
        EXPECT_EQ(decoded.format(), QImage::Format_ARGB32);
        EXPECT_EQ(decoded, expected) << expected.width() << " x " << expected.height();
    }
}

TEST(PngDecoding, DataThatIsNotAWholePngGivesANullImage)
{
    const QByteArray icon = ShownPngs().front();
    for (const QByteArray& data : { QByteArray(), QByteArray("BM, a bitmap's start"), icon.left(icon.size() / 2) }) {
        EXPECT_TRUE(Decoded(data).isNull()) << data.size() << " bytes";
    }
}

} // namespace
