/*
 * Renders the door picture, the logo and the icon from SVG files and a font. The door is painted
 * straight onto opaque white and the icon keeps its alpha. The logo is painted on transparency
 * first, then KeyOut turns it into opaque pixels. An SVG or font that cannot be loaded ends the
 * rendering with std::runtime_error.
 */
#include "Branding.h"

#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QSvgRenderer>

#include "Palette.h"

#include <stdexcept>

namespace {

constexpr QSize kDoorSize(228, 255);
constexpr QSize kLogoSize(140, 84);
// Centred, as (140 - 70) / 2 = 35. The top five rows of the target fall outside the logo and are
// cut off.
constexpr QRectF kEmblemInLogo(35, -5, 70, 70);
constexpr double kWordMarkPixels = 28;
constexpr double kWordMarkBaseline = 81;
// Pixels covered less than this become key colour; the rest are blended onto
// the door's yellow, the background the logo is drawn on.
constexpr int kCoverageThreshold = 100;

void RenderSvg(const QString& path, QPainter& painter, const QRectF& target)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    renderer.render(&painter, target);
}

// Joins the glyph outlines into one path whose y = 0 is the baseline, moving the pen by each
// kerned advance.
QPainterPath WordMark(const QString& fontPath, const QString& text)
{
    const QRawFont font(fontPath, kWordMarkPixels, QFont::PreferNoHinting);
    if (!font.isValid()) {
        throw std::runtime_error("cannot read " + fontPath.toStdString());
    }
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    QPainterPath path;
    QPointF pen(0, 0);
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        path.addPath(font.pathForGlyph(glyphs[i]).translated(pen));
        pen += advances[i];
    }
    return path;
}

QImage KeyOut(const QImage& artwork)
{
    QImage logo(artwork.size(), QImage::Format_RGB32);
    const QColor door = palette::DoorYellow;
    for (int y = 0; y < artwork.height(); ++y) {
        for (int x = 0; x < artwork.width(); ++x) {
            const QRgb pixel = artwork.pixel(x, y); // premultiplied
            const int alpha = qAlpha(pixel);
            if (alpha < kCoverageThreshold) {
                logo.setPixel(x, y, kLogoKey.rgb());
                continue;
            }
            // The top colour is already multiplied by alpha, so only the bottom one is scaled; 127
            // rounds to nearest. With alpha 200, 40 over 220 gives 40 + 12227 / 255 = 87.
            auto over = [alpha](int top, int bottom) { return top + (bottom * (255 - alpha) + 127) / 255; };
            logo.setPixel(x, y,
                qRgb(
                    over(qRed(pixel), door.red()), over(qGreen(pixel), door.green()), over(qBlue(pixel), door.blue())));
        }
    }
    return logo;
}

} // namespace

QImage RenderDoor(const QString& doorSvg)
{
    QImage image(kDoorSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    RenderSvg(doorSvg, painter, QRectF(QPointF(0, 0), kDoorSize));
    return image;
}

QImage RenderLogo(const QString& boxSvg, const QString& wordMarkFont)
{
    QImage artwork(kLogoSize, QImage::Format_ARGB32_Premultiplied);
    artwork.fill(Qt::transparent);
    QPainter painter(&artwork);
    painter.setRenderHint(QPainter::Antialiasing);
    RenderSvg(boxSvg, painter, kEmblemInLogo);

    const QPainterPath word = WordMark(wordMarkFont, QStringLiteral("Tessaro"));
    // Centres the ink, not the pen origin: ink 100 wide starting at 2 is moved by 20 - 2 = 18 and
    // covers 20 to 120.
    const double left = (kLogoSize.width() - word.boundingRect().width()) / 2 - word.boundingRect().left();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::Ink);
    painter.drawPath(word.translated(left, kWordMarkBaseline));
    // Painting has to be finished before KeyOut reads the pixels.
    painter.end();
    return KeyOut(artwork);
}

QImage RenderIcon(const QString& boxSvg, int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    RenderSvg(boxSvg, painter, QRectF(0, 0, size, size));
    return icon;
}
