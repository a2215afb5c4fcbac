/*
 * Places control elements on the lid of the layout canvas on behalf of ControlElements, which is
 * handed this tool as *this. Through the tool it adds cover and interior parts, reads and writes
 * shape keys, deletes and lists shapes, shows a rail behind a row and draws the lid plate.
 * Library-list drops arrive through the canvas's externalDrop, and right-clicking an element opens
 * a delete menu. Successful drops and deletes emit elementsChanged. The dragged library file is
 * remembered only while a drop runs, so that cover parts added during that drop come from it.
 */
#include "interior/canvas/LidElementsTool.h"

#include "common/cad/CadCanvas.h"
#include "common/cad/CadLibrary.h"
#include "data/WorkingTable.h"
#include "interior/DinRails.h"
#include "interior/canvas/LayoutCanvasPanel.h"
#include "interior/canvas/LayoutShapes.h"
#include "interior/canvas/TLibShowFrm.h"

#include <QAction>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>

namespace boxcraft {

using cad::CadShape;
using namespace layout;

namespace {

// Parts a library lacks: a plain crossed box of the usual size, so that the element still has
// a place on the lid and a row.
const cad::CadLibrary& placeholders()
{
    // Built once on first use. Its two shapes, "cover" and "interior", are crossed boxes centred
    // on the origin, 44 units square and 24 by 40.
    static const cad::CadLibrary library =
        cad::CadLibrary::fromText(QStringLiteral("shape cover\n"
                                                 "  rect -22 -22 22 22 fill #eeeeee pen #7a7a7a\n"
                                                 "  line -22 -22 22 22 pen #a8a8a8\n"
                                                 "  line 22 -22 -22 22 pen #a8a8a8\n"
                                                 "end\n"
                                                 "shape interior\n"
                                                 "  rect -12 -20 12 20 fill #e4e4e4 pen #7a7a7a\n"
                                                 "  line -12 -20 12 20 pen #a8a8a8\n"
                                                 "  line 12 -20 -12 20 pen #a8a8a8\n"
                                                 "end\n"));
    return library;
}

// The lid's colours: a light grey painted lid, its seal line and its screws.
const QColor kLidFill(0xd7, 0xda, 0xde);
const QColor kLidEdge(0x4f, 0x55, 0x5c);
const QColor kLidSeal(0x9c, 0xa3, 0xab);
const QColor kScrew(0xb5, 0xba, 0xc0);

} // namespace

LidElementsTool::LidElementsTool(LayoutCanvasPanel& panel, ControlElements& elements, QObject* parent)
    : QObject(parent), m_panel(panel), m_canvas(*panel.MyCAD1), m_elements(elements)
{
    placeTakenText =
        tr("The place in row %1, column %2 already holds \"%3\". Drop the element on a free place.");
    deleteAllQuestion = tr("Are you sure you want to delete all components?");
    warningCaption = tr("Warning!");
    // ask and warn are replaceable members, and these defaults show message boxes over the
    // canvas's window. With ask unset the question counts as No, and with warn unset the warning
    // is skipped.
    ask = [this](const QString& text, const QString& caption) {
        return QMessageBox::question(m_canvas.window(), caption, text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    };
    warn = [this](const QString& text, const QString& caption) {
        QMessageBox::warning(m_canvas.window(), caption, text);
    };

    // Parented to the panel, so Qt deletes the menu with it.
    PopupMenuControlComponents = new QMenu(&m_panel);
    PopupMenuControlComponents->setObjectName(QStringLiteral("PopupMenuControlComponents"));
    ActionDeleteComponent = PopupMenuControlComponents->addAction(tr("Delete component"));
    ActionDeleteComponent->setObjectName(QStringLiteral("ActionDeleteComponent"));
    PopupMenuControlComponents->addSeparator();
    ActionDeleteAllComponents = PopupMenuControlComponents->addAction(tr("Delete all components"));
    ActionDeleteAllComponents->setObjectName(QStringLiteral("ActionDeleteAllComponents"));
    connect(ActionDeleteComponent, &QAction::triggered, this, &LidElementsTool::deleteSelectedComponent);
    connect(ActionDeleteAllComponents, &QAction::triggered, this, &LidElementsTool::deleteAllComponents);

    // Only members dragged from a library list are taken.
    m_canvas.setDropFilter([](const QMimeData* data, QObject* source) {
        return qobject_cast<QListView*>(source) && data && data->hasFormat(elementdrag::kMimeType);
    });
    connect(&m_canvas, &cad::CadCanvas::externalDrop, this,
            [this](const QMimeData* data, const QPointF& at, QObject*) { externalDrop(data, at); });
    connect(&m_canvas, &cad::CadCanvas::shapeMousePressed, this, &LidElementsTool::pressed);
}

bool LidElementsTool::isElement(const CadShape* shape)
{
    return shape && shape->Tag >= wt::ControlElementFirst && shape->Tag <= wt::ControlElementLast;
}

void LidElementsTool::externalDrop(const QMimeData* data, const QPointF& at)
{
    TNodeDetails element;
    QString file;
    // A payload that fails to decode is reset to an empty element and is still passed on to
    // dropElement.
    if (!elementdrag::decode(data, &element, &file))
        element = {};
    dropElement(element, file, at);
}

ControlElements::DropResult LidElementsTool::dropElement(const TNodeDetails& element,
                                                         const QString& libraryFile, const QPointF& at)
{
    emit dropStarted();
    // Set only for the duration of m_elements.drop, because addElementPart reads it to find the
    // cover library. Clearing it afterwards keeps later additions from using a stale file.
    m_dragLibrary = libraryFile;
    const ControlElements::DropResult result = m_elements.drop(*this, element, at);
    m_dragLibrary.clear();
    // A taken place is reported with its row, column and occupant. elementsChanged is emitted only
    // when the element was placed.
    if (result.outcome == ControlElements::DropOutcome::PlaceTaken && warn)
        warn(placeTakenText.arg(result.place.row).arg(result.place.column).arg(result.occupant),
             warningCaption);
    if (result.outcome == ControlElements::DropOutcome::Placed)
        emit elementsChanged();
    return result;
}

QStringList LidElementsTool::redrawElements()
{
    const QStringList notDrawn = m_elements.redrawLid(*this);
    // Cleared here too, so that a redraw never looks parts up in an earlier drag's library.
    m_dragLibrary.clear();
    return notDrawn;
}

bool LidElementsTool::deleteSelectedComponent()
{
    CadShape* shape = m_canvas.GetSelectedShape();
    // With nothing selected, or with a selection that is not an element, it returns false without
    // touching ControlElements.
    if (!isElement(shape))
        return false;
    const bool done = m_elements.deleteComponent(*this, shape->ShapeId());
    if (done)
        emit elementsChanged();
    return done;
}

bool LidElementsTool::deleteAllComponents()
{
    // Returns false without deleting when no ask function is set or the user answers No.
    if (!ask || !ask(deleteAllQuestion, warningCaption))
        return false;
    const bool done = m_elements.deleteAllComponents(*this);
    if (done)
        emit elementsChanged();
    return done;
}

void LidElementsTool::selectElement(int coverShapeId)
{
    // Ids of 0 or less, and ids the canvas does not know, do nothing.
    CadShape* cover = coverShapeId > 0 ? m_canvas.GetShapeByID(coverShapeId) : nullptr;
    if (!cover)
        return;
    m_canvas.SelectShapeByCode(coverShapeId, true);
    // The shape named by the cover's kChildShapeId key, when above 0, is selected as well, and the
    // cover is then scrolled into view with margins of 40.
    const int child = int(cover->number(ce::kChildShapeId));
    if (child > 0)
        m_canvas.SelectShapeByCode(child, false);
    m_canvas.ensureVisible(cover, 40, 40);
}

void LidElementsTool::pressed(CadShape* shape, Qt::MouseButton button, const QPoint& globalPos)
{
    if (button != Qt::RightButton || !isElement(shape))
        return;
    // Selecting the element first lets the menu's delete action find it through GetSelectedShape.
    m_canvas.SelectShapeByCode(shape->ShapeId(), true);
    PopupMenuControlComponents->popup(globalPos);
}

int LidElementsTool::addElementPart(Part part, const TNodeDetails& element, const QPointF& centre)
{
    const bool cover = part == Part::Cover;
    const cad::CadLibrary* library = nullptr;
    // Cover parts come from the library familyLibrary gives for the dragged file, or from none if
    // familyLibrary is unset. Interior parts come from the panel's components library.
    if (cover)
        library = familyLibrary ? familyLibrary(m_dragLibrary) : nullptr;
    else
        library = &m_panel.gComponentsLib();
    const QString name = cover ? element.sImgUp : element.sImgDown;
    // The layer is switched only for this addition and then restored, so callers keep their
    // current layer.
    const int saved = m_canvas.currentLayerId();
    m_canvas.SetCurrentLayerId(cover ? CoverLayer : TerminalsLayer);
    CadShape* shape = library && !name.isEmpty()
                          ? m_canvas.AddUserDefineShapefromLib(*library, name, centre.x(), centre.y())
                          : nullptr;
    // With no library, no image name or no such shape, a crossed placeholder is drawn, and it
    // keeps the wanted name as its Name.
    if (!shape) {
        shape = m_canvas.AddUserDefineShapefromLib(
            placeholders(), cover ? QStringLiteral("cover") : QStringLiteral("interior"), centre.x(),
            centre.y());
        shape->Name = name;
    }
    m_canvas.SetCurrentLayerId(saved);
    // The element's type becomes the tag that isElement checks.
    shape->Tag = element.nType;
    shape->Caption = element.sName;
    shape->RotateEnable = false;
    // Elements stay on their places: a drop decides where they go.
    shape->DragEnable = false;
    return shape->ShapeId();
}

void LidElementsTool::setShapeKey(int id, const QString& key, const QString& value)
{
    if (CadShape* s = m_canvas.GetShapeByID(id))
        s->ChangeValueByKey(key, value);
}

QString LidElementsTool::shapeKey(int id, const QString& key) const
{
    const CadShape* s = m_canvas.GetShapeByID(id);
    return s ? s->GetValueByKey(key) : QString();
}

void LidElementsTool::deleteShape(int id)
{
    m_canvas.DeleteShapeById(id);
}

QList<std::pair<int, int>> LidElementsTool::shapes() const
{
    QList<std::pair<int, int>> list;
    // One (shape id, tag) pair for every shape on the canvas, whether it is an element or not.
    for (const CadShape* s : m_canvas.MyShapes())
        list.append({s->ShapeId(), s->Tag});
    return list;
}

void LidElementsTool::showRailBehindRow(int row, bool shown)
{
    // The row number serves as the rail slot, where a TH35x15 rail is drawn or removed.
    if (shown)
        m_panel.AddAndDrawDinRailEx(TH35x15, row);
    else
        m_panel.removeDinRail(row);
}

void LidElementsTool::showLid(const QRectF& plate, const LidSize& size)
{
    // The previous lid group is removed first, so that redrawing never leaves two lids. An empty
    // plate leaves no lid at all.
    m_canvas.DeleteShapeById(m_lid);
    m_lid = 0;
    if (plate.isEmpty())
        return;
    const int saved = m_canvas.currentLayerId();
    m_canvas.SetCurrentLayerId(CoverLayer);
    QList<CadShape*> parts;
    auto add = [&](cad::ShapeKind kind, const QPolygonF& points, const QColor& fill, const QColor& pen) {
        CadShape* s = m_canvas.AddShapeByCode(kind, QString(), points);
        s->setBrushColor(fill);
        s->setPen(QPen(pen, 0));
        parts << s;
        return s;
    };
    add(cad::ShapeKind::Rectangle, QPolygonF(plate), kLidFill, kLidEdge);
    // Example for a plate at (0, 0) sized 400 × 300: the seal line runs from (9, 9) to (391, 291),
    // and the top-left screw is a 14-unit circle centred on (18, 18) with a short slash across it.
    add(cad::ShapeKind::Rectangle, QPolygonF(plate.adjusted(9, 9, -9, -9)), Qt::transparent, kLidSeal);
    // A lid screw in each corner.
    for (const QPointF& corner :
         {plate.topLeft() + QPointF(18, 18), plate.topRight() + QPointF(-18, 18),
          plate.bottomLeft() + QPointF(18, -18), plate.bottomRight() + QPointF(-18, -18)}) {
        add(cad::ShapeKind::Ellipse, QPolygonF(QRectF(corner - QPointF(7, 7), QSizeF(14, 14))), kScrew,
            kLidEdge);
        add(cad::ShapeKind::Line, QPolygonF({corner + QPointF(-4, 4), corner + QPointF(4, -4)}),
            Qt::transparent, kLidEdge);
    }
    CadShape* text = m_canvas.AddText(QString(), QPointF(),
                                      QStringLiteral("%1 × %2 mm").arg(size.width).arg(size.height), 14);
    text->setPen(QPen(kLidEdge, 0));
    // The size label is centred across the plate, with its position 30 units above the bottom
    // edge.
    text->setPos(plate.center().x() - text->boundingRect().width() / 2, plate.bottom() - 30);
    parts << text;
    m_canvas.DeSelectedAllShapesByCode();
    // The parts are selected directly and grouped as the working selection into one locked,
    // undraggable shape. That shape is sent to the back, so that elements stay drawn over the lid.
    for (CadShape* s : std::as_const(parts))
        s->setSelected(true);
    m_lid = m_canvas.GroupWorkingShape();
    m_canvas.SetCurrentLayerId(saved);
    if (CadShape* lid = m_canvas.GetShapeByID(m_lid)) {
        lid->Name = QStringLiteral("LidPlate");
        lid->Tag = kLidTag;
        lid->DragEnable = false;
        lid->Locked = true;
        m_canvas.SendToBack(lid);
    }
    m_canvas.DeSelectedAllShapesByCode();
}

void LidElementsTool::deselectAll()
{
    m_canvas.DeSelectedAllShapesByCode();
}

} // namespace boxcraft
