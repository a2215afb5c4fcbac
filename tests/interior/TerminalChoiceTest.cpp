// Guards what a chosen terminal or bridge writes into the working set: the row's fields, a new id
// on every choice with the row's bridges following it, the rail order of added, inserted and moved
// rows, deleting a terminal with its bridges, and choices that would belong to no rail or terminal.
#include "tests/interior/InteriorChoiceFixture.h"

using namespace boxcraft;

namespace {

class TerminalChoosing : public test::InteriorChoice
{
protected:
    // Chosen-terminals grid of the working set; the tests compare its row order with the expected
    // rail order.
    MemTable* terminals() { return sets().MemTableEhChoosenTerminals; }
    // Names of the grid's rows from first to last, so a test can compare the shown order with a
    // list such as A, B, C, D.
    QList<QString> railNames()
    {
        QList<QString> names;
        for (int r = 0; r < terminals()->count(); ++r)
            names << terminals()->value(r, wt::VC_NAME).toString();
        return names;
    }
    // Takes the terminal's catalogue item id, not its working-set row id. Returns the bridge built
    // from the first row of the list that the open fills.
    ChosenBridge bondedBridge(int terminalItemId)
    {
        EXPECT_TRUE(choice->openBridgesFor(terminalItemId));
        MemTable* list = sets().ZQueryBridges;
        EXPECT_GT(list->count(), 0) << "terminal " << terminalItemId << " has bonded bridges";
        return bridgeFromCatalogue(list->record(0));
    }
};

} // namespace

TEST_F(TerminalChoosing, TheCatalogueRowGivesTheChoice)
{
    startProgram();
    const ChosenTerminal t = terminalOnRailType(2);
    // The catalogue row is read back with the chosen id, so each field of the choice can be
    // matched to its own column.
    QSqlQuery q(db());
    ASSERT_TRUE(
        q.exec(QStringLiteral("SELECT VC_NAME_ENG, VC_MANUFACTURER_CODE, N_MANUFACTURER_ID, "
                              "N_TERMINAL_TYPE_ID, N_WIDTH, N_CROSS_SECTION FROM ITEMS_TERMINALS WHERE "
                              "N_TERMINAL_ID = %1")
                   .arg(t.id)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(t.name, q.value(0).toString()) << "always the English name";
    EXPECT_EQ(t.article, q.value(1).toString());
    EXPECT_EQ(t.owner, q.value(2).toInt());
    EXPECT_EQ(t.type, q.value(3).toInt());
    EXPECT_DOUBLE_EQ(t.width, q.value(4).toDouble());
    EXPECT_DOUBLE_EQ(t.section, q.value(5).toDouble());
    // A choice made from the catalogue starts with a count of one.
    EXPECT_EQ(t.count, 1);
    EXPECT_EQ(t.dinRailId, 4) << "the default rail of G 32";

    // A group row is no terminal: a double click does not take it.
    const ChosenTerminal group = catalogueTerminal(QStringLiteral("N_TERMINAL_TYPE_ID IS NULL"));
    // A NULL terminal type reads as 0 in the choice.
    EXPECT_EQ(group.type, 0);
    MemTable* catalogue = sets().MemTableEhRefTerminals;
    // Both rows are looked up in the catalogue grid by N_TERMINAL_ID, so the same double-click
    // check runs on a group row and on a real terminal.
    EXPECT_FALSE(
        takesOnDoubleClick(catalogue->record(catalogue->findRow(QStringLiteral("N_TERMINAL_ID"), group.id))));
    EXPECT_TRUE(
        takesOnDoubleClick(catalogue->record(catalogue->findRow(QStringLiteral("N_TERMINAL_ID"), t.id))));
}

TEST_F(TerminalChoosing, ChoosingATerminalFillsTheRowWithANewIdEachTime)
{
    startProgram();
    showRail(2);
    const ChosenTerminal first = terminalOnRailType(1);
    // The write without a place goes to the current row; with no row yet, it adds one.
    ASSERT_EQ(choice->writeTerminal(first), ChoiceResult::Written) << "an empty rail gets a new row";
    ASSERT_EQ(terminals()->count(), 1);
    // The first id is kept so each later choice can be shown to give a different one.
    const QVariant firstId = terminals()->value(0, wt::N_ID);

    // The row is read from the working set itself rather than from the grid, so the check covers
    // what was stored.
    const QSqlRecord r = workingRow(firstId);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.value(wt::N_TYPE).toInt(), int(wt::Terminal));
    EXPECT_EQ(r.value(wt::N_ITEM_ID).toInt(), first.id);
    EXPECT_EQ(r.value(wt::VC_NAME).toString(), first.name);
    EXPECT_EQ(r.value(wt::N_COUNT).toInt(), 1);
    EXPECT_EQ(r.value(wt::VEXO_CODE).toString(), first.article);
    // The catalogue's manufacturer lands in two fields, N_VALUE_1 and N_OWNER_ID, and the terminal
    // type lands in N_VALUE_2.
    EXPECT_EQ(r.value(wt::N_VALUE_1).toInt(), first.owner);
    EXPECT_EQ(r.value(wt::N_OWNER_ID).toInt(), first.owner);
    EXPECT_EQ(r.value(wt::N_VALUE_2).toInt(), first.type);
    EXPECT_DOUBLE_EQ(r.value(wt::N_WIDTH).toDouble(), first.width);
    EXPECT_DOUBLE_EQ(r.value(wt::N_SECTION).toDouble(), first.section);
    EXPECT_EQ(r.value(wt::N_VALUE_3).toInt(), 2) << "the template's rail";
    EXPECT_EQ(r.value(wt::N_VALUE_4).toInt(), 10) << "the before-post rule ran";
    EXPECT_EQ(r.value(wt::N_COLOR).toInt(), 0x6B0E44) << "the new-row colour";
    EXPECT_EQ(countOfType(wt::DinRail), 1) << "the after-post chain ran";
    EXPECT_TRUE(state().ContentsChanged);

    // The same row chosen again, twice: a new id each time, still one row, its bridge following it.
    ASSERT_EQ(choice->writeBridge(bondedBridge(first.id), true), ChoiceResult::Written);
    // Collects every id the row has had; each pass compares its new id with the last one.
    QList<QVariant> ids{firstId};
    // Two more choices are written into row 0. Each one must replace the row rather than add a
    // second one.
    for (const ChosenTerminal& next : {terminalOnRailType(1), first}) {
        // The write without a place goes to the current row, so row 0 is made current before each
        // pass.
        terminals()->setCurrentRow(0);
        ASSERT_EQ(choice->writeTerminal(next), ChoiceResult::Written);
        ASSERT_EQ(terminals()->count(), 1);
        const QVariant id = terminals()->value(0, wt::N_ID);
        EXPECT_NE(id, ids.last()) << "a new id";
        ids << id;
        EXPECT_EQ(countOfType(wt::Terminal), 1);
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT N_PARENT_ID FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 5")).toInt(),
            id.toInt())
            << "the bridge belongs to the row under its new id";
        // The bridge grid still holds exactly one row, so re-parenting neither drops the bridge
        // nor doubles it.
        EXPECT_EQ(sets().MemTableEhChoosenBridge->count(), 1);
    }
    // Any error text is joined into the failure message so it shows when the check fails.
    EXPECT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
}

TEST_F(TerminalChoosing, AddedInsertedAndMovedRowsKeepTheirPlaceOnTheRail)
{
    startProgram();
    showRail(1);
    ChosenTerminal t = terminalOnRailType(1);
    // A and C are appended, so C sits in row 1.
    for (const char* name : {"A", "C"}) {
        t.name = QLatin1String(name);
        ASSERT_EQ(choice->writeTerminal(t, TerminalPlace::Append), ChoiceResult::Written);
    }
    // C is made current, so the insert puts B in front of it, giving A, B, C.
    terminals()->setCurrentRow(1);
    t.name = QStringLiteral("B");
    ASSERT_EQ(choice->writeTerminal(t, TerminalPlace::InsertBeforeCurrent), ChoiceResult::Written);
    t.name = QStringLiteral("D");
    // Append ignores the current row and puts D last.
    ASSERT_EQ(choice->writeTerminal(t, TerminalPlace::Append), ChoiceResult::Written);
    EXPECT_EQ(railNames(), (QList<QString>{"A", "B", "C", "D"}));
    // The row just written becomes the current one.
    EXPECT_EQ(terminals()->value(terminals()->currentRow(), wt::VC_NAME).toString(), QStringLiteral("D"));

    // Moving row 3 (D) to row 0 shifts A, B and C down by one.
    ASSERT_EQ(choice->moveTerminal(3, 0), ChoiceResult::Written);
    EXPECT_EQ(railNames(), (QList<QString>{"D", "A", "B", "C"}));
    // refresh reloads the rows from storage, so the same order afterwards shows the order was
    // written and not only displayed.
    ASSERT_TRUE(terminals()->refresh());
    EXPECT_EQ(railNames(), (QList<QString>{"D", "A", "B", "C"})) << "the order is stored";
    // A target of 9 on a rail of four rows is refused with NoRow.
    EXPECT_EQ(choice->moveTerminal(0, 9), ChoiceResult::NoRow);
}

TEST_F(TerminalChoosing, ATerminalGoesWithItsBridgesAndItsRailsDinRailRow)
{
    startProgram();
    showRail(3);
    const ChosenTerminal t = terminalOnRailType(1);
    ASSERT_EQ(choice->writeTerminal(t), ChoiceResult::Written);
    ASSERT_EQ(choice->writeBridge(bondedBridge(t.id), true), ChoiceResult::Written);
    // The first terminal on a rail also brought a DIN rail row and marker rows. These are the rows
    // the delete below must take away.
    ASSERT_EQ(countOfType(wt::DinRail), 1);
    ASSERT_GT(countOfType(wt::Marker), 0);

    ASSERT_EQ(choice->deleteTerminal(0), ChoiceResult::Written);
    EXPECT_EQ(countOfType(wt::Terminal), 0);
    EXPECT_EQ(countOfType(wt::Bridge), 0) << "no bridge left behind without its terminal";
    EXPECT_EQ(countOfType(wt::DinRail), 0) << "an empty rail needs no DIN rail";
    EXPECT_EQ(countOfType(wt::Marker), 0);
    // A second delete on the now empty grid finds no row.
    EXPECT_EQ(choice->deleteTerminal(0), ChoiceResult::NoRow);
}

TEST_F(TerminalChoosing, TheBridgeChoiceWritesItsRowUnderTheTerminal)
{
    startProgram();
    showRail(4);
    const ChosenTerminal t = terminalOnRailType(1);
    ASSERT_EQ(choice->writeTerminal(t), ChoiceResult::Written);
    // The working-set id of the terminal row, which the bridge row must carry as its parent.
    const QVariant terminalId = terminals()->value(0, wt::N_ID);
    // Gives the catalogue id of the current row, which is the id bondedBridge needs.
    EXPECT_EQ(choice->currentTerminalItemId(), t.id);

    const ChosenBridge b = bondedBridge(t.id);
    ASSERT_EQ(choice->writeBridge(b, true), ChoiceResult::Written);
    MemTable* bridges = sets().MemTableEhChoosenBridge;
    ASSERT_EQ(bridges->count(), 1);
    const QVariant bridgeId = bridges->value(0, wt::N_ID);
    const QSqlRecord r = workingRow(bridgeId);
    EXPECT_EQ(r.value(wt::N_TYPE).toInt(), int(wt::Bridge));
    EXPECT_EQ(r.value(wt::N_VALUE_5).toInt(), int(wt::ChosenLoose));
    EXPECT_EQ(r.value(wt::N_VALUE_3).toInt(), 4) << "the template's rail";
    EXPECT_EQ(r.value(wt::N_PARENT_ID).toInt(), terminalId.toInt());
    EXPECT_EQ(r.value(wt::N_ITEM_ID).toInt(), b.id);
    EXPECT_EQ(r.value(wt::VC_NAME).toString(), b.name);
    EXPECT_EQ(r.value(wt::VEXO_CODE).toString(), b.article);
    EXPECT_EQ(r.value(wt::N_OWNER_ID).toInt(), b.owner);
    EXPECT_EQ(r.value(wt::N_COUNT).toInt(), 1);
    // The write fills a legend number for the bridge row.
    EXPECT_FALSE(r.value(wt::VC_LEGEND_NO).toString().isEmpty());

    // Another bridge into the same row keeps the row's id; a count typed in the grid is stored.
    EXPECT_TRUE(choice->openBridgesFor(t.id));
    // A second catalogue bridge is needed to choose something other than row 0.
    ASSERT_GT(sets().ZQueryBridges->count(), 1);
    const ChosenBridge other = bridgeFromCatalogue(sets().ZQueryBridges->record(1));
    // Written with false, the second bridge replaces the item in the existing row. The grid still
    // holds one row under the same id.
    ASSERT_EQ(choice->writeBridge(other, false), ChoiceResult::Written);
    ASSERT_EQ(bridges->count(), 1);
    EXPECT_EQ(bridges->value(0, wt::N_ID).toInt(), bridgeId.toInt());
    EXPECT_EQ(workingRow(bridgeId).value(wt::N_ITEM_ID).toInt(), other.id);
    // Sets a count of 3 on row 0 of the bridge grid.
    ASSERT_EQ(choice->setBridgeCount(0, 3), ChoiceResult::Written);
    EXPECT_EQ(workingRow(bridgeId).value(wt::N_COUNT).toInt(), 3);

    ASSERT_EQ(choice->deleteBridge(0), ChoiceResult::Written);
    EXPECT_EQ(countOfType(wt::Bridge), 0);
    EXPECT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
}

TEST_F(TerminalChoosing, AChoiceThatWouldBelongToNothingWritesNothing)
{
    // No rail template current: a terminal would have no rail. No terminal row: a bridge would
    // have no terminal.
    {
        QSqlQuery q(db());
        // Emptying the templates before the program starts leaves no template current, so
        // templateDinRailType reads 0.
        ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM DIN_RAILS_TEMPLATES")));
    }
    startProgram();
    const ChosenTerminal t = terminalOnRailType(1);
    EXPECT_EQ(choice->templateDinRailType(), 0);
    EXPECT_EQ(choice->writeTerminal(t), ChoiceResult::NoTemplate);
    EXPECT_EQ(choice->writeTerminal(t, TerminalPlace::Append), ChoiceResult::NoTemplate);
    // Only the id is set in the bridge choice; the result names the missing terminal row.
    EXPECT_EQ(choice->writeBridge(ChosenBridge{.id = 200001}, true), ChoiceResult::NoTerminalRow);
    EXPECT_EQ(choice->setTerminalCount(0, 3), ChoiceResult::NoRow);
    // None of the refused calls wrote a row to the working set.
    EXPECT_EQ(workingRowCount(), 0);
    // A refusal is reported only through the result, with no message to the user.
    EXPECT_TRUE(messages.none());
}

TEST_F(TerminalChoosing, ARefusedTerminalLeavesTheRowAsItWas)
{
    // Storing a DIN rail row is made to fail. Writing the first terminal on a rail adds such a
    // row, so that write fails too.
    refuseRowsOfType(wt::DinRail);
    startProgram();
    showRail(1);
    EXPECT_EQ(choice->writeTerminal(terminalOnRailType(1)), ChoiceResult::Failed);
    // The failure rolls back everything: no working row and no grid row stay behind.
    EXPECT_EQ(workingRowCount(), 0);
    EXPECT_EQ(terminals()->count(), 0);
    EXPECT_EQ(messages.errors.size(), 1);
    // The action is closed even after the failure, so later writes do not run inside it.
    EXPECT_FALSE(dm().session().inAction());
}

// The chain after a terminal change numbers the legend only when the rows' order moved; after
// every kind of change the numbers must be those a full numbering gives, and a marker strip that
// is still needed keeps its row.
TEST_F(TerminalChoosing, TheLegendIsWhatAFullNumberingGivesAfterEveryChange)
{
    startProgram();
    // The legend as "id=number" strings in id order, trimmed so that padding does not count as a
    // difference.
    auto legend = [this] {
        QStringList numbers;
        QSqlQuery q(db());
        q.exec(QStringLiteral("SELECT N_ID, VC_LEGEND_NO FROM VIRT_CHOOSEN_ITEMS ORDER BY N_ID"));
        while (q.next())
            numbers << q.value(0).toString() + u'=' + q.value(1).toString().trimmed();
        return numbers;
    };
    // Takes the legend as the change left it, numbers everything again inside its own committed
    // action, and expects no difference.
    auto expectFullyNumbered = [&](const char* step) {
        const QStringList now = legend();
        ActionScope action = dm().action();
        ASSERT_TRUE(dm().NumberLegend());
        ASSERT_TRUE(action.commit());
        EXPECT_EQ(now, legend()) << step;
    };
    const ChosenTerminal t = terminalOnRailType(1);
    // Appends on rails 1, 2 and 1 give two terminals on rail 1 and one on rail 2.
    for (int rail : {1, 2, 1}) {
        showRail(rail);
        ASSERT_EQ(choice->writeTerminal(t, TerminalPlace::Append), ChoiceResult::Written);
    }
    expectFullyNumbered("after adding");
    // The first marker row's id is kept, to see that the count change keeps that row.
    const QVariant markerRow = scalar(
        QStringLiteral("SELECT FIRST 1 N_ID FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = %1").arg(wt::Marker));
    ASSERT_FALSE(markerRow.isNull());

    showRail(1);
    ASSERT_EQ(choice->setTerminalCount(0, 7), ChoiceResult::Written);
    expectFullyNumbered("after a new count");
    EXPECT_EQ(
        scalar(
            QStringLiteral("SELECT FIRST 1 N_ID FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = %1").arg(wt::Marker)),
        markerRow)
        << "the strip row stays";

    // Rail 1 holds two rows, so moving row 1 to row 0 swaps them.
    ASSERT_EQ(choice->moveTerminal(1, 0), ChoiceResult::Written);
    expectFullyNumbered("after a move within the rail");

    // Another rail through the grid's own post.
    QSqlRecord row = terminals()->record(0);
    row.setValue(wt::N_VALUE_3, 3);
    ActionScope action = dm().action();
    ASSERT_TRUE(terminals()->updateRecord(0, row)) << dm().lastError().toStdString();
    ASSERT_TRUE(action.commit());
    expectFullyNumbered("after a move to another rail");

    ASSERT_EQ(choice->deleteTerminal(0), ChoiceResult::Written);
    expectFullyNumbered("after a delete");
}

TEST_F(TerminalChoosing, ARailNumberTypedInTheGridMovesTheRowToTheEndOfThatRail)
{
    {
        // Rail 4 takes G32 terminals only.
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(
            QStringLiteral("UPDATE DIN_RAILS_TEMPLATES SET N_DIN_RAIL_ID = 4 WHERE N_DIN_RAIL_NO = 4")));
    }
    startProgram();
    ChosenTerminal t = terminalOnRailType(1);
    showRail(2);
    t.name = QStringLiteral("On 2");
    ASSERT_EQ(choice->writeTerminal(t, TerminalPlace::Append), ChoiceResult::Written);
    showRail(1);
    for (const char* name : {"A", "B"}) {
        t.name = QLatin1String(name);
        ASSERT_EQ(choice->writeTerminal(t, TerminalPlace::Append), ChoiceResult::Written);
    }
    // Row 0 of rail 1 is A, which is the row moved later.
    const QVariant movedId = terminals()->value(0, wt::N_ID);
    // Cleared here so the later check shows that the rail change sets it again.
    state().ContentsChanged = false;

    // Rail numbers 0 and 11, and rail 4 whose template was changed above, must each be refused as
    // WrongRail.
    const struct
    {
        int rail;
        ChoiceResult result;
    } refused[] = {{0, ChoiceResult::WrongRail}, {11, ChoiceResult::WrongRail}, {4, ChoiceResult::WrongRail}};
    for (const auto& c : refused)
        EXPECT_EQ(choice->setTerminalRail(0, c.rail), c.result) << c.rail;
    EXPECT_EQ(railNames(), (QList<QString>{"A", "B"})) << "a refused number changes nothing";
    // Row 5 does not exist among rail 1's two rows.
    EXPECT_EQ(choice->setTerminalRail(5, 2), ChoiceResult::NoRow);

    // A moves to rail 2, and rail 1's grid keeps only B.
    ASSERT_EQ(choice->setTerminalRail(0, 2), ChoiceResult::Written);
    EXPECT_EQ(railNames(), (QList<QString>{"B"}));
    EXPECT_EQ(workingRow(movedId).value(wt::N_VALUE_3).toInt(), 2);
    EXPECT_TRUE(state().ContentsChanged);
    // After the move, the layout is no longer marked as arranged.
    EXPECT_FALSE(state().gArranged);
    showRail(2);
    EXPECT_EQ(railNames(), (QList<QString>{"On 2", "A"})) << "at the end of its new rail";
    EXPECT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
}
