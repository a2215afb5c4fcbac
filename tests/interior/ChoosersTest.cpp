// Guards the drop-down choosers and the interior's grids and busbar page over the running program:
// the placement inside the work area, the DIN rail filter and name column of the terminal
// catalogue, the accept rules of each chooser, empty lists, painted colours, and the pages handing
// the user's changes to the logic.
#include "tests/interior/InteriorChoiceFixture.h"

#include "interior/ui/BusbarPage.h"
#include "interior/ui/CatalogueTreeModel.h"
#include "interior/ui/NaturalSortProxy.h"
#include "interior/ui/TerminalGridsPanel.h"
#include "interior/ui/TfrmBridgesChoose.h"
#include "interior/ui/TfrmColorChoose.h"
#include "interior/ui/TfrmTerminalChoose.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using namespace boxcraft;

namespace {

// Adds a live TerminalGridsPanel to the interior-choice fixture, so the tests can open and drive
// the choosers the panel owns.
class Choosers : public test::InteriorChoice
{
protected:
    void TearDown() override
    {
        // The panel goes first, while the data module, state and choice it was built over still
        // exist.
        panel.reset();
        InteriorChoice::TearDown();
    }
    void startWithPanel()
    {
        // The panel is built only after the program has started, so the data it is handed is
        // already loaded.
        startProgram();
        panel = std::make_unique<TerminalGridsPanel>(dm(), state(), *choice, AppPaths(folder()));
        // A fixed size gives the grids room to lay out rows, and gives the drop-downs a visible
        // host widget.
        panel->resize(1000, 600);
        panel->show();
    }
    // Runs `step` once the drop-down's wait has begun.
    static void whenOpen(const std::function<void()>& step) { QTimer::singleShot(0, step); }
    // A double click on a row, as the grid reports it.
    static void doubleClick(QAbstractItemView* grid, const QModelIndex& index)
    {
        // A missing row fails here instead of sending a click on an invalid index. Because this is
        // an ASSERT in a void helper, it only leaves the helper.
        ASSERT_TRUE(index.isValid());
        // The current index is set first, as a real double click would set it. A chooser that
        // reads the current row instead of the signal's index then sees the same row.
        grid->setCurrentIndex(index);
        // The signal is emitted directly, not built from mouse events, so the row does not have to
        // be scrolled into view.
        emit grid->doubleClicked(index);
    }
    // The first shown row of the terminal tree whose catalogue row satisfies `pick`, as the grid
    // shows it.
    QModelIndex findRow(const std::function<bool(int sourceRow)>& pick)
    {
        CatalogueTreeModel* model = panel->terminalChooser()->model();
        // Depth-first walk over the source tree. A parent is tested before its children, and the
        // first hit anywhere ends the walk.
        std::function<QModelIndex(const QModelIndex&)> walk = [&](const QModelIndex& parent) -> QModelIndex {
            for (int r = 0; r < model->rowCount(parent); ++r) {
                const QModelIndex i = model->index(r, 0, parent);
                // `pick` gets the catalogue row behind the tree node, not the node's position in
                // the tree.
                if (pick(model->sourceRow(i)))
                    return i;
                if (const QModelIndex below = walk(i); below.isValid())
                    return below;
            }
            // An invalid index tells the caller that nothing under `parent` matched.
            return {};
        };
        // The hit is mapped through the chooser's proxy, because the grid and setCurrentIndex work
        // on proxy indexes.
        return panel->terminalChooser()->proxy()->mapFromSource(walk({}));
    }
    // Type 0 marks a group row of the catalogue tree, and any other value marks a terminal; every
    // test below splits rows this way.
    int terminalType(int sourceRow)
    {
        return sets().MemTableEhRefTerminals->value(sourceRow, QStringLiteral("N_TERMINAL_TYPE_ID")).toInt();
    }

    // Empty until startWithPanel runs. It is owned here so that TearDown can drop it ahead of the
    // base fixture.
    std::unique_ptr<TerminalGridsPanel> panel;
};

} // namespace

TEST(DropDownPlacement, StaysInsideTheWorkArea)
{
    const QRect area(0, 0, 1400, 860);
    const struct
    {
        const char* what;
        QRect host;
        QSize wanted;
        QRect placed;
    } cases[] = {
        {"under the host, left edges aligned", {100, 100, 200, 20}, {600, 300}, {100, 120, 600, 300}},
        {"shifted left to fit", {1300, 100, 80, 20}, {600, 300}, {800, 120, 600, 300}},
        {"never left of the area", {-50, 100, 80, 20}, {600, 300}, {0, 120, 600, 300}},
        {"narrowed to the area", {100, 100, 80, 20}, {2000, 300}, {0, 120, 1400, 300}},
        {"above: more room there", {100, 700, 80, 20}, {600, 300}, {100, 400, 600, 300}},
        {"below and cut: more room below", {100, 300, 80, 20}, {600, 700}, {100, 320, 600, 540}},
        {"above and cut at the top", {100, 800, 80, 20}, {600, 900}, {100, 0, 600, 800}},
    };
    // The host's bottom edge is y + height, so a host at y 100 that is 20 high puts a drop-down
    // below it at y 120. Each case names its rule in the failure message.
    for (const auto& c : cases)
        EXPECT_EQ(placeDropDown(c.host, c.wanted, area), c.placed) << c.what;

    // Wherever the host is, the drop-down stays inside a work area that does not start at 0.
    const QRect offset(200, 50, 1000, 700);
    // The host is swept across the whole offset area and past its edges. The area spans x
    // 200..1200 and y 50..750, while the host starts at x 150 and y 40 and ends at x 1250 and y
    // 760. This checks containment for every position, not only for the worked cases.
    for (int x = 150; x <= 1250; x += 110)
        for (int y = 40; y <= 760; y += 60) {
            const QRect placed = placeDropDown({x, y, 120, 22}, {640, 360}, offset);
            EXPECT_TRUE(offset.contains(placed)) << x << ',' << y;
        }
}

TEST_F(Choosers, TheTerminalCatalogueFollowsTheTemplatesDinRailTypeAndTheLanguage)
{
    // Rail 4's template has a DIN rail without a type: the whole catalogue.
    {
        // The templates are changed before startWithPanel, so the program reads them already
        // altered. Rail 2's template then points at DIN rail 4.
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(
            QStringLiteral("UPDATE DIN_RAILS_TEMPLATES SET N_DIN_RAIL_ID = NULL WHERE N_DIN_RAIL_NO = 4")));
        ASSERT_TRUE(q.exec(
            QStringLiteral("UPDATE DIN_RAILS_TEMPLATES SET N_DIN_RAIL_ID = 4 WHERE N_DIN_RAIL_NO = 2")));
    }
    startWithPanel();
    TfrmTerminalChoose* chooser = panel->terminalChooser();
    MemTable* catalogue = sets().MemTableEhRefTerminals;
    CatalogueTreeModel* model = chooser->model();

    showRail(4);
    // A rail type of 0 is what prepare receives for "no type", and it must show the whole
    // catalogue.
    EXPECT_EQ(choice->templateDinRailType(), 0);
    ASSERT_TRUE(chooser->prepare(choice->templateDinRailType()));
    EXPECT_EQ(model->shownCount(), catalogue->count()) << "every row of the catalogue";

    showRail(2);
    ASSERT_EQ(choice->templateDinRailType(), 2);
    ASSERT_TRUE(chooser->prepare(choice->templateDinRailType()));
    // With type 2 at least one row must drop out; otherwise the filter below would pass without
    // filtering anything.
    EXPECT_LT(model->shownCount(), catalogue->count());
    int terminals = 0;
    // Every catalogue row is checked. A terminal is shown exactly when its DIN rail type is 2. A
    // group may be shown or hidden, but if shown it must hold at least one shown row.
    for (int r = 0; r < catalogue->count(); ++r) {
        const QModelIndex shown = model->indexOfSourceRow(r);
        const bool g32 = catalogue->value(r, QStringLiteral("N_DIN_RAIL_TYPE_ID")).toInt() == 2;
        if (terminalType(r) != 0) {
            EXPECT_EQ(shown.isValid(), g32) << "terminal row " << r;
            terminals += shown.isValid();
        } else if (shown.isValid()) {
            EXPECT_GT(model->rowCount(shown), 0) << "a group is shown only while it holds something";
        }
    }
    // Guards against the filter passing by hiding every terminal.
    EXPECT_GT(terminals, 0);

    const QModelIndex terminal = findRow([&](int r) { return terminalType(r) != 0; });
    ASSERT_TRUE(terminal.isValid());
    // The shown node is mapped back through the proxy to the catalogue row it stands for, so the
    // name can be read from the catalogue.
    const int row = model->sourceRow(chooser->proxy()->mapToSource(terminal));
    // With the language as the fixture starts it, the name column shows VC_NAME_ENG.
    EXPECT_EQ(terminal.data().toString(), catalogue->value(row, QStringLiteral("VC_NAME_ENG")).toString());
    // Language 1 switches the column to VC_NAME_RUS. prepare is called again so the model reads
    // the texts anew, and the check reads the source model directly.
    state().CurrentLanguage = 1;
    ASSERT_TRUE(chooser->prepare(2));
    EXPECT_EQ(model->data(model->indexOfSourceRow(row)).toString(),
              catalogue->value(row, QStringLiteral("VC_NAME_RUS")).toString());
}

TEST_F(Choosers, TheTerminalChooserTakesATerminalAndNeverAGroup)
{
    startWithPanel();
    showRail(1);
    TfrmTerminalChoose* chooser = panel->terminalChooser();
    QTreeView* grid = chooser->grid();
    // The two predicates split catalogue rows by terminalType, the same test the tree uses to tell
    // groups from terminals.
    auto isTerminal = [this](int r) { return terminalType(r) != 0; };
    auto isGroup = [this](int r) { return terminalType(r) == 0; };
    ChosenTerminal chosen;

    // A double click on a terminal takes it; on a group row it cancels.
    whenOpen([&] { doubleClick(grid, findRow(isTerminal)); });
    // Execute waits until the drop-down closes. The step queued by whenOpen runs inside that wait,
    // so the double click lands while the popup is open.
    ASSERT_TRUE(chooser->Execute(panel->terminalsGrid(), {}, &chosen));
    // The chosen id must match the N_TERMINAL_ID of the row the chooser's current index points at.
    EXPECT_EQ(chosen.id,
              sets().MemTableEhRefTerminals->value(chooser->currentSourceRow(), "N_TERMINAL_ID").toInt());
    EXPECT_EQ(chooser->result(), DropDownForm::Result::Ok);
    EXPECT_FALSE(chooser->isVisible());

    // Reset so that an id left over from the first choice cannot satisfy the check below.
    chosen = {};
    whenOpen([&] { doubleClick(grid, findRow(isGroup)); });
    // A group row is refused: Execute returns false, the result is Cancel and `chosen` stays
    // untouched.
    EXPECT_FALSE(chooser->Execute(panel->terminalsGrid(), {}, &chosen));
    EXPECT_EQ(chooser->result(), DropDownForm::Result::Cancel);
    EXPECT_EQ(chosen.id, 0);

    // The hidden tool bar's actions; a click elsewhere closes the popup as a cancel.
    const struct
    {
        const char* what;
        std::function<bool(int)> row;
        std::function<void()> close;
        bool taken;
    } cases[] = {
        {"Save on a terminal", isTerminal, [&] { chooser->saveAction()->trigger(); }, true},
        {"Save on a group row", isGroup, [&] { chooser->saveAction()->trigger(); }, false},
        {"Cancel", isTerminal, [&] { chooser->cancelAction()->trigger(); }, false},
        {"a click elsewhere", isTerminal, [&] { chooser->close(); }, false},
    };
    // Each case sets the current row while the popup is open, then closes it its own way. Execute
    // returns whether a terminal was taken, and the popup must be hidden in every case.
    for (const auto& c : cases) {
        whenOpen([&] {
            grid->setCurrentIndex(findRow(c.row));
            c.close();
        });
        EXPECT_EQ(chooser->Execute(panel->terminalsGrid(), {}, &chosen), c.taken) << c.what;
        EXPECT_FALSE(chooser->isVisible()) << c.what;
    }
    // Closed, it refuses a close nobody asked for, and AbsoluteClose does no harm.
    chooser->AbsoluteClose();
    EXPECT_FALSE(chooser->isVisible());
}

TEST_F(Choosers, TheDropDownOpensInsideTheWorkAreaAboveAHostNearItsBottom)
{
    startWithPanel();
    showRail(1);
    TfrmTerminalChoose* chooser = panel->terminalChooser();
    // The available geometry of the primary screen, which excludes task bars, is the area the
    // drop-down must stay in.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget host;
    // The host sits 150 from the right edge and 40 from the bottom. Being 22 high, it leaves only
    // 18 below it, too little for the drop-down, which therefore has to open above.
    host.setGeometry(area.x() + area.width() - 150, area.y() + area.height() - 40, 140, 22);
    host.show();
    QRect shown;
    // The geometry is read while the popup is open; Cancel then ends Execute's wait.
    whenOpen([&] {
        shown = chooser->geometry();
        chooser->cancelAction()->trigger();
    });
    // No result is wanted, so a null result pointer is passed.
    chooser->Execute(&host, {}, nullptr);
    // Host rectangle in global coordinates, the same space as the top-level drop-down's geometry.
    const QRect hostGlobal(host.mapToGlobal(QPoint(0, 0)), host.size());
    EXPECT_TRUE(area.contains(shown))
        << shown.x() << ',' << shown.y() << ' ' << shown.width() << 'x' << shown.height();
    // QRect::bottom() is top + height - 1, so this allows no shared row between the drop-down and
    // the host.
    EXPECT_LE(shown.bottom(), hostGlobal.top() - 1) << "above the host";
}

TEST_F(Choosers, AnEmptyCatalogueGivesAnEmptyChooserAndNoChoice)
{
    {
        QSqlQuery q(db());
        // Every terminal is made inactive before the start, so the catalogue loads empty.
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE ITEMS_TERMINALS SET C_ACTIVE = 0")));
    }
    startWithPanel();
    showRail(1);
    TfrmTerminalChoose* chooser = panel->terminalChooser();
    ChosenTerminal chosen;
    // Save on an empty list has no current row to take.
    whenOpen([&] { chooser->saveAction()->trigger(); });
    EXPECT_FALSE(chooser->Execute(panel->terminalsGrid(), {}, &chosen));
    EXPECT_EQ(chooser->model()->rowCount(), 0);
    EXPECT_EQ(chosen.id, 0);

    // The grid's drop-down on an empty rail writes nothing either.
    whenOpen([&] { chooser->saveAction()->trigger(); });
    // chooseTerminalForRow on a rail with no rows reports NoRow. It writes no working row and
    // raises no message.
    EXPECT_EQ(panel->chooseTerminalForRow(0), ChoiceResult::NoRow);
    EXPECT_EQ(workingRowCount(), 0);
    EXPECT_TRUE(messages.none());
}

TEST_F(Choosers, TheBridgeChooserOffersTheBridgesBondedToTheRowsTerminal)
{
    startWithPanel();
    showRail(1);
    // One terminal of type 1 with at least one bonded bridge, and one with a type but no bonds at
    // all.
    const ChosenTerminal bonded =
        catalogueTerminal(QStringLiteral("N_TERMINAL_TYPE_ID = 1 AND N_TERMINAL_ID IN (SELECT N_TERMINAL_ID "
                                         "FROM ITEMS_TERMINALS_BRIDGES_BONDS)"));
    const ChosenTerminal loner =
        catalogueTerminal(QStringLiteral("N_TERMINAL_TYPE_ID IS NOT NULL AND N_TERMINAL_ID NOT IN (SELECT "
                                         "N_TERMINAL_ID FROM ITEMS_TERMINALS_BRIDGES_BONDS)"));
    // Writing the bonded terminal to the rail gives the bridge drop-down a row whose terminal it
    // can offer bridges for.
    ASSERT_EQ(choice->writeTerminal(bonded), ChoiceResult::Written);
    TfrmBridgesChoose* chooser = panel->bridgesChooser();

    ASSERT_TRUE(chooser->prepare(bonded.id));
    // Counted by distinct bridge, since the list holds each bridge once, however many bond rows
    // name it.
    EXPECT_EQ(
        chooser->grid()->model()->rowCount(),
        scalar(QStringLiteral("SELECT COUNT(DISTINCT N_BRIDGE_ID) FROM ITEMS_TERMINALS_BRIDGES_BONDS WHERE "
                              "N_TERMINAL_ID = %1")
                   .arg(bonded.id))
            .toInt());
    // The grid's drop-down, Apply on the second bridge: a loose bridge of the row.
    whenOpen([&] {
        // Grid row 1 is compared with row 1 of ZQueryBridges below, so the grid shows that query's
        // rows in its order.
        chooser->grid()->selectRow(1);
        chooser->applyButton()->click();
    });
    ASSERT_EQ(panel->chooseBridgeForRow(-1, true), ChoiceResult::Written);
    // Exactly one chosen-bridge row, holding the bridge's id in N_ITEM_ID.
    EXPECT_EQ(sets().MemTableEhChoosenBridge->count(), 1);
    EXPECT_EQ(sets().MemTableEhChoosenBridge->value(0, wt::N_ITEM_ID).toInt(),
              sets().ZQueryBridges->value(1, QStringLiteral("N_BRIDGE_ID")).toInt());

    // Cancel returns false; no result pointer is needed for that.
    whenOpen([&] { chooser->cancelButton()->click(); });
    EXPECT_FALSE(chooser->Execute(panel->bridgesGrid(), {}, bonded.id, nullptr));

    // A terminal without bonded bridges: an empty list, and Apply takes nothing.
    ChosenBridge none;
    whenOpen([&] { chooser->applyButton()->click(); });
    // Apply on an empty list takes nothing: Execute returns false and `none` keeps id 0.
    EXPECT_FALSE(chooser->Execute(panel->bridgesGrid(), {}, loner.id, &none));
    EXPECT_EQ(chooser->grid()->model()->rowCount(), 0);
    EXPECT_EQ(none.id, 0);
}

TEST_F(Choosers, TheColourChooserPaintsEachCellInItsColour)
{
    startWithPanel();
    TfrmColorChoose* chooser = panel->colourChooser();
    // prepare fills the grid from the colour table.
    ASSERT_TRUE(chooser->prepare());
    MemTable* colours = dm().reference().MemTableEhV_COLOR;
    QAbstractItemModel* model = chooser->grid()->model();
    // More than two rows, so that row 2, used below, exists.
    ASSERT_GT(model->rowCount(), 2);
    EXPECT_EQ(model->columnCount(), 1);
    // Grid row r stands for colour-table row r, in the same order, and its background is built
    // from that row's R, G and B.
    for (int r = 0; r < model->rowCount(); ++r)
        EXPECT_EQ(model->index(r, 0).data(Qt::BackgroundRole).value<QColor>(),
                  QColor(colours->value(r, "R").toInt(), colours->value(r, "G").toInt(),
                         colours->value(r, "B").toInt()))
            << r;

    ChosenColour chosen;
    // Double-clicking row 2 takes the third colour of the table.
    whenOpen([&] { doubleClick(chooser->grid(), model->index(2, 0)); });
    ASSERT_TRUE(chooser->Execute(panel.get(), {}, &chosen));
    EXPECT_EQ(chosen.id, colours->value(2, "N_COLOR_ID").toInt());
    // One colour is taken per choice.
    EXPECT_EQ(chosen.count, 1);
    // value packs the colour as r + g·256 + b·65536, red in the low byte. For example, r 10, g 1,
    // b 0 gives 266.
    EXPECT_EQ(chosen.value(), chosen.r + chosen.g * 256 + chosen.b * 65536);
    EXPECT_EQ(chosen.r, colours->value(2, "R").toInt());
    whenOpen([&] { chooser->cancelAction()->trigger(); });
    // Cancel leaves Execute returning false.
    EXPECT_FALSE(chooser->Execute(panel.get(), {}, &chosen));
}

TEST_F(Choosers, TheTerminalGridChoosesThroughItsDropDownAndToolBar)
{
    startWithPanel();
    showRail(2);
    TfrmTerminalChoose* chooser = panel->terminalChooser();
    auto isTerminal = [this](int r) { return terminalType(r) != 0; };
    // Before any choice, adding is possible, while deleting and adding a bridge are not: there is
    // no row and no terminal yet.
    EXPECT_TRUE(panel->addTerminalAction()->isEnabled());
    EXPECT_FALSE(panel->deleteTerminalAction()->isEnabled()) << "no row to delete";
    EXPECT_FALSE(panel->addBridgeAction()->isEnabled()) << "no terminal for a bridge";

    // The add action opens the drop-down itself. The queued step double-clicks a terminal inside
    // it.
    whenOpen([&] { doubleClick(chooser->grid(), findRow(isTerminal)); });
    panel->addTerminalAction()->trigger();
    ASSERT_EQ(sets().MemTableEhChoosenTerminals->count(), 1);
    // Grid column 3 holds the DIN rail number, and rail 2 is the one shown.
    EXPECT_EQ(panel->terminalsGrid()->model()->index(0, 3).data().toInt(), 2) << "Dinrail No";
    // With a terminal row in place, delete and add-bridge are enabled.
    EXPECT_TRUE(panel->deleteTerminalAction()->isEnabled());
    EXPECT_TRUE(panel->addBridgeAction()->isEnabled());

    // The count typed in the grid is stored.
    ASSERT_TRUE(panel->terminalsGrid()->model()->setData(panel->terminalsGrid()->model()->index(0, 1), 7));
    // VIRT_CHOOSEN_ITEMS keeps the terminal row under N_TYPE 1, and that row's N_COUNT must carry
    // the typed 7.
    EXPECT_EQ(scalar(QStringLiteral("SELECT N_COUNT FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 1")).toInt(), 7);

    panel->deleteTerminalAction()->trigger();
    // Delete removes the single terminal row again.
    EXPECT_EQ(sets().MemTableEhChoosenTerminals->count(), 0);
    EXPECT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
}

TEST_F(Choosers, TheBusbarPageHandsChoicesToTheSlotsAndShowsThem)
{
    startProgram();
    BusbarPage page(*buses, sets());
    page.show();
    // Looks up the bus in the list that feeds the slot, and chooses that row in the slot's combo,
    // as a user would.
    auto pick = [&](int slot, int busId) {
        MemTable* list = BusSlots::reader(sets(), slot);
        page.combo(slot)->choose(list->findRow(QStringLiteral("N_BUS_ID"), busId));
    };
    pick(1, 2);  // PE bar A, own make
    pick(4, 20); // screen bar B, modular
    EXPECT_EQ(page.combo(1)->combo()->currentText(), QStringLiteral("Busbar 6 terminals"));
    EXPECT_EQ(page.combo(4)->key().toInt(), 20);
    // The own-make bar in slot 1 brings a fixed count of 6 and locks its edit. The modular bar in
    // slot 4 leaves its count open.
    EXPECT_FALSE(page.countEdit(1)->isEnabled());
    EXPECT_EQ(page.countEdit(1)->value(), 6);
    EXPECT_TRUE(page.countEdit(4)->isEnabled());
    page.countEdit(4)->setValue(6);
    // The typed count reaches the logic: six of this bar give a bus width of 77.2.
    EXPECT_NEAR(buses->bus(4).nN_BUS_WIDTH, 77.2, 1e-9);

    // A bar on side C empties both sides A and B on the page.
    pick(5, 3);
    // Every slot of sides A and B has its combo emptied, its count zeroed and the count edit
    // locked.
    for (int slot : {1, 2, 3, 4}) {
        EXPECT_EQ(page.combo(slot)->combo()->currentIndex(), -1) << slot;
        EXPECT_EQ(page.countEdit(slot)->value(), 0) << slot;
        EXPECT_FALSE(page.countEdit(slot)->isEnabled()) << slot;
    }
    // The clear button empties slot 5 on the page and removes the PE bar C from the logic.
    page.clearButton(5)->click();
    EXPECT_EQ(page.combo(5)->combo()->currentIndex(), -1);
    EXPECT_EQ(countOfType(wt::PeBarC), 0);
    // With nothing left in slot 5, its clear button is disabled.
    EXPECT_FALSE(page.clearButton(5)->isEnabled());
}

TEST(NaturalOrder, NamesWithNumbersInTheOrderPeopleReadThem)
{
    const struct
    {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"AK 2.5 grey", "AK 10 grey", -1}, // 2.5 < 10, though "1" < "2" as text
        {"AK 4", "AK 2.5", 1},
        {"M16x1.5", "M20x1.5", -1},
        {"M100", "M20", 1},
        {"AK 2,5", "AK 10", -1}, // a Russian decimal comma
        {"ak 4 blue", "AK 4 grey", -1},
        {"AK 4", "AK 4 PE", -1}, // a prefix first
        {"AKM 1.5", "AK 35", 1}, // letters before numbers decide
        {"2.5", "2.50", -1},     // equal values: still a fixed order
        {"", "A", -1},
        {"AK 4", "AK 4", 0},
    };
    // Each pair is checked both ways, so the comparison must also be antisymmetric. Only the sign
    // matters: (r > 0) - (r < 0) folds the result to -1, 0 or 1.
    for (const auto& c : cases) {
        const int r = naturalCompare(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
        const int back = naturalCompare(QString::fromUtf8(c.b), QString::fromUtf8(c.a));
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " / " << c.a;
    }
}

TEST_F(Choosers, TheTerminalChooserSortsNaturallyAndFindsByNameAndArticle)
{
    startWithPanel();
    showRail(1);
    TfrmTerminalChoose* chooser = panel->terminalChooser();
    // prepare(0) shows the whole catalogue, so the series below is complete.
    ASSERT_TRUE(chooser->prepare(0));
    // The grid's model is the proxy, so names are read in the order the user sees.
    QAbstractItemModel* shown = chooser->grid()->model();
    MemTable* catalogue = sets().MemTableEhRefTerminals;

    // The rows of one series, in the grid's order: natural order of their names.
    auto childrenOf = [&](const QString& group) {
        QStringList names;
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int r = 0; r < shown->rowCount(parent); ++r) {
                const QModelIndex i = shown->index(r, 0, parent);
                // Collects the direct children of each node whose text equals `group`, and keeps
                // walking inside that node as well.
                if (i.data().toString() == group)
                    for (int c = 0; c < shown->rowCount(i); ++c)
                        names << shown->index(c, 0, i).data().toString();
                walk(i);
            }
        };
        walk({});
        return names;
    };
    const QStringList series = childrenOf(QStringLiteral("Screw terminals TH35"));
    ASSERT_GT(series.size(), 4);
    // Each neighbouring pair must be in non-decreasing natural order. The whole series is printed
    // on failure.
    for (int i = 1; i < series.size(); ++i)
        EXPECT_LE(naturalCompare(series[i - 1], series[i]), 0) << series.join(u'|').toStdString();
    // A pair where plain text order and natural order disagree: "1" sorts before "2" as text.
    EXPECT_LT(series.indexOf(QStringLiteral("AK 2.5 grey")), series.indexOf(QStringLiteral("AK 10 grey")));

    // What is typed keeps the rows whose name in either language or article holds every word.
    auto shownTerminals = [&] {
        QStringList names;
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int r = 0; r < shown->rowCount(parent); ++r) {
                const QModelIndex i = shown->index(r, 0, parent);
                // Each shown index is mapped back through the proxy and the tree model to its
                // catalogue row.
                const int row = chooser->model()->sourceRow(chooser->proxy()->mapToSource(i));
                if (terminalType(row) != 0)
                    names << catalogue->value(row, QStringLiteral("VC_NAME_ENG")).toString();
                walk(i);
            }
        };
        walk({});
        return names;
    };
    // findRow returns a negative row when no name matches, hence the check that follows.
    const int ak10 = catalogue->findRow(QStringLiteral("VC_NAME_ENG"), QStringLiteral("AK 10 grey"));
    ASSERT_GE(ak10, 0);
    const QString article = catalogue->value(ak10, QStringLiteral("VC_MANUFACTURER_CODE")).toString();
    // An empty article would match every row, so a filled one is required.
    ASSERT_FALSE(article.isEmpty());
    const struct
    {
        QString typed;
        QStringList expected; // empty: check `every` instead
        QString every;
    } cases[] = {
        {article, {QStringLiteral("AK 10 grey")}, {}},
        {article.toLower(), {QStringLiteral("AK 10 grey")}, {}},
        {QStringLiteral("синяя 16"), {QStringLiteral("AK 16 blue")}, {}}, // Russian name, English window
        {QStringLiteral("PE"), {}, QStringLiteral("PE")},
        {QStringLiteral("no such terminal"), {QStringLiteral("-")}, {}},
    };
    // A list holding the single entry "-" marks a search that must show no terminal. A filled list
    // must match the shown names exactly. An empty list instead requires every shown name to
    // contain `every`.
    for (const auto& c : cases) {
        chooser->searchBox()->setText(c.typed);
        const QStringList names = shownTerminals();
        if (c.expected == QStringList{QStringLiteral("-")})
            EXPECT_TRUE(names.isEmpty()) << c.typed.toStdString();
        else if (!c.expected.isEmpty())
            EXPECT_EQ(names, c.expected) << c.typed.toStdString();
        else {
            EXPECT_FALSE(names.isEmpty());
            for (const QString& n : names)
                EXPECT_TRUE(n.contains(c.every)) << n.toStdString();
        }
    }
    // With the search cleared every terminal is back, and OK takes the row under the cursor.
    chooser->searchBox()->setText(article);
    ChosenTerminal chosen;
    whenOpen([&] {
        // The index is looked up in the chooser's shown rows, so it is valid while the search is
        // applied.
        chooser->grid()->setCurrentIndex(chooser->shownIndexOfSourceRow(ak10));
        // The OK button is found by its object name, because the chooser exposes no accessor for
        // it.
        chooser->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    ASSERT_TRUE(chooser->Execute(panel->terminalsGrid(), {}, &chosen));
    EXPECT_EQ(chosen.id, catalogue->value(ak10, QStringLiteral("N_TERMINAL_ID")).toInt());
    chooser->searchBox()->clear();
    // More than ten terminals must show once the search is empty.
    EXPECT_GT(shownTerminals().size(), 10);
}
