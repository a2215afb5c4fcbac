// Guards the in-memory copies: writes reach the database before the copy, a write that is refused
// or hits no row changes nothing, readers never touch the database, re-reads keep the current row
// and tell views row by row, details follow and fill in their master's key.
#include "support/CatalogueFixture.h"

#include "data/DataSession.h"
#include "data/MemTable.h"

#include <QSignalSpy>
#include <QSqlQuery>

using namespace boxcraft;

namespace {

// Each test gets a fresh catalogue and a DataSession on its database. Every message the session's
// failed signal sends is collected in failures, so a test can count how many times a refusal was
// reported.
class MemTableOnWorkingSet : public test::FreshCatalogue
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, because db() is used on the next line.
        FreshCatalogue::SetUp();
        session.setDatabase(db());
        // Each report adds one entry. The counts the tests check (1, then 3) therefore mean one
        // report per refused write.
        QObject::connect(&session, &DataSession::failed, [this](const QString& m) { failures << m; });
    }
    void TearDown() override
    {
        // The session lets go of the database before the base tear-down runs, the reverse of the
        // set-up order.
        session.setDatabase({});
        FreshCatalogue::TearDown();
    }
    // Shape of a writable copy over the working table. The default select orders by N_ID, so
    // positions follow ids: with ids 1 and 2, row 0 is id 1. Tests pass a narrower select to
    // filter rows or fields.
    MemTableShape
    items(const QString& select = QStringLiteral("SELECT * FROM VIRT_CHOOSEN_ITEMS ORDER BY N_ID"))
    {
        return {.name = QStringLiteral("items"),
                .select = select,
                .writable = true,
                .generatedWritesTable = QStringLiteral("VIRT_CHOOSEN_ITEMS")};
    }
    // Starts from emptyRecord so the record carries exactly the copy's fields. The name is built
    // from the id, so id 2 gives "row 2"; rail goes into N_VALUE_3.
    QSqlRecord row(MemTable& t, int id, int type, double rail)
    {
        QSqlRecord r = t.emptyRecord();
        r.setValue(QStringLiteral("N_ID"), id);
        r.setValue(QStringLiteral("N_TYPE"), type);
        r.setValue(QStringLiteral("N_VALUE_3"), rail);
        r.setValue(QStringLiteral("N_COUNT"), 1);
        r.setValue(QStringLiteral("VC_NAME"), QStringLiteral("row %1").arg(id));
        return r;
    }

    DataSession session;
    QStringList failures;
};

} // namespace

TEST_F(MemTableOnWorkingSet, WritesGoThroughAndRefusedOrMissedWritesChangeNothing)
{
    MemTable t(items(), session);
    ASSERT_TRUE(t.open()) << t.lastError().toStdString();
    // Each append must reach the database, which workingRowCount confirms after the second one.
    ASSERT_TRUE(t.appendRecord(row(t, 1, 1, 1))) << t.lastError().toStdString();
    ASSERT_TRUE(t.appendRecord(row(t, 2, 10, 1)));
    EXPECT_EQ(workingRowCount(), 2);

    // Same id again: the database refuses, the copy keeps two rows and says why, once.
    EXPECT_FALSE(t.appendRecord(row(t, 2, 1, 3)));
    // The refusal shows in three places: lastError is set, failed fires once, and neither the copy
    // nor the table gains a row.
    EXPECT_FALSE(t.lastError().isEmpty());
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(t.count(), 2);
    EXPECT_EQ(workingRowCount(), 2);

    // Row 0 is id 1 because of the ORDER BY. The non-ASCII name with a comma checks that the value
    // reaches the database unchanged.
    QSqlRecord edit = t.record(0);
    edit.setValue(QStringLiteral("VC_NAME"), QStringLiteral("Клемма 2,5"));
    ASSERT_TRUE(t.updateRecord(0, edit)) << t.lastError().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT VC_NAME FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 1")).toString(),
              QStringLiteral("Клемма 2,5"));

    // Someone else removed row 2: an update or delete that finds no row is a failure, not a success.
    ASSERT_TRUE(QSqlQuery(db()).exec(QStringLiteral("DELETE FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 2")));
    // Row 2 is still in the copy, because the direct DELETE does not re-read it.
    const int gone = t.findRow(QStringLiteral("N_ID"), 2);
    ASSERT_GE(gone, 0);
    QSqlRecord stale = t.record(gone);
    stale.setValue(QStringLiteral("VC_NAME"), QStringLiteral("edited"));
    // This update and the following remove each add one report: 1 earlier plus 2 here gives the 3
    // checked below.
    EXPECT_FALSE(t.updateRecord(gone, stale));
    EXPECT_FALSE(t.removeRecord(gone));
    EXPECT_EQ(failures.size(), 3);

    // Row 2 was already deleted directly, so removing id 1 leaves the table empty.
    ASSERT_TRUE(t.removeRecord(t.findRow(QStringLiteral("N_ID"), 1)));
    EXPECT_EQ(workingRowCount(), 0);
}

TEST_F(MemTableOnWorkingSet, AStatementNamingAFieldTheRowLacksIsRefused)
{
    // The select returns only N_ID and N_TYPE, but the explicit statements built below also name
    // N_COUNT.
    MemTableShape shape = items(QStringLiteral("SELECT N_ID, N_TYPE FROM VIRT_CHOOSEN_ITEMS"));
    // Cleared so that only the statements given in writes apply to this copy.
    shape.generatedWritesTable.clear();
    shape.writes = WriteStatements::forTable(
        QStringLiteral("VIRT_CHOOSEN_ITEMS"),
        {QStringLiteral("N_ID"), QStringLiteral("N_TYPE"), QStringLiteral("N_COUNT")},
        QStringLiteral("N_ID"));
    MemTable t(shape, session);
    ASSERT_TRUE(t.open());
    QSqlRecord r = t.emptyRecord();
    r.setValue(QStringLiteral("N_ID"), 1);
    r.setValue(QStringLiteral("N_TYPE"), 700);
    // The append is refused before anything is written: the error names the missing field and the
    // table stays empty.
    EXPECT_FALSE(t.appendRecord(r));
    EXPECT_TRUE(t.lastError().contains(QStringLiteral("N_COUNT"))) << t.lastError().toStdString();
    EXPECT_EQ(workingRowCount(), 0);
}

TEST_F(MemTableOnWorkingSet, ReadersNeverReadAgainAndReReadsKeepTheCurrentRowAndTheViews)
{
    for (int id : {1, 2, 3})
        insertWorkingRow({{"N_ID", id}, {"N_TYPE", 700}, {"VC_NAME", QStringLiteral("row %1").arg(id)}});
    MemTable t(items(), session);
    ASSERT_TRUE(t.open());
    // Position 2 is id 3.
    t.setCurrentRow(2);

    // Id 0 sorts first, so after a re-read it lands at position 0 and pushes id 3 from position 2
    // to 3.
    insertWorkingRow({{"N_ID", 0}, {"N_TYPE", 700}});
    // invalidate only marks the copy; the spies are made after it, so they count only what the
    // reads and the sync below emit.
    t.invalidate();
    QSignalSpy resets(&t, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&t, &QAbstractItemModel::rowsInserted);
    QSignalSpy opened(&t, &MemTable::opened);
    // A const reader reads the copy as it is: no database, no signals.
    EXPECT_EQ(t.count(), 3);
    EXPECT_EQ(t.value(2, QStringLiteral("N_ID")).toInt(), 3);
    EXPECT_EQ(opened.count(), 0);

    // Re-reading gives 4 rows. It emits one rowsInserted whose first-row argument is 0 and no
    // modelReset, and the current row follows id 3 to position 3.
    ASSERT_TRUE(t.sync());
    EXPECT_EQ(t.count(), 4);
    EXPECT_EQ(resets.count(), 0) << "a re-read tells the views which rows came";
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.first().at(1).toInt(), 0);
    EXPECT_EQ(t.value(t.currentRow(), QStringLiteral("N_ID")).toInt(), 3)
        << "the current row is kept by its key";

    QSignalSpy removed(&t, &QAbstractItemModel::rowsRemoved);
    // Removing id 1 at position 1 emits rowsRemoved and no reset; id 3 moves to position 2 and
    // stays current.
    ASSERT_TRUE(t.removeRecord(t.findRow(QStringLiteral("N_ID"), 1)));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(t.value(t.currentRow(), QStringLiteral("N_ID")).toInt(), 3);
}

TEST_F(MemTableOnWorkingSet, DetailFollowsItsMasterAndANewDetailRowTakesTheMastersKey)
{
    // Terminals 1 and 2 sit on rail value 1 and terminal 3 on value 2. Rails 9 and 10 carry values
    // 1 and 2.
    for (int id = 1; id <= 3; ++id)
        insertWorkingRow({{"N_ID", id}, {"N_TYPE", 1}, {"N_VALUE_3", id == 3 ? 2 : 1}});
    insertWorkingRow({{"N_ID", 9}, {"N_TYPE", 10}, {"N_VALUE_3", 1}});
    insertWorkingRow({{"N_ID", 10}, {"N_TYPE", 10}, {"N_VALUE_3", 2}});

    MemTable rails({.name = QStringLiteral("rails"),
                    .select = QStringLiteral(
                        "SELECT N_ID, N_VALUE_3 FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 10 ORDER BY N_ID")},
                   session);
    MemTableShape shape = items(QStringLiteral("SELECT * FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 1"));
    // The detail keeps its rows whose N_VALUE_3 equals the N_VALUE_3 of the master's current row.
    shape.master = &rails;
    shape.masterField = QStringLiteral("N_VALUE_3");
    shape.detailField = QStringLiteral("N_VALUE_3");
    MemTable terminals(shape, session);
    ASSERT_TRUE(terminals.open());
    // Opened before its master, the detail shows nothing. Once rails opens at id 9 (value 1), it
    // shows ids 1 and 2.
    EXPECT_EQ(terminals.count(), 0) << "no master row yet";
    ASSERT_TRUE(rails.open());
    EXPECT_EQ(terminals.count(), 2);
    // Row 1 of rails is id 10 with value 2, leaving only terminal 3.
    rails.setCurrentRow(1);
    ASSERT_EQ(terminals.count(), 1);
    EXPECT_EQ(terminals.value(0, QStringLiteral("N_ID")).toInt(), 3);

    // newRecord fills the detail field from the master's current row, 2 here. The appended row
    // matches it, so the count rises to 2 without a re-read.
    QSqlRecord r = terminals.newRecord();
    EXPECT_EQ(r.value(QStringLiteral("N_VALUE_3")).toInt(), 2);
    r.setValue(QStringLiteral("N_ID"), 4);
    r.setValue(QStringLiteral("N_TYPE"), 1);
    ASSERT_TRUE(terminals.appendRecord(r)) << terminals.lastError().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT N_VALUE_3 FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 4")).toInt(), 2);
    EXPECT_EQ(terminals.count(), 2);
}

TEST_F(MemTableOnWorkingSet, ADetailReadPerMasterRowReadsTheNewMasterRowsDetailsWhenTheMasterMoves)
{
    for (int id = 1; id <= 3; ++id)
        insertWorkingRow({{"N_ID", id}, {"N_TYPE", 1}, {"N_VALUE_3", id == 3 ? 2 : 1}});
    insertWorkingRow({{"N_ID", 9}, {"N_TYPE", 10}, {"N_VALUE_3", 1}});
    insertWorkingRow({{"N_ID", 10}, {"N_TYPE", 10}, {"N_VALUE_3", 2}});

    MemTable rails({.name = QStringLiteral("rails"),
                    .select = QStringLiteral(
                        "SELECT N_ID, N_VALUE_3 FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 10 ORDER BY N_ID")},
                   session);
    MemTableShape shape =
        items(QStringLiteral("SELECT * FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 1 AND N_VALUE_3 = :RAIL"));
    shape.master = &rails;
    shape.masterField = QStringLiteral("N_VALUE_3");
    shape.detailField = QStringLiteral("N_VALUE_3");
    // With a parameter the master's value is bound to :RAIL in the detail's select, so each master
    // row causes its own read.
    shape.masterParameter = QStringLiteral("RAIL");
    MemTable terminals(shape, session);
    ASSERT_TRUE(terminals.open()) << terminals.lastError().toStdString();
    EXPECT_EQ(terminals.count(), 0) << "no master row yet";
    ASSERT_TRUE(rails.open());
    ASSERT_EQ(terminals.count(), 2);
    // The detail's current row 1 does not exist in the one-row set read for rail 2, so it restarts
    // at 0.
    terminals.setCurrentRow(1);
    rails.setCurrentRow(1);
    ASSERT_EQ(terminals.count(), 1);
    EXPECT_EQ(terminals.value(0, QStringLiteral("N_ID")).toInt(), 3);
    EXPECT_EQ(terminals.currentRow(), 0) << "a detail whose row went starts at its first row";

    // Written behind the copy's back: the other rail's rows are read when it is shown again.
    insertWorkingRow({{"N_ID", 4}, {"N_TYPE", 1}, {"N_VALUE_3", 1}});
    // Moving back to rail 1 reads again and picks up id 4, giving 3 rows.
    rails.setCurrentRow(0);
    ASSERT_EQ(terminals.count(), 3);
    EXPECT_EQ(terminals.findRow(QStringLiteral("N_ID"), 4), 2);

    // A new row written through the copy belongs to the master's row and shows at once.
    QSqlRecord r = terminals.newRecord();
    // The new row takes value 1 from rails' current row. It shows at once as a fourth row.
    EXPECT_EQ(r.value(QStringLiteral("N_VALUE_3")).toInt(), 1);
    r.setValue(QStringLiteral("N_ID"), 5);
    r.setValue(QStringLiteral("N_TYPE"), 1);
    ASSERT_TRUE(terminals.appendRecord(r)) << terminals.lastError().toStdString();
    EXPECT_EQ(terminals.count(), 4);
    // Closing the master empties the detail, and no step in this test reported a failure.
    rails.close();
    EXPECT_EQ(terminals.count(), 0) << "no master row, no details";
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

TEST_F(MemTableOnWorkingSet, LookupsFindTheirRowWhateverTheKeysNumberType)
{
    insertWorkingRow({{"N_ID", 1}, {"N_TYPE", 700}});
    insertWorkingRow({{"N_ID", 2}, {"N_TYPE", 601}});
    // Type 99999 is expected to have no entry in types. Its lookup value stays null and compares
    // as an empty string.
    insertWorkingRow({{"N_ID", 3}, {"N_TYPE", 99999}});
    MemTable types({.name = QStringLiteral("types"),
                    .select = QStringLiteral("SELECT N_TYPE, N_SORT FROM GLOBAL_ITEM_TYPES")},
                   session);
    ASSERT_TRUE(types.open());
    MemTableShape shape = items();
    // N_SORT of each row is looked up in types by N_TYPE. The test checks that the two tables'
    // N_TYPE values match even if their number types differ.
    shape.lookups = {{QStringLiteral("N_SORT"), QStringLiteral("N_TYPE"), &types, QStringLiteral("N_TYPE"),
                      QStringLiteral("N_SORT")}};
    MemTable t(shape, session);
    ASSERT_TRUE(t.open());
    for (int row = 0; row < 3; ++row) {
        const int type = t.value(row, QStringLiteral("N_TYPE")).toInt();
        const QVariant expected =
            type == 99999
                ? QVariant()
                : scalar(QStringLiteral("SELECT N_SORT FROM GLOBAL_ITEM_TYPES WHERE N_TYPE = %1").arg(type));
        EXPECT_EQ(t.value(row, QStringLiteral("N_SORT")).toString(), expected.toString()) << type;
    }
}

TEST_F(MemTableOnWorkingSet, AReadTheDatabaseRefusesIsReported)
{
    MemTable t({.name = QStringLiteral("broken"),
                .select = QStringLiteral("SELECT NO_SUCH_COLUMN FROM VIRT_CHOOSEN_ITEMS")},
               session);
    // A refused select leaves the copy closed. It is reported once, prefixed with the copy's name
    // and ": ".
    EXPECT_FALSE(t.open());
    EXPECT_FALSE(t.isOpen());
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().startsWith(QStringLiteral("broken: ")));
}
