/*
 * Draws a furnished unit into an image for the picture asked for. A builder fills the scene with
 * pieces and returns the floor size, from which the scale, the position and the shell of walls and
 * floor all follow. Positions are in feet, with the inside corner of the two back walls at the
 * origin and the floor at z = 0. Lifts and offsets are plain numbers, so stacked pieces have to be
 * moved together.
 */
#include "UnitScenes.h"

#include "Furniture.h"
#include "IsoScene.h"
#include "Palette.h"

#include <algorithm>

namespace {

constexpr double kWallHeight = 7.0;
constexpr double kWallThickness = 0.25;
constexpr double kSlab = 0.35;
constexpr double kRibSpacing = 0.75;

struct Unit {
    double Width; // along the back-right wall, x
    double Depth; // along the back-left wall, y
};

const QColor kCutEdge(178, 188, 203);
const QColor kWallCap(246, 248, 251);

// Heights on the face count from the wall's foot, which lies kSlab below the floor, so kSlab is
// added to them. Ribs stop 0.2 ft short of the end: a length of 5 gets six, the last at 4.5.
void PaintRibs(QPainter& painter, const IsoView& view, const Box3& wall, Face interior, double length)
{
    const QColor rib = interior == Face::FrontY ? palette::WallRib : palette::WallRib.darker(106);
    for (double u = kRibSpacing; u < length - 0.2; u += kRibSpacing) {
        FillPolygon(painter, view.FaceRect(wall, interior, u - 0.05, u + 0.05, kSlab + 0.45, kSlab + kWallHeight), rib);
    }
    // A kick plate along the floor keeps the bottom of the wall from looking bare.
    FillPolygon(painter, view.FaceRect(wall, interior, 0, length, kSlab, kSlab + 0.45), rib.darker(104));
}

void PaintWall(QPainter& painter, const IsoView& view, const Box3& wall, Face interior, double length)
{
    const Face cutEnd = interior == Face::FrontY ? Face::FrontX : Face::FrontY;
    const QColor inside = interior == Face::FrontY ? palette::Wall : palette::Wall.darker(106);
    FillPolygon(painter, view.WholeFace(wall, interior), inside);
    FillPolygon(painter, view.WholeFace(wall, cutEnd), kCutEdge);
    FillPolygon(painter, view.WholeFace(wall, Face::Top), kWallCap);
    PaintRibs(painter, view, wall, interior, length);
}

void PaintGroundShadow(QPainter& painter, const IsoView& view, const Unit& unit)
{
    const double spread = 0.4;
    // Three corners are enough, because the shell painted next hides the back of the footprint.
    const QPolygonF footprint({ view.Project(-kWallThickness, unit.Depth + spread, -kSlab),
        view.Project(unit.Width + spread, unit.Depth + spread, -kSlab),
        view.Project(unit.Width + spread, -kWallThickness, -kSlab) });
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(238, 240, 244));
    painter.drawPolygon(footprint.translated(0, view.Scale() * 0.15));
}

// The order matters: the shadow lies under the rest, and the walls reach down to the slab's
// underside, so the slab painted after them covers their feet up to floor level. The right wall
// takes in the corner, which makes its length greater by kWallThickness.
void PaintShell(QPainter& painter, const IsoView& view, const Unit& unit)
{
    PaintGroundShadow(painter, view, unit);
    const Box3 backRight { -kWallThickness, -kWallThickness, -kSlab, unit.Width, 0, kWallHeight };
    const Box3 backLeft { -kWallThickness, 0, -kSlab, 0, unit.Depth, kWallHeight };
    PaintWall(painter, view, backRight, Face::FrontY, unit.Width + kWallThickness);
    PaintWall(painter, view, backLeft, Face::FrontX, unit.Depth);
    const Box3 slab { 0, 0, -kSlab, unit.Width, unit.Depth, 0 };
    FillPolygon(painter, view.WholeFace(slab, Face::FrontX), palette::Slab.darker(112));
    FillPolygon(painter, view.WholeFace(slab, Face::FrontY), palette::Slab);
    FillPolygon(painter, view.WholeFace(slab, Face::Top), palette::Floor);
}

// Encloses the walls and slab but not the ground shadow, which reaches further and runs into the
// picture's margins.
QRectF ShellBounds(const IsoView& view, const Unit& unit)
{
    return view.Bounds(Box3 { -kWallThickness, -kWallThickness, -kSlab, unit.Width, unit.Depth, kWallHeight });
}

Placement AgainstRightWall(double x, double y = 0) { return Placement { x, y, 0, false }; }
// The first argument is the distance along the wall and the second the distance out from it, the
// reverse of AgainstRightWall's x and y: (3.2, 3.9) means x = 3.9, y = 3.2.
Placement AgainstLeftWall(double y, double x = 0) { return Placement { x, y, 0, true }; }

Unit ClosetAndSeasonal(IsoScene& scene)
{
    CardboardBox(scene, AgainstLeftWall(0.1), 1.7, 1.6, 1.5, 0);
    // The lift of 1.5 equals the height of the carton below; change one and the other must follow.
    CardboardBox(scene, AgainstLeftWall(0.2).Shifted(0, 0.05, 1.5), 1.5, 1.4, 1.2, 3);
    CardboardBox(scene, AgainstLeftWall(1.9), 1.5, 1.5, 1.3, 1);
    Suitcase(scene, AgainstLeftWall(3.3).Shifted(0, 0.1, 0), palette::Fabric);
    Rake(scene, 2.9, 0.15);
    Shovel(scene, 4.05, 0.1);
    CardboardBox(scene, AgainstRightWall(1.9, 2.0), 1.6, 1.3, 1.0, 2);
    GiftBox(scene, AgainstRightWall(3.7, 2.2), 1.1);
    GiftBox(scene, AgainstRightWall(2.5, 3.6), 0.8);
    return Unit { 5, 5 };
}

Unit Bedroom(IsoScene& scene)
{
    Bed(scene, AgainstLeftWall(0.15));
    Dresser(scene, AgainstRightWall(6.9));
    Television(scene, AgainstRightWall(7.15).Shifted(0, 0.1, 3.0));
    CardboardBox(scene, AgainstRightWall(7.4, 2.7), 1.7, 1.5, 1.4, 0);
    CardboardBox(scene, AgainstRightWall(7.55, 2.75).Shifted(0, 0, 1.4), 1.4, 1.3, 1.1, 3);
    CardboardBox(scene, AgainstRightWall(8.6, 3.6), 1.3, 1.3, 1.0, 1);
    return Unit { 10, 5 };
}

Unit LivingRoom(IsoScene& scene)
{
    Sofa(scene, AgainstLeftWall(2.2), 6.2, palette::Fabric);
    Sofa(scene, AgainstRightWall(4.9), 2.9, palette::Mustard);
    FloorLamp(scene, 1.0, 1.0);
    CoffeeTable(scene, AgainstLeftWall(3.2, 3.9), 3.6, 2.0);
    Bookcase(scene, AgainstRightWall(8.1), 1.8, 3);
    CardboardBox(scene, AgainstRightWall(7.9, 7.2), 1.8, 1.6, 1.5, 0);
    CardboardBox(scene, AgainstRightWall(8.0, 7.3).Shifted(0, 0, 1.5), 1.6, 1.4, 1.2, 3);
    // Starts at y = 8.9, just clear of the lower carton, which ends at 7.2 + 1.6 = 8.8.
    CardboardBox(scene, AgainstRightWall(8.4, 8.9), 1.4, 1.0, 1.0, 1);
    return Unit { 10, 10 };
}

Unit OfficeCloset(IsoScene& scene)
{
    for (int column = 0; column < 2; ++column) {
        for (int level = 0; level < 3; ++level) {
            // Gives two columns, at x = 2.2 and 3.55, each three boxes high at z = 0, 0.85 and
            // 1.7.
            FileBox(scene, AgainstRightWall(2.2 + column * 1.35).Shifted(0, 0.05, level * 0.85));
        }
    }
    Bookcase(scene, AgainstLeftWall(0.2), 2.3, 3);
    OfficeChair(scene, AgainstLeftWall(2.85, 1.3));
    CardboardBox(scene, AgainstRightWall(3.5, 3.4), 1.35, 1.4, 1.0, 1);
    BookStack(scene, AgainstRightWall(3.6, 3.6).Shifted(0, 0, 1.0), 3);
    return Unit { 5, 5 };
}

Unit Office(IsoScene& scene)
{
    FileCabinet(scene, AgainstRightWall(0.2));
    Desk(scene, AgainstRightWall(2.0), 4.6);
    // Lifted 2.5 ft to stand over the desk, as is the book stack over the other one; a new desk
    // height has to be carried into both.
    Monitor(scene, AgainstRightWall(3.6).Shifted(0, 0.2, 2.5));
    OfficeChair(scene, AgainstRightWall(3.5, 2.4), true);
    Bookcase(scene, AgainstRightWall(7.1), 2.7, 4);
    FileCabinet(scene, AgainstLeftWall(2.5));
    Desk(scene, AgainstLeftWall(4.4), 4.2);
    BookStack(scene, AgainstLeftWall(7.0, 0.5).Shifted(0, 0, 2.5), 3);
    OfficeChair(scene, AgainstLeftWall(5.3, 2.3), true);
    FileBox(scene, AgainstRightWall(7.4, 6.9));
    FileBox(scene, AgainstRightWall(7.45, 6.95).Shifted(0, 0, 0.85));
    FileBox(scene, AgainstRightWall(8.75, 6.9));
    CardboardBox(scene, AgainstRightWall(8.4, 8.4), 1.5, 1.4, 1.2, 2);
    return Unit { 10, 10 };
}

// Expects an empty scene, as the builders only add to it. Office sits after the switch so that
// each path returns a value.
Unit BuildScene(UnitPicture picture, IsoScene& scene)
{
    switch (picture) {
    case UnitPicture::ClosetAndSeasonal:
        return ClosetAndSeasonal(scene);
    case UnitPicture::Bedroom:
        return Bedroom(scene);
    case UnitPicture::LivingRoom:
        return LivingRoom(scene);
    case UnitPicture::OfficeCloset:
        return OfficeCloset(scene);
    case UnitPicture::Office:
        break;
    }
    return Office(scene);
}

// Scales and centres the unit in the picture. The bottom margin is wider:
// the program writes the unit's size just below the picture.
IsoView FitView(const Unit& unit, QSize size)
{
    constexpr double kSide = 6, kTop = 5, kBottom = 13;
    // Measured at scale 1 from origin 0, since the bounds simply multiply with the scale. A 5 by 5
    // unit measures about 9.39 by 12.04; in a 120 by 140 picture the scales are 108 / 9.39 = 11.5
    // and 122 / 12.04 = 10.1, and the smaller one is taken so both directions fit.
    const QRectF unitBounds = ShellBounds(IsoView(QPointF(0, 0), 1.0), unit);
    const double scale = std::min(
        (size.width() - 2 * kSide) / unitBounds.width(), (size.height() - kTop - kBottom) / unitBounds.height());
    const double left = (size.width() - unitBounds.width() * scale) / 2;
    const double top = kTop + ((size.height() - kTop - kBottom) - unitBounds.height() * scale) / 2;
    // The measured bounds start at negative coordinates, so the origin is moved by that much to
    // bring their corner to left and top.
    return IsoView(QPointF(left - unitBounds.left() * scale, top - unitBounds.top() * scale), scale);
}

} // namespace

QImage RenderUnitPicture(UnitPicture picture, QSize size)
{
    IsoScene scene;
    const Unit unit = BuildScene(picture, scene);
    const IsoView view = FitView(unit, size);

    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shell takes no part in the scene's sorting, so it has to be painted before the furniture
    // or it would cover it.
    PaintShell(painter, view, unit);
    scene.Render(painter, view);
    return image;
}
