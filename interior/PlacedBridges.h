#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace boxcraft {

class TDM;
class TDinRails;
class TTerminalGroup;

// A plug-in bridge where the terminal marking placed it: the group (its terminal row), the lane,
// the first position and the positions it covers.
struct PlacedBridge
{
    int terminalRowId = 0;
    int lane = 0;
    int position = 0;
    int positions = 0;
    int bridgeId = 0;
    bool operator==(const PlacedBridge&) const = default;
};

// Every bridge plugged into the lanes of the layout's groups, rail by rail.
QList<PlacedBridge> placedBridgesOf(const TDinRails& rails);

// Plugs a bridge into a group's lane; false (and nothing changed) when a position is outside the
// group or already bridged in that lane.
bool plugBridge(TTerminalGroup& group, int lane, int position, int positions, int bridgeId);

// The placed bridges of every rail written to the working set, as one action: where each sits, and
// their bill rows (one per rail and bridge kind with its count and bridged marks, under the first
// terminal row of the rail that carries it). Nothing is written when both are already so.
bool StorePlacedBridges(TDM& dm, const TDinRails& rails);

// After a new arrangement: the stored bridges plugged into the new groups again. A loaded
// configuration (the file carries the bill rows, not the places) gets them back from its bill rows
// and the marks they name. What cannot be placed again is named, and the bill follows what is placed.
QStringList RestorePlacedBridges(TDM& dm, TDinRails& rails);

// The bridge ranges a bill row names, "(1-2), (5-" as the marks of their first and last positions.
QList<QPair<QString, QString>> parseBridgedMarks(const QString& text);

} // namespace boxcraft
