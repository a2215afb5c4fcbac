#pragma once

#include "support/ConfiguratorFixture.h"
#include "support/RecordingPorts.h"

#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "interior/Buses.h"
#include "interior/TerminalChoice.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

namespace boxcraft::test {

// The configurator started over a fresh catalogue, with the interior's choice logic (busbar slots,
// terminal and bridge choice) made as the program makes it, over the program's own data sets.
class InteriorChoice : public RunningConfigurator
{
protected:
    void SetUp() override
    {
        RunningConfigurator::SetUp();
        ports.enclosure.railWidth = 137;
    }
    void TearDown() override
    {
        choice.reset();
        buses.reset();
        RunningConfigurator::TearDown();
    }

    // Starts the program; `beforeStart` may change the catalogue copy first.
    void startProgram()
    {
        start({.enclosure = &ports.enclosure, .plates = &ports.plates});
        ASSERT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
        buses = std::make_unique<BusSlots>(dm(), state(), *root->ports().plates);
        choice = std::make_unique<TerminalChoice>(dm(), state(), *root->ports().enclosure);
    }

    const InteriorDataSets& sets() { return dm().interior(); }

    // Makes the template row of the given rail number current, as the rail template grid would.
    void showRail(int rail)
    {
        MemTable* templates = sets().ZTableDinRailsTemplates;
        const int row = templates->findRow(QStringLiteral("N_DIN_RAIL_NO"), rail);
        ASSERT_GE(row, 0) << "template for rail " << rail;
        templates->setCurrentRow(row);
    }

    // A catalogue terminal as the chooser hands it over.
    ChosenTerminal catalogueTerminal(const QString& where)
    {
        MemTable* catalogue = sets().MemTableEhRefTerminals;
        EXPECT_TRUE(choice->openTerminalCatalogue());
        const int id =
            scalar(QStringLiteral("SELECT FIRST 1 N_TERMINAL_ID FROM ITEMS_TERMINALS WHERE (C_ACTIVE "
                                  "IS NULL OR C_ACTIVE = 1) AND %1 ORDER BY N_TERMINAL_ID")
                       .arg(where))
                .toInt();
        const int row = catalogue->findRow(QStringLiteral("N_TERMINAL_ID"), id);
        EXPECT_GE(row, 0) << where.toStdString();
        return terminalFromCatalogue(catalogue->record(row));
    }
    ChosenTerminal terminalOnRailType(int dinType)
    {
        return catalogueTerminal(
            QStringLiteral("N_TERMINAL_TYPE_ID = 1 AND N_DIN_TYPE_ID = %1").arg(dinType));
    }

    // One working-set row by id, every column.
    QSqlRecord workingRow(const QVariant& id)
    {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("SELECT * FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = :ID"));
        q.bindValue(QStringLiteral(":ID"), id);
        if (!q.exec() || !q.next())
            return {};
        return q.record();
    }
    int countOfType(int type)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = %1").arg(type))
            .toInt();
    }
    // A trigger that refuses working-set rows of one type, for the failure paths.
    void refuseRowsOfType(int type)
    {
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE EXCEPTION E_REFUSED 'rows of this type are refused'")));
        ASSERT_TRUE(
            q.exec(QStringLiteral("CREATE TRIGGER REFUSE_TYPE FOR VIRT_CHOOSEN_ITEMS BEFORE INSERT OR "
                                  "UPDATE AS BEGIN IF (NEW.N_TYPE = %1) THEN EXCEPTION E_REFUSED; END")
                       .arg(type)));
    }

    RecordingPorts ports;
    std::unique_ptr<BusSlots> buses;
    std::unique_ptr<TerminalChoice> choice;
};

} // namespace boxcraft::test
