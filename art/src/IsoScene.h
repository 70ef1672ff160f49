#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <functional>
#include <vector>

// World space is in feet: x runs along the back-right wall, y along the
// back-left wall, z up. The viewer looks from the open front corner, so the
// visible sides of a block are the top and the faces turned towards +x and +y.
struct Box3 {
    double X0, Y0, Z0, X1, Y1, Z1;
};

enum class Face { Top, FrontX, FrontY };

class IsoView {
public:
    IsoView(QPointF origin, double pixelsPerFoot);
    QPointF Project(double x, double y, double z) const;
    // A rectangle on one face of a block; u and v run in feet from the face's
    // back-left-bottom corner (Top: u along x, v along y; FrontX: u along y,
    // v up; FrontY: u along x, v up).
    QPolygonF FaceRect(const Box3& box, Face face, double u0, double u1, double v0, double v1) const;
    QPolygonF WholeFace(const Box3& box, Face face) const;
    QRectF Bounds(const Box3& box) const;
    double Scale() const { return FScale; }

private:
    QPointF FOrigin;
    double FScale;
};

// The three shades of a flat-lit block: light falls from the upper left.
struct Shades {
    QColor Top, FrontY, FrontX;
    static Shades Of(const QColor& base);
    const QColor& On(Face face) const;
};

void FillPolygon(QPainter& painter, const QPolygonF& polygon, const QColor& colour);
void DrawBlock(QPainter& painter, const IsoView& view, const Box3& box, const Shades& shades);

// Parts are drawn back to front; each one paints inside its own bounds.
class IsoScene {
public:
    using Painter = std::function<void(QPainter&, const IsoView&)>;
    void Add(const Box3& bounds, Painter paint);
    void AddBlock(const Box3& box, const QColor& base);
    void Render(QPainter& painter, const IsoView& view) const;
    QRectF ScreenBounds(const IsoView& view) const;

private:
    struct Part {
        Box3 Bounds;
        Painter Paint;
    };
    std::vector<std::size_t> DrawingOrder() const;
    std::vector<Part> FParts;
};
