#pragma once

#include "support/ConfiguratorFixture.h"
#include "support/RecordingPorts.h"

#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "glands/GlandsController.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace boxcraft::test {

// The configurator started over a fresh catalogue with its own gland subsystem, the plates
// recorded; helpers to pick catalogue glands, put glands on sides and select an enclosure.
class Glands : public RunningConfigurator
{
protected:
    void startProgram()
    {
        start({.plates = &ports.plates});
        ASSERT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
        ports.log.clear();
    }

    GlandsController& glands() { return root->glands(); }
    GlandChoice& choice() { return root->glands().choice(); }
    MemTable* chosen() { return dm().glands().MemTableEhChoosenGlands; }

    // A catalogue row of the gland catalogue, as the chooser holds it.
    QSqlRecord catalogueRow(int id)
    {
        EXPECT_TRUE(choice().openGlandCatalogue());
        MemTable* catalogue = dm().glands().MemTableEhRefGlands;
        const int row = catalogue->findRow(QStringLiteral("N_ID"), id);
        EXPECT_GE(row, 0) << "catalogue gland " << id;
        return row < 0 ? QSqlRecord() : catalogue->record(row);
    }
    // A new row with a catalogue gland on `side` and `count` pieces; its N_ID.
    int addGland(int catalogueId, const QString& side, int count = 1)
    {
        EXPECT_EQ(choice().writeGland(-1, glandFromCatalogue(catalogueRow(catalogueId))), GlandEdit::Written);
        const int row = chosen()->currentRow();
        if (side != sides::kA) {
            EXPECT_EQ(choice().setSide(row, side), GlandEdit::Written);
        }
        if (count != 1) {
            EXPECT_EQ(choice().setCount(row, count), GlandEdit::Written);
        }
        return chosen()->value(chosen()->currentRow(), wt::N_ID).toInt();
    }

    // The enclosure list holds the one active enclosure `nameInt`, selected.
    void selectEnclosure(const QString& nameInt)
    {
        MemTable* list = dm().enclosure().ZQueryEnclosures;
        list->close();
        list->setSelectSql(QStringLiteral(
            "SELECT K.*, K.N_ID AS N_ENCLOSURE_ID FROM V_KOROBKI K WHERE K.VC_NAME_INT = :NAME"));
        list->setParameter(QStringLiteral("NAME"), nameInt);
        ASSERT_TRUE(list->open()) << list->lastError().toStdString();
        ASSERT_EQ(list->count(), 1) << nameInt.toStdString();
        list->setCurrentRow(0);
        // The configuration's enclosure is the state's, not the list cursor's.
        state().selectedEnclosureId = list->value(0, QStringLiteral("N_ENCLOSURE_ID")).toInt();
    }
    EnclosureSides enclosure(const QString& nameInt)
    {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("SELECT * FROM KOROBKI WHERE VC_NAME_INT = :N"));
        q.bindValue(QStringLiteral(":N"), nameInt);
        EXPECT_TRUE(q.exec() && q.next()) << nameInt.toStdString();
        const EnclosureSides e = EnclosureSides::fromRecord(q.record());
        releaseDb();
        return e;
    }

    // One working-set row by id, every column.
    QSqlRecord workingRow(const QVariant& id)
    {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("SELECT * FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = :ID"));
        q.bindValue(QStringLiteral(":ID"), id);
        if (!q.exec() || !q.next())
            return {};
        const QSqlRecord r = q.record();
        releaseDb();
        return r;
    }

    // The pieces of one side in the global array.
    QList<TCGland> placedOn(const QString& side)
    {
        QList<TCGland> pieces;
        for (const TCGland& g : state().gGlands->items)
            if (g.strSide == side)
                pieces << g;
        return pieces;
    }

    RecordingPorts ports;
};

} // namespace boxcraft::test
