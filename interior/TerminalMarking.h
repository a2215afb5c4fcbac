#pragma once

#include "interior/DinRails.h"

#include <QList>
#include <QString>

namespace boxcraft {

class TDM;

// One row of the marking grid: a terminal position of a group, its mark and its two bridge lanes.
struct MarkingRow
{
    int groupSlot = 0; // slot of the group on the rail
    int position = 0;  // 1..count within the group
    QString name;
    QString mark;
    bool terminal = false; // only terminals take marks
    BridgeSlot lane[2];
};

// The marks and plug-in bridges of one rail as the marking dialog edits them: one row per
// terminal position, bridges plugged over free runs of one group and unplugged whole.
class RailMarking
{
public:
    // The rows of the rail's groups, in slot and position order.
    void load(const TDinRail& rail);
    // Writes marks (cut to three characters) and lanes back into the rail's groups, whose marking
    // texts are joined again.
    void store(TDinRail& rail) const;

    const QList<MarkingRow>& rows() const { return m_rows; }
    // Rows are numbered from 1, as the grid shows them.
    const MarkingRow* row(int r) const { return r >= 1 && r <= m_rows.size() ? &m_rows[r - 1] : nullptr; }
    bool setMark(int r, const QString& mark);

    // The first row after `fromRow` that belongs to another group or already carries a bridge in
    // the lane; rows + 1 when there is none.
    int GetNextGroupRow(int fromRow, int groupSlot, int lane) const;
    // Plugs a bridge of `positions` positions at row `r`: first, inner and last rows. Nothing is
    // plugged (false) when the free run of the group from `r` is shorter.
    bool plug(int r, int lane, int bridgeId, int positions);
    // Takes the whole bridge through row `r` out of the lane.
    void unplug(int r, int lane);

private:
    QList<MarkingRow> m_rows;
};

// A bridge the catalogue offers for a terminal.
struct AvailableBridge
{
    int id = 0;
    QString name;
    QString code;
    int positions = 0;
    int manufacturer = 0;
};

// The bridges bonded to a catalogue terminal, shortest first.
QList<AvailableBridge> availableBridges(TDM& dm, int terminalId);
AvailableBridge findBridge(TDM& dm, int bridgeId);

} // namespace boxcraft
