/*
 * Turns a SidePicture into locked shapes on a CAD canvas and fits the view to them.
 * drawSidePicture clears the canvas, recreates the preview layers, draws the side's outline, its
 * dashed zones and one group per piece through drawPiece, then locks every shape. zoomSidePreview
 * runs afterwards, once the viewport has its size, and scales from the "Diameter" values those
 * shapes carry. SidePreviewCanvas is the read-only widget that shows the result: a white
 * background, no scroll bars, and mouse and wheel events passed on.
 */
#include "glands/ui/SidePreviewDrawing.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace boxcraft {

namespace {

// Key under which the outline and each piece group store a size; zoomSidePreview reads it back to
// work out the extent to fit.
const QString kDiameter = QStringLiteral("Diameter");
const QColor kWall(0xee, 0xf1, 0xf4);
const QColor kBody(0xc9, 0xd6, 0xe3);
const QColor kHexagon(0xa9, 0xbd, 0xd1);

// The four corners go round in order, so the polygon never crosses itself.
QPolygonF rectangle(double x1, double y1, double x2, double y2)
{
    return QPolygonF({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
}

// Axis-aligned square centred on (cx, cy), used as the bounding box of circles: side 20 at (50,
// 50) spans 40 to 60 on both axes.
QPolygonF square(double cx, double cy, double side)
{
    return rectangle(cx - side / 2, cy - side / 2, cx + side / 2, cy + side / 2);
}

void drawZone(cad::CadCanvas& canvas, const QString& name, double x1, double y1, double x2, double y2)
{
    cad::CadShape* zone = canvas.AddShapeByCode(cad::ShapeKind::Polygon, name, rectangle(x1, y1, x2, y2));
    // Zones are outlines only, so the outline's fill stays visible through them.
    zone->setBrushColor(Qt::transparent);
    // Width 0 is Qt's cosmetic pen: one pixel wide at any zoom.
    zone->setPen(QPen(QColor(0x40, 0x40, 0x40), 0, Qt::DashLine));
}

void drawPiece(cad::CadCanvas& canvas, const SidePicture::Piece& piece)
{
    const QString t = QString::number(piece.legendNo);
    const QString name = QStringLiteral("a") + t;
    // d is the across-corners diameter; s is the entry size, and 0 or less means no entry circle.
    const double d = 2 * piece.radius;
    const double s = piece.size;
    const QPen pen(Qt::black, 0);
    QList<int> members;

    cad::CadShape* outer = canvas.AddShapeByCode(cad::ShapeKind::Ellipse, name + QStringLiteral("_outer"),
                                                 square(piece.x, piece.y, d));
    outer->setBrushColor(kBody);
    outer->setPen(pen);
    members << outer->ShapeId();
    // The hexagon and the entry are added only when the diameter differs from the entry size;
    // otherwise the group is just the circle and the number.
    if (d != s) {
        // The body's hexagon: two corners on the horizontal through the centre.
        const double h = d / 2 * std::sqrt(3.0) / 2;
        // The corners lie on the across-corners circle: d = 20 at (0, 0) gives (±10, 0) and (±5,
        // ±8.66).
        const QPolygonF corners({{piece.x - d / 2, piece.y},
                                 {piece.x - d / 4, piece.y - h},
                                 {piece.x + d / 4, piece.y - h},
                                 {piece.x + d / 2, piece.y},
                                 {piece.x + d / 4, piece.y + h},
                                 {piece.x - d / 4, piece.y + h}});
        cad::CadShape* hexagon =
            canvas.AddShapeByCode(cad::ShapeKind::Polygon, name + QStringLiteral("_polyline"), corners);
        hexagon->setBrushColor(kHexagon);
        hexagon->setPen(pen);
        members << hexagon->ShapeId();
        // An entry that is not a metric thread has no size to show.
        if (s > 0) {
            cad::CadShape* entry = canvas.AddShapeByCode(
                cad::ShapeKind::Ellipse, name + QStringLiteral("_Entry"), square(piece.x, piece.y, s));
            entry->setBrushColor(Qt::white);
            entry->setPen(pen);
            members << entry->ShapeId();
        }
    }
    // The number at least 13 mm high, larger for larger entries (0.85 of the thread size).
    const double height = std::max(13.0, std::nearbyint(0.85 * s));
    cad::CadShape* text =
        canvas.AddText(name + QStringLiteral("_text"), QPointF(piece.x, piece.y), t, height);
    text->setTextBold(true);
    text->setCenter(QPointF(piece.x, piece.y));
    members << text->ShapeId();

    // The group is built from the selection, so everything else is deselected and only this
    // piece's members are selected; GroupWorkingShape then returns the new group's id.
    canvas.DeSelectedAllShapesByCode();
    for (int id : std::as_const(members))
        canvas.SelectShapeByCode(id, false);
    cad::CadShape* group = canvas.GetShapeByID(canvas.GroupWorkingShape());
    // If no group comes back, the members stay loose and get no name or size here; drawSidePicture
    // still locks them afterwards.
    if (!group)
        return;
    group->Name = name;
    group->Tag = 0;
    group->setPen(pen);
    group->Info = t;
    // The group's size is d, the across-corners diameter, so that zoomSidePreview can fit the
    // whole circle.
    group->AddKeyandValue(kDiameter, QString::number(d));
    group->DragEnable = false;
    group->Locked = true;
    canvas.BringToFront(group);
}

} // namespace

QStringList sidePreviewLayers()
{
    return {QStringLiteral("CAD_LAYER_TERMINALS"), QStringLiteral("CAD_LAYER_CONTROL_ELEMENTS"),
            QStringLiteral("CAD_LAYER_DIN_RAIL"), QStringLiteral("CAD_LAYER_NONE")};
}

void drawSidePicture(cad::CadCanvas& canvas, const SidePicture& picture)
{
    // The canvas is cleared and the zoom reset to 1 first, so a redraw never stacks onto an
    // earlier picture.
    canvas.DeleteAllShapes();
    canvas.DeleteAllLayers();
    canvas.SetZoom(1);
    for (const QString& layer : sidePreviewLayers())
        canvas.NewLayer(layer);
    canvas.SetCurrentLayerId(0);
    // An empty picture leaves a blank canvas that still has its layers.
    if (picture.isEmpty())
        return;

    const double len = picture.length;
    const double depth = picture.depth;
    cad::CadShape* outline =
        canvas.AddShapeByCode(cad::ShapeKind::Polygon, QStringLiteral("rec1"), rectangle(0, 0, len, depth));
    outline->setBrushColor(kWall);
    outline->setPen(QPen(Qt::black, 0));
    // The size is the larger side plus 1. For 300 × 100 it is 301, and with the centre at (150,
    // 50) zoomSidePreview reaches x 300.5 and y 200.5.
    outline->AddKeyandValue(kDiameter, QString::number(std::max(len + 1, depth + 1)));
    const SideZones& z = picture.zones;
    drawZone(canvas, QStringLiteral("rec2"), z.x1, z.y1, z.x2, z.y2);
    // An x1b of 0 means the side has no second zone.
    if (z.x1b != 0)
        drawZone(canvas, QStringLiteral("rec3"), z.x1b, z.y1b, z.x2b, z.y2b);
    for (const SidePicture::Piece& piece : picture.pieces)
        if (piece.radius > 0)
            drawPiece(canvas, piece);
    // Covers the outline, the zones, the groups and any member shape left ungrouped.
    for (cad::CadShape* shape : canvas.MyShapes()) {
        shape->DragEnable = false;
        shape->Locked = true;
    }
    canvas.DeSelectedAllShapesByCode();
}

void zoomSidePreview(cad::CadCanvas& canvas)
{
    double maxX = 0;
    double maxY = 0;
    QRectF drawn;
    for (cad::CadShape* shape : canvas.MyShapes()) {
        // drawn gathers every shape's extent for centring, while only shapes with a "Diameter" set
        // the scale.
        drawn |= shape->sceneBoundingRect();
        if (!shape->HasKey(kDiameter))
            continue;
        const double d = shape->number(kDiameter);
        const QPointF c = shape->CenterPoint();
        // The extent reaches from 0 to each shape's centre plus half its stored size.
        maxX = std::max(maxX, c.x() + d / 2);
        maxY = std::max(maxY, c.y() + d / 2);
    }
    // With no sized shapes the extent becomes 1, so the divisions below stay finite.
    if (maxX == 0)
        maxX = 1;
    if (maxY == 0)
        maxY = 1;
    const QSize view = canvas.viewport()->size();
    // One scale that fits both directions: an extent of 300.5 × 200.5 in a 600 × 400 viewport
    // gives min(1.997, 1.995) = 1.995.
    canvas.SetZoom(std::min(view.width() / maxX, view.height() / maxY));
    if (!drawn.isEmpty())
        canvas.centerOn(drawn.center());
    canvas.SetCurrentLayerId(3);
    canvas.viewport()->update();
}

SidePreviewCanvas::SidePreviewCanvas(QWidget* parent) : cad::CadCanvas(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // Room around the drawing, so that it can be centred whatever its size.
    setSceneRect(-3000, -3000, 9000, 9000);
}

void SidePreviewCanvas::drawBackground(QPainter* painter, const QRectF& rect)
{
    // Replaces the base background with plain white.
    painter->fillRect(rect, Qt::white);
}

void SidePreviewCanvas::mousePressEvent(QMouseEvent* event)
{
    // Ignored mouse events go on to the parent widget, so nothing in the preview can be picked or
    // dragged.
    event->ignore();
}

void SidePreviewCanvas::mouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
}

void SidePreviewCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
}

void SidePreviewCanvas::wheelEvent(QWheelEvent* event)
{
    // The wheel neither zooms nor scrolls the preview; the event goes on to the parent.
    event->ignore();
}

} // namespace boxcraft
