/*
 * Implements a drawing canvas on QGraphicsView. It keeps its own registry of shapes: m_order lists
 * the top-level shapes in creation order, and m_byId maps every id, group members included, to its
 * shape. Every shape enters through place(), which gives it an id, a stacking value, the current
 * layer and the selection. Grouping moves the selected shapes under a new group shape and out of
 * m_order. Left-button selection and dragging are handled here rather than by the view and are
 * reported through signals. Their handlers may move the end point or delete shapes, so the code
 * checks its pointers again after each emit.
 */
#include "common/cad/CadCanvas.h"

#include "common/cad/CadLibrary.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace boxcraft::cad {

QGraphicsScene* CadCanvas::makeScene()
{
    auto* scene = new QGraphicsScene(this);
    // A fixed working area, as a drawing sheet: 3000 × 3000 units.
    scene->setSceneRect(0, 0, 3000, 3000);
    // The view's own selectionChanged is re-emitted from each scene, so a scene made by
    // DeleteAllShapes is connected the same way.
    connect(scene, &QGraphicsScene::selectionChanged, this, &CadCanvas::selectionChangedOnCanvas);
    return scene;
}

CadCanvas::CadCanvas(QWidget* parent) : QGraphicsView(parent), m_scene(makeScene())
{
    setScene(m_scene);
    setMouseTracking(true);
    setRenderHint(QPainter::Antialiasing);
    setDragMode(QGraphicsView::NoDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setBackgroundBrush(Qt::white);
    setAcceptDrops(true);
}

CadCanvas::~CadCanvas()
{
    // The scene is deleted with the view's children, once this is no longer a canvas: the
    // selection changes its shapes signal as they go must not reach it.
    disconnect(m_scene, nullptr, this, nullptr);
}

int CadCanvas::NewLayer(const QString& name, bool visible)
{
    // A layer's id is its index in m_layers. After DeleteAllLayers, ids start again at 0.
    const int id = int(m_layers.size());
    m_layers.append({id, name, visible});
    return id;
}

const CadLayer* CadCanvas::layer(int id) const
{
    return id >= 0 && id < m_layers.size() ? &m_layers[id] : nullptr;
}

void CadCanvas::SetCurrentLayerId(int id)
{
    m_currentLayer = id;
}

void CadCanvas::setLayerVisible(int id, bool visible)
{
    if (id < 0 || id >= m_layers.size())
        return;
    m_layers[id].visible = visible;
    // Only top-level shapes are walked. Members of a group are shown or hidden through their group
    // as Qt parent items.
    for (CadShape* s : std::as_const(m_order))
        if (s->LayerId() == id)
            s->setVisible(visible);
}

void CadCanvas::DeleteAllLayers()
{
    m_layers.clear();
    m_currentLayer = 0;
}

void CadCanvas::place(CadShape* shape)
{
    // Ids and stacking values only grow, so a later shape lies above earlier ones and creation
    // order equals id order.
    shape->setShapeId(m_nextId++);
    shape->setLayerId(m_currentLayer);
    shape->setZValue(m_nextZ++);
    shape->setFlag(QGraphicsItem::ItemIsSelectable);
    m_scene->addItem(shape);
    m_order.append(shape);
    m_byId.insert(shape->ShapeId(), shape);
    // A shape on a layer that does not exist yet is shown; it follows the layer once it exists.
    const CadLayer* l = layer(m_currentLayer);
    shape->setVisible(!l || l->visible);
    // Each placed shape becomes the only selected one, which is why callers that place several
    // shapes reselect them afterwards.
    m_scene->clearSelection();
    shape->setSelected(true);
}

CadShape* CadCanvas::AddShapeByCode(ShapeKind kind, const QString& name, const QPolygonF& points)
{
    auto* shape = new CadShape(kind, points);
    shape->Name = name;
    place(shape);
    return shape;
}

CadShape* CadCanvas::AddText(const QString& name, const QPointF& at, const QString& text, double height)
{
    auto* shape = new CadShape(ShapeKind::Text, QPolygonF{at});
    shape->Name = name;
    shape->setText(text, height);
    place(shape);
    return shape;
}

CadShape* CadCanvas::AddUserDefineShapefromLib(const CadLibrary& library, const QString& name, double cx,
                                               double cy)
{
    // A name the library does not know returns null and places nothing.
    const LibraryShape* definition = library.find(name);
    if (!definition)
        return nullptr;
    m_scene->clearSelection();
    QList<CadShape*> parts;
    for (const LibraryPrimitive& p : definition->primitives) {
        CadShape* part = p.kind == ShapeKind::Text
                             ? AddText(QString(), p.points.value(0), p.text, p.textHeight)
                             : AddShapeByCode(p.kind, QString(), p.points);
        part->setBrushColor(p.fill);
        // A pen width of 0 is Qt's cosmetic pen: one pixel wide at every zoom.
        part->setPen(QPen(p.pen, 0));
        parts << part;
    }
    // Each place() left only the last part selected. All parts are selected again so that grouping
    // takes all of them and nothing else, since the selection was cleared before the first part.
    for (CadShape* part : std::as_const(parts))
        part->setSelected(true);
    const int groupId = GroupWorkingShape();
    CadShape* group = GetShapeByID(groupId);
    if (!group)
        return nullptr;
    group->Name = name;
    // The group is moved only after grouping. Its parts keep their positions relative to one
    // another and move with it.
    group->setCenter(QPointF(cx, cy));
    return group;
}

CadShape* CadCanvas::GetShapeByID(int id) const
{
    return m_byId.value(id);
}

void CadCanvas::forget(CadShape* shape)
{
    m_byId.remove(shape->ShapeId());
    // Members of a group are removed from the id map together with their group, recursively
    // through nested groups.
    for (QGraphicsItem* child : shape->childItems())
        if (child->type() == CadShape::Type)
            forget(static_cast<CadShape*>(child));
}

QList<CadShape*> CadCanvas::GetSelectedShapes() const
{
    // The scene keeps its selection apart: no walk over every shape. Creation order = id order.
    QList<CadShape*> selected;
    for (QGraphicsItem* item : m_scene->selectedItems())
        if (item->type() == CadShape::Type && !item->parentItem())
            selected << static_cast<CadShape*>(item);
    std::sort(selected.begin(), selected.end(),
              [](CadShape* a, CadShape* b) { return a->ShapeId() < b->ShapeId(); });
    return selected;
}

CadShape* CadCanvas::GetSelectedShape() const
{
    const QList<CadShape*> selected = GetSelectedShapes();
    return selected.isEmpty() ? nullptr : selected.first();
}

void CadCanvas::SelectShapeByCode(int id, bool clearPrevious)
{
    if (clearPrevious)
        m_scene->clearSelection();
    if (CadShape* s = GetShapeByID(id))
        s->setSelected(true);
}

void CadCanvas::DeSelectedAllShapesByCode()
{
    m_scene->clearSelection();
}

int CadCanvas::GroupWorkingShape()
{
    const QList<CadShape*> members = GetSelectedShapes();
    // With nothing selected, no group is made and 0 is returned.
    if (members.isEmpty())
        return 0;
    auto* group = new CadShape(ShapeKind::Group, QPolygonF());
    // The members are sorted by id, so the group takes the layer of the earliest-created member.
    // m_currentLayer is restored after place() used it.
    const int layerId = members.first()->LayerId();
    const int saved = m_currentLayer;
    m_currentLayer = layerId;
    place(group);
    m_currentLayer = saved;
    for (CadShape* member : members) {
        // Members are usually the latest shapes: look for them from the end.
        const qsizetype index = m_order.lastIndexOf(member);
        if (index >= 0)
            m_order.removeAt(index);
        member->setSelected(false);
        // Members can no longer be selected on their own, so a click or a selection always reaches
        // the group.
        member->setFlag(QGraphicsItem::ItemIsSelectable, false);
        // Members keep where they stand on the canvas.
        const QPointF at = member->scenePos();
        member->setParentItem(group);
        // The member's scene position is read before reparenting and mapped into the group's
        // coordinates afterwards. Without that, the member would shift by the group's position.
        member->setPos(group->mapFromScene(at));
    }
    group->setSelected(true);
    group->update();
    return group->ShapeId();
}

void CadCanvas::BringToFront(CadShape* shape)
{
    if (shape)
        shape->setZValue(m_nextZ++);
}

void CadCanvas::SendToBack(CadShape* shape)
{
    if (!shape)
        return;
    // The minimum starts at 0, so the result is at most -1. For example, with stacking values 0 to
    // 5 the shape gets -1. Only top-level shapes are compared.
    qreal lowest = 0;
    for (CadShape* s : std::as_const(m_order))
        lowest = std::min(lowest, s->zValue());
    shape->setZValue(lowest - 1);
}

void CadCanvas::DeleteAllShapes()
{
    m_hovered = nullptr;
    m_dragged = nullptr;
    m_order.clear();
    m_byId.clear();
    // A new scene rather than emptying the old one: removing thousands of shapes one by one from a
    // scene that a view shows costs far more than dropping the scene whole.
    QGraphicsScene* old = m_scene;
    // The view is switched to the new scene before the old one is deleted, so it never shows a
    // deleted scene. The old scene's shapes are deleted with it.
    m_scene = makeScene();
    setScene(m_scene);
    delete old;
}

void CadCanvas::DeleteSelectedShapes()
{
    // Group members are not in the selection list. Each group is deleted whole, with its members.
    for (CadShape* s : GetSelectedShapes())
        DeleteShapeById(s->ShapeId());
}

void CadCanvas::DeleteShapeById(int id)
{
    CadShape* s = GetShapeByID(id);
    if (!s)
        return;
    // A hovered member of the deleted group is also forgotten, so no shapeLeft signal is later
    // sent for a deleted item.
    if (m_hovered == s || (m_hovered && s->isAncestorOf(m_hovered)))
        m_hovered = nullptr;
    if (m_dragged == s)
        m_dragged = nullptr;
    m_order.removeOne(s);
    forget(s);
    // Deleting a shape also deletes its child items, after forget() has dropped their ids.
    delete s;
}

QList<CadShape*> CadCanvas::MyShapes() const
{
    return m_order;
}

void CadCanvas::SetZoom(double zoom)
{
    // The zoom is kept between 0.05 and 40. An unchanged value sets no transform and emits
    // nothing.
    zoom = std::clamp(zoom, 0.05, 40.0);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    setTransform(QTransform::fromScale(zoom, zoom));
    emit zoomChanged(zoom);
}

void CadCanvas::zoomToFit()
{
    QRectF content;
    for (CadShape* s : std::as_const(m_order))
        if (s->isVisible())
            content |= s->sceneBoundingRect();
    // Hidden shapes are left out. With nothing visible, the zoom and view stay as they are.
    if (content.isEmpty())
        return;
    // A margin of 20 scene units on each side. For example, content of 400 × 200 becomes 440 ×
    // 240. In an 880 × 360 viewport the zoom is min(2, 1.5) = 1.5, so the height decides.
    content.adjust(-20, -20, 20, 20);
    const QSizeF view = viewport()->size();
    SetZoom(std::min(view.width() / content.width(), view.height() / content.height()));
    centerOn(content.center());
    // A new zoom may show or hide the scroll bars, which changes the viewport after this call:
    // centred once more when that has settled, so the first Fit already shows the content.
    const QPointF centre = content.center();
    QTimer::singleShot(0, this, [this, centre] { centerOn(centre); });
}

void CadCanvas::drawBackground(QPainter* painter, const QRectF& rect)
{
    painter->fillRect(rect, Qt::white);
    // A light grid every 10 units, a darker one every 100.
    const qreal step = m_zoom < 0.5 ? 100 : 10;
    painter->setPen(QPen(QColor(0xe4, 0xe4, 0xe4), 0));
    // Starting at the multiple of the step at or below the exposed edge keeps the lines at fixed
    // scene positions however the view scrolls.
    for (qreal x = std::floor(rect.left() / step) * step; x < rect.right(); x += step)
        painter->drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    for (qreal y = std::floor(rect.top() / step) * step; y < rect.bottom(); y += step)
        painter->drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    painter->setPen(QPen(QColor(0xc0, 0xc0, 0xc0), 0));
    for (qreal x = std::floor(rect.left() / 100) * 100; x < rect.right(); x += 100)
        painter->drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    for (qreal y = std::floor(rect.top() / 100) * 100; y < rect.bottom(); y += 100)
        painter->drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
}

CadShape* CadCanvas::topShapeAt(const QPoint& viewPos) const
{
    // items() lists the topmost item first. A hit on a group member is reported as its top-level
    // group, and hidden shapes are passed over.
    for (QGraphicsItem* item : items(viewPos)) {
        QGraphicsItem* top = item->topLevelItem();
        if (top->type() == CadShape::Type && top->isVisible())
            return static_cast<CadShape*>(top);
    }
    return nullptr;
}

void CadCanvas::hover(CadShape* shape)
{
    // Hovering the same shape again sends nothing. Otherwise the old shape's shapeLeft always
    // comes before the new one's shapeEntered.
    if (shape == m_hovered)
        return;
    if (m_hovered)
        emit shapeLeft(m_hovered);
    m_hovered = shape;
    if (shape)
        emit shapeEntered(shape);
}

void CadCanvas::mousePressEvent(QMouseEvent* event)
{
    CadShape* shape = topShapeAt(event->pos());
    if (event->button() != Qt::LeftButton) {
        // The scene clears the selection on a press no item takes: the program's own reaction
        // (a pop-up menu over the shape it selects) comes after that.
        QGraphicsView::mousePressEvent(event);
        emit shapeMousePressed(shape, event->button(), event->globalPosition().toPoint());
        return;
    }
    // The left button bypasses the view's own press handling. The signal goes out before the
    // selection changes, and Ctrl adds to the selection instead of replacing it.
    emit shapeMousePressed(shape, event->button(), event->globalPosition().toPoint());
    if (!(event->modifiers() & Qt::ControlModifier))
        m_scene->clearSelection();
    if (!shape)
        return;
    shape->setSelected(true);
    // Only a shape that allows dragging and is not locked starts a drag. Its start position and
    // the press point in scene coordinates are kept for the moves.
    if (shape->DragEnable && !shape->Locked) {
        m_dragged = shape;
        m_dragStart = mapToScene(event->pos());
        m_dragShapeStart = shape->pos();
    }
}

void CadCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragged) {
        QPointF end = mapToScene(event->pos());
        // The handler may change the end point, for example to snap it, or delete the shape, which
        // clears m_dragged. Hence the check before moving.
        emit shapeDragging(m_dragged, m_dragStart, &end);
        if (m_dragged)
            m_dragged->setPos(m_dragShapeStart + (end - m_dragStart));
        return;
    }
    hover(topShapeAt(event->pos()));
    QGraphicsView::mouseMoveEvent(event);
}

void CadCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragged && event->button() == Qt::LeftButton) {
        CadShape* shape = m_dragged;
        // The drag ends before the signal goes out, so a handler that deletes or redraws finds no
        // drag in progress.
        m_dragged = nullptr;
        // The drop sees where the mouse really is; it decides where the shape ends.
        QPointF end = mapToScene(event->pos());
        emit shapeDragged(shape, m_dragStart, &end);
        // The handler may have deleted the shape (a redraw): then there is nothing to place.
        if (m_order.contains(shape))
            shape->setPos(m_dragShapeStart + (end - m_dragStart));
        return;
    }
    QGraphicsView::mouseReleaseEvent(event);
}

void CadCanvas::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Each Ctrl wheel step zooms by a factor of 1.15 whatever the size of the step. For
        // example, zoom 1 becomes 1.15, or about 0.87 when zooming out, within SetZoom's limits.
        SetZoom(m_zoom * (event->angleDelta().y() > 0 ? 1.15 : 1 / 1.15));
        return;
    }
    QGraphicsView::wheelEvent(event);
}

void CadCanvas::leaveEvent(QEvent* event)
{
    hover(nullptr);
    // Leaving the canvas ends any hover, so the hovered shape gets its shapeLeft.
    QGraphicsView::leaveEvent(event);
}

void CadCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    // Without a drop filter, no drag from outside is accepted. An accepted drag clears the
    // selection.
    if (m_dropFilter && m_dropFilter(event->mimeData(), event->source())) {
        event->acceptProposedAction();
        m_scene->clearSelection();
    } else {
        event->ignore();
    }
}

void CadCanvas::dragMoveEvent(QDragMoveEvent* event)
{
    // The filter is asked again on every move, so acceptance can change while the drag crosses the
    // canvas.
    if (m_dropFilter && m_dropFilter(event->mimeData(), event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CadCanvas::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}

void CadCanvas::dropEvent(QDropEvent* event)
{
    if (!m_dropFilter || !m_dropFilter(event->mimeData(), event->source())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The drop point is given in scene coordinates. The receiver decides what to create there.
    emit externalDrop(event->mimeData(), mapToScene(event->position().toPoint()), event->source());
}

} // namespace boxcraft::cad
