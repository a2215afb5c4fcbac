/*
 * Draws the terminal layout and the lid of a control station on a `CadCanvas` and keeps the layout
 * in `AppState` and the `TDM` working set in step with what the user does there. The toolbar runs
 * arranging, marking, zooming, rail editing and shifting of the cover layer. The canvas's hover,
 * drag and drop signals come back to `hovered`, `dragging` and `dropped`. A dropped terminal group
 * is written to the database in one action and put back if that action fails. Zooming to fit and
 * scrolling to the lid corner are deferred until the panel is visible, through flags that
 * `showEvent` checks, and a pending scroll always goes before a pending fit. The lid is handled by
 * a `LidElementsTool` that exists only after `setControlElements`.
 */
#include "interior/canvas/LayoutCanvasPanel.h"

#include "common/CursorGuard.h"
#include "common/Translation.h"
#include "common/cad/CadCanvas.h"
#include "common/cad/CadLibrary.h"
#include "configuration/AppState.h"
#include "data/MemTable.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "interior/ControlElements.h"
#include "interior/PlacedBridges.h"
#include "interior/TerminalLayout.h"
#include "interior/TerminalMarking.h"
#include "interior/canvas/CanvasRuler.h"
#include "interior/canvas/LayoutShapes.h"
#include "interior/canvas/LidElementsTool.h"
#include "interior/canvas/TfrmTerminalsMarking.h"
#include "ports/EnclosurePort.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace boxcraft {

using cad::CadShape;
using namespace layout;

namespace {
// Canvas units the cover layer moves per click.
constexpr double kCoverStep = 25;
// The drawn length of a rail the arrangement draws: long enough for its groups.
double drawnRailLength(const TDinRail& rail)
{
    // Rounds the rail's total width plus 40 up to a multiple of 50, never below 800. A width of
    // 1000 gives 1040/50 = 20.8, rounded up to 21, so 1050. A width of 300 gives 350, so 800 is
    // drawn.
    return std::max(800.0, std::ceil((rail.GetTotalWidth() + 40) / 50) * 50);
}
} // namespace

LayoutCanvasPanel::~LayoutCanvasPanel() = default;

LayoutCanvasPanel::LayoutCanvasPanel(TDM& dm, AppState& state, EnclosurePort& enclosure, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_state(state), m_enclosure(enclosure),
      m_components(std::make_unique<cad::CadLibrary>())
{
    setObjectName(QStringLiteral("PanelLayout"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);

    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("ToolBarLayout"));
    m_bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ActionArrange = m_bar->addAction(tr("A&rrange"));
    ActionArrange->setObjectName(QStringLiteral("ActionArrange"));
    connect(ActionArrange, &QAction::triggered, this, [this] { Arrange(); });
    ActionMarking = m_bar->addAction(tr("&Marking"));
    ActionMarking->setObjectName(QStringLiteral("ActionMarking"));
    connect(ActionMarking, &QAction::triggered, this, &LayoutCanvasPanel::Marking);
    QAction* zoomIn = m_bar->addAction(QStringLiteral("+"));
    zoomIn->setObjectName(QStringLiteral("ActionZoomIn"));
    QAction* zoomOut = m_bar->addAction(QStringLiteral("  -  "));
    zoomOut->setObjectName(QStringLiteral("ActionZoomOut"));
    QAction* zoomFit = m_bar->addAction(tr("Fit"));
    zoomFit->setObjectName(QStringLiteral("ActionZoomFit"));
    ActionArrange->setToolTip(tr("Lays the terminal rows out on the DIN rails and draws them"));
    ActionMarking->setToolTip(tr("Opens the marks and plug-in bridges of every rail"));
    zoomIn->setToolTip(tr("Zooms in"));
    zoomOut->setToolTip(tr("Zooms out"));
    zoomFit->setToolTip(tr("Zooms to show everything drawn"));

    auto* railsMenu = new QMenu(this);
    railsMenu->setObjectName(QStringLiteral("PopupMenuDinRails"));
    QMenu* addRail = railsMenu->addMenu(tr("Add din rail"));
    addRail->setObjectName(QStringLiteral("MenuAddDinRail"));
    // Each add-rail action is named after its type number. `showRailNames` later reads that number
    // back from the name.
    const std::pair<int, const char*> railTypes[] = {{TH15x5, "NS 15 UNPERF 2000MM"},
                                                     {G32, "NS 32 UNPERF 2000MM"},
                                                     {TH35x75, "NS 35/ 7,5 ZN UNPERF 2000MM"},
                                                     {TH35x15, "NS 35/15 ZN UNPERF 2000MM"}};
    for (const auto& [type, caption] : railTypes) {
        QAction* a = addRail->addAction(QLatin1String(caption));
        a->setObjectName(QStringLiteral("ActionAddDinRail%1").arg(type));
        // The type is copied into the capture so each action adds its own rail type.
        connect(a, &QAction::triggered, this, [this, type = type] { AddAndDrawDinRail(type); });
    }
    QAction* setLength = railsMenu->addAction(tr("Set din rail length"));
    setLength->setObjectName(QStringLiteral("ActionSetDinRailLength"));
    connect(setLength, &QAction::triggered, this, &LayoutCanvasPanel::askRailLength);
    QAction* deleteRail = railsMenu->addAction(tr("Delete DinRail"));
    deleteRail->setObjectName(QStringLiteral("ActionDeleteDinRail"));
    connect(deleteRail, &QAction::triggered, this, &LayoutCanvasPanel::deleteSelectedRail);
    QAction* railsAction = m_bar->addAction(tr("Din rails"));
    railsAction->setObjectName(QStringLiteral("ActionDinRailsMenu"));
    railsAction->setMenu(railsMenu);
    // The menu opens at once on a click instead of waiting for a press on the button's arrow.
    if (auto* button = qobject_cast<QToolButton*>(m_bar->widgetForAction(railsAction)))
        button->setPopupMode(QToolButton::InstantPopup);

    m_bar->addSeparator();
    cbBoxLayer = new QCheckBox(tr("Box layer"), m_bar);
    cbBoxLayer->setObjectName(QStringLiteral("cbBoxLayer"));
    // The box layer starts shown and the cover layer hidden, matching the first inner page.
    cbBoxLayer->setChecked(true);
    cbCoverLayer = new QCheckBox(tr("Cover layer"), m_bar);
    cbCoverLayer->setObjectName(QStringLiteral("cbCoverLayer"));
    m_bar->addWidget(cbBoxLayer);
    m_bar->addWidget(cbCoverLayer);
    // The lid's places and elements shifted sideways, a quarter of a place at a time.
    ActionMoveCoverLeft = m_bar->addAction(tr("Cover <<"));
    ActionMoveCoverLeft->setObjectName(QStringLiteral("ActionMoveCoverLeft"));
    ActionMoveCoverRight = m_bar->addAction(tr("Cover >>"));
    ActionMoveCoverRight->setObjectName(QStringLiteral("ActionMoveCoverRight"));
    connect(ActionMoveCoverLeft, &QAction::triggered, this,
            [this] { MoveLayerControlElements(-kCoverStep); });
    connect(ActionMoveCoverRight, &QAction::triggered, this,
            [this] { MoveLayerControlElements(kCoverStep); });
    outer->addWidget(m_bar);

    auto* row = new QHBoxLayout;
    auto* canvasColumn = new QVBoxLayout;
    canvasColumn->setSpacing(0);
    MyCAD1 = new cad::CadCanvas(this);
    MyCAD1->setObjectName(QStringLiteral("MyCAD1"));
    canvasColumn->addWidget(new CanvasRuler(MyCAD1, kCoef, this));
    canvasColumn->addWidget(MyCAD1, 1);
    row->addLayout(canvasColumn, 1);

    gbSpaces = new QGroupBox(tr("Spaces(mm)"), this);
    gbSpaces->setObjectName(QStringLiteral("gbSpaces"));
    auto* spaces = new QFormLayout(gbSpaces);
    // Each entry holds the slot for the spin box, its object name, its label's name, its caption
    // and the `Clearances` field it writes.
    const std::tuple<QSpinBox**, const char*, const char*, QString, int Clearances::*> edits[] = {
        {&edUpSpace, "edUpSpace", "LabelUpSpace", QStringLiteral("(А):"), &Clearances::up},
        {&edDownSpace, "edDownSpace", "LabelDownSpace", QStringLiteral("(В):"), &Clearances::down},
        {&edLeftSpace, "edLeftSpace", "LabelLeftSpace", QStringLiteral("(C):"), &Clearances::left},
        {&edRightSpace, "edRightSpace", "LabelRightSpace", QStringLiteral(":(D)"), &Clearances::right},
    };
    for (const auto& [edit, name, labelName, caption, member] : edits) {
        auto* spin = new QSpinBox(gbSpaces);
        spin->setObjectName(QLatin1String(name));
        // Below 20 mm is never kept: leaving the edit puts 20 back.
        spin->setRange(Clearances::kMinimum, 9999);
        // The unit stands in the group's title, in the interface language.
        auto* label = new QLabel(caption, gbSpaces);
        label->setObjectName(QLatin1String(labelName));
        spaces->addRow(label, spin);
        *edit = spin;
        connect(spin, &QSpinBox::valueChanged, this, [this, m = member](int value) {
            // The range already keeps the value at `kMinimum` or above. The `max` also guards the
            // stored field on its own.
            m_state.spaces.*m = std::max(value, int(Clearances::kMinimum));
        });
    }
    row->addWidget(gbSpaces, 0, Qt::AlignTop);
    outer->addLayout(row, 1);
    // Fills the spin boxes from the state now that all four exist. Their handlers write back the
    // same values.
    showClearances();

    connect(zoomIn, &QAction::triggered, this, [this] { MyCAD1->SetZoom(MyCAD1->zoom() + 1); });
    // Above 1 the zoom steps by whole units. At 1 or below it shrinks by a factor of 1.5, so 1
    // becomes about 0.667 and then about 0.444. Zooming in from there adds 1, giving about 1.444.
    connect(zoomOut, &QAction::triggered, this, [this] {
        if (MyCAD1->zoom() > 1)
            MyCAD1->SetZoom(MyCAD1->zoom() - 1);
        else
            MyCAD1->SetZoom(MyCAD1->zoom() / 1.5);
    });
    connect(zoomFit, &QAction::triggered, MyCAD1, &cad::CadCanvas::zoomToFit);
    // The box check box shows or hides the terminal layer and the rail layer together.
    connect(cbBoxLayer, &QCheckBox::toggled, this, [this](bool on) {
        MyCAD1->setLayerVisible(TerminalsLayer, on);
        MyCAD1->setLayerVisible(DinRailLayer, on);
    });
    connect(cbCoverLayer, &QCheckBox::toggled, this,
            [this](bool on) { MyCAD1->setLayerVisible(CoverLayer, on); });
    // The canvas reports hovering, dragging and dropping of shapes. The drag and drop handlers may
    // rewrite the end point to limit the move.
    connect(MyCAD1, &cad::CadCanvas::shapeEntered, this, [this](CadShape* s) { hovered(s, true); });
    connect(MyCAD1, &cad::CadCanvas::shapeLeft, this, [this](CadShape* s) { hovered(s, false); });
    connect(MyCAD1, &cad::CadCanvas::shapeDragging, this, &LayoutCanvasPanel::dragging);
    connect(MyCAD1, &cad::CadCanvas::shapeDragged, this, &LayoutCanvasPanel::dropped);
}

TDinRails* LayoutCanvasPanel::layout() const
{
    // Null when the state holds no rail layout. Most methods then do nothing.
    return m_state.gDinRails.get();
}

void LayoutCanvasPanel::showClearances()
{
    edUpSpace->setValue(m_state.spaces.up);
    edDownSpace->setValue(m_state.spaces.down);
    edLeftSpace->setValue(m_state.spaces.left);
    edRightSpace->setValue(m_state.spaces.right);
}

QStringList LayoutCanvasPanel::Arrange()
{
    // With no layout, nothing is drawn and the list of refused rows is empty.
    if (!layout())
        return {};
    CursorGuard busy;
    const QStringList refused = arrangeTerminals();
    // The enclosure is told that the material has changed before the refused rows are reported.
    m_enclosure.materialChanged();
    m_state.gArranged = true;
    MyCAD1->SetCurrentLayerId(TerminalsLayer);
    // The warning appears only while the panel is on screen, but the list is always returned to
    // the caller.
    if (!refused.isEmpty() && isVisible())
        QMessageBox::warning(this, tr("Arrange"),
                             tr("These terminal rows do not fit the layout and were left out:") + u'\n' +
                                 refused.join(u'\n'));
    return refused;
}

void LayoutCanvasPanel::showRailNames(int language)
{
    // Each rail type under the name of its default rail in the catalogue, as the rail template
    // list names the rails; the design-time caption stays where the catalogue has none.
    if (m_state.DatabaseUnavailable)
        return;
    MemTable* types = m_dm.interior().MemTableEhRefDinRail;
    MemTable* rails = m_dm.interior().MemTableEhDinRails;
    if ((!types->isOpen() && !types->open()) || (!rails->isOpen() && !rails->open()))
        return;
    const QString name = language == 1 ? QStringLiteral("VC_DIN_RAIL_RUS") : QStringLiteral("VC_DIN_RAIL");
    for (QAction* a : findChildren<QAction*>()) {
        if (!a->objectName().startsWith(QLatin1String("ActionAddDinRail")))
            continue;
        // Skips the 16 characters of "ActionAddDinRail", so "ActionAddDinRail3" gives type 3.
        const int type = a->objectName().mid(16).toInt();
        const int typeRow = types->findRow(QStringLiteral("N_TYPE_ID"), type);
        const QVariant rail =
            typeRow >= 0 ? types->value(typeRow, QStringLiteral("N_DEFAULT_DIN_RAIL_ID")) : QVariant();
        // Goes from type, to the type's default rail, to that rail's row. If any step finds
        // nothing, the name is empty and the caption stays.
        const int railRow = rail.isNull() ? -1 : rails->findRow(QStringLiteral("N_ID"), rail);
        const QString shown = railRow >= 0 ? rails->value(railRow, name).toString() : QString();
        if (!shown.isEmpty())
            a->setText(shown);
    }
}

QString LayoutCanvasPanel::shownGroupName(const TTerminalGroup& group) const
{
    // Interface language 1 is Russian: the catalogue's Russian name of the group's row.
    if (m_state.CurrentLanguage != 1)
        return group.sName;
    const MemTable* rows = m_dm.interior().MemTableEhChoosenTerminalsFull;
    const int row = rows->findRow(wt::N_ID, group.nId);
    const QString russian = row >= 0 ? rows->value(row, QStringLiteral("VC_NAME_RUS")).toString() : QString();
    return russian.isEmpty() ? group.sName : russian;
}

QStringList LayoutCanvasPanel::arrangeTerminals()
{
    if (!layout())
        return {};
    CreateNamedLayers(*MyCAD1);
    // The flag is set before building, so it stays set even if the build refuses some rows.
    m_state.gArranged = true;
    const LayoutBuildResult result = BuildLayoutFromTerminals(m_dm, *layout());
    // Every shape is removed before the rails are drawn again, which also clears any earlier drag
    // results.
    MyCAD1->DeleteAllShapes();
    for (int q = 1; q <= TDinRails::kMaxRails; ++q) {
        TDinRail* rail = layout()->railInUse(q);
        // Slots with no rail, or a rail of zero width, are not drawn.
        if (!rail || rail->GetTotalWidth() <= 0)
            continue;
        // The rail shape starts at x 50 and its groups at x 80, both on the rail's own centre
        // line.
        AddDinRailShape(*MyCAD1, QStringLiteral("Din%1").arg(q), q, 50, railCentreY(q),
                        drawnRailLength(*rail), kCoef);
        DrawTerminalsCad(*MyCAD1, *rail, q, 80, railCentreY(q),
                         [this](const TTerminalGroup& g) { return shownGroupName(g); });
    }
    DummyObhod(*MyCAD1);
    MyCAD1->SetCurrentLayerId(TerminalsLayer);
    // The rails just drawn are what the user wants to see, not the empty corner of the sheet.
    m_fitPending = true;
    // While hidden, the fit waits for `showEvent`. The zero timer runs the fit only after pending
    // events, such as resizes, have been handled.
    if (isVisible())
        QTimer::singleShot(0, this, [this] { fitPending(); });
    return result.refused;
}

QStringList LayoutCanvasPanel::redrawControlElements()
{
    // Without a lid tool there is nothing to redraw, and no messages are returned.
    if (!m_lidTool)
        return {};
    CreateNamedLayers(*MyCAD1);
    return m_lidTool->redrawElements();
}

void LayoutCanvasPanel::moveRailActionsTo(QToolBar* bar)
{
    // The actions are moved to the other bar, and their connections move with them.
    for (QAction* a : {ActionArrange, ActionMarking}) {
        m_bar->removeAction(a);
        bar->addAction(a);
    }
}

void LayoutCanvasPanel::Marking()
{
    // In control station mode, marking never arranges on its own. It works with whatever layout is
    // there.
    if (!m_state.gArranged && !m_state.ControlStationMode)
        Arrange();
    // No dialog opens when no rails are in use.
    if (!layout() || layout()->GetActualCount() == 0)
        return;
    TfrmTerminalsMarking dialog(*layout(), m_dm, window());
    // The dialog speaks the interface language (the Windows program always used the English file,
    // which left it in English in the Russian interface).
    if (m_dictionaryOf)
        dialog.translate(m_dictionaryOf(m_state.CurrentLanguage));
    // The dialog names groups the same way the canvas does.
    dialog.showNames([this](const TTerminalGroup& g) { return shownGroupName(g); });
    dialog.exec();
    // The bridges of every rail the dialog edited, where they sit, and their bill rows.
    StorePlacedBridges(m_dm, *layout());
}

void LayoutCanvasPanel::AddAndDrawDinRail(int type)
{
    if (!layout())
        return;
    // A new rail is 200 long. A slot of 0 or less from `AddDinRail` means it was not added, and
    // nothing is drawn.
    auto rail = std::make_unique<TDinRail>(type, 200.0, 200, kCoef);
    const int slot = layout()->AddDinRail(rail);
    if (slot > 0)
        AddDinRailShape(*MyCAD1, QStringLiteral("Din%1").arg(slot), slot, 50, railCentreY(slot), 200, kCoef);
}

void LayoutCanvasPanel::setControlElements(ControlElements& elements)
{
    m_elements = &elements;
    // The previous tool is destroyed before the new one is made, so only one tool at a time works
    // on the canvas.
    delete m_lidTool;
    m_lidTool = new LidElementsTool(*this, elements, this);
}

void LayoutCanvasPanel::AddAndDrawDinRailEx(int type, int slot)
{
    if (!layout() || slot < 1 || slot > TDinRails::kMaxRails)
        return;
    // A slot that already holds a rail keeps it. Only an empty slot gets a new rail of type `type`
    // and length 520.
    if (!layout()->railInUse(slot)) {
        layout()->RemoveDinRail(slot);
        auto rail = std::make_unique<TDinRail>(type, 520.0, 520, kCoef);
        layout()->AddDinRailEx(rail, slot);
    }
    // One shape per slot, on the rail layer, however often the slot is drawn.
    const int current = MyCAD1->currentLayerId();
    CreateNamedLayers(*MyCAD1);
    for (CadShape* s : MyCAD1->MyShapes())
        if (s->Tag == DinRailTag && int(s->number(kRailId)) == slot)
            MyCAD1->DeleteShapeById(s->ShapeId());
    AddDinRailShape(*MyCAD1, QStringLiteral("Din%1").arg(slot), slot, 50, railCentreY(slot), 520, kCoef);
    // The rail's visibility follows the box layer check box.
    MyCAD1->setLayerVisible(DinRailLayer, cbBoxLayer->isChecked());
    MyCAD1->SetCurrentLayerId(current);
}

void LayoutCanvasPanel::removeDinRail(int slot)
{
    // The shape is removed even when there is no layout.
    if (layout())
        layout()->RemoveDinRail(slot);
    for (CadShape* s : MyCAD1->MyShapes())
        if (s->Tag == DinRailTag && int(s->number(kRailId)) == slot)
            MyCAD1->DeleteShapeById(s->ShapeId());
}

void LayoutCanvasPanel::askRailLength()
{
    CadShape* rail = MyCAD1->GetSelectedShape();
    if (!rail || rail->Tag != DinRailTag)
        return;
    bool ok = false;
    // The current length is offered as the default. Cancelling, or an answer that is not a number,
    // changes nothing.
    const QString answer = QInputDialog::getText(this, tr("Input dinrail length."), tr("Size(mm):"),
                                                 QLineEdit::Normal, rail->GetValueByKey(kRailLength), &ok);
    if (!ok)
        return;
    bool number = false;
    const double length = answer.trimmed().toDouble(&number);
    if (number)
        setSelectedRailLength(length);
}

void LayoutCanvasPanel::setSelectedRailLength(double length)
{
    CadShape* rail = MyCAD1->GetSelectedShape();
    // `!(length > 0)` rejects zero, negative values and NaN.
    if (!rail || rail->Tag != DinRailTag || !(length > 0))
        return;
    const int id = int(rail->number(kRailId));
    // The selected shape is replaced by a new one with the same id at the new length. The rail in
    // the layout is not changed here.
    MyCAD1->DeleteShapeById(rail->ShapeId());
    AddDinRailShape(*MyCAD1, QStringLiteral("Din%1").arg(id), id, 50, railCentreY(id), length, kCoef);
}

void LayoutCanvasPanel::deleteSelectedRail()
{
    CadShape* rail = MyCAD1->GetSelectedShape();
    if (!rail || rail->Tag != DinRailTag || !layout())
        return;
    const int id = int(rail->number(kRailId));
    // Ids outside 1 to `kMaxRails` are refused before the layout is touched.
    if (id < 1 || id > TDinRails::kMaxRails)
        return;
    layout()->DeletDinRail(id);
    MyCAD1->DeleteShapeById(rail->ShapeId());
}

void LayoutCanvasPanel::MoveLayerControlElements(double dx)
{
    // Every shape on the cover layer moves by `dx` along x, with no limit on how far.
    for (CadShape* s : MyCAD1->MyShapes())
        if (s->LayerId() == CoverLayer)
            s->moveBy(dx, 0);
    // Later drops snap to the places where they are now drawn.
    if (m_elements)
        m_elements->gCEPlaces.shift(dx);
}

void LayoutCanvasPanel::innerPageChanged(int index)
{
    // Makes sure at least two layers exist, naming the first Layer1 and the second Layer2, before
    // layer `index` is made current.
    while (MyCAD1->GetLayersCount() < 2)
        MyCAD1->NewLayer(MyCAD1->GetLayersCount() == 0 ? QStringLiteral("Layer1") : QStringLiteral("Layer2"));
    MyCAD1->SetCurrentLayerId(index);
    // Index 1 is the lid page. Only there are the cover layer and the two cover actions shown, and
    // only there does the view scroll to the lid's corner.
    MyCAD1->setLayerVisible(CoverLayer, index == 1);
    ActionMoveCoverLeft->setVisible(index == 1);
    ActionMoveCoverRight->setVisible(index == 1);
    if (index == 1)
        showLidCorner();
    // The check box is updated without its toggled handler running again.
    const QSignalBlocker quiet(cbCoverLayer);
    cbCoverLayer->setChecked(index == 1);
}

void LayoutCanvasPanel::showLidCorner()
{
    // The lid's places start at the canvas's top left corner: that is where the user looks first,
    // once the canvas is on screen with its size.
    m_lidCornerPending = true;
    if (isVisible())
        QTimer::singleShot(0, this, [this] { scrollToLidCorner(); });
}

void LayoutCanvasPanel::scrollToLidCorner()
{
    // A pending scroll that fires while the panel is hidden stays pending for the next
    // `showEvent`.
    if (!m_lidCornerPending || !isVisible())
        return;
    m_lidCornerPending = false;
    MyCAD1->horizontalScrollBar()->setValue(MyCAD1->horizontalScrollBar()->minimum());
    MyCAD1->verticalScrollBar()->setValue(MyCAD1->verticalScrollBar()->minimum());
}

void LayoutCanvasPanel::fitPending()
{
    // A fit waits while a scroll to the lid corner is pending, so the scroll is not undone by
    // zooming.
    if (!m_fitPending || !isVisible() || m_lidCornerPending)
        return;
    m_fitPending = false;
    MyCAD1->zoomToFit();
}

void LayoutCanvasPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Deferred work runs once the panel is shown. A pending scroll goes first, and the fit is left
    // for a later call.
    if (m_lidCornerPending)
        QTimer::singleShot(0, this, [this] { scrollToLidCorner(); });
    else if (m_fitPending)
        QTimer::singleShot(0, this, [this] { fitPending(); });
}

void LayoutCanvasPanel::drawCanvasPlaces()
{
    // The lid is reset before its places are drawn. The components library is then replaced by an
    // empty one and filled only when a path is set.
    if (m_elements)
        m_elements->resetLid();
    DrawMYCadPlaces(*MyCAD1);
    m_components = std::make_unique<cad::CadLibrary>();
    if (!m_componentsPath.isEmpty())
        m_components->LoadFromFile(m_componentsPath);
}

void LayoutCanvasPanel::clearCanvas()
{
    MyCAD1->DeleteAllShapes();
    // Layers go too. `innerPageChanged` or `CreateNamedLayers` make them again before the next
    // drawing.
    MyCAD1->DeleteAllLayers();
    // The rails went with the shapes: the other product kind starts from an empty layout.
    if (layout())
        layout()->ClearAll();
    m_state.gArranged = false;
    if (m_elements)
        m_elements->resetLid();
}

void LayoutCanvasPanel::ensureCanvasLayers(int currentLayer)
{
    innerPageChanged(currentLayer);
}

void LayoutCanvasPanel::hovered(CadShape* shape, bool entered)
{
    // Only shapes tagged 1 to 4 that carry a fill or colour key react to hovering. Fill is used
    // before colour.
    if (shape->Tag < 1 || shape->Tag > 4)
        return;
    if (!shape->HasKey(kFill) && !shape->HasKey(kColor))
        return;
    // A tint of the group's own colour, never white: the marks written on it stay readable.
    const QColor fill = fromStoredColour(int(shape->number(shape->HasKey(kFill) ? kFill : kColor)));
    paintShape(shape, entered ? hoverColour(fill) : fill);
}

void LayoutCanvasPanel::dragging(CadShape* shape, const QPointF& start, QPointF* end)
{
    if (shape->Tag == DinRailTag)
        *end = start; // rails stay where they are
    else if (shape->Tag == TerminalTag)
        end->setY(start.y()); // groups move along their rail while dragged
}

void LayoutCanvasPanel::dropped(CadShape* shape, const QPointF& start, QPointF* end)
{
    if (shape->Tag == DinRailTag) {
        *end = start;
        return;
    }
    if (shape->Tag != TerminalTag || !shape->HasKey(kDinId))
        return;
    const int oldSlot = int(shape->number(kDinId));
    // The group's stored left edge plus the drag's x offset gives its new left edge. The probe
    // point moves the stored y the same way to find the target rail.
    const double newLeft = shape->number(kX) + (end->x() - start.x());
    const QPointF probe(newLeft, shape->number(kY) + (end->y() - start.y()));
    int slot = 0;
    const CadShape* rail = FindRailAtPoint(*MyCAD1, probe, slot);
    const double length = shape->number(kLength) * kCoef;
    // A drop off every rail, or onto a place that `CheckGroupPlace` refuses, sends the group back.
    if (!rail || !TDinRails::CheckGroupPlace(groupPlaces(*MyCAD1, shape), length, newLeft, slot)) {
        *end = start; // back where it came from
        return;
    }
    // A group dropped just right of another one closes the gap to the nearest of them.
    double left = newLeft;
    double nearestEnd = -1;
    // Example: another group on the same rail ends at 300 and the drop lands at 330. The gap of 30
    // is under 50, so the left edge becomes 300 and the end point later shifts by -30.
    for (const GroupPlace& other : groupPlaces(*MyCAD1, shape)) {
        const double otherEnd = other.x + other.length;
        if (other.dinId == slot && otherEnd <= newLeft && newLeft - otherEnd < 50)
            nearestEnd = std::max(nearestEnd, otherEnd);
    }
    if (nearestEnd >= 0)
        left = nearestEnd;
    // The old keys are saved so the shape can be restored if the database write fails.
    const QString keptRail = shape->GetValueByKey(kDinId), keptX = shape->GetValueByKey(kX),
                  keptY = shape->GetValueByKey(kY);
    shape->ChangeValueByKey(kDinId, QString::number(slot));
    shape->ChangeValueByKey(kX, QString::number(std::lround(left)));
    shape->ChangeValueByKey(kY, QString::number(std::lround(railCentreY(slot))));

    // The working set follows: the row's rail, then the order of every row as the canvas shows it,
    // in one action.
    bool written = false;
    {
        // The rail change and the new order of all groups are written in one action that commits
        // or fails as a whole.
        ActionScope action = m_dm.action();
        if (slot != oldSlot)
            m_dm.SetDinrailNo(int(shape->number(kId)), slot);
        QList<CanvasGroupOrder> order;
        // The order is taken from every terminal shape with an id, by rail, x and id, after this
        // shape's new keys are set.
        for (CadShape* s : MyCAD1->MyShapes())
            if (s->Tag == TerminalTag && s->HasKey(kId))
                order.append({int(s->number(kDinId)), s->number(kX), int(s->number(kId))});
        ChangeOrderInTableTerminals(m_dm, order);
        written = action.commit();
    }
    if (!written) {
        // The database kept the old place: so does the canvas.
        shape->ChangeValueByKey(kDinId, keptRail);
        shape->ChangeValueByKey(kX, keptX);
        shape->ChangeValueByKey(kY, keptY);
        *end = start;
        return;
    }
    end->setX(end->x() + (left - newLeft));
    // The drop ends on the new rail's centre line: one `kRailPitch` per slot moved from the start
    // point.
    end->setY(start.y() + (slot - oldSlot) * kRailPitch);
    // The layout in memory still has the old order: the marking arranges it anew.
    m_state.gArranged = false;
}

} // namespace boxcraft
