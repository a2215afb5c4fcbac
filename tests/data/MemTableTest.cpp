// Guards the in-memory copies: writes reach the database before the copy, a refused write
// changes nothing, and a detail follows its master's current row.
#include "support/CatalogueFixture.h"

#include "data/CatalogueConnection.h"
#include "data/MemTable.h"

#include <QSignalSpy>
#include <QSqlField>
#include <QUuid>

using namespace boxcraft;

namespace {

class MemTableOnWorkingSet : public test::FreshCatalogue
{
protected:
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
};

} // namespace

TEST_F(MemTableOnWorkingSet, WritesGoThroughAndARefusedWriteChangesNothing)
{
    MemTable t(QStringLiteral("items"));
    t.setDatabase(db());
    t.setSelectSql(QStringLiteral("SELECT * FROM VIRT_CHOOSEN_ITEMS"));
    t.setGeneratedWrites(QStringLiteral("VIRT_CHOOSEN_ITEMS"), QStringLiteral("N_ID"));
    ASSERT_TRUE(t.open()) << t.lastError().toStdString();

    ASSERT_TRUE(t.appendRecord(row(t, 1, 1, 1))) << t.lastError().toStdString();
    ASSERT_TRUE(t.appendRecord(row(t, 2, 10, 1)));
    EXPECT_EQ(workingRowCount(), 2);

    // Same id again: the database refuses, the copy keeps two rows and says why.
    EXPECT_FALSE(t.appendRecord(row(t, 2, 1, 3)));
    EXPECT_FALSE(t.lastError().isEmpty());
    EXPECT_EQ(t.count(), 2);
    EXPECT_EQ(workingRowCount(), 2);

    QSqlRecord edit = t.record(0);
    edit.setValue(QStringLiteral("VC_NAME"), QStringLiteral("Клемма 2,5"));
    ASSERT_TRUE(t.updateRecord(0, edit)) << t.lastError().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT VC_NAME FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 1")).toString(),
              QStringLiteral("Клемма 2,5"));

    ASSERT_TRUE(t.removeRecord(t.findRow(QStringLiteral("N_ID"), 2)));
    EXPECT_EQ(workingRowCount(), 1);
    ASSERT_TRUE(t.refresh());
    EXPECT_EQ(t.count(), 1);
}

TEST_F(MemTableOnWorkingSet, DetailShowsTheRowsOfTheMastersCurrentRow)
{
    for (int id = 1; id <= 3; ++id)
        insertWorkingRow({{"N_ID", id}, {"N_TYPE", 1}, {"N_VALUE_3", id == 3 ? 2 : 1}});
    insertWorkingRow({{"N_ID", 9}, {"N_TYPE", 10}, {"N_VALUE_3", 1}});
    insertWorkingRow({{"N_ID", 10}, {"N_TYPE", 10}, {"N_VALUE_3", 2}});

    MemTable rails(QStringLiteral("rails"));
    rails.setDatabase(db());
    rails.setSelectSql(QStringLiteral("SELECT N_ID, N_VALUE_3 FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 10 ORDER BY N_ID"));
    MemTable terminals(QStringLiteral("terminals"));
    terminals.setDatabase(db());
    terminals.setSelectSql(QStringLiteral("SELECT N_ID, N_VALUE_3 FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 1"));
    terminals.setMaster(&rails, QStringLiteral("N_VALUE_3"), QStringLiteral("N_VALUE_3"));
    ASSERT_TRUE(terminals.open());
    EXPECT_EQ(terminals.count(), 0) << "no master row yet";
    ASSERT_TRUE(rails.open());
    EXPECT_EQ(terminals.count(), 2);
    rails.setCurrentRow(1);
    EXPECT_EQ(terminals.count(), 1);
    EXPECT_EQ(terminals.value(0, QStringLiteral("N_ID")).toInt(), 3);
}

TEST_F(MemTableOnWorkingSet, AReadTheDatabaseRefusesIsReported)
{
    MemTable t(QStringLiteral("broken"));
    t.setDatabase(db());
    t.setSelectSql(QStringLiteral("SELECT NO_SUCH_COLUMN FROM VIRT_CHOOSEN_ITEMS"));
    QSignalSpy failures(&t, &MemTable::failed);
    EXPECT_FALSE(t.open());
    EXPECT_FALSE(t.isOpen());
    ASSERT_EQ(failures.count(), 1);
    EXPECT_TRUE(failures.first().first().toString().startsWith(QStringLiteral("broken: ")));
}
