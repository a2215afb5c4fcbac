#pragma once

#include "core/Geometry.h"

namespace boxcraft::drw::shapes {

// Small drafting helpers: every shape lands on a layer that says how it is drawn (OUTLINE for
// visible edges, HIDDEN for hidden edges, CENTER for centre lines, THIN and TEXT).
struct Sketch
{
    QList<Entity> entities;

    void line(double x1, double y1, double x2, double y2, const char* layer = "OUTLINE");
    void rect(double x1, double y1, double x2, double y2, const char* layer = "OUTLINE");
    // A rectangle with rounded corners of radius r.
    void roundRect(double x1, double y1, double x2, double y2, double r, const char* layer = "OUTLINE");
    void circle(double cx, double cy, double r, const char* layer = "OUTLINE");
    void arc(double cx, double cy, double r, double from, double to, const char* layer = "OUTLINE");
    void polygon(const QList<QPointF>& points, const char* layer = "OUTLINE");
    // Regular hexagon across flats `flats`, flats horizontal.
    void hexagon(double cx, double cy, double flats, const char* layer = "OUTLINE");
    // Centre lines through (cx, cy): a cross reaching `half` beyond the centre each way.
    void centreCross(double cx, double cy, double half);
    void text(const QString& s, double x, double y, double height, int align = 1,
              const QString& style = QStringLiteral("BOXCRAFT_ISO"), double rotation = 0);

    Block block(const QString& name) const;
    // The same sketch turned about the origin (degrees, counter-clockwise).
    Sketch rotated(double degrees) const;
};

} // namespace boxcraft::drw::shapes
