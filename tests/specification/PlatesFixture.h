#pragma once

#include "support/CatalogueFixture.h"
#include "support/RecordingPorts.h"

#include "app/LegendLabels.h"
#include "configuration/AppState.h"
#include "data/MemTable.h"
#include "interior/Buses.h"
#include "specification/PlatesController.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

namespace boxcraft::test {

// The plates' controller over a fresh catalogue, with a state of its own and an enclosure port
// that records the type code rebuilds. Interface language English unless a test says otherwise.
class PlatesTest : public ConnectedCatalogue
{
protected:
    void SetUp() override
    {
        ConnectedCatalogue::SetUp();
        state.LegendLabels = defaultLegendLabels();
        state.CurrentLanguage = 2;
        state.gBuses = std::make_shared<TBuses>();
        plates = std::make_unique<PlatesController>(*dm, state);
        plates->setEnclosure(&ports.enclosure);
        plates->setLanguageFiles(folder() + QStringLiteral("/Lang/lang_rus.ini"),
                                 folder() + QStringLiteral("/Lang/lang_eng.ini"));
    }
    void TearDown() override
    {
        plates.reset();
        ConnectedCatalogue::TearDown();
    }

    // The enclosure `nameInt` of the catalogue as the selected row of the enclosure list, listed
    // with the prefix of its material, and `material` (0..4) as the chosen material.
    void choose(int material, const QString& nameInt)
    {
        state.general.material.select(material);
        MemTable* list = dm->enclosure().ZQueryEnclosures;
        list->close();
        const QString prefix = material <= 2   ? QStringLiteral("35")
                               : material == 3 ? QStringLiteral("06")
                                               : QStringLiteral("05");
        list->setSelectSql(
            QStringLiteral("SELECT '%1.' || VC_NAME AS VC_NAME, VC_NAME_INT, HEIGHT, WIDTH, DEPTH, "
                           "VC_OFFSHORE_PLATE, VC_OFFSHORE_PLATE_2, VC_OFFSHORE_PLATE_3, "
                           "VC_OFFSHORE_PLATE_4, VC_MOUNTING_PLATE, N_DIN_RAIL_WIDTH, MATERIAL "
                           "FROM V_KOROBKI WHERE VC_NAME_INT = :NAME_INT")
                .arg(prefix));
        list->setParameter(QStringLiteral("NAME_INT"), nameInt);
        ASSERT_TRUE(list->open()) << list->lastError().toStdString();
        ASSERT_EQ(list->count(), 1) << nameInt.toStdString();
        list->setCurrentRow(0);
        ports.enclosure.selectedRow = 0;
    }

    // Every working row of an item type, in id order.
    QList<QSqlRecord> rowsOf(int type)
    {
        QList<QSqlRecord> rows;
        QSqlQuery q(db());
        q.prepare(QStringLiteral("SELECT * FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = :T ORDER BY N_ID"));
        q.bindValue(QStringLiteral(":T"), type);
        EXPECT_TRUE(q.exec());
        while (q.next())
            rows << q.record();
        return rows;
    }
    int countOf(int type) { return int(rowsOf(type).size()); }

    // The specification lines as the data set shows them.
    MemTable* specification()
    {
        MemTable* s = dm->specification().MemTableEhSpecification;
        if (s->isOpen())
            s->sync();
        else
            s->open();
        return s;
    }

    AppState state;
    RecordingPorts ports;
    std::unique_ptr<PlatesController> plates;
};

} // namespace boxcraft::test
