#pragma once

#include <QString>
#include <QStringList>

// The statements the program holds over the catalogue and the working set. Parameters are bound,
// never pasted into the text.
namespace boxcraft::sql {

QString refTerminals();       // terminal catalogue, active and not deactivated rows
QString refGlands();          // gland catalogue with colour and type names
QString bridgesForTerminal(); // bridges that fit :N_TERMINAL_ID
// One row per specification line. The lines are shown in the text order of VC_LEGEND_FOR_ORDER;
// the data set sorts them, as the engine's sort of these wide rows costs more than the rest of the
// statement together.
QString specification();
QString specificationByGroups(); // totals per catalogue item and item group
QString controlElementTotals();
QString terminalsGroupedByDin();
// Every stored column of the working table, in one place for the readers and writers that take
// all of them.
QStringList workingSetColumns();
QString workingSetExport();
QString dinRailsInUse();     // the rails that hold terminals, with their DIN rail
QString moveRailToDinRail(); // puts every terminal of one rail number on another DIN rail
QString busbarsTopLevel();
QString drawingBlockFields();
QString textMessage();
QString availableBridges(); // bridges bonded to :N_TERMINAL_ID, shortest first
QString bridgeInfo();       // one bridge by :N_BRIDGE_ID
// The row an item written "with replace" overwrites: the first of the same type (:N_TYPE) or of
// the same sort group (:N_SORT); a type the catalogue does not know counts as group 0, and a row
// without a type is never taken.
QString replaceTarget();
QString guiText();

} // namespace boxcraft::sql
