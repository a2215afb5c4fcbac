/*
 * A graphics item that draws one shape kind from its own points, pen and brush, or stands for a
 * group whose members are its child items. boundingRect, shape and paint each switch on the kind.
 * A group's bounds come from its children plus room for the caption, a text's from the rectangle
 * measured in setText, and the rest from the points with a one-unit margin. Setters call update to
 * repaint, or prepareGeometryChange when the bounds change. ThePoints and CenterPoint convert to
 * scene coordinates.
 */
#include "common/cad/CadShape.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace boxcraft::cad {

CadShape::CadShape(ShapeKind kind, QPolygonF points, QGraphicsItem* parent)
    : QGraphicsItem(parent), m_kind(kind), m_points(std::move(points))
{
    // With this on, the scene delivers hover enter, move and leave events to the item.
    setAcceptHoverEvents(true);
}

QRectF CadShape::boundingRect() const
{
    QRectF r = m_points.boundingRect();
    // A group's own points play no part in its bounds.
    if (m_kind == ShapeKind::Group) {
        // Room above the members for the caption.
        const QRectF members = childrenBoundingRect();
        if (Caption.isEmpty())
            return members;
        // For example, members whose top is at 100 give bounds that start at 100 - 11 - 2 = 87.
        return members.adjusted(0, -kCaptionHeight - 2, 0, 0);
    }
    if (m_kind == ShapeKind::Text)
        r = m_textRect;
    // The one-unit margin matches paint's selection rectangle, which is inset by 1 and so lies on
    // the points' own bounds.
    return r.adjusted(-1, -1, 1, 1);
}

QPainterPath CadShape::shape() const
{
    QPainterPath path;
    switch (m_kind) {
    case ShapeKind::Line: {
        QPainterPathStroker stroker;
        // A 6-unit stroke, 3 on each side, so that a thin line can still be hit with the mouse.
        stroker.setWidth(6);
        QPainterPath line;
        line.addPolygon(m_points);
        return stroker.createStroke(line);
    }
    case ShapeKind::Ellipse:
        path.addEllipse(m_points.boundingRect());
        return path;
    case ShapeKind::Group:
        // Each member's shape mapped into the group's coordinates; the caption strip is not part
        // of it.
        for (QGraphicsItem* child : childItems())
            path.addPath(child->mapToParent(child->shape()));
        return path;
    case ShapeKind::Text:
        path.addRect(boundingRect());
        return path;
    default:
        // Closed so the whole interior counts for hits.
        path.addPolygon(m_points);
        path.closeSubpath();
        return path;
    }
}

void CadShape::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    painter->setPen(m_pen);
    painter->setBrush(m_brush);
    switch (m_kind) {
    case ShapeKind::Rectangle:
    case ShapeKind::Polygon:
        painter->drawPolygon(m_points);
        break;
    case ShapeKind::Line:
        painter->drawPolyline(m_points);
        break;
    case ShapeKind::Ellipse:
        painter->drawEllipse(m_points.boundingRect());
        break;
    case ShapeKind::Text: {
        QFont f = painter->font();
        // The same pixel size and weight that setText measured with, so the text fits its
        // rectangle.
        f.setPixelSize(std::max(1, int(m_textHeight)));
        f.setBold(m_textBold);
        painter->setFont(f);
        painter->drawText(boundingRect().adjusted(1, 1, -1, -1), Qt::AlignLeft | Qt::AlignVCenter, m_text);
        break;
    }
    case ShapeKind::Group:
        if (!Caption.isEmpty()) {
            const QRectF members = childrenBoundingRect();
            QFont f = painter->font();
            f.setPixelSize(kCaptionHeight);
            painter->setFont(f);
            // The caption uses a fixed dark grey, not the shape's pen.
            painter->setPen(QColor(0x22, 0x22, 0x22));
            // Within the group's own width: neighbours' captions never run into each other.
            const QRectF line(members.left(), members.top() - kCaptionHeight - 2, members.width(),
                              kCaptionHeight + 1);
            // A caption longer than the members' width is cut and ends in an ellipsis.
            const QString shown = QFontMetricsF(f).elidedText(Caption, Qt::ElideRight, line.width());
            painter->drawText(line, Qt::AlignLeft | Qt::AlignBottom, shown);
        }
        break;
    }
    // Texts get no dashed selection outline; every other kind, groups included, does.
    if (option->state & QStyle::State_Selected && m_kind != ShapeKind::Text) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(QColor(0x1e, 0x6f, 0xd9), 0, Qt::DashLine));
        painter->drawRect(boundingRect().adjusted(1, 1, -1, -1));
    }
}

void CadShape::setBrushColor(const QColor& colour)
{
    m_brush = QBrush(colour);
    update();
}

void CadShape::setGradient(const QColor& from, const QColor& to)
{
    const QRectF r = m_points.boundingRect();
    // Runs from the top to the bottom of the points' bounds in item coordinates.
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    m_brush = QBrush(gradient);
    update();
}

void CadShape::setPen(const QPen& pen)
{
    m_pen = pen;
    update();
}

void CadShape::setText(const QString& text, double height)
{
    // Called before the bounds change, so the scene updates its index from the old bounds.
    prepareGeometryChange();
    m_text = text;
    m_textHeight = height;
    // Measured once here: the scene asks for the bounds far more often than the text changes.
    QFont f;
    f.setPixelSize(std::max(1, int(m_textHeight)));
    f.setBold(m_textBold);
    const QFontMetricsF metrics(f);
    // Anchored at the first point, or at (0, 0) when there are none; the height is the font's line
    // height, not the requested height.
    m_textRect = QRectF(m_points.value(0), QSizeF(metrics.horizontalAdvance(m_text), metrics.height()));
}

void CadShape::setTextBold(bool bold)
{
    // Skipping an unchanged value avoids measuring the text again.
    if (bold == m_textBold)
        return;
    m_textBold = bold;
    // Measured again because a bold font changes the width.
    setText(m_text, m_textHeight);
}

void CadShape::FlipVert()
{
    QTransform flip;
    // Mirrors about the bounds' centre and is combined with the existing transform, so flipping
    // twice gives the original.
    const QPointF c = boundingRect().center();
    flip.translate(c.x(), c.y());
    flip.scale(1, -1);
    flip.translate(-c.x(), -c.y());
    setTransform(flip, true);
}

QPolygonF CadShape::ThePoints() const
{
    if (m_kind == ShapeKind::Group) {
        QPolygonF all;
        for (QGraphicsItem* child : childItems())
            if (child->type() == Type)
                all << static_cast<CadShape*>(child)->ThePoints();
        return all;
    }
    // mapToScene includes the position and transform of this item and of its parents.
    return mapToScene(m_points);
}

void CadShape::setCenter(const QPointF& centre)
{
    // Shifts by the difference: a centre at (10, 10) with a target of (15, 5) moves the position
    // by (5, -5).
    setPos(pos() + (centre - CenterPoint()));
}

} // namespace boxcraft::cad
