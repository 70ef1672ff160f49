#pragma once

#include <QColor>

#include "IsoScene.h"

// Where a piece stands and which way its front looks. Pieces are described in
// their own feet: u across the front (left to right), v from the back to the
// front, z up from the floor.
struct Placement {
    double X = 0, Y = 0, Z = 0; // the back-left-bottom corner in the unit
    bool FacesX = false; // front turned to +x (backed against the left wall) rather than +y

    Box3 Map(double u0, double u1, double v0, double v1, double z0, double z1) const;
    Placement Shifted(double u, double v, double z) const;
    Face Front() const { return FacesX ? Face::FrontX : Face::FrontY; }
    Face Side() const { return FacesX ? Face::FrontY : Face::FrontX; }
    // A rectangle on the top of a block, in the piece's own u and v.
    QPolygonF TopRect(const IsoView& view, const Box3& box, double u0, double u1, double v0, double v1) const;
};

void CardboardBox(IsoScene& scene, const Placement& at, double width, double depth, double height, int tone = 0);
void FileBox(IsoScene& scene, const Placement& at);
void GiftBox(IsoScene& scene, const Placement& at, double size);
void Suitcase(IsoScene& scene, const Placement& at, const QColor& colour);
void Rake(IsoScene& scene, double x, double lean);
void Shovel(IsoScene& scene, double x, double lean);
void Bed(IsoScene& scene, const Placement& at);
void Dresser(IsoScene& scene, const Placement& at);
void Television(IsoScene& scene, const Placement& at);
void Sofa(IsoScene& scene, const Placement& at, double width, const QColor& colour);
void CoffeeTable(IsoScene& scene, const Placement& at, double width, double depth);
void FloorLamp(IsoScene& scene, double x, double y);
void OfficeChair(IsoScene& scene, const Placement& at, bool facesWall = false);
void Desk(IsoScene& scene, const Placement& at, double width);
void Monitor(IsoScene& scene, const Placement& at);
void FileCabinet(IsoScene& scene, const Placement& at);
void Bookcase(IsoScene& scene, const Placement& at, double width, int shelves);
void BookStack(IsoScene& scene, const Placement& at, int count);
