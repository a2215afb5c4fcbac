/*
 * Turns the rows of the chosen-gland table into the 100-slot piece array that the placement and
 * the fit check read. chosenGlandRows copies the table's records in table order. LoadSideGlands
 * keeps the rows of one side that are mounted and hold a gland, then expands each row's quantity
 * into identical pieces in consecutive slots starting at 1.
 */
#include "glands/SideGlands.h"

#include "data/MemTable.h"
#include "data/WorkingTable.h"
#include "glands/GlandPlacement.h"

#include <cmath>

namespace boxcraft {

QList<QSqlRecord> chosenGlandRows(const MemTable& glands)
{
    QList<QSqlRecord> rows;
    rows.reserve(glands.count());
    for (int r = 0; r < glands.count(); ++r)
        rows.append(glands.record(r));
    return rows;
}

void LoadSideGlands(const QList<QSqlRecord>& rows, const QString& side, TArrayTemplate& glands)
{
    glands.Clear();
    int slot = 0;
    int ordinal = 0;
    for (const QSqlRecord& row : rows) {
        // Only the first 6 characters of the stored side are compared, so characters after the
        // sixth do not stop a match.
        if (row.value(wt::V_VALUE_1).toString().left(6) != side)
            continue;
        if (row.value(wt::N_VALUE_5).toInt() == wt::GlandLoose)
            continue;
        // A row added on the page and never given a gland holds nothing to place.
        if (row.value(wt::N_TYPE).toInt() == 0)
            continue;
        // The ordinal is counted before the diameter and quantity checks, so a mounted row that is
        // skipped below still uses up a legend number. For example, rows with diameters 20, 0 and
        // 25 give pieces numbered 1 and 3.
        ++ordinal;
        // The quantity is rounded to the nearest whole number: 2.5 gives 3, and 0.4 gives 0, which
        // skips the row.
        const int count = int(std::lround(row.value(wt::N_COUNT).toDouble()));
        const double diameter = row.value(wt::N_VALUE_1).toDouble();
        // The negated test also rejects a diameter that is NaN.
        if (!(diameter > 0) || count <= 0)
            continue;
        TCGland g;
        // N_VALUE_1 is the grid's across-corners column, so the radius is half of it. For example,
        // 24 gives 12.
        g.nRadius = diameter / 2;
        g.strTemplate =
            row.value(QStringLiteral("VC_SCHEMA_TEMPLATE")).toString().left(TCGland::kTemplateLength);
        g.strSide = side.left(TCGland::kSideLength);
        g.strName = row.value(wt::VC_NAME).toString().left(TCGland::kNameLength);
        g.strEntry = row.value(wt::VC_VALUE_2).toString();
        g.nSize = ParseEntrySize(g.strEntry);
        g.strLegendNo = row.value(wt::VC_LEGEND_NO).toString().left(TCGland::kLegendLength);
        g.nLegendNo = ordinal;
        g.nTotalCount = count;
        g.nType = row.value(wt::N_TYPE).toInt();
        g.nInnerLength = row.value(QStringLiteral("N_INNER_LENGTH")).toDouble();
        g.nThreadDiameter = row.value(QStringLiteral("N_THREAD_DIAMETER")).toDouble();
        g.nProtrusion = row.value(QStringLiteral("N_LENGTH_PROTR")).toDouble();
        g.bLocknut = row.value(wt::B_VALUE_1).toInt() != 0;
        g.bEarthTag = row.value(wt::B_VALUE_3).toInt() != 0;
        g.bSerratedWasher = row.value(wt::B_VALUE_4).toInt() != 0;
        g.sLocknutSchema = row.value(QStringLiteral("VC_LOCKNUT_SCHEMA_TEMPLATE")).toString();
        g.sEarthTagSchema = row.value(QStringLiteral("VC_EARTH_TAG_SCHEMA_TEMPLATE")).toString();
        g.sSerratedWasherSchema = row.value(QStringLiteral("VC_WASHER_SCHEMA_TEMPLATE")).toString();
        g.nLocknutThickness = row.value(QStringLiteral("N_LOCKNUT_THICKNESS")).toDouble();
        g.nEarthTagThickness = row.value(QStringLiteral("N_EARTH_TAG_THICKNESS")).toDouble();
        g.nSerratedWsherThickness = row.value(QStringLiteral("N_SERRATED_WASHER_THICKNESS")).toDouble();
        // The slot counter runs across rows. Once slot 100 is filled, later rows still advance the
        // ordinal but store nothing.
        for (int piece = 0; piece < count && slot < TArrayTemplate::kSlots; ++piece)
            glands[++slot] = g;
    }
}

} // namespace boxcraft
