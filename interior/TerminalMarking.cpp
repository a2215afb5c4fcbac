/*
 * Edits the marks and plug-in bridges of one rail as a flat list of terminal positions, plus
 * catalogue lookups of bridges. load flattens the rail's groups into rows and store writes them
 * back, so edits between the two calls change only the list. plug and unplug keep every bridge in
 * a lane a run of rows, flagged first, inner and last, inside one group. GetNextGroupRow gives the
 * free run that plug checks.
 */
#include "interior/TerminalMarking.h"

#include "data/CatalogueStatements.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"

#include <QMap>

namespace boxcraft {

void RailMarking::load(const TDinRail& rail)
{
    m_rows.clear();
    for (int slot = 1; slot <= TDinRail::kMaxGroups; ++slot) {
        const TTerminalGroup* g = rail.group(slot);
        if (!g || g->nCount <= 0)
            continue;
        // Positions are capped at kMaxPositions, the same limit BuildLayout applies.
        const int positions = std::min(g->nCount, TTerminalGroup::kMaxPositions);
        for (int k = 1; k <= positions; ++k) {
            MarkingRow row;
            row.groupSlot = slot;
            row.position = k;
            row.name = g->sName;
            row.mark = g->mark(k);
            row.terminal = g->IsTerminal();
            // Lane index 0 holds the group's bridge 1, index 1 its bridge 2.
            row.lane[0] = g->bridge(1, k);
            row.lane[1] = g->bridge(2, k);
            m_rows << row;
        }
    }
}

void RailMarking::store(TDinRail& rail) const
{
    QList<TTerminalGroup*> touched;
    for (const MarkingRow& row : m_rows) {
        TTerminalGroup* g = rail.group(row.groupSlot);
        // Rows whose group slot is now empty on the rail are skipped.
        if (!g)
            continue;
        g->setMark(row.position, row.mark);
        g->setBridge(1, row.position, row.lane[0]);
        g->setBridge(2, row.position, row.lane[1]);
        if (!touched.contains(g))
            touched << g;
    }
    // Each group's marking text is joined once, after all its positions are written.
    for (TTerminalGroup* g : touched)
        g->CombineMarkString();
}

bool RailMarking::setMark(int r, const QString& mark)
{
    // Rows count from 1; a row that is not a terminal takes no mark and returns false.
    if (r < 1 || r > m_rows.size() || !m_rows[r - 1].terminal)
        return false;
    m_rows[r - 1].mark = mark.left(TTerminalGroup::kMarkLength);
    return true;
}

int RailMarking::GetNextGroupRow(int fromRow, int groupSlot, int lane) const
{
    for (int r = fromRow + 1; r <= m_rows.size(); ++r) {
        const MarkingRow& row = m_rows[r - 1];
        // For example, group 2 on rows 4 to 8 with row 7 already bridged in the lane: from row 4
        // the answer is 7.
        if (row.groupSlot != groupSlot || row.lane[lane - 1].bridgeId > 0)
            return r;
    }
    return int(m_rows.size()) + 1;
}

bool RailMarking::plug(int r, int lane, int bridgeId, int positions)
{
    if (r < 1 || r > m_rows.size() || lane < 1 || lane > 2 || bridgeId <= 0 || positions < 1)
        return false;
    // The starting row must be free in the lane; GetNextGroupRow only checks the rows after it.
    if (m_rows[r - 1].lane[lane - 1].bridgeId > 0)
        return false;
    // A bridge of 3 positions at row 4 needs rows 4, 5 and 6 free in one group, so the next row
    // after 4 that is taken or in another group must be 7 or later.
    if (GetNextGroupRow(r, m_rows[r - 1].groupSlot, lane) - r < positions)
        return false;
    for (int k = 0; k < positions; ++k) {
        const unsigned char flag = k == 0               ? BridgeSlot::First
                                   : k == positions - 1 ? BridgeSlot::Last
                                                        : BridgeSlot::Inner;
        m_rows[r - 1 + k].lane[lane - 1] = {bridgeId, flag};
    }
    // A one-position bridge is its own first and last position.
    if (positions == 1)
        m_rows[r - 1].lane[lane - 1].flag = BridgeSlot::First;
    return true;
}

void RailMarking::unplug(int r, int lane)
{
    if (r < 1 || r > m_rows.size() || lane < 1 || lane > 2)
        return;
    auto slotAt = [this, lane](int row) -> BridgeSlot& { return m_rows[row - 1].lane[lane - 1]; };
    if (slotAt(r).bridgeId <= 0)
        return;
    // Up to the bridge's first row, and down to its last.
    for (int up = r; up >= 1; --up) {
        // The flag is read before the slot is cleared, since clearing also clears the flag.
        const bool first = slotAt(up).flag == BridgeSlot::First;
        slotAt(up) = {};
        if (first)
            break;
    }
    for (int down = r + 1; down <= m_rows.size(); ++down) {
        if (slotAt(down).bridgeId <= 0)
            break;
        const bool last = slotAt(down).flag == BridgeSlot::Last;
        // A First here begins a bridge right below this one, which stays.
        if (slotAt(down).flag == BridgeSlot::First)
            break; // the next bridge
        slotAt(down) = {};
        if (last)
            break;
    }
}

namespace {
AvailableBridge toBridge(const QSqlRecord& r)
{
    // The values follow the field order of AvailableBridge: id, name, code, positions,
    // manufacturer.
    return {r.value(QStringLiteral("N_BRIDGE_ID")).toInt(), r.value(QStringLiteral("VC_NAME_ENG")).toString(),
            r.value(QStringLiteral("VC_MANUFACTURER_CODE")).toString(),
            r.value(QStringLiteral("N_NUMBER_OF_POSITIONS")).toInt(),
            r.value(QStringLiteral("N_MANUFACTURER_ID")).toInt()};
}
} // namespace

QList<AvailableBridge> availableBridges(TDM& dm, int terminalId)
{
    QList<AvailableBridge> bridges;
    for (const QSqlRecord& r :
         dm.records(sql::availableBridges(), {{QStringLiteral("N_TERMINAL_ID"), terminalId}}))
        bridges << toBridge(r);
    return bridges;
}

AvailableBridge findBridge(TDM& dm, int bridgeId)
{
    const QList<QSqlRecord> rows = dm.records(sql::bridgeInfo(), {{QStringLiteral("N_BRIDGE_ID"), bridgeId}});
    // With no catalogue row the result has id 0.
    return rows.isEmpty() ? AvailableBridge{} : toBridge(rows.first());
}

} // namespace boxcraft
