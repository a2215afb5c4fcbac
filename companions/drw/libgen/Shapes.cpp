/*
 * Builds shapes by appending entities to a Sketch, giving each one the line kind of its layer name
 * through lineKindOfLinetype. HIDDEN and CENTER layers draw dashed and chain lines, while OUTLINE,
 * THIN and TEXT stay continuous. Compound shapes reuse the simple calls: rect and hexagon become
 * closed polylines, and roundRect becomes four lines and four quarter arcs. block copies the list
 * together with its bounds, and rotated returns a turned copy.
 */
#include "Shapes.h"

#include <QtMath>

namespace boxcraft::drw::shapes {

namespace {

Entity base(Entity::Type type, const char* layer)
{
    Entity e;
    e.type = type;
    e.layer = QString::fromLatin1(layer);
    // The layer name doubles as the linetype name.
    e.lineKind = lineKindOfLinetype(e.layer);
    return e;
}

} // namespace

void Sketch::line(double x1, double y1, double x2, double y2, const char* layer)
{
    Entity e = base(Entity::Line, layer);
    e.p1 = {x1, y1};
    e.p2 = {x2, y2};
    entities.append(e);
}

void Sketch::rect(double x1, double y1, double x2, double y2, const char* layer)
{
    polygon({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, layer);
}

void Sketch::roundRect(double x1, double y1, double x2, double y2, double r, const char* layer)
{
    // The corners are normalised, so any two opposite corners can be given.
    const double l = std::min(x1, x2), rt = std::max(x1, x2), b = std::min(y1, y2), t = std::max(y1, y2);
    // The radius is capped at half the shorter side: a 20 × 10 rectangle with r = 8 uses 5. A
    // radius at or below zero falls back to a plain rectangle.
    r = std::min({r, (rt - l) / 2, (t - b) / 2});
    if (r <= 0) {
        rect(l, b, rt, t, layer);
        return;
    }
    line(l + r, b, rt - r, b, layer);
    line(rt, b + r, rt, t - r, layer);
    line(rt - r, t, l + r, t, layer);
    line(l, t - r, l, b + r, layer);
    // Each corner is a counter-clockwise quarter arc, starting at the bottom right.
    arc(rt - r, b + r, r, 270, 360, layer);
    arc(rt - r, t - r, r, 0, 90, layer);
    arc(l + r, t - r, r, 90, 180, layer);
    arc(l + r, b + r, r, 180, 270, layer);
}

void Sketch::circle(double cx, double cy, double r, const char* layer)
{
    Entity e = base(Entity::Circle, layer);
    e.p1 = {cx, cy};
    e.radius = r;
    entities.append(e);
}

void Sketch::arc(double cx, double cy, double r, double from, double to, const char* layer)
{
    Entity e = base(Entity::Arc, layer);
    e.p1 = {cx, cy};
    e.radius = r;
    e.startAngle = from;
    e.endAngle = to;
    entities.append(e);
}

void Sketch::polygon(const QList<QPointF>& points, const char* layer)
{
    Entity e = base(Entity::Polyline, layer);
    e.points = points;
    e.closed = true;
    entities.append(e);
}

void Sketch::hexagon(double cx, double cy, double flats, const char* layer)
{
    // The corner radius is flats/2/cos 30°, so flats of 17 give about 9.81. The first vertex at 0°
    // leaves the flats at the top and bottom.
    const double r = flats / 2 / std::cos(qDegreesToRadians(30.0));
    QList<QPointF> p;
    for (int i = 0; i < 6; ++i) {
        const double a = qDegreesToRadians(60.0 * i);
        p.append({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    polygon(p, layer);
}

void Sketch::centreCross(double cx, double cy, double half)
{
    line(cx - half, cy, cx + half, cy, "CENTER");
    line(cx, cy - half, cx, cy + half, "CENTER");
}

void Sketch::text(const QString& s, double x, double y, double height, int align, const QString& style,
                  double rotation)
{
    Entity e = base(Entity::Text, "TEXT");
    e.text = s;
    e.p1 = {x, y};
    e.height = height;
    e.align = align;
    e.style = style;
    e.rotation = rotation;
    entities.append(e);
}

Block Sketch::block(const QString& name) const
{
    Block b;
    b.name = name;
    b.entities = entities;
    // Bounds are in the sketch's own coordinates, whose origin is the insertion point.
    b.bounds = entitiesBounds(entities);
    return b;
}

Sketch Sketch::rotated(double degrees) const
{
    QTransform t;
    // A pure rotation keeps circles round, so arcs stay arcs with their angles shifted.
    t.rotate(degrees);
    Sketch s;
    for (const Entity& e : entities)
        s.entities.append(transformed(e, t));
    return s;
}

} // namespace boxcraft::drw::shapes
