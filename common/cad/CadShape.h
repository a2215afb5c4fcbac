#pragma once

#include <QBrush>
#include <QGraphicsItem>
#include <QMap>
#include <QPen>
#include <QPolygonF>
#include <QString>

namespace boxcraft::cad {

// What a shape draws. A group draws nothing itself: its members are its child items.
enum class ShapeKind { Rectangle, Line, Polygon, Ellipse, Text, Group };

// One shape of the canvas: its geometry in canvas units, a number of its own (unique on its
// canvas), a name, a numeric tag that tells the program what the shape stands for, a caption, an
// info text and a map of string values the program keeps with it.
class CadShape : public QGraphicsItem
{
public:
    enum { Type = UserType + 1 };
    // A group's caption is written above its members, this many units high.
    static constexpr int kCaptionHeight = 11;

    CadShape(ShapeKind kind, QPolygonF points, QGraphicsItem* parent = nullptr);

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    ShapeKind kind() const { return m_kind; }
    int ShapeId() const { return m_id; }
    void setShapeId(int id) { m_id = id; }
    int LayerId() const { return m_layer; }
    void setLayerId(int layer) { m_layer = layer; }

    QString Name;
    int Tag = 0;
    QString Caption;
    QString Info;
    bool Locked = false;
    bool RotateEnable = true;
    bool DragEnable = true;

    // The user-data map: values as text; a missing key reads as an empty text.
    void AddKeyandValue(const QString& key, const QString& value) { m_data.insert(key, value); }
    QString GetValueByKey(const QString& key) const { return m_data.value(key); }
    bool HasKey(const QString& key) const { return m_data.contains(key); }
    void ChangeValueByKey(const QString& key, const QString& value) { m_data.insert(key, value); }
    // A value as a number; 0 when missing or not a number.
    double number(const QString& key) const { return m_data.value(key).toDouble(); }

    void setBrushColor(const QColor& colour);
    QColor brushColor() const { return m_brush.color(); }
    void setGradient(const QColor& from, const QColor& to);
    void setPen(const QPen& pen);
    void setText(const QString& text, double height);
    QString text() const { return m_text; }
    void setTextBold(bool bold);
    bool textBold() const { return m_textBold; }
    void FlipVert();

    // The points in canvas coordinates (the shape's own points moved by its position).
    QPolygonF ThePoints() const;
    QPointF CenterPoint() const { return mapToScene(boundingRect().center()); }
    // Moves the shape so that its centre is at `centre`.
    void setCenter(const QPointF& centre);

private:
    ShapeKind m_kind;
    QPolygonF m_points;
    int m_id = 0;
    int m_layer = 0;
    QBrush m_brush{Qt::white};
    QPen m_pen{Qt::black, 0};
    QString m_text;
    double m_textHeight = 10;
    bool m_textBold = false;
    QRectF m_textRect;
    QMap<QString, QString> m_data;
};

} // namespace boxcraft::cad
