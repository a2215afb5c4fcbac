/*
 * Builds terminal, bridge and colour choices from catalogue rows and writes them as rows of the
 * working set's chosen items, each write as one action that is committed at its end. Terminal
 * writes keep each rail's order in N_SORT_LOCAL through renumberRail, which also renumbers the
 * legend. Deleting a terminal or moving it to another rail also empties its bridge lanes in the
 * layout held in AppState, and StorePlacedBridges rewrites the placed bridges and their bill rows
 * from what is left. After a commit the terminal copies and bridge grids are read again. Moves
 * also clear gArranged so the layout is built anew. writeTerminal needs a current DIN rail
 * template row, and the bridge writes need a current terminal row.
 */
#include "interior/TerminalChoice.h"

#include "interior/DinRails.h"
#include "interior/PlacedBridges.h"

#include "configuration/AppState.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "interior/InteriorController.h"
#include "ports/EnclosurePort.h"

#include <QHash>

#include <algorithm>

namespace boxcraft {

namespace {

// Column names shared by the DIN rail templates and the terminal catalogue.
const QString kDinRailNo = QStringLiteral("N_DIN_RAIL_NO");
const QString kDinRailType = QStringLiteral("N_DIN_RAIL_TYPE_ID");
// A grid quantity is a number of terminal positions on one rail.
constexpr int kMaxCount = 500;

} // namespace

// A new choice always counts 1. Its DIN rail is the default for the catalogue row's DIN rail type,
// not a rail of the current layout.
ChosenTerminal terminalFromCatalogue(const QSqlRecord& row)
{
    ChosenTerminal t;
    t.name = row.value(QStringLiteral("VC_NAME_ENG")).toString();
    t.id = row.value(QStringLiteral("N_TERMINAL_ID")).toInt();
    t.article = row.value(QStringLiteral("VC_MANUFACTURER_CODE")).toString();
    t.count = 1;
    t.owner = row.value(QStringLiteral("N_MANUFACTURER_ID")).toInt();
    t.type = row.value(QStringLiteral("N_TERMINAL_TYPE_ID")).toInt();
    t.globalType = row.value(QStringLiteral("N_GLOBAL_TYPE_ID")).toInt();
    t.width = row.value(QStringLiteral("N_WIDTH")).toDouble();
    t.section = row.value(QStringLiteral("N_CROSS_SECTION")).toDouble();
    t.dinRailId = InteriorController::defaultDinRailForType(row.value(kDinRailType).toInt());
    return t;
}

// Catalogue rows with terminal type 0 are not taken by a double click.
bool takesOnDoubleClick(const QSqlRecord& row)
{
    return row.value(QStringLiteral("N_TERMINAL_TYPE_ID")).toInt() != 0;
}

ChosenBridge bridgeFromCatalogue(const QSqlRecord& row)
{
    return {row.value(QStringLiteral("N_BRIDGE_ID")).toInt(),
            row.value(QStringLiteral("VC_NAME_ENG")).toString(),
            row.value(QStringLiteral("VC_MANUFACTURER_CODE")).toString(),
            row.value(QStringLiteral("N_MANUFACTURER_ID")).toInt()};
}

ChosenColour colourFromCatalogue(const QSqlRecord& row)
{
    ChosenColour c;
    c.name = row.value(QStringLiteral("VC_NAME")).toString();
    c.id = row.value(QStringLiteral("N_COLOR_ID")).toInt();
    c.r = row.value(QStringLiteral("R")).toInt();
    c.g = row.value(QStringLiteral("G")).toInt();
    c.b = row.value(QStringLiteral("B")).toInt();
    return c;
}

// m_sets refers to the data sets owned by dm, so dm must outlive this object.
TerminalChoice::TerminalChoice(TDM& dm, AppState& state, EnclosurePort& enclosure, QObject* parent)
    : QObject(parent), m_dm(dm), m_sets(dm.interior()), m_state(state), m_enclosure(enclosure)
{}

// 0 when the template table is closed or has no current row. offeredFor reads 0 as no restriction.
int TerminalChoice::templateDinRailType() const
{
    const MemTable* templates = m_sets.ZTableDinRailsTemplates;
    if (!templates->isOpen() || templates->currentRow() < 0)
        return 0;
    return templates->value(templates->currentRow(), kDinRailType).toInt();
}

// 0 in the same cases. writeTerminal refuses with NoTemplate when this is not positive.
int TerminalChoice::templateRailNo() const
{
    const MemTable* templates = m_sets.ZTableDinRailsTemplates;
    if (!templates->isOpen() || templates->currentRow() < 0)
        return 0;
    return templates->value(templates->currentRow(), kDinRailNo).toInt();
}

// Type 0 offers every catalogue row. Otherwise a row is offered only when its DIN rail type
// matches: with type 2, a row of type 2 is offered and one of type 3 is not.
bool TerminalChoice::offeredFor(const MemTable& catalogue, int row, int dinRailType)
{
    return dinRailType == 0 || catalogue.value(row, kDinRailType).toInt() == dinRailType;
}

// Opening the owners first lets the catalogue find the manufacturers' names. The result is only
// whether the catalogue is open.
bool TerminalChoice::openTerminalCatalogue()
{
    MemTable* catalogue = m_sets.MemTableEhRefTerminals;
    // The manufacturer's name is looked up in the owners.
    if (!m_dm.reference().MemTableEhOwners->isOpen())
        m_dm.reference().MemTableEhOwners->open();
    return catalogue->isOpen() || catalogue->open();
}

void TerminalChoice::rereadTerminalCopies()
{
    // The full terminal table is read by the layout when it needs it; the bridge grids show the
    // rows their terminal now has.
    m_sets.MemTableEhChoosenTerminalsFull->invalidate();
    m_sets.MemTableEhChoosenBridge->refresh();
    m_sets.MemTableEhChoosenBridgeMounted->refresh();
}

// Example: for order [12, 7] with 7 stored at 1 and 12 at 2, both rows are written, 12 to 1 and 7
// to 2. An id with no stored place, such as a new row, is always written. Returns false at the
// first failed update. The legend is renumbered only when some row moved.
bool TerminalChoice::renumberRail(const QList<QVariant>& idsInOrder)
{
    // The rail's order is stored, so that a row keeps its place when the rows are read again; only
    // the rows whose place changed are written, and then the legend follows the new order.
    const MemTable* terminals = m_sets.MemTableEhChoosenTerminals;
    QHash<int, QVariant> places;
    for (int r = 0; r < terminals->count(); ++r)
        places.insert(terminals->value(r, wt::N_ID).toInt(), terminals->value(r, wt::N_SORT_LOCAL));
    bool moved = false;
    for (int i = 0; i < idsInOrder.size(); ++i) {
        const QVariant place = places.value(idsInOrder[i].toInt());
        if (!place.isNull() && place.toInt() == i + 1)
            continue;
        moved = true;
        if (!m_dm.execute(QStringLiteral("UPDATE VIRT_CHOOSEN_ITEMS SET N_SORT_LOCAL = :P WHERE N_ID = :ID "
                                         "AND N_TYPE = 1"),
                          {{QStringLiteral("P"), i + 1}, {QStringLiteral("ID"), idsInOrder[i]}}))
            return false;
    }
    return !moved || m_dm.NumberLegend();
}

ChoiceResult TerminalChoice::writeTerminal(const ChosenTerminal& terminal, TerminalPlace place)
{
    MemTable* terminals = m_sets.MemTableEhChoosenTerminals;
    if (templateRailNo() <= 0)
        return ChoiceResult::NoTemplate;
    if (!terminals->isOpen() && !terminals->open())
        return ChoiceResult::Failed;

    // LegendHold holds the legend numbering until release, so the new row is numbered only after
    // renumberRail has given it its place.
    ActionScope action = m_dm.action();
    // The row is numbered once it has its place on the rail, not first without it.
    LegendHold legend(m_dm);
    const int current = terminals->currentRow();
    const bool intoCurrent = place == TerminalPlace::CurrentRow && current >= 0;
    // The ids in table order before the change; this becomes the rail's new order.
    QList<QVariant> order;
    for (int r = 0; r < terminals->count(); ++r)
        order << terminals->value(r, wt::N_ID);

    // A new id is taken even when the current row is overwritten, so the old id has to be passed
    // on below.
    const int id = m_dm.GetGLobalId();
    if (id < 0)
        return ChoiceResult::Failed;
    QSqlRecord row = intoCurrent ? terminals->record(current) : terminals->newRecord();
    const QVariant oldId = intoCurrent ? row.value(wt::N_ID) : QVariant();
    row.setValue(wt::N_ID, id);
    row.setValue(wt::VC_NAME, terminal.name);
    row.setValue(wt::N_ITEM_ID, terminal.id);
    row.setValue(wt::N_COUNT, 1);
    row.setValue(wt::N_TYPE, int(wt::Terminal));
    row.setValue(wt::VEXO_CODE, terminal.article);
    row.setValue(wt::N_VALUE_1, terminal.owner);
    row.setValue(wt::N_VALUE_2, terminal.type);
    row.setValue(wt::N_WIDTH, terminal.width);
    row.setValue(wt::N_SECTION, terminal.section);
    row.setValue(wt::N_OWNER_ID, terminal.owner);
    // Loose bridges and placed bridges under the old id move to the new one before the row itself
    // is updated. The chain stops at the first failure, and the action then does not commit.
    if (intoCurrent) {
        // The row's bridges belong to the row, whatever id it has now.
        m_dm.execute(
            QStringLiteral("UPDATE VIRT_CHOOSEN_ITEMS SET N_PARENT_ID = :NEW WHERE N_PARENT_ID = :OLD "
                           "AND N_TYPE = 5"),
            {{QStringLiteral("NEW"), id}, {QStringLiteral("OLD"), oldId}}) &&
            m_dm.execute(QStringLiteral("UPDATE VIRT_PLACED_BRIDGES SET N_TERMINAL_ROW_ID = :NEW "
                                        "WHERE N_TERMINAL_ROW_ID = :OLD"),
                         {{QStringLiteral("NEW"), id}, {QStringLiteral("OLD"), oldId}}) &&
            terminals->updateRecord(current, row);
        order[current] = id;
    } else {
        if (terminals->appendRecord(row)) {
            // InsertBeforeCurrent puts the id at the current row's place; an append, or no current
            // row, puts it last.
            const int at =
                place == TerminalPlace::InsertBeforeCurrent && current >= 0 ? current : int(order.size());
            order.insert(at, id);
        }
    }
    // Renumbering, release and refresh run only while the action is still good. The second release
    // ends the hold on every path before the commit.
    if (action.ok())
        renumberRail(order) && legend.release() && terminals->refresh();
    legend.release();
    if (!action.commit())
        return ChoiceResult::Failed;
    // After the refresh the written row is found by its new id and made current.
    const int shown = terminals->findRow(wt::N_ID, id);
    if (shown >= 0)
        terminals->setCurrentRow(shown);
    rereadTerminalCopies();
    return ChoiceResult::Written;
}

// With no layout in AppState there is nothing to empty, and true is returned. Every position up to
// kMaxPositions in both lanes of the matching group is cleared. StorePlacedBridges then writes
// places and bill rows from the other groups. When no group matches, nothing is stored and true is
// returned.
bool TerminalChoice::takeOffPlacedBridges(const QVariant& terminalRowId)
{
    // The layout still holds the group until the next arrangement: its lanes are emptied there,
    // and the bill rows of the placed bridges written again from the other groups.
    if (!m_state.gDinRails)
        return true;
    TDinRails& rails = *m_state.gDinRails;
    bool found = false;
    for (int r = 1; r <= TDinRails::kMaxRails; ++r)
        if (const TDinRail* rail = rails.railInUse(r))
            for (int slot = 1; slot <= TDinRail::kMaxGroups; ++slot)
                if (TTerminalGroup* g = rail->group(slot); g && g->nId == terminalRowId.toInt()) {
                    for (int k = 1; k <= TTerminalGroup::kMaxPositions; ++k)
                        for (int lane = 1; lane <= 2; ++lane)
                            g->setBridge(lane, k, {});
                    found = true;
                }
    return !found || StorePlacedBridges(m_dm, rails);
}

ChoiceResult TerminalChoice::deleteTerminal(int row)
{
    MemTable* terminals = m_sets.MemTableEhChoosenTerminals;
    if (row < 0 || row >= terminals->count())
        return ChoiceResult::NoRow;
    ActionScope action = m_dm.action();
    // The id is read before the row is removed, because the deletes and takeOffPlacedBridges below
    // need it.
    const QVariant id = terminals->value(row, wt::N_ID);
    // A loose bridge without its terminal would stay on the bill where no grid shows it. The
    // placed bridges filed under the row are the whole rail's: only this group's go, below.
    m_dm.execute(QStringLiteral("DELETE FROM VIRT_CHOOSEN_ITEMS WHERE N_PARENT_ID = :ID AND N_TYPE = 5 "
                                "AND (N_VALUE_5 IS NULL OR N_VALUE_5 <> 100)"),
                 {{QStringLiteral("ID"), id}}) &&
        m_dm.execute(QStringLiteral("DELETE FROM VIRT_PLACED_BRIDGES WHERE N_TERMINAL_ROW_ID = :ID"),
                     {{QStringLiteral("ID"), id}}) &&
        takeOffPlacedBridges(id) && terminals->removeRecord(row) &&
        m_dm.renewRowsOfTerminals(m_enclosure.enclosureDinRailWidth(), true);
    // Each step runs only after the one before it succeeded; the commit decides whether any of it
    // stays.
    if (!action.commit())
        return ChoiceResult::Failed;
    m_dm.RefreshSpecification();
    rereadTerminalCopies();
    return ChoiceResult::Written;
}

// from equal to to returns Written with no action. Example: order [a, b, c] with from 0 and to 2
// becomes [b, c, a].
ChoiceResult TerminalChoice::moveTerminal(int from, int to)
{
    MemTable* terminals = m_sets.MemTableEhChoosenTerminals;
    const int n = terminals->count();
    if (from < 0 || from >= n || to < 0 || to >= n)
        return ChoiceResult::NoRow;
    if (from == to)
        return ChoiceResult::Written;
    QList<QVariant> order;
    for (int r = 0; r < n; ++r)
        order << terminals->value(r, wt::N_ID);
    const QVariant moved = order.takeAt(from);
    order.insert(to, moved);
    ActionScope action = m_dm.action();
    renumberRail(order) && terminals->refresh();
    if (!action.commit())
        return ChoiceResult::Failed;
    // The rows' order changes what the layout numbers and draws.
    m_state.gArranged = false;
    m_state.ContentsChanged = true;
    // The moved row stays current at its new place.
    terminals->setCurrentRow(terminals->findRow(wt::N_ID, moved));
    m_dm.RefreshSpecification();
    rereadTerminalCopies();
    return ChoiceResult::Written;
}

ChoiceResult TerminalChoice::setTerminalCount(int row, int count)
{
    MemTable* terminals = m_sets.MemTableEhChoosenTerminals;
    if (row < 0 || row >= terminals->count())
        return ChoiceResult::NoRow;
    QSqlRecord r = terminals->record(row);
    // The count is clamped to 1 to 500: 0 becomes 1 and 900 becomes 500.
    r.setValue(wt::N_COUNT, std::clamp(count, 1, kMaxCount));
    ActionScope action = m_dm.action();
    terminals->updateRecord(row, r);
    if (!action.commit())
        return ChoiceResult::Failed;
    rereadTerminalCopies();
    return ChoiceResult::Written;
}

ChoiceResult TerminalChoice::setTerminalRail(int row, int rail)
{
    MemTable* terminals = m_sets.MemTableEhChoosenTerminals;
    if (row < 0 || row >= terminals->count())
        return ChoiceResult::NoRow;
    if (rail < 1 || rail > TDinRails::kMaxRails)
        return ChoiceResult::WrongRail;
    QSqlRecord r = terminals->record(row);
    // A row already on this rail gives Written with nothing changed.
    if (r.value(wt::N_VALUE_3).toInt() == rail)
        return ChoiceResult::Written;
    // The rail's template decides which terminals it takes, as the chooser offers them.
    const MemTable* templates = m_sets.ZTableDinRailsTemplates;
    const int at = templates->findRow(QStringLiteral("N_DIN_RAIL_NO"), rail);
    const int railType = at >= 0 ? templates->value(at, kDinRailType).toInt() : 0;
    const int terminalType = r.value(QStringLiteral("DIN_TYPE")).toInt();
    // A type of 0 on the template or on the terminal lifts the check. A rail number with no
    // template row counts as type 0.
    if (railType != 0 && terminalType != 0 && railType != terminalType)
        return ChoiceResult::WrongRail;

    ActionScope action = m_dm.action();
    const QVariant id = r.value(wt::N_ID);
    // Last on its new rail; its placed bridges were on the old one.
    const QVariantList last = m_dm.column(
        QStringLiteral(
            "SELECT MAX(N_SORT_LOCAL) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 1 AND N_VALUE_3 = :RAIL"),
        {{QStringLiteral("RAIL"), rail}});
    // One past the rail's highest N_SORT_LOCAL, so with 4 highest the row gets 5. A rail with no
    // terminals gives 0.
    const int place = last.isEmpty() || last.first().isNull() ? 0 : last.first().toInt() + 1;
    r.setValue(wt::N_VALUE_3, rail);
    // The placed bridges go before the row changes rail. Then the place is written and the rows of
    // terminals are renewed for the enclosure's DIN rail width. The chain stops at the first
    // failure.
    m_dm.execute(QStringLiteral("DELETE FROM VIRT_PLACED_BRIDGES WHERE N_TERMINAL_ROW_ID = :ID"),
                 {{QStringLiteral("ID"), id}}) &&
        takeOffPlacedBridges(id) && terminals->updateRecord(row, r) &&
        m_dm.execute(QStringLiteral("UPDATE VIRT_CHOOSEN_ITEMS SET N_SORT_LOCAL = :PLACE WHERE N_ID = :ID"),
                     {{QStringLiteral("PLACE"), place}, {QStringLiteral("ID"), id}}) &&
        m_dm.renewRowsOfTerminals(m_enclosure.enclosureDinRailWidth(), true) && terminals->refresh();
    if (!action.commit())
        return ChoiceResult::Failed;
    m_state.gArranged = false;
    m_state.ContentsChanged = true;
    m_dm.RefreshSpecification();
    rereadTerminalCopies();
    return ChoiceResult::Written;
}

// The bridge query is read again for the given catalogue terminal id; the result is that of the
// refresh.
bool TerminalChoice::openBridgesFor(int terminalItemId)
{
    MemTable* bridges = m_sets.ZQueryBridges;
    bridges->setParameter(QStringLiteral("N_TERMINAL_ID"), terminalItemId);
    return bridges->refresh();
}

int TerminalChoice::currentTerminalItemId() const
{
    const MemTable* terminals = m_sets.MemTableEhChoosenTerminals;
    return terminals->value(terminals->currentRow(), wt::N_ITEM_ID).toInt();
}

// Needs a current terminal row. With newRow false and a current bridge row, that row is
// overwritten and keeps its id. Otherwise a new row is appended and given a new id.
ChoiceResult TerminalChoice::writeBridge(const ChosenBridge& bridge, bool newRow)
{
    const MemTable* terminals = m_sets.MemTableEhChoosenTerminals;
    MemTable* bridges = m_sets.MemTableEhChoosenBridge;
    if (terminals->currentRow() < 0)
        return ChoiceResult::NoTerminalRow;
    if (!bridges->isOpen() && !bridges->open())
        return ChoiceResult::Failed;
    const int current = bridges->currentRow();
    const bool intoCurrent = !newRow && current >= 0;

    ActionScope action = m_dm.action();
    QSqlRecord row = intoCurrent ? bridges->record(current) : bridges->newRecord();
    row.setValue(wt::N_ITEM_ID, bridge.id);
    row.setValue(wt::VC_NAME, bridge.name);
    row.setValue(wt::VEXO_CODE, bridge.article);
    row.setValue(wt::N_OWNER_ID, bridge.owner);
    row.setValue(wt::N_COUNT, 1);
    if (row.value(wt::N_ID).toInt() == 0)
        row.setValue(wt::N_ID, m_dm.GetGLobalId());
    row.setValue(wt::N_TYPE, int(wt::Bridge));
    // Marked as loosely chosen: deleteTerminal removes bridges of this kind, and placed-bridge
    // bill rows (N_VALUE_5 = 100) are kept apart from them.
    row.setValue(wt::N_VALUE_5, int(wt::ChosenLoose));
    // The bridge's rail is that of the current DIN rail template, 0 when there is none.
    row.setValue(wt::N_VALUE_3, templateRailNo());
    if (action.ok())
        (intoCurrent ? bridges->updateRecord(current, row) : bridges->appendRecord(row)) &&
            m_dm.NumberLegend();
    if (!action.commit())
        return ChoiceResult::Failed;
    m_state.ContentsChanged = true;
    m_dm.RefreshSpecification();
    return ChoiceResult::Written;
}

ChoiceResult TerminalChoice::deleteBridge(int row)
{
    MemTable* bridges = m_sets.MemTableEhChoosenBridge;
    if (row < 0 || row >= bridges->count())
        return ChoiceResult::NoRow;
    ActionScope action = m_dm.action();
    // The legend is renumbered only when the removal succeeded; the commit decides whether both
    // stay.
    bridges->removeRecord(row) && m_dm.NumberLegend();
    if (!action.commit())
        return ChoiceResult::Failed;
    m_state.ContentsChanged = true;
    m_dm.RefreshSpecification();
    return ChoiceResult::Written;
}

ChoiceResult TerminalChoice::setBridgeCount(int row, int count)
{
    MemTable* bridges = m_sets.MemTableEhChoosenBridge;
    if (row < 0 || row >= bridges->count())
        return ChoiceResult::NoRow;
    QSqlRecord r = bridges->record(row);
    // Clamped to 1 to 500, as for terminals.
    r.setValue(wt::N_COUNT, std::clamp(count, 1, kMaxCount));
    ActionScope action = m_dm.action();
    bridges->updateRecord(row, r);
    if (!action.commit())
        return ChoiceResult::Failed;
    m_state.ContentsChanged = true;
    m_dm.RefreshSpecification();
    return ChoiceResult::Written;
}

} // namespace boxcraft
