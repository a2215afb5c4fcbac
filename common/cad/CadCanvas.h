#pragma once

#include "common/cad/CadShape.h"

#include <QGraphicsView>
#include <QHash>

#include <functional>

class QMimeData;

namespace boxcraft::cad {

class CadLibrary;

struct CadLayer
{
    int id = 0;
    QString name;
    bool visible = true;
};

// A drawing canvas of numbered layers and shapes made in code or from shape libraries: shapes
// carry ids, names, tags and user data; they can be grouped, selected, dragged (the program may
// change where a drag ends) and hovered. Coordinates are canvas units, Y growing downwards.
class CadCanvas : public QGraphicsView
{
    Q_OBJECT
public:
    explicit CadCanvas(QWidget* parent = nullptr);
    ~CadCanvas() override;

    // Layers, numbered from 0 in creation order. New shapes go to the current layer.
    int NewLayer(const QString& name, bool visible = true);
    int GetLayersCount() const { return int(m_layers.size()); }
    const CadLayer* layer(int id) const;
    void SetCurrentLayerId(int id);
    int currentLayerId() const { return m_currentLayer; }
    void VisibleLayerByID(int id) { setLayerVisible(id, true); }
    void InVisibleLayerByID(int id) { setLayerVisible(id, false); }
    void setLayerVisible(int id, bool visible);
    void DeleteAllLayers();

    // Shapes. A new shape becomes the selection.
    CadShape* AddShapeByCode(ShapeKind kind, const QString& name, const QPolygonF& points);
    CadShape* AddText(const QString& name, const QPointF& at, const QString& text, double height);
    // The library's shape as a group centred on (cx, cy); null when the library has no such shape.
    CadShape* AddUserDefineShapefromLib(const CadLibrary& library, const QString& name, double cx, double cy);
    CadShape* GetShapeByID(int id) const;
    CadShape* GetSelectedShape() const;
    QList<CadShape*> GetSelectedShapes() const;
    void SelectShapeByCode(int id, bool clearPrevious);
    void DeSelectedAllShapesByCode();
    // Groups the selected shapes into one and returns the group's id (0 with nothing selected).
    int GroupWorkingShape();
    void BringToFront(CadShape* shape);
    void SendToBack(CadShape* shape);
    void DeleteAllShapes();
    void DeleteSelectedShapes();
    void DeleteShapeById(int id);
    // The top-level shapes in creation order.
    QList<CadShape*> MyShapes() const;
    int GetShapesCount() const { return int(MyShapes().size()); }

    // Drops from other widgets: the filter says which ones the canvas takes (none without one).
    using DropFilter = std::function<bool(const QMimeData* data, QObject* source)>;
    void setDropFilter(DropFilter filter) { m_dropFilter = std::move(filter); }

    // Zoom: 1 shows canvas units as pixels.
    void SetZoom(double zoom);
    double zoom() const { return m_zoom; }
    void zoomToFit();

signals:
    void shapeEntered(CadShape* shape);
    void shapeLeft(CadShape* shape);
    void selectionChangedOnCanvas();
    void shapeMousePressed(CadShape* shape, Qt::MouseButton button, const QPoint& globalPos);
    // While a shape is dragged, and when it is dropped: `end` is where the mouse is (at the drop,
    // unchanged by the dragging handler) and may be changed to where the shape goes.
    void shapeDragging(CadShape* shape, const QPointF& start, QPointF* end);
    void shapeDragged(CadShape* shape, const QPointF& start, QPointF* end);
    void zoomChanged(double zoom);
    // Something the drop filter took was dropped at a canvas point.
    void externalDrop(const QMimeData* data, const QPointF& at, QObject* source);

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QGraphicsScene* makeScene();
    CadShape* topShapeAt(const QPoint& viewPos) const;
    void place(CadShape* shape);
    void hover(CadShape* shape);

    QGraphicsScene* m_scene;
    QList<CadLayer> m_layers;
    int m_currentLayer = 0;
    int m_nextId = 1;
    double m_zoom = 1;
    qreal m_nextZ = 1;
    QList<CadShape*> m_order;     // top-level shapes, creation order
    QHash<int, CadShape*> m_byId; // every shape, members of groups included
    void forget(CadShape* shape);
    DropFilter m_dropFilter;
    CadShape* m_hovered = nullptr;
    CadShape* m_dragged = nullptr;
    QPointF m_dragStart;
    QPointF m_dragShapeStart;
};

} // namespace boxcraft::cad
