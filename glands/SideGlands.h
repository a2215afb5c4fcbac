#pragma once

#include "glands/GlandTypes.h"

#include <QList>
#include <QSqlRecord>

namespace boxcraft {

class MemTable;

// The rows of the chosen-gland table, in table order, as the placement reads them.
QList<QSqlRecord> chosenGlandRows(const MemTable& glands);

// The pieces of one side, from the chosen-gland rows in order: a row belongs to the side when its
// side text cut to 6 characters is the side name. Rows supplied loose (mounting 401) and rows
// without a gland (added, never chosen) take neither room nor a legend ordinal; every other row
// gives one piece per unit of its quantity, numbered with the row's ordinal among the side's
// mounted rows. Pieces past slot 100 are dropped.
void LoadSideGlands(const QList<QSqlRecord>& rows, const QString& side, TArrayTemplate& glands);

} // namespace boxcraft
