/*
 * Maps layer and linetype names to line weights and line kinds, moves entities under a QTransform
 * and estimates their bounds. transformed keeps circles and arcs as arcs only when keepsCircles
 * accepts the transform; otherwise arcPoints samples them and they become polylines. entityBounds
 * gives an exact box for lines and polylines, the full circle's box for arcs, and an estimate for
 * text built from its height, paragraph count and attachment. entitiesBounds unites these boxes
 * over a list.
 */
#include "Geometry.h"

#include <QtMath>

namespace boxcraft::drw {

double layerWeight(const QString& layer)
{
    // Names are upper-cased first, so "outline" and "Frame" both give 0.5.
    const QString l = layer.toUpper();
    if (l == u"OUTLINE" || l == u"FRAME")
        return 0.5;
    if (l == u"CENTER" || l == u"HIDDEN")
        return 0.25;
    return 0.25;
}

LineKind lineKindOfLinetype(const QString& name, LineKind fallback)
{
    // The match is on a prefix, so "HIDDEN2" or "DASHEDX2" count as hidden. Any name not matched
    // returns the caller's fallback.
    const QString n = name.toUpper();
    if (n.startsWith(u"HIDDEN") || n.startsWith(u"DASHED"))
        return LineKind::Hidden;
    if (n.startsWith(u"CENTER") || n.startsWith(u"DASHDOT"))
        return LineKind::Center;
    if (n == u"CONTINUOUS")
        return LineKind::Continuous;
    return fallback;
}

namespace {

double scaleOf(const QTransform& t)
{
    // The determinant is the area factor, and its square root is the length factor of a uniform
    // scale: scale 2 gives a determinant of 4 and a result of 2.
    return std::sqrt(std::abs(t.determinant()));
}

double rotationOf(const QTransform& t)
{
    // This is the angle of the mapped X axis (m11, m12). For example, rotate(30) gives m11 = cos
    // 30° and m12 = sin 30°, which returns 30.
    return qRadiansToDegrees(std::atan2(t.m12(), t.m11()));
}

bool keepsCircles(const QTransform& t)
{
    // The mapped axes must have equal length, be perpendicular and keep a positive determinant (no
    // mirror), each within a relative tolerance of 1e-9.
    const double sx = std::hypot(t.m11(), t.m12());
    const double sy = std::hypot(t.m21(), t.m22());
    const double dot = t.m11() * t.m21() + t.m12() * t.m22();
    return std::abs(sx - sy) <= 1e-9 * std::max(sx, sy) && std::abs(dot) <= 1e-9 * sx * sy &&
           t.determinant() > 0;
}

QList<QPointF> arcPoints(const Entity& e)
{
    double start = e.type == Entity::Circle ? 0 : e.startAngle;
    double end = e.type == Entity::Circle ? 360 : e.endAngle;
    // An end angle at or below the start wraps one turn. Equal angles become a full circle, and
    // 350→10 becomes 350→370.
    if (end <= start)
        end += 360;
    // Steps are about one per 6°, clamped to 4..120. A 90° arc gives 15 steps and 16 points,
    // because both ends are included.
    const int steps = std::clamp(int((end - start) / 6), 4, 120);
    QList<QPointF> points;
    for (int i = 0; i <= steps; ++i) {
        const double a = qDegreesToRadians(start + (end - start) * i / steps);
        points.append(e.p1 + QPointF(std::cos(a), std::sin(a)) * e.radius);
    }
    return points;
}

} // namespace

Entity transformed(const Entity& e, const QTransform& t)
{
    // The copy keeps the layer, colour, line kind and style, so only the geometry changes below.
    Entity r = e;
    switch (e.type) {
    case Entity::Line:
        r.p1 = t.map(e.p1);
        r.p2 = t.map(e.p2);
        break;
    case Entity::Circle:
    case Entity::Arc:
        if (keepsCircles(t)) {
            r.p1 = t.map(e.p1);
            r.radius = e.radius * scaleOf(t);
            const double turn = rotationOf(t);
            r.startAngle = e.startAngle + turn;
            r.endAngle = e.endAngle + turn;
        } else {
            // The sampled points are in the entity's own coordinates and are mapped here. A
            // circle's polyline is marked closed.
            r.type = Entity::Polyline;
            r.points = t.map(QPolygonF(arcPoints(e)));
            r.closed = e.type == Entity::Circle;
        }
        break;
    case Entity::Polyline:
        r.points = t.map(QPolygonF(e.points));
        break;
    case Entity::Text:
        r.p1 = t.map(e.p1);
        // Height and wrap width scale by the area-based factor, so under unequal scaling they take
        // the geometric mean of the two axis factors.
        r.height = e.height * scaleOf(t);
        r.wrapWidth = e.wrapWidth * scaleOf(t);
        r.rotation = e.rotation + rotationOf(t);
        break;
    }
    return r;
}

QRectF entityBounds(const Entity& e)
{
    switch (e.type) {
    case Entity::Line:
        return QRectF(e.p1, e.p2).normalized();
    case Entity::Circle:
    case Entity::Arc:
        // An arc gets its whole circle's box, which can be larger than the arc itself.
        return QRectF(e.p1.x() - e.radius, e.p1.y() - e.radius, 2 * e.radius, 2 * e.radius);
    case Entity::Polyline:
        return QPolygonF(e.points).boundingRect();
    case Entity::Text: {
        // An estimate from the height (a character is about 0.6 of it wide), by the attachment,
        // turned with the text: enough for extents, which need not be exact.
        const QStringList lines = e.text.split(QStringLiteral("\\P"));
        qsizetype longest = 0;
        for (const QString& l : lines)
            longest = std::max(longest, l.size());
        double width = longest * e.height * 0.62;
        if (e.wrapWidth > 0)
            width = std::min(width, e.wrapWidth);
        // For "AB\PCDEF" at height 2.5, the longest line is 4 characters, giving width 4·2.5·0.62
        // = 6.2 and height 2.5·(1 + 1.6) = 6.5.
        const double height = e.height * (1 + 1.6 * (lines.size() - 1));
        // Attachments 1..9 split into column (align−1)%3 and row (align−1)/3, and 0 counts as
        // column 0, row 2. Align 5 gives column 1, row 1, so the box is centred on p1. Row 2 puts
        // the box above p1, since Y points up.
        const int column = e.align == 0 ? 0 : (e.align - 1) % 3;
        const int row = e.align == 0 ? 2 : (e.align - 1) / 3;
        const double x = column == 0 ? 0 : column == 1 ? -width / 2 : -width;
        const double y = row == 0 ? -height : row == 1 ? -height / 2 : 0;
        QTransform t;
        t.translate(e.p1.x(), e.p1.y());
        t.rotate(e.rotation);
        return t.mapRect(QRectF(x, y, width, height));
    }
    }
    return {};
}

QRectF entitiesBounds(const QList<Entity>& entities)
{
    QRectF r;
    for (const Entity& e : entities)
        r = r.isNull() ? entityBounds(e) : r.united(entityBounds(e));
    return r;
}

} // namespace boxcraft::drw
