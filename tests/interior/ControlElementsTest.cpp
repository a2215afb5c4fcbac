// Guards the control elements on a control station's lid: where a drop lands, the row, shapes and
// rails it brings, what a delete takes away, the lid size the elements need, and the library viewer.
#include "support/ConfiguratorFixture.h"

#include "app/ConfigurationFiles.h"
#include "common/cad/CadCanvas.h"
#include "common/cad/CadLibrary.h"
#include "configuration/ConfigurationFile.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "interior/ControlElements.h"
#include "interior/DinRails.h"
#include "interior/InteriorController.h"
#include "interior/canvas/LayoutCanvasPanel.h"
#include "interior/canvas/LayoutShapes.h"
#include "interior/canvas/LidElementsTool.h"
#include "interior/canvas/TLibShowFrm.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

#include <tuple>

using namespace boxcraft;
using namespace boxcraft::layout;
using cad::CadShape;

namespace {

// Folder of the test libraries, taken from the BOXCRAFT_TEST_RESOURCES macro given at build time.
const QString kLibs = QStringLiteral(BOXCRAFT_TEST_RESOURCES "/libs");
// Catalogue family of the push buttons. member() and drop() look in it by default.
constexpr int kPushButtons = 300001;
constexpr int kGreenButton = 300101; // pb_green_up, CB_1NO, PC-PB-G10
constexpr int kRedButton = 300102;
// Used only for the working row whose shapes the canvas lost.
constexpr int kGreenLamp = 300301;

} // namespace

TEST(LidPlaces, ADropSnapsToTheNearestPlaceAndTiesKeepTheFirst)
{
    struct Case
    {
        QPointF at;
        int row, column;
    };
    // (420, 300) lies 36 from row 2's centre (400, 270) and 120 from row 3's centre (400, 420), so
    // it snaps to row 2, column 4. (5000, 5000) snaps to the last place of the 10 by 10 grid.
    const Case cases[] = {
        {{160, 140}, 1, 2},   // 44.7 from (200, 120), 63.2 from (100, 120)
        {{150, 120}, 1, 1},   // halfway between two places: the first in row order
        {{-400, -300}, 1, 1}, // outside the lid: the nearest place all the same
        {{5000, 5000}, 10, 10}, {{420, 300}, 2, 4},
    };
    // A fresh TCEPlaces holds every place at its starting centre.
    const TCEPlaces places;
    for (const Case& c : cases) {
        const CEPlace p = places.NearestCEPlace(c.at);
        EXPECT_EQ(std::make_pair(p.row, p.column), std::make_pair(c.row, c.column))
            << c.at.x() << "," << c.at.y();
        // Centres are 100 apart across and 150 apart down, starting at (100, 120). Row 2, column 4
        // is therefore (400, 270).
        EXPECT_EQ(p.centre, QPointF(100.0 * c.column, 120 + 150.0 * (c.row - 1)));
    }
    TCEPlaces shifted;
    // Shifted by 50, column 1 sits at (150, 120). From (160, 140) that is 22 away, against 94 to
    // (250, 120).
    shifted.shift(50);
    EXPECT_EQ(shifted.NearestCEPlace({160, 140}).column, 1) << "(150, 120) is nearer once shifted";
    // reset puts the places back at their starting centres.
    shifted.reset();
    EXPECT_EQ(shifted.at(1, 1), QPointF(100, 120));
}

TEST(LidPlaces, RowsAreCentredOnTheLid)
{
    struct Case
    {
        int row, rows;
        double offset;
    };
    // Rows 65 apart, centred on the lid. The cases fit offset = 65 × ((rows + 1) / 2 − row): for 2
    // rows, row 1 gives 65 × 0.5 = 32.5.
    for (const Case& c :
         {Case{1, 3, 65}, Case{2, 3, 0}, Case{3, 3, -65}, Case{1, 1, 0}, Case{1, 2, 32.5}, Case{2, 2, -32.5}})
        EXPECT_DOUBLE_EQ(ControlElements::CERowCentreOffset(c.row, c.rows), c.offset)
            << c.row << "/" << c.rows;
}

namespace {

// Starts the configurator with a layout canvas and its lid tool. Library lookups, warnings and
// questions are routed into the fixture so each test can control and read them.
class LidElements : public test::RunningConfigurator
{
protected:
    void SetUp() override
    {
        RunningConfigurator::SetUp();
        start();
        // The panel is built over the running program's enclosure port.
        panel = std::make_unique<LayoutCanvasPanel>(dm(), state(), *root->ports().enclosure);
        panel->setComponentsLibrary(kLibs + QStringLiteral("/components.lib"));
        panel->setControlElements(elements());
        // The interior draws into this panel until TearDown takes the view away again.
        root->interior().setView(panel.get());
        // Switching to the lid product kind draws the places before any drop. The tests below
        // count 100 of them.
        root->controller().switchProductKind(true);
        canvas = panel->MyCAD1;
        tool = panel->lidTool();
        // Every test uses the tool, so a panel without one stops here.
        ASSERT_TRUE(tool);
        useFamilyLibrary(kLibs + QStringLiteral("/pushbuttons.lib"));
        // Warnings are collected instead of being shown, so a test can read their text.
        tool->warn = [this](const QString& text, const QString&) { warnings << text; };
        // A question gets `answer`, so a test decides the user's reply in advance.
        tool->ask = [this](const QString&, const QString&) { return answer; };
    }
    void TearDown() override
    {
        // The view is detached before the panel is destroyed, so the interior keeps no pointer to
        // a deleted view.
        root->interior().setView(nullptr);
        panel.reset();
        RunningConfigurator::TearDown();
    }

    ControlElements& elements() { return root->interior().controlElements(); }
    void useFamilyLibrary(const QString& file)
    {
        // Kept in a member shared_ptr, so the pointer handed out by familyLibrary stays valid
        // while the tool uses it.
        family = std::make_shared<cad::CadLibrary>();
        family->LoadFromFile(file);
        // Every file name the tool asks for gets this one library.
        tool->familyLibrary = [this](const QString&) { return family.get(); };
    }
    // A member of the catalogue as the library list carries it.
    TNodeDetails member(int id, int familyId = kPushButtons)
    {
        for (const FamilyMember& m : elements().familyMembers(familyId))
            if (m.details.nId == id)
                return m.details;
        // ADD_FAILURE marks the test failed but returns an empty member. A drop of that member is
        // then refused as NoElement.
        ADD_FAILURE() << "no member " << id;
        return {};
    }
    ControlElements::DropResult drop(int id, const QPointF& at, int familyId = kPushButtons)
    {
        return tool->dropElement(member(id, familyId), QString(), at);
    }
    // Same centres as the places grid checked in LidPlaces, so a drop here lands exactly on row,
    // column.
    QPointF placeAt(int row, int column) const { return QPointF(100.0 * column, 120 + 150.0 * (row - 1)); }
    QList<CadShape*> tagged(int from, int to) const
    {
        // Tags are compared inclusively, so tagged(100, 400) takes every control-element type.
        QList<CadShape*> found;
        for (CadShape* s : canvas->MyShapes())
            if (s->Tag >= from && s->Tag <= to)
                found << s;
        return found;
    }
    // Rail ids of the DIN rail shapes on the canvas, sorted so the comparisons ignore drawing
    // order.
    QList<int> railSlotsDrawn() const
    {
        QList<int> found;
        for (CadShape* s : tagged(DinRailTag, DinRailTag))
            found << int(s->number(kRailId));
        std::sort(found.begin(), found.end());
        return found;
    }
    int elementRows()
    {
        // Working rows typed 100 to 400 are the control-element rows.
        return scalar(
                   QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE BETWEEN 100 AND 400"))
            .toInt();
    }
    // Quantity of the DIN rail row; -1 without one.
    int railRowCount()
    {
        const QVariant v =
            scalar(QStringLiteral("SELECT SUM(N_COUNT) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 10"));
        // SUM over no rows is NULL in SQL, which tells "no rail row" apart from a count of 0.
        return v.isNull() ? -1 : v.toInt();
    }

    std::unique_ptr<LayoutCanvasPanel> panel;
    cad::CadCanvas* canvas = nullptr;
    LidElementsTool* tool = nullptr;
    std::shared_ptr<cad::CadLibrary> family;
    QStringList warnings;
    bool answer = false;
};

} // namespace

TEST_F(LidElements, ADropWritesTheRowBothShapesTheRailAndTheRailRow)
{
    // Cleared first, so the later check proves that the drop itself set it.
    state().ContentsChanged = false;
    const auto r = drop(kGreenButton, {160, 140});
    ASSERT_EQ(r.outcome, ControlElements::DropOutcome::Placed);
    EXPECT_EQ(std::make_pair(r.place.row, r.place.column), std::make_pair(1, 2));

    const QSqlRecord row =
        dm().records(QStringLiteral("SELECT * FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = :ID"), {{"ID", r.rowId}})
            .value(0);
    EXPECT_EQ(row.value(wt::N_TYPE).toInt(), 100);
    EXPECT_EQ(row.value(wt::N_ITEM_ID).toInt(), kGreenButton);
    EXPECT_EQ(row.value(wt::VC_NAME).toString(), QStringLiteral("Push button green, 1 NO"));
    EXPECT_EQ(row.value(wt::VEXO_CODE).toString(), QStringLiteral("PC-PB-G10"));
    EXPECT_EQ(row.value(wt::N_COUNT).toDouble(), 1);
    EXPECT_EQ(row.value(wt::N_VALUE_1).toInt(), 1);
    EXPECT_EQ(row.value(wt::N_VALUE_2).toInt(), 2);
    EXPECT_EQ(row.value(wt::N_VALUE_3).toDouble(), 100) << "column 2: 50 + C 20 + 30";
    // The row names its cover shape in N_VALUE_4, which is how a grid row finds its drawing.
    EXPECT_EQ(row.value(wt::N_VALUE_4).toInt(), r.coverId);
    EXPECT_EQ(row.value(wt::N_VALUE_5).toDouble(), 0);
    EXPECT_EQ(row.value(wt::N_OWNER_ID).toInt(), 0);
    EXPECT_TRUE(state().ContentsChanged);

    CadShape* cover = canvas->GetShapeByID(r.coverId);
    CadShape* interior = canvas->GetShapeByID(r.interiorId);
    ASSERT_TRUE(cover && interior);
    EXPECT_EQ(cover->LayerId(), int(CoverLayer));
    EXPECT_EQ(interior->LayerId(), int(TerminalsLayer));
    EXPECT_EQ(cover->Name, QStringLiteral("pb_green_up"));
    EXPECT_EQ(interior->Name, QStringLiteral("CB_1NO"));
    // Both parts carry the element's type tag and caption, and both point at the working row
    // through ce::kId.
    for (CadShape* part : {cover, interior}) {
        EXPECT_EQ(part->Tag, 100);
        EXPECT_EQ(part->Caption, QStringLiteral("Push button green, 1 NO"));
        // The drawing centred on the place (the caption above it aside).
        const QPointF drawn = part->mapToScene(part->childrenBoundingRect().center());
        EXPECT_NEAR(drawn.x(), 200, 1);
        EXPECT_NEAR(drawn.y(), 120, 1);
        EXPECT_EQ(part->number(ce::kId), r.rowId);
    }
    const std::pair<QString, QString> coverKeys[] = {
        {ce::kX, "200"},
        {ce::kY, "120"},
        {ce::kPlaceRow, "1"},
        {ce::kPlaceColumn, "2"},
        {ce::kItemId, "300101"},
        {ce::kName, "Push button green, 1 NO"},
        {ce::kTemplate, "PB_GREEN"},
        {ce::kType, "100"},
        {ce::kChildShapeId, QString::number(r.interiorId)},
    };
    for (const auto& [key, value] : coverKeys)
        EXPECT_EQ(cover->GetValueByKey(key), value) << key.toStdString();
    // The interior part points back at its cover, just as the cover names its child.
    EXPECT_EQ(interior->number(ce::kParentId), r.coverId);
    // A drop leaves the selection empty.
    EXPECT_TRUE(canvas->GetSelectedShapes().isEmpty());

    // The rail behind row 1, in the layout and on the canvas; one rail row of the TH 35 type.
    EXPECT_EQ(railSlotsDrawn(), QList<int>{1});
    // Row 1 of the lid uses rail slot 1, of the TH 35 × 15 type.
    ASSERT_TRUE(state().gDinRails->railInUse(1));
    EXPECT_EQ(state().gDinRails->railInUse(1)->nType, int(TH35x15));
    EXPECT_EQ(railRowCount(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VC_NAME FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 10")),
              scalar(QStringLiteral("SELECT FIRST 1 VC_NAME FROM DIN_TYPES WHERE N_TYPE_ID = 1")));
    // The single rail row carries 1 in N_OWNER_ID.
    EXPECT_EQ(scalar(QStringLiteral("SELECT N_OWNER_ID FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 10")).toInt(),
              1);
    // The drop also appears in the interior's control-element table.
    EXPECT_EQ(dm().interior().MemTableEhChoosenCE->count(), 1);

    // A second element in the same row keeps one rail; a third in row 3 adds one rail and one to
    // the count, not two.
    drop(kRedButton, placeAt(1, 1));
    EXPECT_EQ(railSlotsDrawn(), QList<int>{1});
    EXPECT_EQ(railRowCount(), 1);
    // An element in row 3 draws rail 3. The one rail row's count goes from 1 to 2 instead of a
    // second row being added.
    drop(kGreenButton, placeAt(3, 1));
    EXPECT_EQ(railSlotsDrawn(), (QList<int>{1, 3}));
    EXPECT_EQ(railRowCount(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 10")).toInt(), 1);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
}

TEST_F(LidElements, TheLidSizeFollowsTheOccupiedPlacesAndTheLeftClearance)
{
    // No element: an empty lid from the side clearances.
    LidSize empty = root->ports().interior->sizesToFitControlElements();
    // 40 by 35 comes from the side clearances alone.
    EXPECT_EQ(empty.width, 40);
    EXPECT_EQ(empty.height, 35);

    // Three places in row 1 and one in row 2, so the lid needs three columns and two rows.
    for (const auto& [row, column] : {std::pair{1, 1}, {1, 2}, {1, 3}, {2, 1}})
        ASSERT_EQ(drop(kGreenButton, placeAt(row, column)).outcome, ControlElements::DropOutcome::Placed);
    const LidSize size = root->ports().interior->sizesToFitControlElements();
    // The numbers fit 40 plus 50 a column and 35 plus 65 a row: 40 + 3 × 50 = 190 and 35 + 2 × 65
    // = 165.
    EXPECT_EQ(size.width, 190);
    EXPECT_EQ(size.height, 165);
    // Grid size is counted as columns, then rows.
    EXPECT_EQ(elements().gCEGridSize, QPoint(3, 2));
    // N_VALUE_3 holds an element's position across the lid. Columns are 50 apart, so column 1 is
    // at 50 and column 3 at 150.
    auto positionOfColumn = [this](int column) {
        return scalar(QStringLiteral("SELECT N_VALUE_3 FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 100 AND "
                                     "N_VALUE_1 = 1 AND N_VALUE_2 = %1")
                          .arg(column))
            .toDouble();
    };
    EXPECT_EQ(positionOfColumn(3), 150);
    EXPECT_EQ(positionOfColumn(1), 50);

    // A wider left clearance moves every element and widens the lid when the filter asks again.
    state().spaces.left = 40;
    // Raising the left clearance to 40 adds 20 both to the width and to column 3's position.
    const LidSize wider = root->ports().interior->sizesToFitControlElements();
    EXPECT_EQ(wider.width, 210);
    EXPECT_EQ(positionOfColumn(3), 170);

    // The lid plate on the canvas stands around the places with its size written on it.
    EXPECT_TRUE(canvas->GetShapeByID(tool->lidShapeId()));
}

TEST_F(LidElements, APlaceHoldsOneElement)
{
    const auto first = drop(kGreenButton, placeAt(2, 2));
    ASSERT_EQ(first.outcome, ControlElements::DropOutcome::Placed);
    const int shapes = canvas->GetShapesCount();
    // Offset by (20, −15), the drop still snaps to row 2, column 2, which is already taken.
    const auto second = drop(kRedButton, placeAt(2, 2) + QPointF(20, -15));
    EXPECT_EQ(second.outcome, ControlElements::DropOutcome::PlaceTaken);
    EXPECT_EQ(second.occupant, QStringLiteral("Push button green, 1 NO"));
    ASSERT_EQ(warnings.size(), 1);
    // The warning names both the place and the element already in it.
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("row 2, column 2"))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("Push button green, 1 NO")));
    // A refused drop adds no shape and no row.
    EXPECT_EQ(canvas->GetShapesCount(), shapes);
    EXPECT_EQ(elementRows(), 1);
}

TEST_F(LidElements, DeletingEitherPartTakesTheElementItsRowAndAnEmptiedRowsRail)
{
    struct Case
    {
        const char* part;
        bool viaCover;
    };
    // Run twice: once deleting through the cover and once through the interior part. The first
    // pass ends with an empty lid, so both passes start alike.
    for (const Case& c : {Case{"cover", true}, Case{"interior", false}}) {
        const auto kept = drop(kGreenButton, placeAt(1, 1));
        const auto gone = drop(kRedButton, placeAt(2, 1));
        ASSERT_EQ(gone.outcome, ControlElements::DropOutcome::Placed) << c.part;
        EXPECT_EQ(railRowCount(), 2);
        // Only the chosen part is selected. The delete must find its partner on its own.
        canvas->SelectShapeByCode(c.viaCover ? gone.coverId : gone.interiorId, true);
        EXPECT_TRUE(tool->deleteSelectedComponent()) << c.part;
        EXPECT_FALSE(canvas->GetShapeByID(gone.coverId)) << c.part;
        EXPECT_FALSE(canvas->GetShapeByID(gone.interiorId)) << c.part;
        EXPECT_TRUE(canvas->GetShapeByID(kept.coverId)) << c.part;
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = %1").arg(gone.rowId))
                .toInt(),
            0)
            << c.part;
        EXPECT_EQ(elementRows(), 1) << c.part;
        EXPECT_EQ(railSlotsDrawn(), QList<int>{1}) << c.part;
        // Row 2 is empty once its element goes, so rail 2 is freed and the rail row's count drops
        // back to 1.
        EXPECT_FALSE(state().gDinRails->railInUse(2)) << c.part;
        EXPECT_EQ(railRowCount(), 1) << c.part;
        // The grid shrinks to the one element left.
        EXPECT_EQ(elements().gCEGridSize, QPoint(1, 1)) << c.part;

        // The last one goes: no rail, no rail row, no lid.
        canvas->SelectShapeByCode(kept.coverId, true);
        EXPECT_TRUE(tool->deleteSelectedComponent());
        EXPECT_EQ(elementRows(), 0);
        EXPECT_EQ(railRowCount(), -1);
        EXPECT_TRUE(railSlotsDrawn().isEmpty());
        // With no element, the lid plate is removed as well, and its id reads 0.
        EXPECT_EQ(tool->lidShapeId(), 0);
    }
    // A shape that is no element (a place) is left alone.
    canvas->SelectShapeByCode(tagged(PlaceTag, PlaceTag).first()->ShapeId(), true);
    // A place shape is no element, so delete refuses it.
    EXPECT_FALSE(tool->deleteSelectedComponent());
    // All 100 places of the 10 by 10 grid remain.
    EXPECT_EQ(tagged(PlaceTag, PlaceTag).size(), 100);
    EXPECT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
}

TEST_F(LidElements, ARightClickOnAnElementOffersItsDeletion)
{
    const auto r = drop(kGreenButton, placeAt(1, 2));
    // A real size and show let mouse events reach the viewport.
    panel->resize(900, 600);
    panel->show();
    // Zoom 1 and centring keep the place inside the viewport, so the mapped point is on screen.
    canvas->SetZoom(1);
    canvas->centerOn(placeAt(1, 2));
    // Lets the show and the scroll take effect before the scene is mapped.
    QApplication::processEvents();
    const QPoint at = canvas->mapFromScene(placeAt(1, 2));
    QTest::mouseClick(canvas->viewport(), Qt::RightButton, {}, at);
    ASSERT_TRUE(canvas->GetSelectedShape());
    EXPECT_EQ(canvas->GetSelectedShape()->ShapeId(), r.coverId) << "selected after the scene had its say";
    EXPECT_TRUE(tool->PopupMenuControlComponents->isVisible());
    // The popup is hidden and its action triggered directly, so no menu stays open and waits for
    // input.
    tool->PopupMenuControlComponents->hide();
    tool->ActionDeleteComponent->trigger();
    EXPECT_FALSE(canvas->GetShapeByID(r.coverId));
    EXPECT_EQ(elementRows(), 0);

    // A right click beside the elements offers nothing.
    QTest::mouseClick(canvas->viewport(), Qt::RightButton, {}, at);
    // The element is gone, so the same point now offers no menu.
    EXPECT_FALSE(tool->PopupMenuControlComponents->isVisible());
}

TEST_F(LidElements, DeleteAllAnsweredNoChangesNothingAndYesTakesEveryElementRow)
{
    // Two rows on the lid are used, so there are two rails and a rail row count of 2.
    drop(kGreenButton, placeAt(1, 1));
    drop(kRedButton, placeAt(1, 2));
    drop(kGreenButton, placeAt(2, 3));
    // A row whose shapes the canvas lost (the canvas drawn anew).
    insertWorkingRow({{"N_ID", 90},
                      {"N_TYPE", 300},
                      {"N_ITEM_ID", kGreenLamp},
                      {"N_COUNT", 1},
                      {"VC_NAME", "lamp"},
                      {"N_VALUE_1", 3},
                      {"N_VALUE_2", 1}});
    // With a "no" answer, the shape count must stay at this value.
    const int shapes = canvas->GetShapesCount();

    answer = false;
    // Answered "no", deleteAllComponents returns false and the rows, the shapes and the rail count
    // stay.
    EXPECT_FALSE(tool->deleteAllComponents());
    EXPECT_EQ(canvas->GetShapesCount(), shapes);
    EXPECT_EQ(elementRows(), 4);
    EXPECT_EQ(railRowCount(), 2);

    answer = true;
    // Answered "yes", every element row goes, the shapeless lamp row included.
    EXPECT_TRUE(tool->deleteAllComponents());
    EXPECT_EQ(elementRows(), 0);
    // wt::ControlElementFirst..Last covers every control-element tag, and no shape in that range
    // may stay.
    EXPECT_TRUE(tagged(wt::ControlElementFirst, wt::ControlElementLast).isEmpty());
    EXPECT_EQ(tagged(PlaceTag, PlaceTag).size(), 100) << "the places stay";
    EXPECT_TRUE(railSlotsDrawn().isEmpty());
    EXPECT_EQ(railRowCount(), -1);
    EXPECT_EQ(dm().interior().MemTableEhChoosenCE->count(), 0);
    EXPECT_TRUE(state().ContentsChanged);
    EXPECT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
}

TEST_F(LidElements, AMemberWithoutShapesGetsItsRowWithPlaceholderShapes)
{
    // A library that lacks the member's cover part, and a member whose interior part no library has.
    family = std::make_shared<cad::CadLibrary>(
        cad::CadLibrary::fromText(QStringLiteral("shape other\n  rect 0 0 1 1\nend\n")));
    // The library set up above has no pb_green_up, so the cover part must fall back to a
    // placeholder.
    TNodeDetails element = member(kGreenButton);
    // sImgDown names the interior part's drawing, as the name check below shows.
    element.sImgDown = QStringLiteral("no_such_block");
    const auto r = tool->dropElement(element, QString(), placeAt(1, 4));
    ASSERT_EQ(r.outcome, ControlElements::DropOutcome::Placed);
    EXPECT_EQ(elementRows(), 1);
    for (int id : {r.coverId, r.interiorId}) {
        CadShape* s = canvas->GetShapeByID(id);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->Tag, 100);
        // Column 4's centre is at x 400.
        EXPECT_NEAR(s->CenterPoint().x(), 400, 1);
        EXPECT_FALSE(s->childItems().isEmpty()) << "a drawn placeholder, not an empty shape";
    }
    EXPECT_EQ(canvas->GetShapeByID(r.interiorId)->Name, QStringLiteral("no_such_block"));

    // A drag without a member adds nothing.
    EXPECT_EQ(tool->dropElement({}, QString(), placeAt(2, 2)).outcome,
              ControlElements::DropOutcome::NoElement);
    // The refused drag leaves the row count at one.
    EXPECT_EQ(elementRows(), 1);
}

TEST_F(LidElements, ARefusedRowLeavesNeitherShapesNorRows)
{
    TNodeDetails element = member(kGreenButton);
    // An article longer than its column makes the row's insert fail.
    element.sOrderNo = QStringLiteral("AN-ARTICLE-CODE-LONGER-THAN-THE-COLUMN");
    const int shapes = canvas->GetShapesCount();
    const auto r = tool->dropElement(element, QString(), placeAt(1, 1));
    EXPECT_EQ(r.outcome, ControlElements::DropOutcome::Failed);
    // The shapes drawn for the drop are taken back along with the failed row.
    EXPECT_EQ(canvas->GetShapesCount(), shapes);
    EXPECT_EQ(elementRows(), 0);
    // No rail row and no rail are left behind either.
    EXPECT_EQ(railRowCount(), -1);
    EXPECT_TRUE(railSlotsDrawn().isEmpty());
    // The failure is reported as exactly one error.
    EXPECT_EQ(messages.errors.size(), 1);
}

TEST_F(LidElements, AListDropReachesTheLidAndTheGridClickSelectsBothParts)
{
    // The viewer works over the same control elements as the tool.
    TLibShowFrm viewer(elements());
    ASSERT_TRUE(viewer.LoadLib(kLibs + QStringLiteral("/pushbuttons.lib"), kPushButtons));
    // The tool takes its libraries from the viewer, so the cover part comes from the library the
    // list loaded.
    tool->familyLibrary = [&viewer](const QString& file) { return viewer.library(file); };
    LibListView* list = viewer.mListView;
    ASSERT_TRUE(list);
    // Member 1 of the list is the red button; it travels in a MIME payload together with its
    // library file.
    std::unique_ptr<QMimeData> data(elementdrag::encode(list->members.value(1), list->libraryFile()));

    // The drop arrives as the canvas's externalDrop signal, the way a drag from the list ends.
    emit canvas->externalDrop(data.get(), placeAt(2, 5), list);
    ASSERT_EQ(elementRows(), 1);
    const QSqlRecord row = dm().interior().MemTableEhChoosenCE->record(0);
    EXPECT_EQ(row.value(wt::N_ITEM_ID).toInt(), kRedButton);
    // Place (2, 5) gives row 2 in N_VALUE_1.
    EXPECT_EQ(row.value(wt::N_VALUE_1).toInt(), 2);
    CadShape* cover = canvas->GetShapeByID(row.value(wt::N_VALUE_4).toInt());
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->Name, QStringLiteral("pb_red_up")) << "the cover part from the list's own library";

    // Selecting by the cover's id must select the interior part as well.
    tool->selectElement(cover->ShapeId());
    QList<int> selected;
    for (CadShape* s : canvas->GetSelectedShapes())
        selected << s->ShapeId();
    // Selected in this order: the interior part, then the cover.
    EXPECT_EQ(selected, (QList<int>{int(cover->number(ce::kChildShapeId)), cover->ShapeId()}));
}

TEST_F(LidElements, TheLidDrawingGetsEachElementsPosition)
{
    drop(kGreenButton, placeAt(1, 1));
    drop(kRedButton, placeAt(2, 3));
    drop(kGreenButton, placeAt(3, 2));
    TCEArray ar;
    // A filled slot from an earlier fill must be cleared by this one.
    ar[50].nRadius = 7; // a slot left from before
    // Slots are filled from 1 in drop order. The numbers fit nX = 50 × column and nY = 400 plus
    // the row's centre offset for 3 rows. Row 1, column 1 gives (50, 400 + 65 = 465), and row 3,
    // column 2 gives (100, 400 − 65 = 335).
    ASSERT_TRUE(elements().FillCEArray(ar, 400));
    EXPECT_EQ(ar[1].nX, 50);
    EXPECT_EQ(ar[1].nY, 465);
    EXPECT_EQ(ar[2].nX, 150);
    EXPECT_EQ(ar[2].nY, 400);
    EXPECT_EQ(ar[3].nX, 100);
    EXPECT_EQ(ar[3].nY, 335);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(ar[k].nRadius, 1.0);
    EXPECT_EQ(ar[4].nRadius, 0);
    EXPECT_EQ(ar[50].nRadius, 0);
}

TEST_F(LidElements, MovingTheCoverMovesItsPlacesAndAFreshCanvasPutsThemBack)
{
    const auto r = drop(kGreenButton, placeAt(1, 1));
    const double before = canvas->GetShapeByID(r.coverId)->CenterPoint().x();
    // The layer moves by 50, and the places move with it.
    panel->MoveLayerControlElements(50);
    EXPECT_NEAR(canvas->GetShapeByID(r.coverId)->CenterPoint().x(), before + 50, 0.5);
    EXPECT_EQ(elements().gCEPlaces.at(1, 1), QPointF(150, 120));
    // A drop where the second place used to be now lands on the shifted second place.
    const auto next = drop(kRedButton, {205, 125});
    // (205, 125) lies 45 from the shifted column 2 at (250, 120) against 55 from column 1 at (150,
    // 120).
    EXPECT_EQ(next.place.column, 2);
    EXPECT_NEAR(canvas->GetShapeByID(next.coverId)->CenterPoint().x(), 250, 1);

    // The other product kind and back: an empty canvas, an empty layout, places where they start.
    root->controller().switchProductKind(false);
    // The other product kind empties the DIN rail layout.
    EXPECT_EQ(state().gDinRails->GetActualCount(), 0);
    root->controller().switchProductKind(true);
    // Back in the lid kind, the places start again from (100, 120).
    EXPECT_EQ(elements().gCEPlaces.at(1, 1), QPointF(100, 120));
    EXPECT_EQ(tagged(PlaceTag, PlaceTag).size(), 100);
    EXPECT_EQ(drop(kGreenButton, placeAt(1, 1)).outcome, ControlElements::DropOutcome::Placed);
    EXPECT_EQ(railSlotsDrawn(), QList<int>{1});
}

TEST_F(LidElements, ALoadedConfigurationDrawsItsElementsAndNotThoseBefore)
{
    drop(kGreenButton, placeAt(1, 2));
    drop(kRedButton, placeAt(3, 1));
    const ConfigurationData saved = root->files().currentConfiguration();
    // Another lid on the canvas before the load: none of it may stay.
    ASSERT_TRUE(elements().deleteAllComponents(*tool));
    // This element is not in the saved configuration, so the load must remove it.
    drop(kRedButton, placeAt(2, 4));
    // The rows of the file carry no shapes of this canvas: every element is drawn from its place,
    // its cover part from the library its catalogue family names.
    QStringList asked;
    // Records each library file asked for, while still handing out the one family library.
    tool->familyLibrary = [&](const QString& file) {
        asked << file;
        return family.get();
    };
    const LoadOutcome loaded = root->files().load(saved);
    ASSERT_TRUE(loaded.loaded()) << loaded.error.toStdString();
    // Asked once per element, by the bare file name the catalogue family gives.
    EXPECT_EQ(asked, QStringList(2, QStringLiteral("pushbuttons.lib")));

    const QList<CadShape*> covers = tagged(100, 400);
    ASSERT_EQ(covers.size(), 4) << "two elements, each with its cover and interior part";
    // Ordered by lid row, so row 1's green button comes before row 3's red button.
    const QList<QSqlRecord> rows = dm().records(
        QStringLiteral("SELECT N_ID, N_ITEM_ID, N_VALUE_1, N_VALUE_2, N_VALUE_4 FROM VIRT_CHOOSEN_ITEMS "
                       "WHERE N_TYPE BETWEEN 100 AND 400 ORDER BY N_VALUE_1"));
    ASSERT_EQ(rows.size(), 2);
    // Item, row, column and the cover's drawing name for each saved element, in the same order as
    // the query.
    const std::tuple<int, int, int, QString> expected[] = {{kGreenButton, 1, 2, "pb_green_up"},
                                                           {kRedButton, 3, 1, "pb_red_up"}};
    for (int i = 0; i < 2; ++i) {
        const auto& [item, row, column, coverName] = expected[i];
        EXPECT_EQ(rows[i].value(1).toInt(), item);
        CadShape* cover = canvas->GetShapeByID(rows[i].value(4).toInt());
        ASSERT_TRUE(cover) << "the row names its new cover part";
        EXPECT_EQ(cover->Name, coverName);
        EXPECT_EQ(cover->number(ce::kId), rows[i].value(0).toInt());
        EXPECT_EQ(std::make_pair(int(cover->number(ce::kPlaceRow)), int(cover->number(ce::kPlaceColumn))),
                  std::make_pair(row, column));
        // The drawing's centre, not the shape's origin, must sit on the place.
        const QPointF drawn = cover->mapToScene(cover->childrenBoundingRect().center());
        EXPECT_NEAR(drawn.x(), placeAt(row, column).x(), 1);
        EXPECT_NEAR(drawn.y(), placeAt(row, column).y(), 1);
        CadShape* interior = canvas->GetShapeByID(int(cover->number(ce::kChildShapeId)));
        ASSERT_TRUE(interior);
        EXPECT_EQ(interior->number(ce::kParentId), cover->ShapeId());
    }
    EXPECT_EQ(railSlotsDrawn(), (QList<int>{1, 3}));
    // The loaded elements span two columns and three rows.
    EXPECT_EQ(elements().gCEGridSize, QPoint(2, 3));
    // Drawn again, an element is deleted through its grid row as one placed by hand.
    EXPECT_TRUE(elements().deleteElementRow(*tool, rows[1].value(0).toInt(), rows[1].value(4).toInt()));
    // Only the other element's two parts remain.
    EXPECT_EQ(tagged(100, 400).size(), 2);
    EXPECT_EQ(railSlotsDrawn(), QList<int>{1});
    EXPECT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
}

TEST_F(LidElements, ALoadThatTheCatalogueRefusesBringsTheLidBackWithItsElements)
{
    drop(kGreenButton, placeAt(1, 2));
    drop(kRedButton, placeAt(2, 1));
    {
        QSqlQuery q(db());
        // A trigger that raises an exception on any insert named 'refuse me' makes the catalogue
        // refuse that one row of the file.
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE EXCEPTION E_REFUSED 'refused by the test'")));
        ASSERT_TRUE(q.exec(QStringLiteral(
            "CREATE TRIGGER T_REFUSE FOR VIRT_CHOOSEN_ITEMS ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
            "IF (NEW.VC_NAME = 'refuse me') THEN EXCEPTION E_REFUSED; END")));
    }
    // A junction box (a terminal row): the load switches the product kind, which clears the lid,
    // then the catalogue refuses a row and everything goes back.
    ConfigurationData file;
    // Two rows: a terminal row (type 1) and the row named to be refused.
    file.detailCount = 2;
    file.rows = {
        ConfigurationRow{1, {{wt::N_ID, 1}, {wt::N_TYPE, 1}, {wt::VC_NAME, QStringLiteral("fine")}}},
        ConfigurationRow{2, {{wt::N_ID, 2}, {wt::N_TYPE, 902}, {wt::VC_NAME, QStringLiteral("refuse me")}}}};
    // The load fails on the second row, after the first row has already switched the product kind.
    EXPECT_EQ(root->files().load(file).result, LoadOutcome::Failed);
    // The lid product kind is restored after the failed load.
    EXPECT_TRUE(state().ControlStationMode);
    EXPECT_EQ(elementRows(), 2);
    EXPECT_EQ(tagged(100, 400).size(), 4) << "both elements drawn again";
    EXPECT_EQ(tagged(PlaceTag, PlaceTag).size(), 100);
    // The rails of rows 1 and 2 are drawn again, matching the two elements.
    EXPECT_EQ(railSlotsDrawn(), (QList<int>{1, 2}));
    // The refusal is the one error this test expects, so it is cleared from messages.
    messages.errors.clear();
}

namespace {

// Starts the program and builds a library viewer over its control elements. Helpers write library
// files to the test folder and read the list's pictures back as comparable images.
class LibraryViewer : public test::RunningConfigurator
{
protected:
    void SetUp() override
    {
        RunningConfigurator::SetUp();
        start();
        viewer = std::make_unique<TLibShowFrm>(root->interior().controlElements());
    }
    void TearDown() override
    {
        viewer.reset();
        RunningConfigurator::TearDown();
    }
    QString writeLibrary(const QString& name, const QString& text)
    {
        QFile f(folder() + u'/' + name);
        // EXPECT is used rather than ASSERT because gtest's ASSERT needs a void function, and this
        // helper returns a value.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        // The full path, ready to pass to LoadLib.
        return f.fileName();
    }
    QImage picture(int item) const
    {
        // Converted to one fixed format, so comparing with the placeholder compares pixels and not
        // storage formats.
        return viewer->mListView->item(item)
            ->icon()
            .pixmap(TLibShowFrm::kPictureSize)
            .toImage()
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    // Made at the list's picture size, so it can be compared with picture().
    static QImage placeholder() { return TLibShowFrm::placeholderPicture(TLibShowFrm::kPictureSize); }

    std::unique_ptr<TLibShowFrm> viewer;
};

} // namespace

TEST_F(LibraryViewer, AFamilyListsItsMembersWithPicturesOnceAndClosesAgain)
{
    const QString file = kLibs + QStringLiteral("/pushbuttons.lib");
    ASSERT_TRUE(viewer->LoadLib(file, kPushButtons));
    LibListView* list = viewer->mListView;
    ASSERT_TRUE(list);
    const QList<FamilyMember> members = root->interior().controlElements().familyMembers(kPushButtons);
    // One list item per member of the family.
    ASSERT_EQ(list->count(), members.size());
    EXPECT_EQ(list->count(), 7) << "the emergency stops below are a family, not a member";
    for (int i = 0; i < list->count(); ++i) {
        EXPECT_EQ(list->item(i)->text(), members[i].shownName);
        // Each member's image index is its position in the list.
        EXPECT_EQ(list->members[i].nImageIndex, i);
        // Every member of the intact library has a drawn picture, not the placeholder.
        EXPECT_NE(picture(i), placeholder()) << i;
    }
    EXPECT_EQ(picture(0).size(), QSize(32, 32));

    // In Russian the list names its members in Russian.
    state().CurrentLanguage = 1;
    // showMemberNames reads the names again in the current language.
    viewer->showMemberNames();
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Кнопка красная, 1 НО"));

    // A family already open is refused, and no second page appears.
    EXPECT_FALSE(viewer->LoadLib(file, kPushButtons)) << "loaded once";
    EXPECT_EQ(viewer->PageControl->count(), 1);
    // LoadLibAll opens a second page listing every shape of the library, in the library's order.
    ASSERT_TRUE(viewer->LoadLibAll(kLibs + QStringLiteral("/components.lib")));
    EXPECT_EQ(viewer->PageControl->count(), 2);
    cad::CadLibrary components;
    ASSERT_TRUE(components.LoadFromFile(kLibs + QStringLiteral("/components.lib")));
    EXPECT_EQ(viewer->mListView->count(), components.names().size());
    EXPECT_EQ(viewer->mListView->item(1)->text(), components.names().value(1));

    // CloseLib closes the current page, so the family page is selected first.
    viewer->PageControl->setCurrentIndex(0);
    viewer->CloseLib();
    EXPECT_EQ(viewer->PageControl->count(), 1);
    // The closed page's library is no longer handed out, and one library manager remains.
    EXPECT_FALSE(viewer->library(file));
    EXPECT_EQ(viewer->LibManagers().size(), 1);
    EXPECT_TRUE(viewer->LoadLib(file, kPushButtons)) << "closed, it loads again";
}

TEST_F(LibraryViewer, AMissingOrDamagedLibraryShowsWhatItCan)
{
    // Damaged: one shape readable, a line of garbage, the other members' shapes missing.
    const QString damaged = writeLibrary(
        QStringLiteral("damaged.lib"),
        QStringLiteral("shape pb_red_up\n  ellipse 0 0 20 20 fill #ff0000\n  garbage here\nend\n\x01\x02"));
    // A damaged library still loads.
    ASSERT_TRUE(viewer->LoadLib(damaged, kPushButtons));
    const QList<TNodeDetails>& members = viewer->mListView->members;
    // Only the member whose cover drawing is pb_red_up gets a drawn picture; all the others get
    // the placeholder.
    for (int i = 0; i < members.size(); ++i)
        EXPECT_EQ(picture(i) == placeholder(), members[i].sImgUp != QStringLiteral("pb_red_up")) << i;

    // Missing: the members all the same, every picture a placeholder, so they can still be placed.
    ASSERT_TRUE(viewer->LoadLib(folder() + QStringLiteral("/missing.lib"), kPushButtons));
    // A missing file still lists the family's seven members.
    ASSERT_EQ(viewer->mListView->count(), 7);
    for (int i = 0; i < viewer->mListView->count(); ++i)
        EXPECT_EQ(picture(i), placeholder()) << i;
    // LoadLibAll of a missing file fails.
    EXPECT_FALSE(viewer->LoadLibAll(folder() + QStringLiteral("/missing_components.lib")));
}

TEST(ElementDrag, TheMemberTravelsWhole)
{
    // Every field has its own value, so a field swapped or lost on the way would show.
    TNodeDetails e{300502,
                   4,
                   QStringLiteral("Ammeter 0-20 A"),
                   QStringLiteral("meter_up"),
                   QStringLiteral("METER_BODY"),
                   QStringLiteral("METER"),
                   400,
                   QStringLiteral("PC-AM-20")};
    std::unique_ptr<QMimeData> data(elementdrag::encode(e, QStringLiteral("/x/instruments.lib")));
    TNodeDetails back;
    QString file;
    // decode fills both the member and the library file from the payload.
    ASSERT_TRUE(elementdrag::decode(data.get(), &back, &file));
    EXPECT_EQ(file, QStringLiteral("/x/instruments.lib"));
    // std::tie compares all eight fields in a single check.
    EXPECT_EQ(
        std::tie(back.nId, back.nImageIndex, back.sName, back.sImgUp, back.sImgDown, back.sTemplate,
                 back.nType, back.sOrderNo),
        std::tie(e.nId, e.nImageIndex, e.sName, e.sImgUp, e.sImgDown, e.sTemplate, e.nType, e.sOrderNo));
    // Plain text without an element payload is not accepted as a member.
    QMimeData other;
    other.setText(QStringLiteral("x"));
    EXPECT_FALSE(elementdrag::decode(&other, &back, &file));
}
