// Where the terminal marking placed the plug-in bridges, kept in the working set so that a new
// arrangement, a save and a load give them back; and the bill rows written from them.
#include "interior/PlacedBridges.h"

#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "interior/DinRails.h"
#include "interior/TerminalMarking.h"

#include <QHash>
#include <QMap>
#include <QSqlRecord>

#include <algorithm>
#include <tuple>

namespace boxcraft {

namespace {

// One bill row of placed bridges: a bridge kind on a rail.
struct BridgeBillRow
{
    // Rail number as forEachGroup counts it, 1 to TDinRails::kMaxRails.
    int rail = 0;
    int bridgeId = 0;
    // Number of bridges of this kind on the rail, counted at their first position only, so a
    // bridge covering three positions counts once.
    int count = 0;
    // Set once, to the nId of the first group visited that carries the kind; StorePlacedBridges
    // files the bill row under it.
    int parentId = 0;
    // The lanes' descriptions, each once, joined with ", " and cut to 255 characters.
    QString marks;
    // Defaulted equality lets StorePlacedBridges compare a whole computed bill with the stored
    // one.
    bool operator==(const BridgeBillRow&) const = default;
};

// Visits the groups with at least one terminal, rail by rail in rail-number order and within a
// rail by slot. Rails not in use and empty or absent slots are skipped.
template <typename Visit> void forEachGroup(const TDinRails& rails, Visit visit)
{
    for (int r = 1; r <= TDinRails::kMaxRails; ++r) {
        const TDinRail* rail = rails.railInUse(r);
        if (!rail)
            continue;
        for (int slot = 1; slot <= TDinRail::kMaxGroups; ++slot)
            if (TTerminalGroup* g = rail->group(slot); g && g->nCount > 0)
                visit(r, *g);
    }
}

// A group with more terminals than TTerminalGroup::kMaxPositions has only its first kMaxPositions
// positions looked at for bridges.
int positionsOf(const TTerminalGroup& g)
{
    return std::min(g.nCount, TTerminalGroup::kMaxPositions);
}

// The QMap keys sort the result by rail, then bridge id, the same order presentBillRows reads
// with, so the two lists compare element by element.
QList<BridgeBillRow> billRowsOf(const TDinRails& rails)
{
    QMap<std::pair<int, int>, BridgeBillRow> rows; // by rail, then bridge kind
    QMap<std::pair<int, int>, QStringList> marks;
    forEachGroup(rails, [&](int rail, const TTerminalGroup& g) {
        for (int k = 1; k <= positionsOf(g); ++k)
            for (int lane = 1; lane <= 2; ++lane) {
                const BridgeSlot b = g.bridge(lane, k);
                // Inner and Last slots are skipped, so each bridge counts once however many
                // positions it covers.
                if (b.flag != BridgeSlot::First || b.bridgeId <= 0)
                    continue;
                BridgeBillRow& row = rows[{rail, b.bridgeId}];
                row.rail = rail;
                row.bridgeId = b.bridgeId;
                ++row.count;
                if (row.parentId == 0)
                    row.parentId = g.nId;
                QStringList& described = marks[{rail, b.bridgeId}];
                const QString description = g.GetBridgesDescription(lane);
                // The description is of the whole lane, so a lane holding several bridges of this
                // kind adds it only once.
                if (!described.contains(description))
                    described << description;
            }
    });
    QList<BridgeBillRow> list;
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        // marks holds an entry for every key of rows, since both are filled together.
        it->marks = marks.value(it.key()).join(QStringLiteral(", ")).left(255);
        list << *it;
    }
    return list;
}

// False when the query fails or the count differs, so StorePlacedBridges then rewrites. The ORDER
// BY matches the sort in placedBridgesOf, so equal sets compare equal position by position.
bool sameRecords(TDM& dm, const QList<PlacedBridge>& wanted)
{
    bool ok = false;
    const QList<QSqlRecord> rows =
        dm.records(QStringLiteral("SELECT N_TERMINAL_ROW_ID, N_LANE, N_POSITION, N_POSITIONS, N_BRIDGE_ID "
                                  "FROM VIRT_PLACED_BRIDGES ORDER BY N_TERMINAL_ROW_ID, N_LANE, N_POSITION"),
                   {}, &ok);
    if (!ok || rows.size() != wanted.size())
        return false;
    for (int i = 0; i < rows.size(); ++i) {
        const QSqlRecord& r = rows[i];
        const PlacedBridge present{r.value(0).toInt(), r.value(1).toInt(), r.value(2).toInt(),
                                   r.value(3).toInt(), r.value(4).toInt()};
        if (!(present == wanted[i]))
            return false;
    }
    return true;
}

// Reads only rows with N_VALUE_5 = 100, which are the bill rows StorePlacedBridges writes. Loose
// bridge rows do not take part in the comparison.
QList<BridgeBillRow> presentBillRows(TDM& dm)
{
    QList<BridgeBillRow> present;
    for (const QSqlRecord& r : dm.records(QStringLiteral(
             "SELECT N_VALUE_3, N_ITEM_ID, N_COUNT, N_PARENT_ID, VC_VALUE_3 FROM VIRT_CHOOSEN_ITEMS "
             "WHERE N_TYPE = 5 AND N_VALUE_5 = 100 ORDER BY N_VALUE_3, N_ITEM_ID")))
        present << BridgeBillRow{r.value(0).toInt(), r.value(1).toInt(), r.value(2).toInt(),
                                 r.value(3).toInt(), r.value(4).toString()};
    return present;
}

} // namespace

// Each First slot starts a bridge. It reaches over following slots of the same bridge id flagged
// Inner, up to and including the first Last. Example: lane 1 with slots 3 First, 4 Inner, 5 Last
// of bridge 9 gives {nId, 1, 3, 3, 9}. A First with no following slot of its kind covers one
// position.
QList<PlacedBridge> placedBridgesOf(const TDinRails& rails)
{
    QList<PlacedBridge> placed;
    forEachGroup(rails, [&](int, const TTerminalGroup& g) {
        const int positions = positionsOf(g);
        for (int lane = 1; lane <= 2; ++lane)
            for (int k = 1; k <= positions; ++k) {
                const BridgeSlot first = g.bridge(lane, k);
                if (first.flag != BridgeSlot::First || first.bridgeId <= 0)
                    continue;
                int end = k;
                // The run also ends at the group's last position, so a bridge never reaches past
                // positionsOf(g).
                while (end < positions) {
                    const BridgeSlot next = g.bridge(lane, end + 1);
                    if (next.bridgeId != first.bridgeId ||
                        (next.flag != BridgeSlot::Inner && next.flag != BridgeSlot::Last))
                        break;
                    ++end;
                    if (next.flag == BridgeSlot::Last)
                        break;
                }
                placed << PlacedBridge{g.nId, lane, k, end - k + 1, first.bridgeId};
            }
    });
    // Sorting by terminal row, lane and position matches the ORDER BY of sameRecords, which
    // compares element by element.
    std::sort(placed.begin(), placed.end(), [](const PlacedBridge& a, const PlacedBridge& b) {
        return std::tie(a.terminalRowId, a.lane, a.position) < std::tie(b.terminalRowId, b.lane, b.position);
    });
    return placed;
}

bool plugBridge(TTerminalGroup& group, int lane, int position, int positions, int bridgeId)
{
    // The bridge must lie wholly within the group's positions. Example: positions 3 from position
    // 4 needs at least 6 positions.
    if (lane < 1 || lane > 2 || position < 1 || positions < 1 || bridgeId <= 0 ||
        position + positions - 1 > positionsOf(group))
        return false;
    // Every target position is checked before any is written, so a refusal leaves the group
    // unchanged.
    for (int k = position; k < position + positions; ++k)
        if (group.bridge(lane, k).bridgeId > 0)
            return false;
    for (int k = 0; k < positions; ++k) {
        // A one-position bridge is its own first position.
        const unsigned char flag = k == 0               ? BridgeSlot::First
                                   : k == positions - 1 ? BridgeSlot::Last
                                                        : BridgeSlot::Inner;
        group.setBridge(lane, position + k, {bridgeId, flag});
    }
    return true;
}

// Both lists are worked out before the action starts. When the stored places and bill rows already
// equal them, the action commits with nothing written, which keeps repeated arrangements from
// rewriting the working set.
bool StorePlacedBridges(TDM& dm, const TDinRails& rails)
{
    const QList<PlacedBridge> placed = placedBridgesOf(rails);
    const QList<BridgeBillRow> bill = billRowsOf(rails);
    ActionScope action = dm.action();
    if (sameRecords(dm, placed) && presentBillRows(dm) == bill)
        return action.commit();

    // Every stored place is deleted and all are inserted again. Inserting stops as soon as the
    // action has failed.
    dm.execute(QStringLiteral("DELETE FROM VIRT_PLACED_BRIDGES"));
    for (const PlacedBridge& b : placed) {
        if (!action.ok())
            break;
        dm.execute(QStringLiteral("INSERT INTO VIRT_PLACED_BRIDGES (N_TERMINAL_ROW_ID, N_LANE, N_POSITION, "
                                  "N_POSITIONS, N_BRIDGE_ID) VALUES (:ROW_ID, :LANE, :POS, :N, :BRIDGE)"),
                   {{QStringLiteral("ROW_ID"), b.terminalRowId},
                    {QStringLiteral("LANE"), b.lane},
                    {QStringLiteral("POS"), b.position},
                    {QStringLiteral("N"), b.positions},
                    {QStringLiteral("BRIDGE"), b.bridgeId}});
    }
    // Every placed bridge's bill row goes, whichever terminal row it was written under.
    dm.execute(QStringLiteral("DELETE FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 5 AND N_VALUE_5 = 100"));
    for (const BridgeBillRow& row : bill) {
        if (!action.ok())
            break;
        // Name, article code and manufacturer come from the bridge catalogue by id, not from the
        // layout.
        const AvailableBridge bridge = findBridge(dm, row.bridgeId);
        const int id = dm.GetGLobalId();
        // Without a new id, no further bill rows are written.
        if (id < 0)
            break;
        dm.execute(
            QStringLiteral(
                "INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, VEXO_CODE, "
                "N_OWNER_ID, N_VALUE_5, N_VALUE_3, N_PARENT_ID, VC_VALUE_3) "
                "VALUES (:ID, 5, :ITEM, :N, :NAME, :CODE, :OWNER, 100, :RAIL, :PARENT, :MARKS)"),
            {{QStringLiteral("ID"), id},
             {QStringLiteral("ITEM"), row.bridgeId},
             {QStringLiteral("N"), row.count},
             {QStringLiteral("NAME"), bridge.name},
             {QStringLiteral("CODE"), bridge.code},
             {QStringLiteral("OWNER"), bridge.manufacturer},
             {QStringLiteral("RAIL"), row.rail},
             {QStringLiteral("PARENT"), row.parentId},
             {QStringLiteral("MARKS"), row.marks}});
    }
    // Numbering, invalidation and refresh follow the writes, so the legend, the cached tables and
    // the specification show the new bill.
    dm.NumberLegend();
    dm.invalidateWorkingSetTables();
    dm.RefreshSpecification();
    return action.commit();
}

// Example: "(1-2), (5-" splits into "1-2), " and "5-", giving ("1", "2") and ("5", ""). A part
// without a dash is skipped.
QList<QPair<QString, QString>> parseBridgedMarks(const QString& text)
{
    // Each bridge is "(" first mark "-" [last mark ")"]; a one-position bridge has no last mark.
    QList<QPair<QString, QString>> ranges;
    const QStringList parts = text.split(u'(', Qt::SkipEmptyParts);
    for (QString part : parts) {
        part = part.trimmed();
        if (part.endsWith(u','))
            part.chop(1);
        // The first mark is never empty: a dash in first place belongs to it.
        const int dash = int(part.size() > 1 ? part.indexOf(u'-', 1) : part.indexOf(u'-'));
        if (dash < 0)
            continue;
        QString last = part.mid(dash + 1).trimmed();
        if (last.endsWith(u')'))
            last.chop(1);
        ranges << qMakePair(part.left(dash), last);
    }
    return ranges;
}

// Without a database connection nothing is read or changed and no notes come back. Each group is
// indexed by its nId so that stored places find their group in the new arrangement.
QStringList RestorePlacedBridges(TDM& dm, TDinRails& rails)
{
    QStringList notes;
    if (!dm.isConnected())
        return notes;
    QHash<int, TTerminalGroup*> groups;
    QHash<int, int> railOfGroup;
    forEachGroup(rails, [&](int rail, TTerminalGroup& g) {
        groups.insert(g.nId, &g);
        railOfGroup.insert(g.nId, rail);
    });

    bool changed = false;
    const QList<QSqlRecord> records =
        dm.records(QStringLiteral("SELECT N_TERMINAL_ROW_ID, N_LANE, N_POSITION, N_POSITIONS, N_BRIDGE_ID "
                                  "FROM VIRT_PLACED_BRIDGES ORDER BY N_TERMINAL_ROW_ID, N_LANE, N_POSITION"));
    // Stored places take precedence. Bill rows are read only when no places are stored.
    if (!records.isEmpty()) {
        for (const QSqlRecord& r : records) {
            TTerminalGroup* g = groups.value(r.value(0).toInt());
            if (!g) {
                // Its terminal row is gone, and the bridge with it.
                changed = true;
                continue;
            }
            const int lane = r.value(1).toInt(), position = r.value(2).toInt(),
                      positions = r.value(3).toInt();
            // plugBridge refuses a bridge that falls outside the group or overlaps a bridge
            // already plugged in that lane; the bridge is then dropped and named in the notes.
            if (!plugBridge(*g, lane, position, positions, r.value(4).toInt())) {
                notes << QStringLiteral("%1 (rail %2): the bridge at position %3 of lane %4 no longer fits; "
                                        "taken off")
                             .arg(g->sName)
                             .arg(railOfGroup.value(g->nId))
                             .arg(position)
                             .arg(lane);
                changed = true;
            }
        }
    } else {
        // A loaded configuration: its bill rows say which bridges sit on which marks.
        const QList<QSqlRecord> rows = dm.records(QStringLiteral(
            "SELECT N_VALUE_3, N_ITEM_ID, N_COUNT, VC_VALUE_3, VC_NAME FROM VIRT_CHOOSEN_ITEMS "
            "WHERE N_TYPE = 5 AND N_VALUE_5 = 100 ORDER BY N_VALUE_3, N_ITEM_ID"));
        // Every bill row marks the layout changed, so StorePlacedBridges afterwards writes places
        // and rewrites the bill from what was actually plugged.
        for (const QSqlRecord& row : rows) {
            changed = true;
            const int railNo = row.value(0).toInt();
            const int bridgeId = row.value(1).toInt();
            // The count is read as a double and truncated.
            const int wanted = int(row.value(2).toDouble());
            // The catalogue's span, at least 1. For a one-position bridge only the first mark is
            // matched, so "(5-" places it where a group's mark is "5".
            const int positions = std::max(1, findBridge(dm, bridgeId).positions);
            const TDinRail* rail = rails.railInUse(railNo);
            int placed = 0;
            for (const auto& [first, last] : parseBridgedMarks(row.value(3).toString())) {
                // A rail not in use places none, and the note then reports 0 of the wanted count.
                if (placed >= wanted || !rail)
                    break;
                bool done = false;
                // Each range places at most one bridge: the first position whose marks match and
                // where lane 1, or else lane 2, is still free.
                for (int slot = 1; slot <= TDinRail::kMaxGroups && !done; ++slot) {
                    TTerminalGroup* g = rail->group(slot);
                    if (!g || g->nCount <= 0)
                        continue;
                    for (int p = 1; p + positions - 1 <= positionsOf(*g) && !done; ++p) {
                        if (g->mark(p) != first || (positions > 1 && g->mark(p + positions - 1) != last))
                            continue;
                        done = plugBridge(*g, 1, p, positions, bridgeId) ||
                               plugBridge(*g, 2, p, positions, bridgeId);
                    }
                }
                if (done)
                    ++placed;
            }
            if (placed < wanted)
                notes << QStringLiteral(
                             "%1 (rail %2): %3 of %4 placed again from their marks; the others were "
                             "taken off")
                             .arg(row.value(4).toString().trimmed())
                             .arg(railNo)
                             .arg(placed)
                             .arg(wanted);
        }
    }
    // The return value of StorePlacedBridges is not used here.
    if (changed)
        StorePlacedBridges(dm, rails);
    return notes;
}

} // namespace boxcraft
