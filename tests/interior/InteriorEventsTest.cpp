// Guards the interior's reactions as the program wires them: a new terminal's colour, rail and
// DIN rail, the chain after a posted terminal (in one transaction, stopped by its first failure),
// bridges belonging to their terminal, and rail templates and the rail reader.
#include "support/ConfiguratorFixture.h"
#include "support/RecordingPorts.h"

#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "interior/InteriorController.h"

#include <QSqlQuery>

using namespace boxcraft;

namespace {

// Fixture that starts the configurator with only the recording enclosure port and posts terminals
// the way the chooser grid does; tests then read the results straight from VIRT_CHOOSEN_ITEMS with
// scalar queries.
class InteriorEvents : public test::RunningConfigurator
{
protected:
    void SetUp() override
    {
        RunningConfigurator::SetUp();
        // The enclosure port reports a rail width of 137, and the posting test expects exactly
        // this value in each DIN rail row's N_WIDTH.
        ports.enclosure.railWidth = 137;
    }
    void startProgram()
    {
        // Only the enclosure port is passed. The start must leave no messages, and any errors are
        // printed joined by newlines so a failed start shows its cause.
        start({.enclosure = &ports.enclosure});
        ASSERT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
    }
    const InteriorDataSets& sets() { return dm().interior(); }

    int countOfType(int type)
    {
        // A QVariant that holds no value converts to 0 with toInt, so a failed query reads the
        // same as a count of zero.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = %1").arg(type))
            .toInt();
    }
    // Makes the template row of the given rail number current, as the DIN rail grid would.
    void showRail(int rail)
    {
        MemTable* templates = sets().ZTableDinRailsTemplates;
        const int row = templates->findRow(QStringLiteral("N_DIN_RAIL_NO"), rail);
        // ASSERT in a void helper returns at once, so a missing template never leaves an earlier
        // row current.
        ASSERT_GE(row, 0) << "template for rail " << rail;
        templates->setCurrentRow(row);
    }
    int catalogueTerminal(int dinRailType)
    {
        // Takes the lowest-id plain terminal (type 1) of the given DIN type, with a null C_ACTIVE
        // counted as active. When nothing matches, toInt yields 0.
        return scalar(QStringLiteral(
                          "SELECT FIRST 1 N_TERMINAL_ID FROM ITEMS_TERMINALS WHERE (C_ACTIVE IS NULL OR "
                          "C_ACTIVE = 1) AND N_DIN_TYPE_ID = %1 AND N_TERMINAL_TYPE_ID = 1 ORDER BY "
                          "N_TERMINAL_ID")
                          .arg(dinRailType))
            .toInt();
    }
    // Posts a terminal through the chosen-terminal grid of the given rail, as the chooser does:
    // the rail number comes from the rail's template row.
    bool postTerminal(int terminalId, int rail, double count = 4)
    {
        // The record sets no rail. Making the template row current is what tells the chooser grid
        // which rail the posted terminal belongs to.
        showRail(rail);
        MemTable* t = sets().MemTableEhChoosenTerminals;
        QSqlRecord r = t->newRecord();
        // A fresh id from the data module's global counter keeps repeated posts from colliding.
        // The owner id is the same fixed value for every post.
        r.setValue(wt::N_ID, dm().GetGLobalId());
        r.setValue(wt::N_ITEM_ID, terminalId);
        r.setValue(wt::N_COUNT, count);
        r.setValue(wt::VC_NAME, QStringLiteral("terminal %1").arg(terminalId));
        r.setValue(wt::VEXO_CODE, QStringLiteral("T%1").arg(terminalId));
        r.setValue(wt::N_OWNER_ID, 10000);
        // The result of appendRecord is false when the post or any step of the chain after it
        // fails.
        return t->appendRecord(r);
    }

    test::RecordingPorts ports;
};

} // namespace

TEST_F(InteriorEvents, TerminalColoursCycleThroughFifteen)
{
    // The sequence wraps after fifteen entries: index 15 repeats index 0 and index 16 repeats
    // index 1, while 14 is the last distinct entry.
    const QList<int> shown{0, 1, 14, 15, 16};
    const QList<int> colours{0x6B0E44, 0x000080, 0xFFFF00, 0x6B0E44, 0x000080};
    for (int i = 0; i < shown.size(); ++i)
        EXPECT_EQ(InteriorController::terminalColour(shown[i]), colours[i]) << shown[i];

    startProgram();
    showRail(1);
    // On an empty rail a new record is coloured as index 0. After one posted terminal it is
    // coloured as index 1, so the index follows the count of terminals already shown.
    EXPECT_EQ(sets().MemTableEhChoosenTerminals->newRecord().value(wt::N_COLOR).toInt(), 0x6B0E44);
    EXPECT_TRUE(root->interior().terminalInsertFoundEmpty());
    EXPECT_EQ(root->interior().terminalInsertRail(), 1) << "an empty rail counts as rail 1";
    ASSERT_TRUE(postTerminal(catalogueTerminal(1), 1));
    EXPECT_EQ(sets().MemTableEhChoosenTerminals->count(), 1);
    EXPECT_EQ(sets().MemTableEhChoosenTerminals->newRecord().value(wt::N_COLOR).toInt(), 0x000080);
    EXPECT_FALSE(root->interior().terminalInsertFoundEmpty());
}

TEST_F(InteriorEvents, ANewTerminalTakesItsTemplatesRailAndThatRailsDinRail)
{
    // Defaults for DIN types 1 to 4. Any other type, as 7 shows, falls back to 10, the same as
    // type 1.
    const QList<int> defaults{10, 4, 1, 18};
    for (int type = 1; type <= 4; ++type)
        EXPECT_EQ(InteriorController::defaultDinRailForType(type), defaults.at(type - 1));
    EXPECT_EQ(InteriorController::defaultDinRailForType(7), 10);

    startProgram();
    // Rail 1 already carries terminals on DIN rail 7 (chosen by the user).
    ASSERT_TRUE(dm().execute(
        QStringLiteral("INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, N_VALUE_3, "
                       "N_VALUE_4) VALUES (1, 1, %1, 2, 1, 7)")
            .arg(catalogueTerminal(1))));
    // Rail 1 already holds a row on DIN rail 7, so the posted terminal takes DIN rail 7 rather
    // than its type's default. The checks read N_ID 2, the id the global counter is expected to
    // hand out after the inserted row 1.
    ASSERT_TRUE(postTerminal(catalogueTerminal(2), 1));
    EXPECT_EQ(scalar(QStringLiteral("SELECT N_VALUE_3 FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 2")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT N_VALUE_4 FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 2")).toInt(), 7);

    // Rail 2 is empty: the new row belongs to rail 2 without the chooser saying so, and a G 32
    // terminal goes on the G 32 default rail.
    ASSERT_TRUE(postTerminal(catalogueTerminal(2), 2));
    // Rail 2 has no terminals, so the new row takes the default for DIN type 2, which is 4 in the
    // table above.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT N_VALUE_4 FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 1 AND N_VALUE_3 = 2"))
            .toInt(),
        4);
}

TEST_F(InteriorEvents, PostingATerminalRunsTheWholeChainAndMovesTheProgramsFlags)
{
    startProgram();
    // Both flags start opposite to what the chain must leave, so the test can see them move.
    state().ContentsChanged = false;
    state().gArranged = true;
    ASSERT_TRUE(postTerminal(catalogueTerminal(1), 1, 6));
    // Posts on rails 1 and 2 put two rails in use, which should give two DIN rail rows.
    ASSERT_TRUE(postTerminal(catalogueTerminal(3), 2, 3));

    EXPECT_TRUE(state().ContentsChanged);
    EXPECT_FALSE(state().gArranged);
    // One DIN rail row per rail in use, named after its DIN type, as long as the enclosure's rails.
    QSqlQuery q(db());
    // DIN rail rows have N_TYPE 10. Each must carry a name, owner 1, count 1 and the enclosure's
    // width of 137.
    ASSERT_TRUE(q.exec(
        QStringLiteral("SELECT N_VALUE_3, VC_NAME, N_OWNER_ID, N_COUNT, N_WIDTH FROM VIRT_CHOOSEN_ITEMS "
                       "WHERE N_TYPE = 10 ORDER BY N_VALUE_3")));
    QList<int> rails;
    while (q.next()) {
        rails << q.value(0).toInt();
        EXPECT_FALSE(q.value(1).toString().isEmpty());
        EXPECT_EQ(q.value(2).toInt(), 1);
        EXPECT_EQ(q.value(3).toInt(), 1);
        EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 137);
    }
    EXPECT_EQ(rails, (QList<int>{1, 2}));
    releaseDb();
    // Markers follow the terminals; every row is numbered; the specification shows them all.
    const int rows = workingRowCount();
    EXPECT_GT(countOfType(wt::Marker), 0);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE VC_LEGEND_NO IS NULL")).toInt(),
        0);
    MemTable* spec = dm().specification().MemTableEhSpecification;
    ASSERT_TRUE(spec->sync());
    EXPECT_GE(spec->count(), rows);
    EXPECT_EQ(sets().ZQueryChoosenDinRails->count(), 2);

    // Deleting a terminal clears the arranged flag; the rail reader follows.
    state().gArranged = true;
    // With rail 2 shown, its only terminal is row 0 of the grid. Removing it leaves rail 1 as the
    // only rail in the reader.
    showRail(2);
    ASSERT_TRUE(sets().MemTableEhChoosenTerminals->removeRecord(0));
    EXPECT_FALSE(state().gArranged);
    EXPECT_EQ(sets().ZQueryChoosenDinRails->count(), 1);
}

TEST_F(InteriorEvents, AFailedStepOfTheChainUndoesThePostAndIsReportedOnceAfterIt)
{
    // The catalogue refuses DIN rail rows: the chain's first step fails.
    {
        QSqlQuery q(db());
        // The exception and trigger are created before the start and make every insert with N_TYPE
        // 10 fail with this message. The test then looks for the message in the single reported
        // error.
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE EXCEPTION E_NO_RAILS 'no DIN rail rows today'")));
        ASSERT_TRUE(
            q.exec(QStringLiteral("CREATE TRIGGER NO_RAILS FOR VIRT_CHOOSEN_ITEMS BEFORE INSERT AS BEGIN "
                                  "IF (NEW.N_TYPE = 10) THEN EXCEPTION E_NO_RAILS; END")));
    }
    startProgram();
    ASSERT_FALSE(postTerminal(catalogueTerminal(1), 1));
    // Exactly one error: the chain stops at its first failure and reports it once.
    ASSERT_EQ(messages.errors.size(), 1) << messages.errors.join(u'\n').toStdString();
    EXPECT_TRUE(messages.errors.first().contains(QStringLiteral("no DIN rail rows today")))
        << messages.errors.first().toStdString();
    // No transaction is left open, and the working set, the grid and the full set are all empty,
    // so the posted terminal was undone with the chain.
    EXPECT_FALSE(dm().session().inAction());
    EXPECT_EQ(workingRowCount(), 0) << "the terminal went with the failed chain";
    EXPECT_EQ(sets().MemTableEhChoosenTerminals->count(), 0);
    EXPECT_EQ(sets().MemTableEhChoosenTerminalsFull->count(), 0);
}

TEST_F(InteriorEvents, ARefusedPostReachesTheUserOnceAndLeavesEarlierRows)
{
    startProgram();
    ASSERT_TRUE(postTerminal(catalogueTerminal(1), 1));
    showRail(1);
    MemTable* t = sets().MemTableEhChoosenTerminals;
    QSqlRecord r = t->newRecord();
    // Reusing the id of the terminal already posted makes the insert fail. One error is reported
    // and the earlier row stays.
    r.setValue(wt::N_ID, t->value(0, wt::N_ID)); // an id already in use
    r.setValue(wt::N_COUNT, 1);
    EXPECT_FALSE(t->appendRecord(r));
    EXPECT_EQ(messages.errors.size(), 1);
    EXPECT_EQ(t->count(), 1);
    EXPECT_EQ(countOfType(wt::Terminal), 1);
}

TEST_F(InteriorEvents, ABridgeBelongsToTheTerminalAndRailTheGridShows)
{
    startProgram();
    ASSERT_TRUE(postTerminal(catalogueTerminal(1), 3));
    // Showing rail 3 lets the new bridge record take rail 3 and, as its parent, the terminal in
    // row 0 of the grid.
    showRail(3);
    const int terminalRow = sets().MemTableEhChoosenTerminals->value(0, wt::N_ID).toInt();
    MemTable* bridges = sets().MemTableEhChoosenBridge;
    QSqlRecord b = bridges->newRecord();
    // A new bridge record is filled in advance with the Bridge type, the MountedByMarking mode,
    // the template's rail and the shown terminal as parent.
    EXPECT_EQ(b.value(wt::N_TYPE).toInt(), int(wt::Bridge));
    EXPECT_EQ(b.value(wt::N_VALUE_5).toInt(), int(wt::MountedByMarking));
    EXPECT_EQ(b.value(wt::N_VALUE_3).toInt(), 3);
    EXPECT_EQ(b.value(wt::N_PARENT_ID).toInt(), terminalRow);

    // The user's choice makes it a loose bridge of that terminal.
    b.setValue(wt::N_ID, dm().GetGLobalId());
    b.setValue(wt::N_VALUE_5, int(wt::ChosenLoose));
    b.setValue(wt::N_COUNT, 1);
    b.setValue(wt::N_ITEM_ID,
               scalar(QStringLiteral("SELECT FIRST 1 N_BRIDGE_ID FROM ITEMS_TERMINALS_BRIDGES")));
    ASSERT_TRUE(bridges->appendRecord(b)) << bridges->lastError().toStdString();
    // N_TYPE 5 selects the bridge row, and its parent must still be the terminal after the mode
    // changed to ChosenLoose.
    EXPECT_EQ(scalar(QStringLiteral("SELECT N_PARENT_ID FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 5")).toInt(),
              terminalRow);
    EXPECT_EQ(bridges->count(), 1);
}

TEST_F(InteriorEvents, ChangingARailTemplateTakesItsTerminalsOffEveryCopy)
{
    startProgram();
    ASSERT_TRUE(postTerminal(catalogueTerminal(1), 3));
    ASSERT_TRUE(postTerminal(catalogueTerminal(1), 1));
    MemTable* spec = dm().specification().MemTableEhSpecification;
    // The specification and the rail reader are refreshed first, so the later counts compare
    // against a synced state with two rails.
    ASSERT_TRUE(spec->sync());
    ASSERT_TRUE(sets().ZQueryChoosenDinRails->refresh());
    ASSERT_EQ(sets().ZQueryChoosenDinRails->count(), 2);

    showRail(3);
    const QVariant removedTerminal = sets().MemTableEhChoosenTerminals->value(0, wt::N_ID);
    MemTable* templates = sets().ZTableDinRailsTemplates;
    const int row = templates->currentRow();
    QSqlRecord t = templates->record(row);
    // Takes any DIN rail other than the template's current one, so the update is a real change.
    const int otherRail = scalar(QStringLiteral("SELECT FIRST 1 N_ID FROM DIN_RAILS WHERE N_ID <> %1")
                                     .arg(t.value(QStringLiteral("N_DIN_RAIL_ID")).toInt()))
                              .toInt();
    t.setValue(QStringLiteral("N_DIN_RAIL_ID"), otherRail);
    // Changing the template's DIN rail should remove rail 3's terminal from the working set, the
    // full set, the rail reader and the specification, and mark the contents changed.
    ASSERT_TRUE(templates->updateRecord(row, t)) << templates->lastError().toStdString();
    releaseDb();

    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 1 AND N_VALUE_3 = 3"))
            .toInt(),
        0);
    EXPECT_EQ(countOfType(wt::Terminal), 1);
    EXPECT_EQ(sets().ZQueryChoosenDinRails->count(), 1) << "the rail reader shows rail 1 only";
    EXPECT_EQ(sets().MemTableEhChoosenTerminalsFull->count(), 1);
    ASSERT_TRUE(spec->sync());
    int terminalLines = 0;
    // Counts the terminal lines and checks that none is the removed terminal, which leaves only
    // rail 1's line.
    for (int r = 0; r < spec->count(); ++r)
        if (spec->value(r, wt::N_TYPE).toInt() == wt::Terminal) {
            ++terminalLines;
            EXPECT_NE(spec->value(r, wt::N_ID), removedTerminal) << "no line for the terminal of rail 3";
        }
    EXPECT_EQ(terminalLines, 1);
    EXPECT_TRUE(state().ContentsChanged);
}

TEST_F(InteriorEvents, TheRailReaderMovesEveryTerminalOfItsRail)
{
    startProgram();
    ASSERT_TRUE(postTerminal(catalogueTerminal(1), 1));
    ASSERT_TRUE(postTerminal(catalogueTerminal(1), 1));
    MemTable* rails = sets().ZQueryChoosenDinRails;
    ASSERT_EQ(rails->count(), 1);
    QSqlRecord r = rails->record(0);
    // The reader's column is N_DINRAIL_ID, not the working set's N_VALUE_4. Editing it on the one
    // reader row moves both terminals of rail 1 onto DIN rail 11.
    r.setValue(QStringLiteral("N_DINRAIL_ID"), 11);
    ASSERT_TRUE(rails->updateRecord(0, r)) << rails->lastError().toStdString();
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 1 AND N_VALUE_4 = 11"))
            .toInt(),
        2);

    // A terminal on rail 1 has a legend number and rail 5 has none. The DIN rail legend number is
    // the same for rail arguments 0 and 1.
    EXPECT_FALSE(dm().GetLegendNoByType(wt::Terminal, 1).isEmpty());
    EXPECT_TRUE(dm().GetLegendNoByType(wt::Terminal, 5).isEmpty());
    EXPECT_EQ(dm().GetLegendNoByType(wt::DinRail, 0), dm().GetLegendNoByType(wt::DinRail, 1));
}
