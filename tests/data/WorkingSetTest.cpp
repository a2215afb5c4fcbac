// Guards the working set: smallest free ids, replace and delete rules, the DIN rail a new
// terminal takes, the colour cycle, and the chain of reactions after a terminal is posted.
#include "support/CatalogueFixture.h"

#include "common/AppState.h"
#include "data/TDM.h"

#include <QSignalSpy>
#include <QSqlQuery>

using namespace boxcraft;

namespace {

class WorkingSet : public test::ConnectedCatalogue
{
protected:
    void SetUp() override
    {
        ConnectedCatalogue::SetUp();
        dm->openStartupDataSets();
    }

    int countOfType(int type) { return scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = %1").arg(type)).toInt(); }

    // Makes the template row of the given rail number current, as the DIN rail grid would.
    void showRail(int rail)
    {
        MemTable* templates = dm->ZTableDinRailsTemplates;
        const int row = templates->findRow(QStringLiteral("N_DIN_RAIL_NO"), rail);
        ASSERT_GE(row, 0) << "template for rail " << rail;
        templates->setCurrentRow(row);
    }

    // A catalogue terminal on the given DIN rail type.
    int catalogueTerminal(int dinRailType)
    {
        return scalar(QStringLiteral("SELECT FIRST 1 N_TERMINAL_ID FROM ITEMS_TERMINALS WHERE (C_ACTIVE IS NULL OR C_ACTIVE = 1) AND "
                                     "N_DIN_TYPE_ID = %1 AND N_TERMINAL_TYPE_ID = 1 ORDER BY N_TERMINAL_ID").arg(dinRailType)).toInt();
    }

    // Posts a terminal through the chosen-terminal table, as the terminal chooser does.
    bool postTerminal(int terminalId, int rail, double count = 4)
    {
        showRail(rail);
        MemTable* t = dm->MemTableEhChoosenTerminals;
        QSqlRecord r = t->newRecord();
        r.setValue(QStringLiteral("N_ID"), dm->GetGLobalId());
        r.setValue(QStringLiteral("N_ITEM_ID"), terminalId);
        r.setValue(QStringLiteral("N_COUNT"), count);
        r.setValue(QStringLiteral("VC_NAME"), QStringLiteral("terminal %1").arg(terminalId));
        r.setValue(QStringLiteral("VEXO_CODE"), QStringLiteral("T%1").arg(terminalId));
        r.setValue(QStringLiteral("N_VALUE_3"), rail);
        r.setValue(QStringLiteral("N_OWNER_ID"), 10000);
        return t->appendRecord(r);
    }
};

} // namespace

TEST_F(WorkingSet, NewIdsFillTheSmallestGap)
{
    EXPECT_EQ(dm->GetGLobalId(), 1);
    for (int id : {1, 2, 4})
        insertWorkingRow({{"N_ID", id}, {"N_TYPE", 700}});
    EXPECT_EQ(dm->GetGLobalId(), 3);
    ASSERT_TRUE(dm->DeleteItems(1, 0, true));
    EXPECT_EQ(dm->GetGLobalId(), 1);
    EXPECT_EQ(dm->AddOrReplaceItem({.name = "manual", .code = "OM", .type = 700, .value5 = 7001}), 1);
    EXPECT_EQ(dm->AddOrReplaceItem({.name = "manual", .code = "OM", .type = 700, .value5 = 7001}), 3);
}

TEST_F(WorkingSet, DeleteByTypeTakesEveryRowOfTheType)
{
    dm->AddOrReplaceItem({.name = "bracket", .code = "B1", .type = 900, .value5 = 9001});
    dm->AddOrReplaceItem({.name = "bracket", .code = "B1", .type = 900, .value5 = 9001});
    dm->AddOrReplaceItem({.name = "hinge", .code = "H1", .type = 901, .value5 = 9011});
    ASSERT_EQ(countOfType(900), 2);
    ASSERT_TRUE(dm->DeleteItems(0, 900, false));
    EXPECT_EQ(countOfType(900), 0);
    EXPECT_EQ(countOfType(901), 1);
}

TEST_F(WorkingSet, ReplaceOverwritesTheEnclosureRowWhateverItsMaterial)
{
    const int first = dm->AddOrReplaceItem({.name = "EB 180", .code = "05.1808", .type = 27, .replace = true,
                                            .sortKey = 1, .owner = 10000});
    ASSERT_GT(first, 0);
    dm->AddOrReplaceItem({.name = "manual", .code = "OM", .type = 700, .value5 = 7001});
    const int second = dm->AddOrReplaceItem({.name = "SB 300", .code = "35.3030", .type = 25, .replace = true,
                                             .sortKey = 1, .owner = 10000, .width = 12.5});
    ASSERT_GT(second, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE IN (25, 26, 27)")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VEXO_CODE FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 25")).toString(),
              QStringLiteral("35.3030"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT N_WIDTH FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 25")).toDouble(), 12.5);
    EXPECT_EQ(workingRowCount(), 2);
    EXPECT_TRUE(state.ContentsChanged);

    // A type the catalogue does not know counts as sort group 0 and is replaced by key 0.
    insertWorkingRow({{"N_ID", 50}, {"N_TYPE", 99999}, {"VC_NAME", "stray"}});
    dm->AddOrReplaceItem({.name = "plate", .code = "TP", .type = 51, .replace = true, .sortKey = 0});
    EXPECT_EQ(countOfType(99999), 0);
    EXPECT_EQ(countOfType(51), 1);
}

TEST_F(WorkingSet, LegendNumbersAreShortAndSortGlandsBeforeTheirAccessories)
{
    const int gland = scalar(QStringLiteral("SELECT FIRST 1 N_ID FROM VVODI WHERE N_SEAL_ID IS NOT NULL")).toInt();
    const int glandType = scalar(QStringLiteral("SELECT N_TYPE FROM VVODI WHERE N_ID = %1").arg(gland)).toInt();
    dm->AddOrReplaceItem({.name = "enclosure", .code = "05.1808", .type = 27, .replace = true, .sortKey = 1, .owner = 10000});
    for (int i = 0; i < 12; ++i)
        dm->AddOrReplaceItem({.name = "gland", .code = "G", .count = 2, .type = glandType, .text = "Side A",
                              .owner = 10000, .itemId = gland, .value5 = 400});
    ASSERT_TRUE(postTerminal(catalogueTerminal(1), 1));

    QSqlQuery q(db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT VC_LEGEND_NO, VC_LEGEND_NO_SORT_L1 FROM VIRT_CHOOSEN_ITEMS")));
    while (q.next()) {
        const QString no = q.value(0).toString().trimmed();
        EXPECT_FALSE(no.isEmpty());
        EXPECT_LE(no.size(), 4);
        bool numeric = false;
        no.toInt(&numeric);
        EXPECT_TRUE(numeric) << no.toStdString();
    }

    MemTable* s = dm->MemTableEhSpecification;
    ASSERT_TRUE(s->refresh());
    // Every gland line is followed by its seal line with the same row id.
    for (int row = 0; row < s->count(); ++row)
        if (s->value(row, QStringLiteral("N_TYPE")).toInt() == glandType) {
            EXPECT_EQ(s->value(row + 1, QStringLiteral("N_TYPE")).toInt(), 41);
            EXPECT_EQ(s->value(row + 1, QStringLiteral("N_ID")), s->value(row, QStringLiteral("N_ID")));
        }
}

TEST_F(WorkingSet, TerminalColoursCycleThroughFifteen)
{
    EXPECT_EQ(TDM::terminalColour(0), 0x6B0E44);
    EXPECT_EQ(TDM::terminalColour(1), 0x000080);
    EXPECT_EQ(TDM::terminalColour(14), 0xFFFF00);
    EXPECT_EQ(TDM::terminalColour(15), 0x6B0E44);
    EXPECT_EQ(TDM::terminalColour(16), 0x000080);

    const int terminal = catalogueTerminal(1);
    showRail(1);
    EXPECT_EQ(dm->MemTableEhChoosenTerminals->newRecord().value(QStringLiteral("N_COLOR")).toInt(), 0x6B0E44);
    EXPECT_TRUE(dm->terminalInsertFoundEmpty());
    EXPECT_EQ(dm->terminalInsertRail(), 1) << "an empty rail counts as rail 1";
    ASSERT_TRUE(postTerminal(terminal, 1));
    showRail(1);
    EXPECT_EQ(dm->MemTableEhChoosenTerminals->count(), 1);
    EXPECT_EQ(dm->MemTableEhChoosenTerminals->newRecord().value(QStringLiteral("N_COLOR")).toInt(), 0x000080);
    EXPECT_FALSE(dm->terminalInsertFoundEmpty());
}

TEST_F(WorkingSet, ANewTerminalTakesItsRailsDinRailElseTheTypeDefault)
{
    for (int type = 1; type <= 4; ++type)
        EXPECT_EQ(TDM::defaultDinRailForType(type), QList<int>({10, 4, 1, 18}).at(type - 1));
    EXPECT_EQ(TDM::defaultDinRailForType(7), 10);

    // Rail 1 already carries terminals on DIN rail 7 (chosen by the user).
    insertWorkingRow({{"N_ID", 1}, {"N_TYPE", 1}, {"N_ITEM_ID", catalogueTerminal(1)}, {"N_COUNT", 2},
                      {"N_VALUE_3", 1}, {"N_VALUE_4", 7}});
    ASSERT_TRUE(postTerminal(catalogueTerminal(2), 1));
    EXPECT_EQ(scalar(QStringLiteral("SELECT N_VALUE_4 FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 2")).toInt(), 7);

    // Rail 2 is empty: a G 32 terminal goes on the G 32 default rail.
    ASSERT_TRUE(postTerminal(catalogueTerminal(2), 2));
    EXPECT_EQ(scalar(QStringLiteral("SELECT N_VALUE_4 FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 1 AND N_VALUE_3 = 2")).toInt(), 4);
}

TEST_F(WorkingSet, PostingATerminalRunsTheWholeChain)
{
    state.ContentsChanged = false;
    state.gArranged = true;
    const int terminal = catalogueTerminal(1);
    ASSERT_TRUE(postTerminal(terminal, 1, 6));
    ASSERT_TRUE(postTerminal(catalogueTerminal(3), 2, 3));

    EXPECT_TRUE(state.ContentsChanged);
    EXPECT_FALSE(state.gArranged);
    // One DIN rail row per rail in use, named after its DIN type.
    QSqlQuery q(db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT N_VALUE_3, VC_NAME, N_OWNER_ID, N_COUNT FROM VIRT_CHOOSEN_ITEMS "
                                      "WHERE N_TYPE = 10 ORDER BY N_VALUE_3")));
    QList<int> rails;
    while (q.next()) {
        rails << q.value(0).toInt();
        EXPECT_FALSE(q.value(1).toString().isEmpty());
        EXPECT_EQ(q.value(2).toInt(), 1);
        EXPECT_EQ(q.value(3).toInt(), 1);
    }
    EXPECT_EQ(rails, (QList<int>{1, 2}));
    // Markers follow the terminals; every row is numbered; the specification shows them all.
    const int rows = workingRowCount();
    EXPECT_GT(rows, 4) << "terminals, rails and markers";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE VC_LEGEND_NO IS NULL")).toInt(), 0);
    EXPECT_GE(dm->MemTableEhSpecification->count(), rows);
    EXPECT_EQ(dm->ZQueryChoosenDinRails->count(), 2);

    // Deleting a terminal clears the arranged flag and keeps the model equal to the table.
    state.gArranged = true;
    showRail(2);
    ASSERT_TRUE(dm->MemTableEhChoosenTerminals->removeRecord(0));
    EXPECT_FALSE(state.gArranged);
    EXPECT_EQ(dm->ZQueryChoosenDinRails->count(), 1);
}

TEST_F(WorkingSet, ARefusedPostReachesTheUserAndLeavesEarlierRows)
{
    QSignalSpy errors(dm.get(), &TDM::databaseError);
    ASSERT_TRUE(postTerminal(catalogueTerminal(1), 1));
    showRail(1);
    MemTable* t = dm->MemTableEhChoosenTerminals;
    QSqlRecord r = t->newRecord();
    r.setValue(QStringLiteral("N_ID"), t->value(0, QStringLiteral("N_ID"))); // an id already in use
    r.setValue(QStringLiteral("N_VALUE_3"), 1);
    r.setValue(QStringLiteral("N_COUNT"), 1);
    EXPECT_FALSE(t->appendRecord(r));
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(t->count(), 1);
    EXPECT_EQ(countOfType(1), 1);
}

TEST_F(WorkingSet, RailAssignmentMovesEveryTerminalOfTheRail)
{
    ASSERT_TRUE(postTerminal(catalogueTerminal(1), 1));
    ASSERT_TRUE(postTerminal(catalogueTerminal(1), 1));
    MemTable* rails = dm->ZQueryChoosenDinRails;
    ASSERT_TRUE(rails->refresh());
    ASSERT_EQ(rails->count(), 1);
    QSqlRecord r = rails->record(0);
    r.setValue(QStringLiteral("N_DINRAIL_ID"), 11);
    ASSERT_TRUE(rails->updateRecord(0, r)) << rails->lastError().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 1 AND N_VALUE_4 = 11")).toInt(), 2);

    EXPECT_FALSE(dm->GetLegendNoByType(1, 1).isEmpty());
    EXPECT_TRUE(dm->GetLegendNoByType(1, 5).isEmpty());
    EXPECT_EQ(dm->GetLegendNoByType(10, 0), dm->GetLegendNoByType(10, 1));
}

namespace {
struct RecordingHooks : WorkingSetHooks
{
    double railWidth = 0;
    int sideResets = 0, enclosureRewrites = 0, plateRecomputes = 0;
    double enclosureDinRailWidth() const override { return railWidth; }
    void resetDefaultSideSchemas() override { ++sideResets; }
    void rewriteEnclosureItem() override { ++enclosureRewrites; }
    void recomputeContinuityPlateGeometry() override { ++plateRecomputes; }
};
} // namespace

TEST_F(WorkingSet, GlandBridgeTemplateAndEnclosureEvents)
{
    RecordingHooks hooks;
    hooks.railWidth = 137;
    dm->setWorkingSetHooks(&hooks);

    // Glands: a new row starts on side A; an edit that empties the side puts it back on A.
    MemTable* glands = dm->MemTableEhChoosenGlands;
    QSqlRecord g = glands->newRecord();
    EXPECT_EQ(g.value(QStringLiteral("V_VALUE_1")).toString(), QStringLiteral("Side A"));
    const int gland = scalar(QStringLiteral("SELECT FIRST 1 N_ID FROM VVODI WHERE N_SEAL_ID IS NOT NULL")).toInt();
    g.setValue(QStringLiteral("N_ID"), dm->GetGLobalId());
    g.setValue(QStringLiteral("N_TYPE"), scalar(QStringLiteral("SELECT N_TYPE FROM VVODI WHERE N_ID = %1").arg(gland)));
    g.setValue(QStringLiteral("N_ITEM_ID"), gland);
    g.setValue(QStringLiteral("N_COUNT"), 2);
    g.setValue(QStringLiteral("V_VALUE_1"), QStringLiteral("Side C"));
    state.ContentsChanged = false;
    ASSERT_TRUE(glands->appendRecord(g)) << glands->lastError().toStdString();
    EXPECT_TRUE(state.ContentsChanged);
    EXPECT_EQ(hooks.plateRecomputes, 1);
    EXPECT_FALSE(scalar(QStringLiteral("SELECT VC_LEGEND_NO FROM VIRT_CHOOSEN_ITEMS")).toString().isEmpty());
    ASSERT_TRUE(glands->refresh());
    QSqlRecord edit = glands->record(0);
    edit.setValue(QStringLiteral("V_VALUE_1"), QString());
    ASSERT_TRUE(glands->updateRecord(0, edit));
    EXPECT_EQ(scalar(QStringLiteral("SELECT V_VALUE_1 FROM VIRT_CHOOSEN_ITEMS")).toString(), QStringLiteral("Side A"));

    // Terminals: the DIN rail rows carry the enclosure's rail width.
    ASSERT_TRUE(postTerminal(catalogueTerminal(1), 3));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT N_WIDTH FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 10")).toDouble(), 137.0);

    // Bridges: a new row is a placed bridge on the rail the grid shows.
    showRail(3);
    QSqlRecord b = dm->MemTableEhChoosenBridge->newRecord();
    EXPECT_EQ(b.value(QStringLiteral("N_TYPE")).toInt(), 5);
    EXPECT_EQ(b.value(QStringLiteral("N_VALUE_5")).toInt(), 100);
    EXPECT_EQ(b.value(QStringLiteral("N_VALUE_3")).toInt(), 3);

    // Changing a rail template takes that rail's terminals off.
    MemTable* templates = dm->ZTableDinRailsTemplates;
    const int row = templates->currentRow();
    QSqlRecord t = templates->record(row);
    const int otherRail = scalar(QStringLiteral("SELECT FIRST 1 N_ID FROM DIN_RAILS WHERE N_ID <> %1")
                                     .arg(t.value(QStringLiteral("N_DIN_RAIL_ID")).toInt())).toInt();
    t.setValue(QStringLiteral("N_DIN_RAIL_ID"), otherRail);
    ASSERT_TRUE(templates->updateRecord(row, t)) << templates->lastError().toStdString();
    EXPECT_EQ(countOfType(1), 0);

    // Moving in the enclosure list: always clears the changed flag; rewrites only a good row
    // outside filling.
    state.ContentsChanged = true;
    dm->enclosureRowChanged(true, false);
    dm->enclosureRowChanged(false, true);
    EXPECT_FALSE(state.ContentsChanged);
    EXPECT_EQ(hooks.enclosureRewrites, 0);
    dm->enclosureRowChanged(false, false);
    EXPECT_EQ(hooks.enclosureRewrites, 1);
    EXPECT_EQ(hooks.sideResets, 1);
    dm->setWorkingSetHooks(nullptr);
}

TEST_F(WorkingSet, ExportListsEveryRowWithItsLegendNameAndTakesRowsBack)
{
    dm->AddOrReplaceItem({.name = "EB 180", .code = "05.1808", .type = 27, .replace = true, .sortKey = 1, .owner = 10000});
    MemTable* exportRows = dm->ZQueryPMExport;
    ASSERT_TRUE(exportRows->refresh()) << exportRows->lastError().toStdString();
    ASSERT_EQ(exportRows->count(), 1);
    EXPECT_FALSE(exportRows->value(0, QStringLiteral("VC_NAME_FULL")).toString().isEmpty());
    EXPECT_EQ(exportRows->fieldIndex(QStringLiteral("N_SORT")), -1);

    // A row coming in (a configuration from the project manager) lands in the working table as it is.
    QSqlRecord r = exportRows->record(0);
    r.setValue(QStringLiteral("N_ID"), 7);
    r.setValue(QStringLiteral("VC_LEGEND_NO"), QStringLiteral("12"));
    ASSERT_TRUE(exportRows->appendRecord(r)) << exportRows->lastError().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT VC_LEGEND_NO FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 7")).toString(), QStringLiteral("12"));
}
