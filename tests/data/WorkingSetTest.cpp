// Guards the working-set routines of the data module: smallest free ids, replace and delete
// rules, the DIN rail rows, emptying every open copy, and one transaction per action.
#include "support/CatalogueFixture.h"

#include "data/TDM.h"
#include "data/WorkingTable.h"

#include <QSignalSpy>
#include <QSqlQuery>

using namespace boxcraft;

namespace {

// The connected fixture provides dm. The startup data sets are opened before each test so the
// copies the tests use exist.
class WorkingSet : public test::ConnectedCatalogue
{
protected:
    void SetUp() override
    {
        ConnectedCatalogue::SetUp();
        dm->openStartupDataSets();
    }

    // The type is inserted into the SQL as a number.
    int countOfType(int type)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = %1").arg(type))
            .toInt();
    }
    // First active terminal (C_ACTIVE null or 1) of terminal type 1 on the given DIN type, lowest
    // id first. Tests use it as a real N_ITEM_ID.
    int catalogueTerminal(int dinRailType)
    {
        return scalar(QStringLiteral(
                          "SELECT FIRST 1 N_TERMINAL_ID FROM ITEMS_TERMINALS WHERE (C_ACTIVE IS NULL OR "
                          "C_ACTIVE = 1) AND N_DIN_TYPE_ID = %1 AND N_TERMINAL_TYPE_ID = 1 ORDER BY "
                          "N_TERMINAL_ID")
                          .arg(dinRailType))
            .toInt();
    }
};

} // namespace

TEST_F(WorkingSet, NewIdsFillTheSmallestGap)
{
    // With the working table empty, the first id is 1.
    EXPECT_EQ(dm->GetGLobalId(), 1);
    for (int id : {1, 2, 4})
        insertWorkingRow({{"N_ID", id}, {"N_TYPE", 700}});
    // Ids 1, 2 and 4 leave the gap 3.
    EXPECT_EQ(dm->GetGLobalId(), 3);
    // Several ids at once are those that adding the rows one by one would take: the gaps first,
    // then past the largest id.
    EXPECT_EQ(dm->newIds(3), (QList<int>{3, 5, 6}));
    // newIds reserves nothing: asking again still gives 3.
    EXPECT_EQ(dm->newIds(1), QList<int>{3});
    EXPECT_TRUE(dm->newIds(0).isEmpty());
    // With ids 2 and 4 left, the gaps are 1 and 3.
    ASSERT_TRUE(dm->DeleteItems(DeleteBy::Id, 1));
    EXPECT_EQ(dm->newIds(2), (QList<int>{1, 3}));
    EXPECT_EQ(dm->GetGLobalId(), 1);
    // Without replace the same item is added twice: first at id 1, then at 3, the smallest free id
    // once 1, 2 and 4 are taken.
    EXPECT_EQ(dm->AddOrReplaceItem({.name = "manual", .code = "OM", .type = 700, .value5 = 7001}), 1);
    EXPECT_EQ(dm->AddOrReplaceItem({.name = "manual", .code = "OM", .type = 700, .value5 = 7001}), 3);
}

TEST_F(WorkingSet, DeleteByTypeTakesEveryRowOfTheType)
{
    // Without replace, the second identical add is a second row, hence 2 rows of type 900.
    dm->AddOrReplaceItem({.name = "bracket", .code = "B1", .type = 900, .value5 = 9001});
    dm->AddOrReplaceItem({.name = "bracket", .code = "B1", .type = 900, .value5 = 9001});
    dm->AddOrReplaceItem({.name = "hinge", .code = "H1", .type = 901, .value5 = 9011});
    ASSERT_EQ(countOfType(900), 2);
    ASSERT_TRUE(dm->DeleteItems(DeleteBy::Type, 900));
    EXPECT_EQ(countOfType(900), 0);
    EXPECT_EQ(countOfType(901), 1);
}

TEST_F(WorkingSet, ReplaceFindsItsOwnTypeOrSortGroupButNeverARowWithoutAType)
{
    QSignalSpy changes(dm.get(), &TDM::contentsChanged);
    // Replace looks for a row of its own type or sort key. Type 25 below, with sort key 1,
    // replaces this type 27 row rather than adding a second one.
    const int first = dm->AddOrReplaceItem(
        {.name = "EB 180", .code = "05.1808", .type = 27, .replace = true, .sortKey = 1, .owner = 10000});
    ASSERT_GT(first, 0);
    dm->AddOrReplaceItem({.name = "manual", .code = "OM", .type = 700, .value5 = 7001});
    const int second = dm->AddOrReplaceItem({.name = "SB 300",
                                             .code = "35.3030",
                                             .type = 25,
                                             .replace = true,
                                             .sortKey = 1,
                                             .owner = 10000,
                                             .width = 12.5});
    ASSERT_GT(second, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE IN (25, 26, 27)"))
                  .toInt(),
              1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VEXO_CODE FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 25")).toString(),
              QStringLiteral("35.3030"));
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT N_WIDTH FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 25")).toDouble(), 12.5);
    // The enclosure row and the manual remain.
    EXPECT_EQ(workingRowCount(), 2);
    // The enclosure, its plates and its manual follow the enclosure choice: writing them must not
    // ask for the list to be filtered again (that would undo the user's choice of enclosure).
    EXPECT_EQ(changes.count(), 0);
    // Unlike the writes above, a busbar makes contentsChanged fire once.
    dm->AddOrReplaceItem({.name = "bar", .code = "PE", .type = int(wt::PeBarA)});
    EXPECT_EQ(changes.count(), 1) << "a busbar changes what the enclosure must hold";
    // Removed so that the busbar checks at the end start with no bar of this type.
    ASSERT_TRUE(dm->DeleteItems(DeleteBy::Type, int(wt::PeBarA)));

    // A gland line the user has added and not chosen yet has no type: a plate written with key 0
    // leaves it alone. A type the catalogue does not know still counts as sort group 0.
    insertWorkingRow({{"N_ID", 40}, {"V_VALUE_1", "Side A"}});
    insertWorkingRow({{"N_ID", 41}, {"N_TYPE", 0}, {"V_VALUE_1", "Side B"}});
    insertWorkingRow({{"N_ID", 50}, {"N_TYPE", 99999}, {"VC_NAME", "stray"}});
    // A sort key 0 plate removes the stray 99999 row but keeps both gland lines.
    dm->AddOrReplaceItem({.name = "plate", .code = "TP", .type = 51, .replace = true, .sortKey = 0});
    EXPECT_EQ(countOfType(99999), 0);
    EXPECT_EQ(countOfType(51), 1);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_ID IN (40, 41)")).toInt(), 2);

    // Two busbar slots keep a bar each: a slot replaces only its own bar.
    dm->AddOrReplaceItem({.name = "PE A", .code = "PE-A", .type = wt::PeBarA, .replace = true, .sortKey = 3});
    // PeBarB has its own slot, so the PE A2 write after it replaces only the PeBarA row.
    dm->AddOrReplaceItem({.name = "PE B", .code = "PE-B", .type = wt::PeBarB, .replace = true, .sortKey = 3});
    dm->AddOrReplaceItem(
        {.name = "PE A2", .code = "PE-A2", .type = wt::PeBarA, .replace = true, .sortKey = 3});
    EXPECT_EQ(countOfType(wt::PeBarA), 1);
    EXPECT_EQ(countOfType(wt::PeBarB), 1);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT VEXO_CODE FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 601")).toString(),
        QStringLiteral("PE-A2"));
}

TEST_F(WorkingSet, LegendNumbersAreShortAndSortGlandsBeforeTheirAccessories)
{
    const int gland =
        scalar(QStringLiteral("SELECT FIRST 1 N_ID FROM VVODI WHERE N_SEAL_ID IS NOT NULL")).toInt();
    const int glandType =
        scalar(QStringLiteral("SELECT N_TYPE FROM VVODI WHERE N_ID = %1").arg(gland)).toInt();
    dm->AddOrReplaceItem(
        {.name = "enclosure", .code = "05.1808", .type = 27, .replace = true, .sortKey = 1, .owner = 10000});
    // Twelve gland adds without replace give twelve rows. With the enclosure that makes the 13
    // legend numbers checked below.
    for (int i = 0; i < 12; ++i)
        dm->AddOrReplaceItem({.name = "gland",
                              .code = "G",
                              .count = 2,
                              .type = glandType,
                              .text = "Side A",
                              .owner = 10000,
                              .itemId = gland,
                              .value5 = 400});

    QSqlQuery q(db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT VC_LEGEND_NO FROM VIRT_CHOOSEN_ITEMS")));
    int numbered = 0;
    while (q.next()) {
        const QString no = q.value(0).toString().trimmed();
        bool numeric = false;
        no.toInt(&numeric);
        // Each legend number must parse as an integer and be at most 4 characters long.
        EXPECT_TRUE(numeric && no.size() <= 4) << no.toStdString();
        ++numbered;
    }
    ASSERT_EQ(numbered, 13);

    MemTable* s = dm->specification().MemTableEhSpecification;
    ASSERT_TRUE(s->refresh());
    // Every gland line is followed by its seal line with the same row id.
    int glandLines = 0;
    for (int row = 0; row < s->count(); ++row)
        if (s->value(row, wt::N_TYPE).toInt() == glandType) {
            ++glandLines;
            // The line after a gland must be an EntrySeal line with the same N_ID.
            EXPECT_EQ(s->value(row + 1, wt::N_TYPE).toInt(), int(wt::EntrySeal));
            EXPECT_EQ(s->value(row + 1, wt::N_ID), s->value(row, wt::N_ID));
        }
    EXPECT_EQ(glandLines, 12);
}

TEST_F(WorkingSet, DinRailRowsOnTheirOwnAreNumberedShownAndReported)
{
    // Two terminals on rail values 1 and 2, each with a catalogue terminal of the matching DIN
    // type.
    insertWorkingRow(
        {{"N_ID", 1}, {"N_TYPE", 1}, {"N_ITEM_ID", catalogueTerminal(1)}, {"N_COUNT", 2}, {"N_VALUE_3", 1}});
    insertWorkingRow(
        {{"N_ID", 2}, {"N_TYPE", 1}, {"N_ITEM_ID", catalogueTerminal(2)}, {"N_COUNT", 2}, {"N_VALUE_3", 2}});
    QSignalSpy changes(dm.get(), &TDM::contentsChanged);
    MemTable* s = dm->specification().MemTableEhSpecification;
    // Writes two DinRail rows of width 210. Every row in the table, terminals included, ends up
    // with a legend number.
    ASSERT_TRUE(dm->AddDinRailsToSpecification(210));

    // The rail rows follow the enclosure: they never ask for the list to be filtered again.
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(countOfType(wt::DinRail), 2);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE VC_LEGEND_NO IS NULL")).toInt(),
        0);
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT MIN(N_WIDTH) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 10")).toDouble(),
        210);
    // The specification is only marked stale. After sync it holds 4 rows: 2 terminals and 2 rails.
    EXPECT_TRUE(s->isStale()) << "the specification is read again";
    ASSERT_TRUE(s->sync());
    EXPECT_EQ(s->count(), 4);

    // The same rails again (the enclosure list asks after every filtering): nothing is written.
    const int firstId =
        scalar(QStringLiteral("SELECT MIN(N_ID) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 10")).toInt();
    // The same width again leaves the rail rows as they are, which the unchanged lowest rail id
    // shows.
    ASSERT_TRUE(dm->AddDinRailsToSpecification(210));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MIN(N_ID) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 10")).toInt(),
              firstId);
    // Another rail length is written.
    ASSERT_TRUE(dm->AddDinRailsToSpecification(160));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT MAX(N_WIDTH) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 10")).toDouble(),
        160);
    EXPECT_EQ(countOfType(wt::DinRail), 2);
}

TEST_F(WorkingSet, ClearingEmptiesEveryOpenCopyOverTheWorkingTable)
{
    dm->AddOrReplaceItem(
        {.name = "EB 180", .code = "05.1808", .type = 27, .replace = true, .sortKey = 1, .owner = 10000});
    insertWorkingRow({{"N_ID", 5}, {"N_TYPE", 150}, {"N_ITEM_ID", 300201}, {"N_COUNT", 1}});
    insertWorkingRow(
        {{"N_ID", 6}, {"N_TYPE", 1}, {"N_ITEM_ID", catalogueTerminal(1)}, {"N_COUNT", 1}, {"N_VALUE_3", 1}});
    // The type 5 row points at terminal 6 through N_PARENT_ID and sits on rail 1.
    insertWorkingRow({{"N_ID", 7}, {"N_TYPE", 5}, {"N_VALUE_5", 100}, {"N_PARENT_ID", 6}, {"N_VALUE_3", 1}});
    QList<MemTable*> copies{dm->workingSet().MemTableEhChoosenItems,
                            dm->interior().MemTableEhChoosenCE,
                            dm->interior().MemTableEhChoosenTerminalsFull,
                            dm->interior().ZQueryChoosenDinRails,
                            dm->interior().ZQueryGroupedTerminalsByDin,
                            dm->enclosure().ZQueryChoosenCE_Sum,
                            dm->workingSet().ZQueryPMExport,
                            dm->specification().ZQuerySpecificationByGroups};
    for (MemTable* t : copies) {
        ASSERT_TRUE(t->refresh()) << t->name().toStdString();
        EXPECT_GT(t->count(), 0) << t->name().toStdString();
    }
    // This copy is refreshed but its count is not required to be above 0 first; it too must be
    // empty after clearing.
    MemTable* mounted = dm->interior().MemTableEhChoosenBridgeMounted;
    ASSERT_TRUE(mounted->refresh());

    // Every copy is checked right after clearing, with no refresh in between.
    ASSERT_TRUE(dm->ClearWorkingSet());
    EXPECT_EQ(workingRowCount(), 0);
    for (MemTable* t : copies)
        EXPECT_EQ(t->count(), 0) << t->name().toStdString();
    EXPECT_EQ(mounted->count(), 0);
}

TEST_F(WorkingSet, AFailedStepUndoesTheWholeActionAndReportsOnceAfterIt)
{
    dm->AddOrReplaceItem({.name = "manual", .code = "OM", .type = 700, .value5 = 7001});
    QStringList reported;
    bool inTransactionWhenReported = true;
    // Records each message and whether the action was still open when it arrived.
    QObject::connect(dm.get(), &TDM::databaseError, [&](const QString& message) {
        reported << message;
        inTransactionWhenReported = dm->session().inAction();
    });
    MemTable* items = dm->workingSet().MemTableEhChoosenItems;
    ASSERT_TRUE(items->refresh());
    {
        ActionScope action = dm->action();
        EXPECT_GT(dm->AddOrReplaceItem({.name = "hinge", .code = "H1", .type = 901, .value5 = 9011}), 0);
        // Inside the action the copy reads the uncommitted hinge, so it shows 2 rows.
        EXPECT_TRUE(items->refresh());
        EXPECT_EQ(items->count(), 2);
        EXPECT_FALSE(dm->execute(QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES (1)")));
        // Later steps of the failed action never reach the database.
        EXPECT_EQ(dm->AddOrReplaceItem({.name = "screw", .code = "S1", .type = 902, .value5 = 9021}), -1);
        EXPECT_TRUE(reported.isEmpty()) << "no message while the transaction is open";
        // The failed action cannot be committed. Leaving the scope ends it, and the one message
        // arrives then, outside the transaction.
        EXPECT_FALSE(action.commit());
    }
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported.first().contains(QStringLiteral("NO_SUCH_TABLE"), Qt::CaseInsensitive))
        << reported.first().toStdString();
    EXPECT_FALSE(inTransactionWhenReported);
    EXPECT_EQ(workingRowCount(), 1) << "the hinge went with the failed action";
    // The copy that showed 2 rows inside the action shows 1 again.
    EXPECT_EQ(items->count(), 1) << "the copy shows the database again";
}

TEST_F(WorkingSet, ExportListsEveryRowWithItsLegendNameAndTakesRowsBack)
{
    dm->AddOrReplaceItem(
        {.name = "EB 180", .code = "05.1808", .type = 27, .replace = true, .sortKey = 1, .owner = 10000});
    MemTable* exportRows = dm->workingSet().ZQueryPMExport;
    ASSERT_TRUE(exportRows->refresh()) << exportRows->lastError().toStdString();
    ASSERT_EQ(exportRows->count(), 1);
    EXPECT_FALSE(exportRows->value(0, QStringLiteral("VC_NAME_FULL")).toString().isEmpty());
    // The export row set has no N_SORT. Apart from VC_NAME_FULL, its fields are exactly the stored
    // columns, in the same order.
    EXPECT_EQ(exportRows->fieldIndex(wt::N_SORT), -1);
    QStringList exported = exportRows->fieldNames();
    exported.removeAll(QStringLiteral("VC_NAME_FULL"));
    EXPECT_EQ(exported, wt::allColumns()) << "the export carries every stored column";

    // A row coming in (a configuration from the project manager) lands in the working table as it is.
    QSqlRecord r = exportRows->record(0);
    // A row appended to the export set with id 7 and legend "12" is written to the working table
    // with those values.
    r.setValue(wt::N_ID, 7);
    r.setValue(wt::VC_LEGEND_NO, QStringLiteral("12"));
    ASSERT_TRUE(exportRows->appendRecord(r)) << exportRows->lastError().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT VC_LEGEND_NO FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 7")).toString(),
              QStringLiteral("12"));
}

TEST_F(WorkingSet, TheColumnListIsTheWorkingTables)
{
    QSqlQuery q(db());
    // Column names in their stored order, trimmed; the list must equal wt::allColumns in that
    // order.
    ASSERT_TRUE(
        q.exec(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                              "WHERE RDB$RELATION_NAME = 'VIRT_CHOOSEN_ITEMS' ORDER BY RDB$FIELD_POSITION")));
    QStringList columns;
    while (q.next())
        columns << q.value(0).toString();
    EXPECT_EQ(columns, wt::allColumns());
}
