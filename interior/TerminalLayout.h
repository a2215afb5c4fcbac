#pragma once

#include "interior/DinRails.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace boxcraft {

class TDM;

// One working-set terminal row as the layout reads it.
struct TerminalRow
{
    int id = 0;        // N_ID
    int railNo = 0;    // N_VALUE_3
    int count = 0;     // N_COUNT
    QString name;      // VC_NAME
    double width = 0;  // N_WIDTH
    double height = 0; // N_TERMINAL_LENGTH
    int colour = 0;    // N_COLOR
    QString imgTemplate;
    QString schemaTemplate;
    int owner = 0;  // N_VALUE_1
    int type = 0;   // N_VALUE_2, the catalogue terminal type
    int rowNo = 0;  // record number in the table, from 1
    int itemId = 0; // N_ITEM_ID
};

// Rows the layout could not take, each with the reason, for the user to see.
struct LayoutBuildResult
{
    QStringList refused;
};

// The profiles a terminal fits, from its rail rows in the catalogue (KL_DIN_RAILS.N_DIN_RAIL_ID in
// order): the profile flags accumulate; "any" stays only when there is no row or the last is 100.
TTypeDinRails LoadTerminalRailTypes(const QList<int>& railTypesOfTerminal);

// Builds the layout from the rows: rail numbers 1..10 in order, each number's groups on the rail of
// that slot (created, with empty rails below it, from the first group's profile when missing),
// then numbers every terminal. Rows of other rail numbers are left out; a 31st group of one number,
// or a group of more than 500 terminals, is refused and named in the result.
LayoutBuildResult BuildLayout(const QList<TerminalRow>& rows, const QHash<int, QList<int>>& railTypes,
                              TDinRails& rails);

// The same over the working set: reads the terminal rows and the catalogue's rail profiles.
LayoutBuildResult BuildLayoutFromTerminals(TDM& dm, TDinRails& rails);

// Number of distinct (cross-section, voltage, current) kinds among the terminals with a section;
// the first 30 kinds are remembered, every row of a kind beyond them counts again.
int GetCountOfVariousGroups(TDM& dm);

// A group shape on the layout canvas: its rail, left edge and working-set row.
struct CanvasGroupOrder
{
    int dinId = 0;
    double x = 0;
    int id = 0;
};

// Gives the terminal rows the order of their groups on the canvas: rail number first, then left to
// right. One action: the order, the legend numbers and the specification follow together.
bool ChangeOrderInTableTerminals(TDM& dm, const QList<CanvasGroupOrder>& groups);

} // namespace boxcraft
