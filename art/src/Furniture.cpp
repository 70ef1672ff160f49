/*
 * Builds pieces of furniture from boxes measured in feet and hands them to an isometric scene. A
 * piece is laid out in its own frame, u across, v from back to front and z up, and Placement maps
 * that frame to scene coordinates whichever way the piece faces. Plain parts go in through
 * AddBlock; parts with detail go in through Add, as a box and a lambda that paints it. Those
 * lambdas capture by value, so they stay valid after the function that made them returns. Face
 * coordinates inside them start at the block's own corner, not at the piece's.
 */
#include "Furniture.h"

#include <QPainterPath>

#include "Palette.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The radius is in pixels, so callers multiply feet by the view's scale. Pen and brush are both
// set because the painter keeps whatever the previous shape left.
void Dot(QPainter& painter, QPointF centre, double radius, const QColor& colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
}

// The width is in pixels too. The brush is cleared so that no fill from an earlier shape stays
// selected.
void Stroke(QPainter& painter, const QPolygonF& line, double width, const QColor& colour)
{
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line);
}

// A point given in a piece's own feet, on screen.
QPointF PiecePoint(const IsoView& view, const Placement& at, double u, double v, double z)
{
    // A box with no extent is a point, which lets Map do the turning for single points as well.
    const Box3 point = at.Map(u, u, v, v, z, z);
    return view.Project(point.X0, point.Y0, point.Z0);
}

// A point on a block's front, in the front face's own feet.
QPointF FrontPoint(const IsoView& view, const Box3& box, Face front, double u, double v)
{
    // The rectangle has no size, so its four corners coincide and the first one will do.
    return view.FaceRect(box, front, u, u, v, v).at(0);
}

} // namespace

// Facing X, u runs along Y and v along X. The axes are swapped, not rotated, so low ends stay low
// as long as the arguments are in order. At X = 2, Y = 3, a part 4 wide and 1 deep covers X 2 to 3
// and Y 3 to 7.
Box3 Placement::Map(double u0, double u1, double v0, double v1, double z0, double z1) const
{
    if (FacesX) {
        return Box3 { X + v0, Y + u0, Z + z0, X + v1, Y + u1, Z + z1 };
    }
    return Box3 { X + u0, Y + v0, Z + z0, X + u1, Y + v1, Z + z1 };
}

// Moves the origin along the piece's own axes with the same swap as Map, so mapping a part after
// the shift gives the same box as adding the shift to its u, v and z. The facing is unchanged.
Placement Placement::Shifted(double u, double v, double z) const
{
    Placement moved = *this;
    moved.X += FacesX ? v : u;
    moved.Y += FacesX ? u : v;
    moved.Z += z;
    return moved;
}

// The top face takes its X range first and its Y range second, so a piece facing X has to pass v
// before u. Both ranges are offsets from the corner of the given box.
QPolygonF Placement::TopRect(const IsoView& view, const Box3& box, double u0, double u1, double v0, double v1) const
{
    return FacesX ? view.FaceRect(box, Face::Top, v0, v1, u0, u1) : view.FaceRect(box, Face::Top, u0, u1, v0, v1);
}

// The parity of tone picks the cardboard colour, and from 2 up a label is added: 0 and 1 are
// plain, 2 and 3 repeat the two colours with a label. Boxes 1.2 wide or less get no label.
void CardboardBox(IsoScene& scene, const Placement& at, double width, double depth, double height, int tone)
{
    const QColor base = tone % 2 == 0 ? palette::Kraft : palette::KraftDark;
    const Box3 box = at.Map(0, width, 0, depth, 0, height);
    scene.Add(box, [=](QPainter& painter, const IsoView& view) {
        DrawBlock(painter, view, box, Shades::Of(base));
        // The tape is 18% of the width up to 0.28: a box 1 wide gets 0.18, and a box 2 wide gets
        // 0.28 instead of 0.36.
        const double tape = std::min(0.28, width * 0.18);
        const double middle = width / 2;
        // The flap seam runs front to back under the tape, which folds a little way down the front.
        FillPolygon(painter, at.TopRect(view, box, middle - tape / 2, middle + tape / 2, 0, depth), palette::Tape);
        // The fold takes 30% of the height, at most 0.45, so a box 1 high gets 0.3 and boxes from
        // 1.5 up all get 0.45.
        FillPolygon(painter,
            view.FaceRect(
                box, at.Front(), middle - tape / 2, middle + tape / 2, height - std::min(0.45, height * 0.3), height),
            palette::Tape.darker(106));
        if (tone >= 2 && width > 1.2) {
            FillPolygon(painter,
                view.FaceRect(box, at.Front(), width * 0.12, width * 0.38, height * 0.25, height * 0.5),
                palette::Linen);
        }
    });
}

void FileBox(IsoScene& scene, const Placement& at)
{
    const double width = 1.3, depth = 1.05, height = 0.85, lid = 0.22;
    // The body is 0.03 smaller than the lid on all four sides, so the lid overhangs it. The two
    // meet at z = 0.85 - 0.22 = 0.63 without overlapping.
    const Box3 body = at.Map(0.03, width - 0.03, 0.03, depth - 0.03, 0, height - lid);
    const Box3 cover = at.Map(0, width, 0, depth, height - lid, height);
    scene.Add(body, [=](QPainter& painter, const IsoView& view) {
        DrawBlock(painter, view, body, Shades::Of(palette::Paper.darker(104)));
        // The body's front is narrower than the box by both insets, 1.24 instead of 1.3, and
        // fractions of it keep the label centred.
        const double bodyWidth = width - 0.06;
        FillPolygon(painter, view.FaceRect(body, at.Front(), bodyWidth * 0.3, bodyWidth * 0.7, 0.18, 0.42),
            palette::Linen.lighter(104));
        FillPolygon(painter, view.FaceRect(body, at.Front(), bodyWidth * 0.33, bodyWidth * 0.67, 0.22, 0.26),
            palette::BrandBlue);
    });
    scene.Add(cover, [=](QPainter& painter, const IsoView& view) {
        DrawBlock(painter, view, cover, Shades::Of(palette::Paper));
        // Heights count from the lid's lower edge, so the hole lies from 0.066 to 0.154 in a face
        // 0.22 high.
        const QPolygonF hole = view.FaceRect(cover, at.Front(), width * 0.4, width * 0.6, lid * 0.3, lid * 0.7);
        FillPolygon(painter, hole, palette::Charcoal.lighter(130));
    });
}

void GiftBox(IsoScene& scene, const Placement& at, double size)
{
    const Box3 box = at.Map(0, size, 0, size, 0, size * 0.8);
    scene.Add(box, [=](QPainter& painter, const IsoView& view) {
        DrawBlock(painter, view, box, Shades::Of(palette::Coral));
        // The ribbons on top, front and side share the same middle and width, which makes them
        // meet at the edges. For size 1 they run from 0.42 to 0.58.
        const double ribbon = size * 0.16, middle = size / 2, height = size * 0.8;
        const QColor gold = palette::Mustard;
        FillPolygon(
            painter, at.TopRect(view, box, middle - ribbon / 2, middle + ribbon / 2, 0, size), gold.lighter(110));
        FillPolygon(
            painter, at.TopRect(view, box, 0, size, middle - ribbon / 2, middle + ribbon / 2), gold.lighter(110));
        FillPolygon(painter, view.FaceRect(box, at.Front(), middle - ribbon / 2, middle + ribbon / 2, 0, height), gold);
        FillPolygon(painter, view.FaceRect(box, at.Side(), middle - ribbon / 2, middle + ribbon / 2, 0, height),
            gold.darker(115));
        // A bow of two loops on the lid.
        const QPointF knot = view.Project((box.X0 + box.X1) / 2, (box.Y0 + box.Y1) / 2, box.Z1);
        // The bow is drawn in pixels, scaled from the box's size. Screen y grows downwards, so the
        // negative offsets lift the loops above the knot.
        const double loop = view.Scale() * size * 0.2;
        painter.setPen(QPen(gold.darker(125), std::max(1.0, loop * 0.3)));
        painter.setBrush(gold);
        painter.drawEllipse(knot + QPointF(-loop * 0.75, -loop * 0.55), loop * 0.8, loop * 0.5);
        painter.drawEllipse(knot + QPointF(loop * 0.75, -loop * 0.55), loop * 0.8, loop * 0.5);
        Dot(painter, knot + QPointF(0, -loop * 0.4), loop * 0.35, gold.darker(110));
    });
}

void Suitcase(IsoScene& scene, const Placement& at, const QColor& colour)
{
    const double width = 1.6, depth = 0.75, height = 2.3;
    // The shell starts 0.12 above the floor, while the box given to the scene reaches down to 0 to
    // take in the wheels.
    const Box3 shell = at.Map(0, width, 0, depth, 0.12, height);
    scene.Add(at.Map(0, width, 0, depth, 0, height), [=](QPainter& painter, const IsoView& view) {
        // Wheels below, then the shell with its ribs, then the handle on top.
        for (double u : { 0.2, width - 0.2 }) {
            Dot(painter, PiecePoint(view, at, u, depth * 0.5, 0.08), view.Scale() * 0.1, palette::Charcoal);
        }
        DrawBlock(painter, view, shell, Shades::Of(colour));
        const QColor rib = colour.darker(112);
        for (double u : { width * 0.3, width * 0.5, width * 0.7 }) {
            // The shell's face is 2.3 - 0.12 = 2.18 high, so ribs from 0.2 to 1.98 leave 0.2 free
            // at both ends.
            FillPolygon(painter, view.FaceRect(shell, at.Front(), u - 0.04, u + 0.04, 0.2, height - 0.32), rib);
        }
        // A flat rectangle on top of the shell. The handle spans two of its opposite corners,
        // taken after mapping, so the same code serves both facings.
        const Box3 handleBase = at.Map(width * 0.3, width * 0.7, depth * 0.35, depth * 0.65, height, height);
        const QPointF left = view.Project(handleBase.X0, handleBase.Y1, height);
        const QPointF right = view.Project(handleBase.X1, handleBase.Y0, height);
        const QPointF lift(0, -view.Scale() * 0.22);
        Stroke(painter, QPolygonF({ left, left + lift, right + lift, right }), std::max(1.2, view.Scale() * 0.1),
            palette::Charcoal);
    });
}

namespace {

// A long-handled tool leaning on the back-right wall, its foot on the floor.
void LeaningTool(IsoScene& scene, double x, double lean, bool isRake)
{
    const double top = 4.6, foot = 0.9;
    // The bounds are centred on x and do not follow lean, so the handle's foot lies inside them
    // only while lean is between -0.6 and 0.6.
    const Box3 bounds { x - 0.6, 0.05, 0, x + 0.6, foot + 0.2, top + 0.3 };
    scene.Add(bounds, [=](QPainter& painter, const IsoView& view) {
        const QPointF floorEnd = view.Project(x + lean, foot, 0);
        const QPointF wallEnd = view.Project(x, 0.12, top);
        const double handleWidth = std::max(1.3, view.Scale() * 0.13);
        Stroke(painter, QPolygonF({ floorEnd, wallEnd }), handleWidth, palette::Wood);
        if (isRake) {
            // Head up against the wall, tines pointing down.
            const QPointF headLeft = view.Project(x - 0.55, 0.12, top);
            const QPointF headRight = view.Project(x + 0.55, 0.12, top);
            Stroke(painter, QPolygonF({ headLeft, headRight }), handleWidth * 1.2, palette::Leaf.darker(140));
            for (int tine = 0; tine <= 6; ++tine) {
                // Seven tines from -0.5 to 0.5, just inside the head's 0.55 on either side. The
                // division must be in floating point, or the first six would land on one spot.
                const double u = -0.5 + tine / 6.0;
                const QPointF start = view.Project(x + u, 0.12, top);
                Stroke(painter, QPolygonF({ start, start + QPointF(0, view.Scale() * 0.35) }), handleWidth * 0.6,
                    palette::Leaf.darker(140));
            }
        } else {
            // Blade on the floor end, grip at the top.
            const QPointF along = (wallEnd - floorEnd) / std::hypot((wallEnd - floorEnd).x(), (wallEnd - floorEnd).y());
            const QPointF across(-along.y(), along.x());
            const double blade = view.Scale() * 0.4;
            QPainterPath shape;
            shape.moveTo(floorEnd + along * blade * 1.6 + across * blade * 0.8);
            shape.lineTo(floorEnd + along * blade * 1.6 - across * blade * 0.8);
            shape.lineTo(floorEnd + along * blade * 0.3 - across * blade * 0.8);
            // Rounds the tip. The control point is 0.6 blade beyond the floor end, but the curve
            // goes only halfway towards it: 0.5 * 0.3 - 0.5 * 0.6 = -0.15, so the tip passes the
            // end by 0.15 blade.
            shape.quadTo(floorEnd - along * blade * 0.6, floorEnd + along * blade * 0.3 + across * blade * 0.8);
            shape.closeSubpath();
            painter.setPen(QPen(palette::Steel.darker(130), 0.8));
            painter.setBrush(palette::Steel);
            painter.drawPath(shape);
            const QPointF gripCentre = wallEnd - along * blade * 0.2;
            Stroke(painter, QPolygonF({ gripCentre - across * blade * 0.5, gripCentre + across * blade * 0.5 }),
                handleWidth * 1.3, palette::Charcoal);
        }
    });
}

} // namespace

void Rake(IsoScene& scene, double x, double lean) { LeaningTool(scene, x, lean, true); }
void Shovel(IsoScene& scene, double x, double lean) { LeaningTool(scene, x, lean, false); }

void Bed(IsoScene& scene, const Placement& at)
{
    const double width = 4.6, length = 6.6, head = 0.3;
    const double frameTop = 0.9, mattressTop = 1.75, coverStart = 2.4;
    scene.AddBlock(at.Map(0, width, 0, head, 0, 3.5), palette::Wood);
    scene.AddBlock(at.Map(0, width, head, length, 0, frameTop), palette::Wood.darker(105));
    const double inset = 0.1;
    // The mattress stops where the cover begins, at v = 0.3 + 2.4 = 2.7. From there to the foot
    // the cover's block fills the space above the frame, so the two never overlap.
    const Box3 mattress = at.Map(inset, width - inset, head, head + coverStart, frameTop, mattressTop);
    scene.AddBlock(mattress, palette::Linen);
    // Two pillows, each 4.6 / 2 - 0.45 = 1.85 wide, at 0.35 to 2.2 and 2.4 to 4.25. That leaves
    // 0.2 between them and 0.35 at either side.
    for (double u : { 0.35, width / 2 + 0.1 }) {
        scene.AddBlock(at.Map(u, u + width / 2 - 0.45, head + 0.2, head + 1.25, mattressTop, mattressTop + 0.3),
            palette::Linen.lighter(104));
    }
    const Box3 cover = at.Map(0.02, width - 0.02, head + coverStart, length, frameTop, mattressTop + 0.08);
    scene.Add(cover, [=](QPainter& painter, const IsoView& view) {
        DrawBlock(painter, view, cover, Shades::Of(palette::FabricNavy));
        // The folded-back edge of the cover.
        FillPolygon(painter, at.TopRect(view, cover, 0, width - 0.04, 0, 0.45), palette::Linen.darker(103));
        // Stripes are placed from the cover's upper edge, not from the headboard, and must stay
        // within its length of 6.6 - 2.7 = 3.9.
        for (double v : { 1.5, 2.9 }) {
            FillPolygon(
                painter, at.TopRect(view, cover, 0, width - 0.04, v, v + 0.12), palette::FabricNavy.lighter(118));
        }
    });
}

void Dresser(IsoScene& scene, const Placement& at)
{
    const double width = 3.4, depth = 1.5, height = 3.0;
    const Box3 body = at.Map(0, width, 0, depth, 0.25, height);
    for (double u : { 0.1, width - 0.3 }) {
        scene.AddBlock(at.Map(u, u + 0.2, depth - 0.3, depth - 0.1, 0, 0.25), palette::Wood.darker(130));
        scene.AddBlock(at.Map(u, u + 0.2, 0.1, 0.3, 0, 0.25), palette::Wood.darker(130));
    }
    scene.Add(body, [=](QPainter& painter, const IsoView& view) {
        DrawBlock(painter, view, body, Shades::Of(palette::WoodLight));
        const Face front = at.Front();
        // The body's face is 2.75 high, the full height less the feet, and 0.2 is kept for the
        // margins. Each row gets 2.55 / 3 = 0.85, so the drawer fronts run 0.15 to 0.9, 1.0 to
        // 1.75 and 1.85 to 2.6.
        const double rowHeight = (height - 0.25 - 0.2) / 3;
        for (int row = 0; row < 3; ++row) {
            const double v0 = 0.1 + row * rowHeight + 0.05, v1 = v0 + rowHeight - 0.1;
            FillPolygon(
                painter, view.FaceRect(body, front, 0.12, width - 0.12, v0, v1), palette::WoodLight.lighter(106));
            for (double u : { width * 0.3, width * 0.7 }) {
                // The radius never drops below 0.9 pixel, so the knobs stay visible at small
                // scales.
                Dot(painter, FrontPoint(view, body, front, u, (v0 + v1) / 2), std::max(0.9, view.Scale() * 0.08),
                    palette::Wood.darker(150));
            }
        }
    });
}

void Television(IsoScene& scene, const Placement& at)
{
    const double width = 2.9, height = 1.75;
    // Foot, neck and panel are stacked: each starts at the height where the one below ends, 0.08
    // and then 0.35. Here z = 0 is whatever the set stands on.
    scene.AddBlock(at.Map(width * 0.3, width * 0.7, 0.25, 0.75, 0, 0.08), palette::Charcoal);
    scene.AddBlock(at.Map(width * 0.46, width * 0.54, 0.4, 0.55, 0.08, 0.35), palette::Charcoal);
    const Box3 panel = at.Map(0, width, 0.35, 0.6, 0.35, 0.35 + height);
    scene.Add(panel, [=](QPainter& painter, const IsoView& view) {
        DrawBlock(painter, view, panel, Shades::Of(palette::Charcoal));
        const QPolygonF glass = view.FaceRect(panel, at.Front(), 0.08, width - 0.08, 0.08, height - 0.08);
        FillPolygon(painter, glass, palette::Screen);
        // A soft sheen across the glass.
        const QPolygonF sheen = view.FaceRect(panel, at.Front(), width * 0.45, width * 0.62, 0.08, height - 0.08);
        QPolygonF slanted = sheen;
        // Shifting two corners by 1.2 times the band's own width, 0.17 * 1.2 = 0.204 of the set's
        // width, turns the upright rectangle into a slanted one.
        slanted[2] += (slanted[1] - slanted[0]) * 1.2;
        slanted[3] += (slanted[1] - slanted[0]) * 1.2;
        // The clip is made of whole pixels, so it follows the edge of the glass only to the
        // nearest one.
        painter.setClipRegion(QRegion(glass.toPolygon()));
        FillPolygon(painter, slanted, palette::Screen.lighter(135));
    });
}

// Back and seat fit between the arms, so the width must be more than two arms, 1.2. Only the front
// feet are made.
void Sofa(IsoScene& scene, const Placement& at, double width, const QColor& colour)
{
    const double depth = 2.9, arm = 0.6, seatTop = 1.45, backTop = 2.9, armTop = 2.05, backDepth = 0.75;
    for (double u : { 0.15, width - 0.35 }) {
        scene.AddBlock(at.Map(u, u + 0.2, depth - 0.3, depth - 0.1, 0, 0.25), palette::Wood.darker(130));
    }
    scene.AddBlock(at.Map(arm, width - arm, 0, backDepth, 0.25, backTop), colour.darker(104));
    const Box3 seat = at.Map(arm, width - arm, backDepth, depth, 0.25, seatTop);
    scene.Add(seat, [=](QPainter& painter, const IsoView& view) {
        DrawBlock(painter, view, seat, Shades::Of(colour));
        // Three cushions above a width of 4, otherwise one, which has no seams. At width 7 each
        // spans (7 - 1.2) / 3 = 1.93, with seams at 1.93 and 3.87 from the inner side of the arm.
        const int cushions = width > 4 ? 3 : 1;
        const double span = (width - 2 * arm) / cushions;
        for (int i = 1; i < cushions; ++i) {
            const double u = i * span;
            // The seat's block begins in front of the backrest, so its top is only 2.9 - 0.75 =
            // 2.15 deep. On the front, the seams end at 1.45 - 0.25 = 1.2, the upper edge of the
            // face, and so meet those on top.
            FillPolygon(painter, at.TopRect(view, seat, u - 0.04, u + 0.04, 0, depth - backDepth), colour.darker(118));
            FillPolygon(
                painter, view.FaceRect(seat, at.Front(), u - 0.04, u + 0.04, 0.45, seatTop - 0.25), colour.darker(118));
        }
        // The seam between cushion and base.
        FillPolygon(painter, view.FaceRect(seat, at.Front(), 0, width - 2 * arm, 0.42, 0.5), colour.darker(112));
    });
    for (double u : { 0.0, width - arm }) {
        scene.AddBlock(at.Map(u, u + arm, 0, depth, 0.25, armTop), colour.darker(102));
    }
}

void CoffeeTable(IsoScene& scene, const Placement& at, double width, double depth)
{
    const double top = 1.5, thickness = 0.18, leg = 0.16;
    // The legs are set in 0.12 from all edges; the far ones subtract their own thickness as well.
    // They end under the slab, at 1.5 - 0.18 = 1.32.
    for (double u : { 0.12, width - 0.12 - leg }) {
        for (double v : { 0.12, depth - 0.12 - leg }) {
            scene.AddBlock(at.Map(u, u + leg, v, v + leg, 0, top - thickness), palette::Wood.darker(115));
        }
    }
    scene.AddBlock(at.Map(0, width, 0, depth, top - thickness, top), palette::WoodLight);
}

// The lamp has no front, so it takes a floor position instead of a Placement. The shade's lower
// rim is its widest part and sets the bounds.
void FloorLamp(IsoScene& scene, double x, double y)
{
    const double height = 5.2, shadeHeight = 1.2, shadeTop = 0.55, shadeBottom = 0.85;
    const Box3 bounds { x - shadeBottom, y - shadeBottom, 0, x + shadeBottom, y + shadeBottom, height };
    scene.Add(bounds, [=](QPainter& painter, const IsoView& view) {
        const double s = view.Scale();
        // A level circle appears as an ellipse twice as wide as it is high, hence 1.26 and 0.63
        // per foot of radius.
        auto flatEllipse = [&](double z, double radius, const QColor& colour) {
            const QPointF centre = view.Project(x, y, z);
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawEllipse(centre, radius * s * 1.26, radius * s * 0.63);
        };
        flatEllipse(0, 0.55, palette::Charcoal);
        const QPointF base = view.Project(x, y, 0), neck = view.Project(x, y, height - shadeHeight);
        Stroke(painter, QPolygonF({ base, neck }), std::max(1.2, s * 0.1), palette::Charcoal);
        // The shade: a truncated cone seen from a little above.
        const QPointF low = view.Project(x, y, height - shadeHeight), high = view.Project(x, y, height);
        QPainterPath shade;
        shade.moveTo(high + QPointF(-shadeTop * s * 1.26, 0));
        shade.lineTo(low + QPointF(-shadeBottom * s * 1.26, 0));
        // Qt measures angles counterclockwise from the right, so 180 degrees on from 180 follows
        // the near, lower half of the rim from left to right. The arc starts exactly where the
        // line before it ended.
        shade.arcTo(QRectF(low.x() - shadeBottom * s * 1.26, low.y() - shadeBottom * s * 0.63, shadeBottom * s * 2.52,
                        shadeBottom * s * 1.26),
            180, 180);
        shade.lineTo(high + QPointF(shadeTop * s * 1.26, 0));
        shade.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette::Mustard.lighter(125));
        painter.drawPath(shade);
        // Drawn last, so that the top ellipse covers the straight upper edge of the shade.
        flatEllipse(height, shadeTop, palette::Mustard.lighter(108));
    });
}

void OfficeChair(IsoScene& scene, const Placement& at, bool facesWall)
{
    const double size = 1.9, seatLow = 1.45, seatHigh = 1.8;
    const double middle = size / 2;
    const Box3 base = at.Map(0, size, 0, size, 0, seatLow);
    scene.Add(base, [=](QPainter& painter, const IsoView& view) {
        // Only the chair's centre goes through the placement. The spokes are added in scene axes,
        // so the base looks the same whichever way the chair faces.
        const Box3 hub = at.Map(middle, middle, middle, middle, 0.22, 0.22);
        const QPointF centre = view.Project(hub.X0, hub.Y0, 0.22);
        for (int spoke = 0; spoke < 5; ++spoke) {
            // Five spokes 72 degrees apart, turned by 0.3 radian. Their length of 0.85 is less
            // than half the chair's size, 0.95, so the tips stay within the base's box.
            const double angle = spoke * 2 * kPi / 5 + 0.3;
            const double dx = std::cos(angle) * 0.85, dy = std::sin(angle) * 0.85;
            const QPointF tip = view.Project(hub.X0 + dx, hub.Y0 + dy, 0.12);
            Stroke(painter, QPolygonF({ centre, tip }), std::max(1.3, view.Scale() * 0.13), palette::Charcoal);
            Dot(painter, view.Project(hub.X0 + dx, hub.Y0 + dy, 0.06), std::max(1.0, view.Scale() * 0.08),
                palette::Charcoal.darker(120));
        }
        Stroke(painter, QPolygonF({ centre, view.Project(hub.X0, hub.Y0, seatLow) }),
            std::max(1.4, view.Scale() * 0.14), palette::Steel.darker(120));
    });
    scene.AddBlock(at.Map(0.1, size - 0.1, 0.1, size - 0.1, seatLow, seatHigh), palette::Charcoal.lighter(125));
    // Pulled up to a desk against the wall, the chair turns its back to us.
    const double back = facesWall ? size - 0.25 : 0.0;
    // The post joins the seat at 1.8 to the backrest at 2.2 and lies within the backrest's
    // thickness. Facing the wall, the backrest covers v from 1.65 to 1.9, otherwise from 0 to
    // 0.25.
    scene.AddBlock(at.Map(middle - 0.1, middle + 0.1, back + 0.05, back + 0.2, seatHigh, 2.2), palette::Charcoal);
    scene.AddBlock(at.Map(0.2, size - 0.2, back, back + 0.25, 2.2, 3.7), palette::Charcoal.lighter(125));
}

void Desk(IsoScene& scene, const Placement& at, double width)
{
    const double depth = 2.5, top = 2.5, thickness = 0.15, pedestal = 1.45;
    const Box3 drawers = at.Map(0.05, pedestal, 0.1, depth - 0.1, 0, top - thickness);
    // The back panel fills the gap between the drawers and the right-hand side, so the desk has to
    // be wider than 1.45 + 0.2 = 1.65. It hangs clear of the floor, from 0.7 up.
    scene.AddBlock(at.Map(pedestal, width - 0.2, 0.1, 0.25, 0.7, top - thickness), palette::Wood.darker(110));
    scene.AddBlock(at.Map(width - 0.2, width - 0.05, 0.1, depth - 0.1, 0, top - thickness), palette::WoodLight);
    scene.Add(drawers, [=](QPainter& painter, const IsoView& view) {
        DrawBlock(painter, view, drawers, Shades::Of(palette::WoodLight));
        // Three equal rows in a face 2.35 high, less 0.2 for the margins: 2.15 / 3, about 0.72
        // each, with 0.1 of it left between neighbouring fronts.
        const double span = (top - thickness - 0.2) / 3;
        for (int row = 0; row < 3; ++row) {
            const double v0 = 0.1 + row * span + 0.05, v1 = v0 + span - 0.1;
            FillPolygon(painter, view.FaceRect(drawers, at.Front(), 0.1, pedestal - 0.15, v0, v1),
                palette::WoodLight.lighter(106));
            // The face is 1.45 - 0.05 = 1.4 wide, so a handle from 0.45 to 0.95 sits at its
            // middle, 0.7. It hangs from the drawer's upper edge, v1.
            FillPolygon(painter, view.FaceRect(drawers, at.Front(), 0.45, pedestal - 0.5, v1 - 0.14, v1 - 0.08),
                palette::Wood.darker(150));
        }
    });
    scene.AddBlock(at.Map(0, width, 0, depth, top - thickness, top), palette::WoodLight.lighter(104));
}

void Monitor(IsoScene& scene, const Placement& at)
{
    const double width = 1.9, height = 1.25;
    scene.AddBlock(at.Map(width * 0.35, width * 0.65, 0.1, 0.5, 0, 0.06), palette::Charcoal);
    scene.AddBlock(at.Map(width * 0.45, width * 0.55, 0.15, 0.25, 0.06, 0.4), palette::Charcoal);
    const Box3 panel = at.Map(0, width, 0.25, 0.4, 0.4, 0.4 + height);
    scene.Add(panel, [=](QPainter& painter, const IsoView& view) {
        DrawBlock(painter, view, panel, Shades::Of(palette::Charcoal));
        FillPolygon(painter, view.FaceRect(panel, at.Front(), 0.07, width - 0.07, 0.07, height - 0.07),
            palette::BrandBlueLight);
        // Painted over the lighter fill, this leaves the light colour only above 1.25 * 0.45 =
        // 0.56.
        FillPolygon(
            painter, view.FaceRect(panel, at.Front(), 0.07, width - 0.07, 0.07, height * 0.45), palette::BrandBlue);
    });
    // A thin slab lying in front of the panel. It brings the whole piece to a depth of 1.3, which
    // the surface below has to offer.
    scene.AddBlock(at.Map(0.1, width - 0.1, 0.75, 1.3, 0, 0.06), palette::Paper.darker(108));
}

void FileCabinet(IsoScene& scene, const Placement& at)
{
    const double width = 1.5, depth = 2.2, height = 4.4;
    const Box3 body = at.Map(0, width, 0, depth, 0, height);
    scene.Add(body, [=](QPainter& painter, const IsoView& view) {
        DrawBlock(painter, view, body, Shades::Of(palette::Steel));
        // Each of the four drawers gets (4.4 - 0.25) / 4 = 1.04. The top front ends at 4.26, which
        // leaves 0.14 of the cabinet above it.
        const double span = (height - 0.25) / 4;
        for (int row = 0; row < 4; ++row) {
            const double v0 = 0.15 + row * span + 0.04, v1 = v0 + span - 0.08;
            FillPolygon(
                painter, view.FaceRect(body, at.Front(), 0.08, width - 0.08, v0, v1), palette::Steel.lighter(108));
            // Both strips are placed down from the drawer's upper edge: the dark one from 0.3 to
            // 0.2 below it, the light one above that, from 0.16 to 0.06 below.
            FillPolygon(painter, view.FaceRect(body, at.Front(), width * 0.3, width * 0.7, v1 - 0.3, v1 - 0.2),
                palette::Charcoal.lighter(120));
            FillPolygon(painter, view.FaceRect(body, at.Front(), width * 0.38, width * 0.62, v1 - 0.16, v1 - 0.06),
                palette::Linen);
        }
    });
}

void Bookcase(IsoScene& scene, const Placement& at, double width, int shelves)
{
    const double depth = 1.2, board = 0.12, gap = 1.35;
    // There is one board more than there are shelves, the last closing the top: 3 shelves make 3 *
    // 1.35 + 0.12 = 4.17.
    const double height = shelves * gap + board;
    const QColor wood = palette::WoodLight;
    scene.AddBlock(at.Map(0, width, 0, 0.08, 0, height), palette::Wood);
    scene.AddBlock(at.Map(0, board, 0.08, depth, 0, height), wood);
    scene.AddBlock(at.Map(width - board, width, 0.08, depth, 0, height), wood);
    const QColor spines[] = { palette::BrandBlue, palette::Coral, palette::Mustard, palette::Leaf, palette::FabricNavy,
        palette::Fabric, palette::Paper };
    int colour = 0;
    for (int shelf = 0; shelf <= shelves; ++shelf) {
        const double z = shelf * gap;
        scene.AddBlock(at.Map(board, width - board, 0.08, depth, z, z + board), wood.darker(104));
        // The topmost board carries no books.
        if (shelf == shelves) {
            break;
        }
        // Books of a few widths and heights, left to right, leaving a little room at the end.
        double u = board + 0.05;
        // A book starts only with more than 0.45 left before the side board. The thickest is 0.3,
        // so at least 0.15 stays free. A case 0.74 wide or narrower gets no books.
        for (int book = 0; u < width - board - 0.45; ++book) {
            const double thickness = 0.16 + 0.07 * ((book * 5 + shelf * 3) % 3);
            // Heights follow from the indexes, so each drawing comes out alike. They lie between
            // 0.64 and 1.0, below the 1.35 - 0.12 = 1.23 free under the next board.
            const double tall = gap - 0.35 - 0.12 * ((book * 7 + shelf) % 4);
            // The colour count carries on from shelf to shelf, so shelves need not start with the
            // same spine. The 7 must match the number of colours in the array.
            scene.AddBlock(
                at.Map(u, u + thickness, 0.2, depth - 0.12, z + board, z + board + tall), spines[(colour++) % 7]);
            u += thickness + 0.02;
        }
    }
}

void BookStack(IsoScene& scene, const Placement& at, int count)
{
    const QColor covers[] = { palette::FabricNavy, palette::Coral, palette::Leaf, palette::Mustard };
    double z = 0;
    for (int book = 0; book < count; ++book) {
        // Thicknesses alternate between 0.22 and 0.27, and z carries the sum, so each book rests
        // on the one below: three reach 0.71. A count of zero adds nothing.
        const double thickness = 0.22 + 0.05 * (book % 2);
        const double shift = 0.08 * ((book * 3) % 3);
        scene.AddBlock(at.Map(shift, shift + 1.1, shift * 0.5, shift * 0.5 + 0.8, z, z + thickness), covers[book % 4]);
        z += thickness;
    }
}
