#pragma once

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

namespace boxcraft::drw {

// How a line is drawn: a visible edge, a hidden edge (dashed) or a centre line (long dash, dot).
enum class LineKind { Continuous, Hidden, Center };

// One drawing entity in drawing coordinates: millimetres, Y up, angles in degrees
// counter-clockwise (as in DXF).
struct Entity
{
    enum Type { Line, Circle, Arc, Polyline, Text };
    Type type = Line;
    QString layer = QStringLiteral("0");
    LineKind lineKind = LineKind::Continuous;
    int color = 7; // DXF colour number; 7 is black on paper
    QPointF p1;    // line start; circle and arc centre; text insertion point
    QPointF p2;    // line end
    double radius = 0;
    double startAngle = 0;
    double endAngle = 360;
    QList<QPointF> points; // polyline vertices
    bool closed = false;
    QString text; // paragraphs separated by "\P"
    QString style;
    double height = 2.5; // text height (height of a capital letter)
    double rotation = 0; // text direction
    double wrapWidth = 0;
    // Where p1 lies on the text: 1..9 as the multi-line text attachment (1 top left, 5 middle
    // centre, 9 bottom right); 0 the first line's baseline, left.
    int align = 0;
};

// A named group of entities drawn as one (a block of a block library); its insertion point is
// the origin of its coordinates.
struct Block
{
    QString name;
    QList<Entity> entities;
    QRectF bounds; // of the entities, drawing coordinates (Y up)
};

struct TextStyle
{
    QString name;
    QString family = QStringLiteral("DejaVu Sans");
    double widthFactor = 1.0;
};

// The line weight of a layer, millimetres: outlines 0.5, everything else thin.
double layerWeight(const QString& layer);
// The line kind of a linetype name (CONTINUOUS, HIDDEN/DASHED, CENTER/DASHDOT).
LineKind lineKindOfLinetype(const QString& name, LineKind fallback = LineKind::Continuous);

// The entity as it lands under the transform (drawing coordinates to drawing coordinates).
// A transform that does not keep circles round turns circles and arcs into polylines.
Entity transformed(const Entity& e, const QTransform& t);
// Bounds of an entity; texts are estimated from their height and length.
QRectF entityBounds(const Entity& e);
QRectF entitiesBounds(const QList<Entity>& entities);

} // namespace boxcraft::drw
