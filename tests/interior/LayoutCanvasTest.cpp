// Guards the layout canvas: rails and groups drawn to scale from the layout, finding the rail at a
// point, and a dragged group landing on a rail (or going back) with its working-set row following.
#include "support/ConfiguratorFixture.h"

#include "app/ConfigurationFiles.h"
#include "common/cad/CadCanvas.h"
#include "common/cad/CadLibrary.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "interior/PlacedBridges.h"
#include "interior/TerminalChoice.h"
#include "interior/TerminalMarking.h"
#include "interior/canvas/LayoutCanvasPanel.h"
#include "interior/canvas/LayoutShapes.h"
#include "interior/canvas/TfrmTerminalsMarking.h"

#include <QMenu>
#include <QSqlQuery>

using namespace boxcraft;
using namespace boxcraft::layout;
using cad::CadShape;

namespace {

// The result keeps the order of MyShapes, and callers index into it, so they rely on the order in
// which shapes were added.
QList<CadShape*> shapesTagged(const cad::CadCanvas& canvas, int tag)
{
    QList<CadShape*> found;
    for (CadShape* s : canvas.MyShapes())
        if (s->Tag == tag)
            found << s;
    return found;
}

} // namespace

TEST(LayoutShapes, RailsAndGroupsAreDrawnToScaleWithTheirKeys)
{
    cad::CadCanvas canvas;
    CreateNamedLayers(canvas);
    // Creating the named layers makes four. Adding a rail puts it on the DIN rail layer and then
    // leaves the terminals layer current.
    EXPECT_EQ(canvas.GetLayersCount(), 4);
    CadShape* rail = AddDinRailShape(canvas, QStringLiteral("Din 1"), 1, 50, 120, 800, kCoef);
    // The shape's name drops the space: "Din 1" becomes "Din1".
    EXPECT_EQ(rail->Name, QStringLiteral("Din1"));
    EXPECT_EQ(rail->LayerId(), int(DinRailLayer));
    EXPECT_EQ(canvas.currentLayerId(), int(TerminalsLayer));

    // A TH35x75 rail with two groups of ten terminals, each 6 mm wide, drawn on rail 1 from X 80.
    TDinRail model(TH35x75, 5000, 5000, 1);
    for (int id : {1, 2}) {
        auto g = std::make_unique<TTerminalGroup>(id, 10, QStringLiteral("AK 2.5+"), 6, 50, 1, 0x0000FF,
                                                  QString(), QString(), 2, 1, id, 10);
        model.AddGroup(g, false, true);
    }
    DrawTerminalsCad(canvas, model, 1, 80, 120);
    const QList<CadShape*> groups = shapesTagged(canvas, TerminalTag);
    ASSERT_EQ(groups.size(), 2);
    // Worked numbers: the second group starts at 80 + 10 × 6 mm × 2 units = 200. kLength keeps
    // millimetres (10 × 6 = 60), while the drawn box is about 120 units wide, within 2.5.
    EXPECT_EQ(groups[0]->number(kX), 80);
    EXPECT_EQ(groups[1]->number(kX), 200) << "ten 6 mm terminals at 2 units per mm";
    EXPECT_EQ(groups[1]->number(kLength), 60);
    // The caption is the count, "x" and the name, with "+" shown as "_".
    EXPECT_EQ(groups[1]->Caption, QStringLiteral("10xAK 2.5_"));
    // The model's group 2 records the id of the shape drawn for it, which links later canvas
    // events back to the model.
    EXPECT_EQ(model.group(2)->cShape, groups[1]->ShapeId());
    EXPECT_EQ(groups[0]->childItems().size() >= 10, true);
    const QRectF drawn = groups[0]->sceneBoundingRect();
    EXPECT_NEAR(drawn.width(), 120, 2.5);
    // Stored colours keep red in the low byte, so a stored 0x0000FF comes back as red.
    EXPECT_EQ(fromStoredColour(0x0000FF), QColor(Qt::red));
}

TEST(LayoutShapes, TerminalsAreDrawnInTheColourTheirNameSaysAndStayReadableUnderTheMouse)
{
    const int group = 0x8000ff; // a group colour of the cycle, purple
    const struct
    {
        const char* name;
        int drawn;
    } cases[] = {
        {"AK 2.5 grey", 0xb4b4b4}, {"AK 4 blue", 0xd8783c},     {"AK 10 PE", 0x3a9a3a},
        {"AK 2.5 Grey", 0xb4b4b4}, {"AKT 4 disconnect", group}, {"AK EP 2.5", group},
        {"Keeper", group}, // "PE" only as a word of its own, in capitals
    };
    // Names with "grey" in any case, "blue", or "PE" as a separate word in capitals get a fixed
    // fill. Every other name keeps the group colour.
    for (const auto& c : cases)
        EXPECT_EQ(terminalNameColour(QLatin1String(c.name), group), c.drawn) << c.name;

    // The drawn group keeps its group colour as data and is filled with the name's colour.
    cad::CadCanvas canvas;
    CreateNamedLayers(canvas);
    CadShape* shape = AddTerminalGroupShape(canvas, QStringLiteral("AK 2.5 grey"), 1, 1, 1, 1, 7, group, 3,
                                            30, 6, kCoef, railCentreY(1), 80, {QStringLiteral("1")});
    ASSERT_NE(shape, nullptr);
    // The shape keeps the group colour in kColor as data and the name's colour in kFill for
    // drawing.
    EXPECT_EQ(int(shape->number(kColor)), group);
    EXPECT_EQ(int(shape->number(kFill)), 0xb4b4b4);
    // Under the mouse a tint of its colour, never white (white marks on a dark group would vanish).
    for (const QColor fill : {QColor(0x30, 0x30, 0x30), QColor(0x3c, 0x78, 0xd8), QColor(0xf4, 0xf4, 0xf4)}) {
        const QColor hover = hoverColour(fill);
        EXPECT_NE(hover, QColor(Qt::white));
        EXPECT_NE(hover, fill);
    }
}

TEST(LayoutShapes, TheRailAtAPointIsTheFirstWithinReach)
{
    cad::CadCanvas canvas;
    CreateNamedLayers(canvas);
    AddDinRailShape(canvas, QStringLiteral("Din1"), 1, 50, railCentreY(1), 800, kCoef);
    AddDinRailShape(canvas, QStringLiteral("Din2"), 2, 50, railCentreY(2), 800, kCoef);
    struct Case
    {
        QPointF at;
        int slot; // 0: no rail
    };
    // Each rail spans X 50 to 1650 (800 × 2 units), so 1651 and 49 miss. Centre lines sit at Y 120
    // and 270: Y 195 is 75 from both and the first rail drawn wins, while Y 371, 101 below rail 2,
    // is out of reach.
    const Case cases[] = {
        {{400, 280}, 2}, {{50, 120}, 1},  {{1650, 120}, 1}, {{1651, 120}, 0},
        {{49, 120}, 0},  {{400, 195}, 1}, // 75 from both centre lines: the first rail drawn wins
        {{400, 371}, 0},
    };
    for (const Case& c : cases) {
        int slot = 0;
        const CadShape* rail = FindRailAtPoint(canvas, c.at, slot);
        // When no rail is returned the slot is not checked and counts as 0.
        EXPECT_EQ(rail ? slot : 0, c.slot) << c.at.x() << "," << c.at.y();
    }
}

TEST(CadLibrary, ReadsWhatItCanAndNamesTheRest)
{
    // Two shapes. The "bogus" line and the line with "x" where a number belongs cannot be read and
    // become the two errors, while the rect and text lines give "Label holder" its two primitives.
    const cad::CadLibrary lib = cad::CadLibrary::fromText(QStringLiteral(
        "# test\nshape Label holder\n  rect -30 -8 30 8 fill #ffffff\n  text -20 -5 8 \"Label\"\n"
        "  bogus 1 2\n  line 0 0 x 1\nend\nshape Dot\n  ellipse 0 0 2 2 fill #ff0000\nend\n"));
    EXPECT_EQ(lib.names(), (QStringList{"Label holder", "Dot"}));
    ASSERT_TRUE(lib.find(QStringLiteral("Label holder")));
    EXPECT_EQ(lib.find(QStringLiteral("Label holder"))->primitives.size(), 2);
    EXPECT_EQ(lib.errors().size(), 2);
    cad::CadCanvas canvas;
    CadShape* placed = canvas.AddUserDefineShapefromLib(lib, QStringLiteral("Label holder"), 500, 300);
    ASSERT_TRUE(placed);
    // A placed shape is centred on the given point within one unit. An unknown name places
    // nothing.
    EXPECT_NEAR(placed->CenterPoint().x(), 500, 1);
    EXPECT_FALSE(canvas.AddUserDefineShapefromLib(lib, QStringLiteral("missing"), 0, 0));
}

namespace {

// Fixture that starts the program and builds a LayoutCanvasPanel over its data module, state and
// enclosure port. canvas points at the panel's CAD control, and TearDown drops the panel before
// the configurator stops.
class LayoutCanvas : public test::RunningConfigurator
{
protected:
    void SetUp() override
    {
        RunningConfigurator::SetUp();
        start();
        panel = std::make_unique<LayoutCanvasPanel>(dm(), state(), *root->ports().enclosure);
        canvas = panel->MyCAD1;
    }
    void TearDown() override
    {
        panel.reset();
        RunningConfigurator::TearDown();
    }
    // A terminal row of `count` catalogue terminals `terminal` (0: the first plain terminal).
    int addTerminal(int rail, int count, int terminal = 0)
    {
        // A terminal id of 0 means the first plain DIN type 1 terminal with a positive width.
        // releaseDb follows the lookup before the data sets are used.
        if (terminal == 0) {
            terminal = scalar(QStringLiteral("SELECT FIRST 1 N_TERMINAL_ID FROM ITEMS_TERMINALS WHERE "
                                             "N_DIN_TYPE_ID = 1 AND N_TERMINAL_TYPE_ID = 1 AND N_WIDTH > 0"))
                           .toInt();
            releaseDb();
        }
        // Rows go straight into the full chosen-terminal set, with the rail in N_VALUE_3 and width
        // 6. The returned id lets tests match a drawn group through kId.
        MemTable* t = dm().interior().MemTableEhChoosenTerminalsFull;
        QSqlRecord r = t->newRecord();
        const int id = dm().GetGLobalId();
        r.setValue(wt::N_ID, id);
        r.setValue(wt::N_TYPE, 1);
        r.setValue(wt::N_ITEM_ID, terminal);
        r.setValue(wt::N_COUNT, count);
        r.setValue(wt::N_VALUE_3, rail);
        r.setValue(wt::N_VALUE_2, 1);
        r.setValue(wt::N_WIDTH, 6);
        r.setValue(wt::VC_NAME, QStringLiteral("AK 2.5"));
        EXPECT_TRUE(t->appendRecord(r));
        return id;
    }
    // Drops the group at a canvas point, as the mouse would: grabbed at its left edge on its rail.
    QPointF drop(CadShape* group, const QPointF& at)
    {
        // The drag starts from the group's stored X and Y. The handler may rewrite the end point:
        // it snaps to a rail's centre line on an accepted drop and resets to the start when the
        // drop is refused.
        const QPointF start(group->number(kX), group->number(kY));
        QPointF end = at;
        emit canvas->shapeDragged(group, start, &end);
        return end;
    }

    std::unique_ptr<LayoutCanvasPanel> panel;
    cad::CadCanvas* canvas = nullptr;
};

} // namespace

TEST_F(LayoutCanvas, ArrangeDrawsEveryRailWithItsGroupsAndADropMovesTheRow)
{
    const int first = addTerminal(1, 10);
    const int second = addTerminal(1, 4);
    const int third = addTerminal(2, 6);
    // Arrange returns an empty message on success and sets gArranged.
    EXPECT_TRUE(panel->Arrange().isEmpty());
    EXPECT_TRUE(state().gArranged);
    ASSERT_EQ(shapesTagged(*canvas, DinRailTag).size(), 2);
    QList<CadShape*> groups = shapesTagged(*canvas, TerminalTag);
    ASSERT_EQ(groups.size(), 3);
    // Marks run on along the rail: group 2 follows a group of ten, so its first mark is "11".
    EXPECT_EQ(state().gDinRails->rail(1)->group(2)->mark(1), QStringLiteral("11"));

    // The first group dragged down to rail 2, right of the group there: it lands on rail 2's line.
    CadShape* g1 = groups[0];
    ASSERT_EQ(int(g1->number(kId)), first);
    // Dropped at Y 280, the group snaps to rail 2's centre line at 270. The shape's DIN id and Y
    // follow, and the working row's N_VALUE_3 becomes 2.
    const QPointF end = drop(g1, QPointF(400, 280));
    EXPECT_DOUBLE_EQ(end.y(), 270) << "the rail found at Y 280 is rail 2, on its centre line";
    EXPECT_EQ(int(g1->number(kDinId)), 2);
    EXPECT_EQ(g1->number(kY), 270);
    EXPECT_FALSE(state().gArranged) << "the layout in memory still has the old order";
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT N_VALUE_3 FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = %1").arg(first)).toInt(),
        2);
    // Rows follow rail, then left to right.
    const int thirdOrder =
        scalar(QStringLiteral("SELECT N_SORT_LOCAL FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = %1").arg(third))
            .toInt();
    const int firstOrder =
        scalar(QStringLiteral("SELECT N_SORT_LOCAL FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = %1").arg(first))
            .toInt();
    // Within rail 2, the third group, already there, sorts before the dropped group placed to its
    // right.
    EXPECT_LT(thirdOrder, firstOrder);
    releaseDb();

    // The second group dropped with its left edge inside the third's stretch goes back.
    CadShape* g2 = shapesTagged(*canvas, TerminalTag)[1];
    ASSERT_EQ(int(g2->number(kId)), second);
    const QPointF start(g2->number(kX), g2->number(kY));
    // A refused drop returns an end point equal to the start and leaves both the shape's rail and
    // the working row on rail 1.
    const QPointF back = drop(g2, QPointF(90, 270));
    EXPECT_EQ(back, start);
    EXPECT_EQ(int(g2->number(kDinId)), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT N_VALUE_3 FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = %1").arg(second))
                  .toInt(),
              1);
    // Off every rail: back as well.
    EXPECT_EQ(drop(g2, QPointF(2500, 900)), start);
    // Exactly onto another group, its left edge on the other's: back as well.
    CadShape* g3 = shapesTagged(*canvas, TerminalTag)[2];
    // A left edge exactly on another group's left edge is refused as well.
    EXPECT_EQ(drop(g2, QPointF(g3->number(kX), g3->number(kY))), start);
    EXPECT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
}

namespace {

// Extends the canvas fixture with a terminal that has bridge bonds and the first bridge offered
// for it, which must span at least two positions.
class PlacedBridges : public LayoutCanvas
{
protected:
    void SetUp() override
    {
        LayoutCanvas::SetUp();
        // The first plain DIN type 1 terminal listed in the bridge bonds. The fixture asserts that
        // one exists and that it has a bridge.
        bonded =
            scalar(QStringLiteral("SELECT FIRST 1 BB.N_TERMINAL_ID FROM ITEMS_TERMINALS_BRIDGES_BONDS BB "
                                  "JOIN ITEMS_TERMINALS T ON T.N_TERMINAL_ID = BB.N_TERMINAL_ID "
                                  "WHERE T.N_TERMINAL_TYPE_ID = 1 AND T.N_DIN_TYPE_ID = 1"))
                .toInt();
        releaseDb();
        ASSERT_GT(bonded, 0);
        const QList<AvailableBridge> bridges = availableBridges(dm(), bonded);
        ASSERT_FALSE(bridges.isEmpty());
        bridge = bridges.first();
        ASSERT_GE(bridge.positions, 2);
    }
    int addBonded(int rail, int count) { return addTerminal(rail, count, bonded); }
    TTerminalGroup* group(int terminalRowId)
    {
        // Arranging rebuilds the groups, so pointers must be looked up again after each arrange.
        // The lookup walks every rail in use and every slot, and returns nullptr when no group
        // came from that row.
        for (int r = 1; r <= TDinRails::kMaxRails; ++r)
            if (const TDinRail* rail = state().gDinRails->railInUse(r))
                for (int slot = 1; slot <= TDinRail::kMaxGroups; ++slot)
                    if (TTerminalGroup* g = rail->group(slot); g && g->nId == terminalRowId)
                        return g;
        return nullptr;
    }
    // rail, count and bridged marks of every placed-bridge bill row, by rail
    QStringList billRows()
    {
        // Each placed-bridge bill row (N_TYPE 5, N_VALUE_5 100) becomes "rail:count:marks:flag",
        // where the flag tells whether the item is the fixture's bridge.
        QStringList rows;
        QSqlQuery q(db());
        EXPECT_TRUE(
            q.exec(QStringLiteral("SELECT N_VALUE_3, N_COUNT, VC_VALUE_3, N_ITEM_ID FROM VIRT_CHOOSEN_ITEMS "
                                  "WHERE N_TYPE = 5 AND N_VALUE_5 = 100 ORDER BY N_VALUE_3")));
        while (q.next())
            rows << QStringLiteral("%1:%2:%3:%4")
                        .arg(q.value(0).toInt())
                        .arg(q.value(1).toInt())
                        .arg(q.value(2).toString())
                        .arg(q.value(3).toInt() == bridge.id);
        // The query is finished before releaseDb, so no open result outlives the release.
        q.finish();
        releaseDb();
        return rows;
    }
    // Where the bridges sit, lane left out: a load places them again by their marks.
    QStringList places()
    {
        QStringList list;
        // Entries read "row@position+positions" and are sorted, so comparisons ignore the order of
        // the bridges.
        for (const PlacedBridge& b : placedBridgesOf(*state().gDinRails))
            list << QStringLiteral("%1@%2+%3").arg(b.terminalRowId).arg(b.position).arg(b.positions);
        list.sort();
        return list;
    }

    int bonded = 0;
    AvailableBridge bridge;
};

TEST_F(PlacedBridges, TheySurviveArrangingSavingLoadingAndTheDeletionOfAnotherGroup)
{
    // Worked numbers for p positions: rail 1 holds 2p+1 terminals, enough for bridges at 1..p and
    // p+1..2p. Rail 2 holds 2p, so a bridge starting at p overlaps 1..p in lane 1, and one at p+2
    // would end at 2p+1, past the end.
    const int p = bridge.positions;
    const int first = addBonded(1, 2 * p + 1);
    const int second = addBonded(2, 2 * p);
    panel->arrangeTerminals();
    ASSERT_TRUE(group(first) && group(second));
    // Two bridges on rail 1 (one in each lane), one on rail 2, placed as the marking dialog does.
    ASSERT_TRUE(plugBridge(*group(first), 1, 1, p, bridge.id));
    ASSERT_TRUE(plugBridge(*group(first), 2, p + 1, p, bridge.id));
    ASSERT_TRUE(plugBridge(*group(second), 1, 1, p, bridge.id));
    EXPECT_FALSE(plugBridge(*group(second), 1, p, p, bridge.id)) << "a taken position";
    EXPECT_FALSE(plugBridge(*group(second), 2, p + 2, p, bridge.id)) << "past the group's end";
    // Storing gives one bill row per rail: rail 1 counts 2 bridges and rail 2 counts 1.
    ASSERT_TRUE(StorePlacedBridges(dm(), *state().gDinRails));
    const QStringList bill = billRows();
    ASSERT_EQ(bill.size(), 2) << bill.join(u'|').toStdString();
    EXPECT_TRUE(bill[0].startsWith(QStringLiteral("1:2:"))) << bill[0].toStdString();
    EXPECT_TRUE(bill[1].startsWith(QStringLiteral("2:1:"))) << bill[1].toStdString();
    const QStringList placed = places();
    ASSERT_EQ(placed.size(), 3);

    // A new arrangement (after any terminal change) builds new groups: the bridges come back.
    panel->arrangeTerminals();
    EXPECT_EQ(placedBridgesOf(*state().gDinRails).size(), 3);
    EXPECT_EQ(places(), placed);
    EXPECT_EQ(billRows(), bill);

    // Saved and loaded: the file carries the bill rows; the places come back from their marks.
    const QString file = folder() + QStringLiteral("/bridges.cfg");
    ASSERT_TRUE(root->files().SaveToXML(file));
    const LoadOutcome loaded = root->files().LoadFromXML(file);
    ASSERT_TRUE(loaded.loaded()) << loaded.error.toStdString();
    // No skipped note from the load may mention bridges. After loading, three places and two bill
    // rows return, and VIRT_PLACED_BRIDGES holds three entries.
    for (const QString& note : loaded.skipped)
        EXPECT_FALSE(note.contains(QStringLiteral("bridge"), Qt::CaseInsensitive)) << note.toStdString();
    EXPECT_EQ(placedBridgesOf(*state().gDinRails).size(), 3);
    EXPECT_EQ(billRows().size(), 2);
    const int stored = scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_PLACED_BRIDGES")).toInt();
    releaseDb();
    EXPECT_EQ(stored, 3);

    // Deleting the rail 1 terminal row takes its two bridges off the bill and leaves rail 2's.
    const int railOneRow = scalar(QStringLiteral("SELECT N_ID FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 1 AND "
                                                 "N_VALUE_3 = 1"))
                               .toInt();
    releaseDb();
    MemTable* templates = dm().interior().ZTableDinRailsTemplates;
    ASSERT_TRUE(templates->isOpen() || templates->open());
    // With rail 1's template current and the grid synced, findRow gives the grid index of rail 1's
    // terminal, which deleteTerminal expects.
    templates->setCurrentRow(templates->findRow(QStringLiteral("N_DIN_RAIL_NO"), 1));
    MemTable* shown = dm().interior().MemTableEhChoosenTerminals;
    shown->sync();
    const int row = shown->findRow(wt::N_ID, railOneRow);
    ASSERT_GE(row, 0);
    ASSERT_EQ(root->terminalChoice().deleteTerminal(row), ChoiceResult::Written);
    const QStringList after = billRows();
    ASSERT_EQ(after.size(), 1) << after.join(u'|').toStdString();
    EXPECT_TRUE(after[0].startsWith(QStringLiteral("2:1:"))) << after[0].toStdString();
    panel->arrangeTerminals();
    // After a fresh arrange only rail 2's bridge is left.
    EXPECT_EQ(placedBridgesOf(*state().gDinRails).size(), 1);
    EXPECT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
}

TEST(BridgedMarks, TheRangesOfABillRowReadBack)
{
    using Ranges = QList<QPair<QString, QString>>;
    // Ranges are "(first-last)" separated by commas. A range cut off after "-" gives an empty last
    // mark, and in "(--5)" the first "-" is the mark itself. Empty or unreadable text gives no
    // ranges.
    EXPECT_EQ(
        parseBridgedMarks(QStringLiteral("(1-5), (7-9)")),
        (Ranges{{QStringLiteral("1"), QStringLiteral("5")}, {QStringLiteral("7"), QStringLiteral("9")}}));
    EXPECT_EQ(parseBridgedMarks(QStringLiteral("(PE-3), (4-")),
              (Ranges{{QStringLiteral("PE"), QStringLiteral("3")}, {QStringLiteral("4"), QString()}}))
        << "a one-position bridge names only its first mark";
    EXPECT_EQ(parseBridgedMarks(QStringLiteral("(--5)")),
              (Ranges{{QStringLiteral("-"), QStringLiteral("5")}}));
    EXPECT_TRUE(parseBridgedMarks(QString()).isEmpty());
    EXPECT_TRUE(parseBridgedMarks(QStringLiteral("garbage")).isEmpty());
}

} // namespace

TEST(ShippedShapes, TheComponentsLibraryHoldsEveryShapeTheCanvasUses)
{
    cad::CadLibrary lib;
    // The shipped library must load without errors and hold every named shape.
    ASSERT_TRUE(lib.LoadFromFile(QStringLiteral(BOXCRAFT_TEST_RESOURCES "/libs/components.lib")))
        << lib.errors().join(u'\n').toStdString();
    for (const char* name :
         {"Label holder", "CB_1NO", "CB_1NC", "CB_1NO1NC", "CB_2NO", "CB_2NC", "LED_24", "POT_BODY"})
        EXPECT_TRUE(lib.find(QLatin1String(name))) << name;
}

TEST(MarkingGrid, ALaneClickAlwaysAnswersAndOffersOnlyBridgesThatFit)
{
    // A rail with a single group of three terminals, marked and loaded into a grid for rail 1.
    TDinRail rail(TH35x75, 5000, 5000, 1);
    auto g = std::make_unique<TTerminalGroup>(1, 3, QStringLiteral("AK"), 6, 50, 1, 0, QString(), QString(),
                                              2, 1, 1, 10);
    rail.AddGroup(g, false, true);
    RailMarking marking;
    marking.load(rail);
    TMarkingGrid grid(1);
    grid.load(marking);

    // A terminal without bridges: the menu says so instead of staying shut.
    grid.availableBridges = [](int) { return QList<AvailableBridge>{}; };
    grid.fillMenuFor(0, 1);
    QList<QAction*> actions = grid.popupMenuAvailableBridges()->actions();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_EQ(actions[0]->text(), grid.noBridgeText);

    // Three positions: a two-position bridge fits from the first, a four-position one nowhere;
    // from the last position neither.
    grid.availableBridges = [](int) {
        return QList<AvailableBridge>{{7, QStringLiteral("B2"), QStringLiteral("c2"), 2, 1},
                                      {8, QStringLiteral("B4"), QStringLiteral("c4"), 4, 1}};
    };
    const struct
    {
        int row;
        bool two, four;
    } cases[] = {{0, true, false}, {1, true, false}, {2, false, false}};
    for (const auto& c : cases) {
        grid.fillMenuFor(c.row, 1);
        actions = grid.popupMenuAvailableBridges()->actions();
        ASSERT_EQ(actions.size(), 2) << c.row;
        EXPECT_EQ(actions[0]->isEnabled(), c.two) << c.row;
        EXPECT_EQ(actions[1]->isEnabled(), c.four) << c.row;
    }
}
