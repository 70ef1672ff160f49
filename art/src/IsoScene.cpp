/*
 * Projects boxes given in feet onto the screen and paints a collection of them so that nearer
 * parts cover farther ones. IsoView does the projection, and the block painting goes through it. A
 * scene only stores bounds and paint callbacks; the order is worked out afresh at each render from
 * the bounds alone, so a callback that paints outside its bounds can end up wrongly covered.
 */
#include "IsoScene.h"

namespace {

// 2:1 dimetric axes, the usual "isometric" look of flat illustrations.
constexpr double kAcross = 0.894;
constexpr double kDown = 0.447;

// True when a plane across one axis separates the boxes with a on the low side. The tolerance lets
// boxes that merely touch count as separated, such as one standing on another.
bool IsBehind(const Box3& a, const Box3& b)
{
    constexpr double kTouch = 1e-6;
    return a.X1 <= b.X0 + kTouch || a.Y1 <= b.Y0 + kTouch || a.Z1 <= b.Z0 + kTouch;
}

} // namespace

IsoView::IsoView(QPointF origin, double pixelsPerFoot)
    : FOrigin(origin)
    , FScale(pixelsPerFoot)
{
}

// Screen y grows downwards, so height is subtracted. At scale 10 and origin 0, the point (2, 1, 1)
// lands at (8.94, 3.41).
QPointF IsoView::Project(double x, double y, double z) const
{
    return FOrigin + QPointF((x - y) * kAcross * FScale, ((x + y) * kDown - z) * FScale);
}

QPolygonF IsoView::FaceRect(const Box3& box, Face face, double u0, double u1, double v0, double v1) const
{
    switch (face) {
    case Face::Top:
        return QPolygonF({ Project(box.X0 + u0, box.Y0 + v0, box.Z1), Project(box.X0 + u1, box.Y0 + v0, box.Z1),
            Project(box.X0 + u1, box.Y0 + v1, box.Z1), Project(box.X0 + u0, box.Y0 + v1, box.Z1) });
    case Face::FrontX:
        return QPolygonF({ Project(box.X1, box.Y0 + u0, box.Z0 + v0), Project(box.X1, box.Y0 + u1, box.Z0 + v0),
            Project(box.X1, box.Y0 + u1, box.Z0 + v1), Project(box.X1, box.Y0 + u0, box.Z0 + v1) });
    case Face::FrontY:
        break;
    }
    return QPolygonF({ Project(box.X0 + u0, box.Y1, box.Z0 + v0), Project(box.X0 + u1, box.Y1, box.Z0 + v0),
        Project(box.X0 + u1, box.Y1, box.Z0 + v1), Project(box.X0 + u0, box.Y1, box.Z0 + v1) });
}

QPolygonF IsoView::WholeFace(const Box3& box, Face face) const
{
    const double width = box.X1 - box.X0, depth = box.Y1 - box.Y0, height = box.Z1 - box.Z0;
    switch (face) {
    case Face::Top:
        return FaceRect(box, face, 0, width, 0, depth);
    case Face::FrontX:
        return FaceRect(box, face, 0, depth, 0, height);
    case Face::FrontY:
        break;
    }
    return FaceRect(box, face, 0, width, 0, height);
}

QRectF IsoView::Bounds(const Box3& box) const
{
    // Each screen extreme comes from one corner: x - y is least at (X0, Y1) and greatest at (X1,
    // Y0), while the raised back corner is highest and the front floor corner lowest.
    const QPointF left = Project(box.X0, box.Y1, box.Z0);
    const QPointF right = Project(box.X1, box.Y0, box.Z0);
    const QPointF top = Project(box.X0, box.Y0, box.Z1);
    const QPointF bottom = Project(box.X1, box.Y1, box.Z0);
    return QRectF(QPointF(left.x(), top.y()), QPointF(right.x(), bottom.y()));
}

// The values follow the member order Top, FrontY, FrontX, so FrontX gets the darkest shade.
Shades Shades::Of(const QColor& base) { return Shades { base.lighter(112), base, base.darker(122) }; }

const QColor& Shades::On(Face face) const
{
    switch (face) {
    case Face::Top:
        return Top;
    case Face::FrontX:
        return FrontX;
    case Face::FrontY:
        break;
    }
    return FrontY;
}

void FillPolygon(QPainter& painter, const QPolygonF& polygon, const QColor& colour)
{
    // A hairline of the fill colour closes the seams anti-aliasing leaves between faces.
    painter.setPen(QPen(colour, 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(colour);
    painter.drawPolygon(polygon);
}

void DrawBlock(QPainter& painter, const IsoView& view, const Box3& box, const Shades& shades)
{
    for (Face face : { Face::FrontX, Face::FrontY, Face::Top }) {
        FillPolygon(painter, view.WholeFace(box, face), shades.On(face));
    }
}

void IsoScene::Add(const Box3& bounds, Painter paint) { FParts.push_back({ bounds, std::move(paint) }); }

void IsoScene::AddBlock(const Box3& box, const QColor& base)
{
    // Box and shades are captured by value because the callback runs later, in Render.
    Add(box, [box, shades = Shades::Of(base)](QPainter& painter, const IsoView& view) {
        DrawBlock(painter, view, box, shades);
    });
}

std::vector<std::size_t> IsoScene::DrawingOrder() const
{
    // Kahn's algorithm over "must be drawn before"; ties keep the order parts were added in.
    const std::size_t count = FParts.size();
    std::vector<std::vector<bool>> before(count, std::vector<bool>(count, false));
    std::vector<int> waitingOn(count, 0);
    for (std::size_t a = 0; a < count; ++a) {
        for (std::size_t b = 0; b < count; ++b) {
            // If each box is behind the other on a different axis, no order is needed: points
            // sharing a pixel lie on one line of sight, along which x, y and z rise together, so
            // neither box can hide the other.
            if (a != b && IsBehind(FParts[a].Bounds, FParts[b].Bounds)
                && !IsBehind(FParts[b].Bounds, FParts[a].Bounds)) {
                before[a][b] = true;
                ++waitingOn[b];
            }
        }
    }
    std::vector<std::size_t> order;
    std::vector<bool> placed(count, false);
    while (order.size() < count) {
        std::size_t next = count;
        for (std::size_t i = 0; i < count && next == count; ++i) {
            if (!placed[i] && waitingOn[i] == 0) {
                next = i;
            }
        }
        // Reached when the parts left wait on each other in a ring. Taking the first one anyway
        // means each pass places a part, so the loop ends.
        for (std::size_t i = 0; i < count && next == count; ++i) {
            if (!placed[i]) {
                next = i; // overlapping parts: fall back to the order they were added in
            }
        }
        placed[next] = true;
        order.push_back(next);
        for (std::size_t b = 0; b < count; ++b) {
            if (before[next][b]) {
                --waitingOn[b];
            }
        }
    }
    return order;
}

void IsoScene::Render(QPainter& painter, const IsoView& view) const
{
    for (std::size_t index : DrawingOrder()) {
        painter.save();
        FParts[index].Paint(painter, view);
        painter.restore();
    }
}

QRectF IsoScene::ScreenBounds(const IsoView& view) const
{
    // Uniting with a null rectangle gives the other one, so the first part sets the bounds; an
    // empty scene returns a null rectangle.
    QRectF bounds;
    for (const Part& part : FParts) {
        bounds = bounds.united(view.Bounds(part.Bounds));
    }
    return bounds;
}
