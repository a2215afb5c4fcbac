// The enclosure list over the real catalogue: the statement's conditions as the database applies
// them, the gland check's colours and preselection, the type code's rows and the Ex type rules.
#include "support/ConfiguratorFixture.h"

#include "app/MainController.h"
#include "app/NoOpPorts.h"
#include "data/MemTable.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "enclosure/EnclosureController.h"
#include "enclosure/ui/EnclosurePage.h"
#include "glands/EnclosureSides.h"
#include "interior/Buses.h"
#include "ports/GlandsPort.h"
#include "specification/PlatesController.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

namespace boxcraft {
namespace {

using test::RunningConfigurator;

// Glands that fit only on enclosures at least `minWidth` wide.
struct GlandsNeedWidth : NoOpGlandsPort
{
    // The narrowest enclosure width on which these glands are reported to fit; 0 lets every
    // enclosure pass.
    double minWidth = 0;
    // Counts every fit check, so a test can tell that each listed row was checked at least once.
    int checks = 0;
    bool glandsFitEnclosure(const EnclosureSides& e) override
    {
        ++checks;
        return e.width >= minWidth;
    }
};

// Fixture over a running configurator. It reads the enclosure list row by row, refilters it for a
// material, adds chosen terminals, and asks the catalogue's view what the terminals need. Each
// helper that runs scalar() calls releaseDb() before anything else touches the database.
class EnclosureList : public RunningConfigurator
{
protected:
    EnclosureController& enclosure() { return root->enclosure(); }
    // The controller's enclosure list, refilled on every FilterForKorobka.
    MemTable* list() { return enclosure().enclosureList(); }
    QString listed(int row) { return list()->value(row, QStringLiteral("VC_NAME")).toString(); }
    double listedValue(int row, const char* field)
    {
        return list()->value(row, QLatin1String(field)).toDouble();
    }

    // Selecting a material does not refilter by itself; FilterForKorobka must run after it. A
    // failed filter prints the list's last error.
    void chooseMaterial(int index)
    {
        state().general.material.select(index);
        ASSERT_TRUE(enclosure().FilterForKorobka()) << list()->lastError().toStdString();
    }

    // Picks the lowest-id terminal matching `where` with a positive width. It appends a
    // chosen-terminal row of type 1 with that count, marks the rail in N_VALUE_3, and returns the
    // new global id, so a test can find the row later in VIRT_CHOOSEN_ITEMS.
    int addTerminal(int rail, int count, const char* where = "N_DIN_TYPE_ID = 1 AND N_TERMINAL_TYPE_ID = 1")
    {
        const int terminal =
            scalar(QStringLiteral("SELECT FIRST 1 N_TERMINAL_ID FROM ITEMS_TERMINALS WHERE ") +
                   QLatin1String(where) + QStringLiteral(" AND N_WIDTH > 0 ORDER BY N_TERMINAL_ID"))
                .toInt();
        releaseDb();
        MemTable* t = dm().interior().MemTableEhChoosenTerminalsFull;
        QSqlRecord r = t->newRecord();
        const int id = dm().GetGLobalId();
        r.setValue(wt::N_ID, id);
        r.setValue(wt::N_TYPE, 1);
        r.setValue(wt::N_ITEM_ID, terminal);
        r.setValue(wt::N_COUNT, count);
        // The rail number the terminals sit on. railsHeight and railWidth group and filter by it
        // as N_DIN_NO.
        r.setValue(wt::N_VALUE_3, rail);
        r.setValue(wt::N_VALUE_2, 1);
        r.setValue(wt::VC_NAME, QStringLiteral("AK 2.5"));
        EXPECT_TRUE(t->appendRecord(r));
        // The filtered chosen-terminals table is refreshed so the row appended to the full table
        // shows in it.
        dm().interior().MemTableEhChoosenTerminals->refresh();
        return id;
    }

    // What the terminals ask of the body, as the catalogue's own view computes it.
    double railsHeight()
    {
        // Per rail, takes the longest terminal plus 50, sums these, then subtracts one 50. The
        // result is the terminals' lengths with 50 between each pair of rails: rails of 45 and 60
        // give (95 + 110) - 50 = 155.
        const double h =
            scalar(QStringLiteral("SELECT SUM(N) - 50 FROM (SELECT MAX(N_TERMINAL_LENGTH) + 50 AS N "
                                  "FROM V_CHOOSEN_TERMINALS GROUP BY N_DIN_NO)"))
                .toDouble();
        releaseDb();
        return h;
    }
    double railWidth(int rail)
    {
        // Sum of the total widths of the terminals on one rail.
        const double w =
            scalar(QStringLiteral("SELECT SUM(N_TOTAL_WIDTH) FROM V_CHOOSEN_TERMINALS WHERE N_DIN_NO = ") +
                   QString::number(rail))
                .toDouble();
        releaseDb();
        return w;
    }
};

// Material 0 lists only material-1 bodies named "35.". Rows are ordered by non-decreasing volume,
// and row 0 is both the first fit and the current row.
TEST_F(EnclosureList, ListsTheMaterialSmallestFirstAndPreselectsTheFirst)
{
    start();
    chooseMaterial(0);
    ASSERT_GT(list()->count(), 3);
    double volume = 0;
    for (int row = 0; row < list()->count(); ++row) {
        EXPECT_TRUE(listed(row).startsWith(QStringLiteral("35."))) << listed(row).toStdString();
        EXPECT_EQ(listedValue(row, "MATERIAL"), 1);
        // Volume is height × width × depth; each row's volume must not fall below the row before
        // it.
        const double v = listedValue(row, "HEIGHT") * listedValue(row, "WIDTH") * listedValue(row, "DEPTH");
        EXPECT_GE(v, volume);
        volume = v;
    }
    EXPECT_EQ(enclosure().firstFitName(), listed(0));
    EXPECT_EQ(list()->currentRow(), 0);

    // "Ex i" lists the same bodies under their intrinsic-safety prefix.
    state().general.exType.select(1);
    // Only the Ex type changes, then the list is refiltered; material and contents stay as they
    // were.
    enclosure().FilterForKorobka();
    EXPECT_TRUE(listed(0).startsWith(QStringLiteral("36.")));
}

// Rail 1 with 4 terminals and rail 2 with 50. Every listed body, less its clearances, must be as
// high as the rails together and as wide as the wider rail.
TEST_F(EnclosureList, TerminalsOnTwoRailsNeedHeightAndTheWidestRail)
{
    start();
    state().ControlStationMode = false;
    addTerminal(1, 4);
    addTerminal(2, 50);
    const double height = railsHeight();
    const double widest = railWidth(2);
    ASSERT_GT(widest, railWidth(1));
    chooseMaterial(0);
    ASSERT_GT(list()->count(), 0);
    // The clearances are taken off the body's outer size before it is compared with what the
    // terminals need.
    const int spacesH = state().spaces.up + state().spaces.down;
    const int spacesW = state().spaces.left + state().spaces.right;
    for (int row = 0; row < list()->count(); ++row) {
        EXPECT_GE(listedValue(row, "HEIGHT") - spacesH, height) << listed(row).toStdString();
        EXPECT_GE(listedValue(row, "WIDTH") - spacesW, widest) << listed(row).toStdString();
    }
    // An enclosure wide enough for the short first rail but not for the second is not listed.
    const int narrower =
        scalar(QStringLiteral("SELECT COUNT(*) FROM V_KOROBKI WHERE MATERIAL = 1 AND WIDTH - %1 >= %2 "
                              "AND WIDTH - %1 < %3 AND HEIGHT - %4 >= %5")
                   .arg(spacesW)
                   .arg(railWidth(1))
                   .arg(widest)
                   .arg(spacesH)
                   .arg(height))
            .toInt();
    releaseDb();
    // The count comes from the catalogue view directly. It shows that bodies exist which fit rail
    // 1 but not rail 2, so their absence from the list is a real exclusion.
    EXPECT_GT(narrower, 0) << "the sample catalogue should hold such an enclosure";
}

// In control-station mode, with its own Ex types and material 4, every body must have a full depth
// of at least 90, and the first must be a "05." body.
TEST_F(EnclosureList, ControlStationsNeedDepth)
{
    start();
    state().ControlStationMode = true;
    state().general.exType.setItems(GeneralParameters::controlStationExTypes());
    state().general.exType.select(0);
    chooseMaterial(4);
    ASSERT_GT(list()->count(), 0);
    for (int row = 0; row < list()->count(); ++row)
        EXPECT_GE(listedValue(row, "DEPTH_FULL"), 90);
    EXPECT_TRUE(listed(0).startsWith(QStringLiteral("05.")));
}

// Glands need width 200. Rows narrower than that stay listed but marked bad, the first that fits
// is preselected, and the drawing page is refused while a bad body is current.
TEST_F(EnclosureList, GlandCheckColoursAndRefusesTheDrawing)
{
    GlandsNeedWidth glands;
    glands.minWidth = 200;
    SubsystemPorts ports;
    ports.glands = &glands;
    start(ports);
    chooseMaterial(0);
    ASSERT_GT(list()->count(), 2);
    // The current row is the first fitting one, which need not be row 0; every row above it must
    // be bad.
    const int first = list()->currentRow();
    ASSERT_GE(first, 0);
    EXPECT_EQ(listed(first), enclosure().firstFitName());
    EXPECT_GE(listedValue(first, "WIDTH"), 200);
    for (int row = 0; row < first; ++row)
        EXPECT_TRUE(enclosure().KorobkaIsBad(listed(row))) << listed(row).toStdString();
    EXPECT_FALSE(enclosure().selectedEnclosureIsBad());
    EXPECT_FALSE(root->controller().mayEnter(Page::Drawing).refused);

    // Moving the cursor to row 0, a bad body, is enough to make the drawing page refuse entry and
    // point back to the enclosure page.
    list()->setCurrentRow(0);
    EXPECT_TRUE(enclosure().selectedEnclosureIsBad());
    const PageRefusal refusal = root->controller().mayEnter(Page::Drawing);
    EXPECT_TRUE(refusal.refused);
    EXPECT_EQ(refusal.instead, Page::Enclosure);

    // Nothing fits: the list stays, all of it checked and red, nothing preselected.
    glands.minWidth = 100000;
    // With 100000 as the minimum width no row fits. checks must reach the row count, which shows
    // the check did not stop at the first failure.
    enclosure().FilterForKorobka();
    EXPECT_TRUE(enclosure().firstFitName().isEmpty());
    EXPECT_GE(glands.checks, list()->count());
    for (int row = 0; row < list()->count(); ++row)
        EXPECT_TRUE(enclosure().KorobkaIsBad(listed(row)));
}

// With EnclosureShown false, the code must start with the prefix and carry the terminals but no
// body name. The zero-count terminal row is dropped from the working set, and entering the
// enclosure page adds the body's code name before the terminals.
TEST_F(EnclosureList, TypeCodeNamesTheShownEnclosureAndDropsEmptyRows)
{
    start();
    chooseMaterial(0);
    const int kept = addTerminal(1, 10);
    const int empty = addTerminal(1, 0);
    state().EnclosureShown = false;
    enclosure().rebuildTypeCode();
    EXPECT_TRUE(enclosure().typeCode().startsWith(QStringLiteral("RE-T6")));
    EXPECT_FALSE(enclosure().typeCode().contains(QStringLiteral("35.")));
    EXPECT_TRUE(enclosure().typeCode().contains(QStringLiteral("(10(AK 2.5))")))
        << enclosure().typeCode().toStdString();

    // Queried by the id addTerminal returned; the zero-count row must have no row left.
    const int rows =
        scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = %1").arg(empty)).toInt();
    releaseDb();
    EXPECT_EQ(rows, 0) << "a terminal row without quantity leaves the working set";
    const int left =
        scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = %1").arg(kept)).toInt();
    releaseDb();
    EXPECT_EQ(left, 1);

    // Entering the page sets the current row, whose code name must appear between ")-" and the
    // terminal group.
    root->controller().entered(Page::Enclosure);
    const QString name = enclosurefilter::codeName(listed(list()->currentRow()));
    EXPECT_TRUE(enclosure().typeCode().contains(QStringLiteral(")-") + name + QStringLiteral("(10(AK 2.5))")))
        << enclosure().typeCode().toStdString();
}

TEST_F(EnclosureList, ExTypeSwitchRefillsTemperaturesAndMarking)
{
    start();
    MainController& c = root->controller();
    c.selectExType(1);
    ASSERT_TRUE(state().general.tempUp.items.contains(QStringLiteral("90")));
    c.selectUpperTemperature(int(state().general.tempUp.items.indexOf(QStringLiteral("75"))));
    EXPECT_EQ(state().general.marking.edTRTS, QStringLiteral("1Ex ia IIC T6 Gb X"));
    c.selectExType(0);
    EXPECT_EQ(state().general.tempUp.text(), QStringLiteral("60"));
    EXPECT_FALSE(state().general.tempUp.items.contains(QStringLiteral("75")));
    EXPECT_EQ(state().general.marking.edTRTS, QStringLiteral("1Ex e IIC T5 Gb X"));
    EXPECT_TRUE(listed(0).startsWith(QStringLiteral("35.")) || listed(0).startsWith(QStringLiteral("05.")) ||
                listed(0).startsWith(QStringLiteral("06.")));
}

} // namespace
} // namespace boxcraft

namespace boxcraft {
namespace {

TEST_F(EnclosureList, PageShowsExactlyTheListedRows)
{
    start();
    EnclosurePage page(enclosure(), state());
    // The page needs an options panel before it fills its grid.
    page.setOptionsPanel(new QWidget);
    chooseMaterial(0);
    const int stainless = list()->count();
    EXPECT_EQ(page.grid()->model()->rowCount(), stainless);
    EXPECT_EQ(page.grid()->verticalHeader()->count(), stainless);
    // Reading the same list again must not add header sections: the header count stays equal to
    // the row count.
    enclosure().FilterForKorobka();
    EXPECT_EQ(page.grid()->verticalHeader()->count(), stainless) << "the same list read again";
    chooseMaterial(4);
    ASSERT_NE(list()->count(), stainless);
    EXPECT_EQ(page.grid()->model()->rowCount(), list()->count());
    EXPECT_EQ(page.grid()->currentIndex().row(), list()->currentRow());
    // Column 1 of the preselected row is drawn in green (0, 128, 0).
    EXPECT_EQ(page.grid()->model()->index(list()->currentRow(), 1).data(Qt::ForegroundRole).value<QColor>(),
              QColor(0, 128, 0))
        << "the preselected enclosure is green";
    EXPECT_EQ(page.codeField()->text(), enclosure().typeCode());
    // Column 4 is hidden for material 4 and shown after material 3 and showMaterial().
    EXPECT_TRUE(page.grid()->isColumnHidden(4)) << "offshore plates only for polyester";
    chooseMaterial(3);
    page.showMaterial();
    EXPECT_FALSE(page.grid()->isColumnHidden(4));

    // A list that grows around the rows it keeps.
    state().options.mountingPlate = true;
    // The list with a mounting plate is shorter. Refiltering without one must grow the grid and
    // header to match, row by row, by name.
    chooseMaterial(4);
    const int withPlate = list()->count();
    state().options.mountingPlate = false;
    chooseMaterial(4);
    ASSERT_GT(list()->count(), withPlate);
    ASSERT_EQ(page.grid()->model()->rowCount(), list()->count());
    EXPECT_EQ(page.grid()->verticalHeader()->count(), list()->count());
    for (int row = 0; row < list()->count(); ++row)
        EXPECT_EQ(page.grid()->model()->index(row, 0).data().toString(), listed(row)) << row;
}

} // namespace
} // namespace boxcraft

namespace boxcraft {
namespace {

// A 3000 upper clearance leaves no body. The list is empty and nothing is preselected or bad, the
// rail width is 0, and the code keeps the prefix, temperatures and terminals but no name.
TEST_F(EnclosureList, NothingFitsLeavesAnEmptyListAndNoNameInTheCode)
{
    start();
    addTerminal(1, 10);
    state().spaces.up = 3000; // more than any body is high
    state().EnclosureShown = true;
    chooseMaterial(0);
    EXPECT_EQ(list()->count(), 0);
    EXPECT_TRUE(enclosure().firstFitName().isEmpty());
    EXPECT_FALSE(enclosure().selectedEnclosureIsBad());
    EXPECT_EQ(enclosure().enclosureDinRailWidth(), 0);
    EXPECT_TRUE(enclosure().typeCode().startsWith(QStringLiteral("RE-T6-T5(-20C;60C)-(10(AK 2.5))")))
        << enclosure().typeCode().toStdString();
}

} // namespace
} // namespace boxcraft

namespace boxcraft {
namespace {

// The worked example of the type code with the real option handlers: terminals, glands with
// their accessories and sides, a PE bar on side A, the mounting plate, tag plate 1 and the
// aluminium body's colour.
TEST_F(EnclosureList, WorkedTypeCodeExampleThroughTheHandlers)
{
    // Material 4, Ex type 0, temperatures -20 to 60, two terminal groups, two glands, a bus, a
    // mounting plate and tag plate 1 must give exactly one type code.
    start();
    state().general.material.select(4);
    state().general.exType.select(0);
    state().general.tempDown.selectText(QStringLiteral("-20"));
    state().general.tempUp.selectText(QStringLiteral("60"));
    // cbMaterialChange is run by hand, so the handlers that follow see material 4 set up.
    enclosure().cbMaterialChange(4);

    const int t1 = addTerminal(1, 10);
    const int t2 = addTerminal(1, 2);
    const QSqlRecord gland =
        dm().records(QStringLiteral("SELECT FIRST 1 N_ID, N_TYPE FROM VVODI WHERE N_TYPE > 0 ORDER BY N_ID"))
            .value(0);
    ASSERT_FALSE(gland.isEmpty());
    // Gland rows share N_VALUE_5 400 and N_VALUE_1 20. Only id, type, item, count, code, side and
    // the two flags vary; the flags map to "(LN)" and "(ET)".
    const QString insert = QStringLiteral(
        "INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, VEXO_CODE, V_VALUE_1, "
        "B_VALUE_1, B_VALUE_3, N_VALUE_5, N_VALUE_1) VALUES (:ID, :T, :ITEM, :N, 'gland', :CODE, :SIDE, :LN, "
        ":ET, "
        "400, 20)");
    // Renamed so the code's terminal part reads "10(TB 2.5)-2(TB 4)".
    ASSERT_TRUE(dm().execute(
        QStringLiteral("UPDATE VIRT_CHOOSEN_ITEMS SET VC_NAME = 'TB 2.5' WHERE N_ID = %1").arg(t1)));
    ASSERT_TRUE(dm().execute(
        QStringLiteral("UPDATE VIRT_CHOOSEN_ITEMS SET VC_NAME = 'TB 4' WHERE N_ID = %1").arg(t2)));
    ASSERT_TRUE(dm().execute(insert, {{"ID", dm().GetGLobalId()},
                                      {"T", gland.value(1)},
                                      {"ITEM", gland.value(0)},
                                      {"N", 2},
                                      {"CODE", "G20"},
                                      {"SIDE", "Side A"},
                                      {"LN", 1},
                                      {"ET", 0}}));
    ASSERT_TRUE(dm().execute(insert, {{"ID", dm().GetGLobalId()},
                                      {"T", gland.value(1)},
                                      {"ITEM", gland.value(0)},
                                      {"N", 1},
                                      {"CODE", "G25"},
                                      {"SIDE", "Side C"},
                                      {"LN", 0},
                                      {"ET", 1}}));
    // Rows inserted straight by SQL reach the working-set tables only after they are reopened.
    dm().reopenWorkingSetTables();
    (*state().gBuses)[0].nN_BUS_ID = 7;
    (*state().gBuses)[0].nN_TERMINAL_COUNT = 10;

    PlatesController& plates = root->plates();
    plates.SetMountingPlate(true);
    // Tag plate 1 with height 20, width 80, material 1, fixing 0, colours 0 and text JB-1 gives
    // "(TAG1;20;80;Plastic;Screwed;White background, black letters;JB-1)".
    plates.tagPlateClicked(1, true);
    plates.tagPlateHeightEdited(1, QStringLiteral("20"));
    plates.tagPlateWidthEdited(1, QStringLiteral("80"));
    plates.tagPlateMaterialChanged(1, 1);
    plates.tagPlateFixingChanged(1, 0);
    plates.tagPlateColoursChanged(1, 0);
    plates.tagPlateTextEdited(1, QStringLiteral("JB-1"));
    // Entering the page rebuilds the code from everything set above.
    root->controller().entered(Page::Enclosure);

    ASSERT_GE(list()->currentRow(), 0);
    const QString name = enclosurefilter::codeName(listed(list()->currentRow()));
    // The order checked is: prefix, temperatures, body, terminals, glands (count, code, flag,
    // side), bus, plate, tag plate, colour.
    EXPECT_EQ(
        enclosure().typeCode().toStdString(),
        (QStringLiteral("RE-T6-T5(-20C;60C)-") + name +
         QStringLiteral("(10(TB 2.5)-2(TB 4))-2(G20)(LN)(A)-1(G25)(ET)(C)-BusA(7)(10)-(MPLATE)-(TAG1;20;80;"
                        "Plastic;Screwed;White background, black letters;JB-1)-(RAL 7001)"))
            .toStdString());
}

} // namespace
} // namespace boxcraft

namespace boxcraft {
namespace {

// Adds reading the billed enclosure from the working set and the listed row's internal code.
class EnclosureChoice : public EnclosureList
{
protected:
    // The trimmed VEXO_CODE of the working set's enclosure row, of kind 25, 26 or 27; an empty
    // string when there is none.
    QString billedEnclosure()
    {
        const QString code = scalar(QStringLiteral("SELECT VEXO_CODE FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE IN "
                                                   "(25, 26, 27)"))
                                 .toString()
                                 .trimmed();
        releaseDb();
        return code;
    }
    QString listedCode(int row)
    {
        return list()->value(row, QStringLiteral("VC_NAME_INT")).toString().trimmed();
    }
};

TEST_F(EnclosureChoice, TheUsersEnclosureSurvivesEveryRefilterItStillFits)
{
    start();
    addTerminal(1, 4);
    root->controller().entered(Page::Enclosure);
    ASSERT_GT(list()->count(), 3);
    ASSERT_EQ(list()->currentRow(), 0);

    // The user picks the third enclosure: the state, the bill and the code name it.
    list()->setCurrentRow(2);
    // The chosen id must then hold through page changes and through a contents change the body
    // still fits.
    const int picked = state().selectedEnclosureId;
    const QString code = listedCode(2);
    EXPECT_EQ(billedEnclosure(), code);
    EXPECT_TRUE(enclosure().typeCode().contains(enclosurefilter::codeName(listed(2))))
        << enclosure().typeCode().toStdString();

    // Leaving and entering the page again, and a change of the contents that it still holds,
    // keep it.
    root->controller().entered(Page::GeneralParameters);
    root->controller().entered(Page::Enclosure);
    EXPECT_EQ(state().selectedEnclosureId, picked);
    addTerminal(1, 2);
    ASSERT_TRUE(state().ContentsChanged);
    root->controller().entered(Page::Enclosure);
    EXPECT_EQ(state().selectedEnclosureId, picked);
    // selectedEnclosureRow is looked up again after the refilter, so the row may move while the
    // code stays the same.
    EXPECT_EQ(listedCode(enclosure().selectedEnclosureRow()), code);
    EXPECT_EQ(list()->currentRow(), enclosure().selectedEnclosureRow()) << "the list's cursor follows";
    EXPECT_EQ(billedEnclosure(), code);
    EXPECT_TRUE(messages.none()) << messages.warnings.join(u'\n').toStdString();

    // Clearances no enclosure of that size can give: the first that fits replaces it, and the
    // user is told which and why.
    state().spaces.up = int(listedValue(enclosure().selectedEnclosureRow(), "HEIGHT"));
    // An upper clearance equal to the body's own height leaves no room in it. The refilter must
    // replace it with one warning naming the new current body, and the bill must follow.
    state().ContentsChanged = true;
    root->controller().entered(Page::Enclosure);
    EXPECT_NE(state().selectedEnclosureId, picked);
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings.first().contains(listed(list()->currentRow())))
        << messages.warnings.first().toStdString();
    EXPECT_EQ(billedEnclosure(), listedCode(list()->currentRow()));
}

TEST_F(EnclosureChoice, APickedLargerEnclosureRenewsTheRailRowsAndTheBillAtOnce)
{
    start();
    addTerminal(1, 4);
    root->controller().entered(Page::Enclosure);
    ASSERT_GT(list()->count(), 3);
    // The first row whose rail width differs from row 0's, so that picking it must change the rail
    // rows.
    int larger = -1;
    for (int row = 1; row < list()->count() && larger < 0; ++row)
        if (listedValue(row, "N_DIN_RAIL_WIDTH") != listedValue(0, "N_DIN_RAIL_WIDTH"))
            larger = row;
    ASSERT_GE(larger, 0) << "the sample catalogue has enclosures with other rail lengths";
    list()->setCurrentRow(larger);
    // Rail rows have N_TYPE 10. The longest must equal the picked body's N_DIN_RAIL_WIDTH right
    // after the pick.
    const double railLength =
        scalar(QStringLiteral("SELECT MAX(N_WIDTH) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 10")).toDouble();
    releaseDb();
    EXPECT_DOUBLE_EQ(railLength, listedValue(larger, "N_DIN_RAIL_WIDTH"));

    // The bill read by anyone right after the action names the new enclosure.
    MemTable* bill = dm().specification().MemTableEhSpecification;
    // sync() brings the bill up to date before it is read, as a reader right after the pick would
    // see it.
    ASSERT_TRUE(bill->sync());
    bool named = false;
    for (int row = 0; row < bill->count(); ++row)
        named = named || bill->value(row, wt::VEXO_CODE).toString().trimmed() == listedCode(larger);
    EXPECT_TRUE(named);
}

TEST_F(EnclosureChoice, TerminalsOnAnyRailCountWhateverRailIsShown)
{
    start();
    // Large terminals on rail 2 only; the rail shown (1) is empty.
    const int id = addTerminal(2, 40);
    // Section 4 on the only terminal row makes 4 the largest cross-section. Showing rail template
    // 0, which holds no terminals, must not hide rail 2's terminals from the filter inputs.
    ASSERT_TRUE(dm().execute(QStringLiteral("UPDATE VIRT_CHOOSEN_ITEMS SET N_SECTION = 4 WHERE N_ID = :ID"),
                             {{QStringLiteral("ID"), id}}));
    dm().interior().ZTableDinRailsTemplates->setCurrentRow(0);
    const EnclosureFilterInputs in = enclosure().filterInputs();
    EXPECT_TRUE(in.haveTerminals);
    EXPECT_GT(in.widestRail.toDouble(), 0);
    EXPECT_DOUBLE_EQ(enclosure().GetMaxCrossSection(), 4);
    EXPECT_LT(enclosure().GetMinVoltage(), 1000);
}

TEST_F(EnclosureChoice, AListThatCannotBeOpenedEndsTheTypeCodeOnce)
{
    start();
    // The list's statement calls a procedure the catalogue no longer has.
    QSqlQuery q(db());
    // Dropping the procedure makes the list's statement fail when the list is opened.
    ASSERT_TRUE(q.exec(QStringLiteral("DROP PROCEDURE GET_CURRENT_BY_BOX")))
        << q.lastError().text().toStdString();
    q.finish();
    releaseDb();
    // Closed so that rebuildTypeCode has to open the list again and meet the failure.
    list()->close();
    enclosure().rebuildTypeCode();
    EXPECT_FALSE(list()->isOpen());
    // The failure is reported once, and the code still begins with its prefix, without a body
    // name.
    EXPECT_EQ(messages.errors.size(), 1) << messages.errors.join(u'\n').toStdString();
    EXPECT_TRUE(enclosure().typeCode().startsWith(QStringLiteral("RE-T6")))
        << enclosure().typeCode().toStdString();
}

TEST_F(EnclosureChoice, ATagPlateTextChangeReachesTheCodeAndTheBill)
{
    start();
    root->controller().entered(Page::Enclosure);
    PlatesController& plates = root->plates();
    plates.tagPlateClicked(1, true);
    plates.tagPlateHeightEdited(1, QStringLiteral("20"));
    plates.tagPlateWidthEdited(1, QStringLiteral("80"));
    plates.tagPlateTextEdited(1, QStringLiteral("JB-1"));
    EXPECT_TRUE(enclosure().typeCode().contains(QStringLiteral(";JB-1)")))
        << enclosure().typeCode().toStdString();
    // A second text replaces the first in the code and leaves no trace of JB-1.
    plates.tagPlateTextEdited(1, QStringLiteral("JB-2"));
    EXPECT_TRUE(enclosure().typeCode().contains(QStringLiteral(";JB-2)")))
        << enclosure().typeCode().toStdString();
    EXPECT_FALSE(enclosure().typeCode().contains(QStringLiteral("JB-1")));
    MemTable* bill = dm().specification().MemTableEhSpecification;
    ASSERT_TRUE(bill->sync());
    QStringList names;
    for (int row = 0; row < bill->count(); ++row)
        names << bill->value(row, wt::VC_NAME).toString();
    // The bill's row names the plate's text in double quotes.
    EXPECT_TRUE(names.join(u'|').contains(QStringLiteral("\"JB-2\""))) << names.join(u'|').toStdString();
}

} // namespace
} // namespace boxcraft
