/*
 * Reads the catalogue's conductor, terminal, bar, device-name and enclosure figures into one
 * HeatCatalogue and answers conductor lookups from it. readHeatCatalogue runs its queries only
 * when the catalogue is connected. resistance20 and sections then walk the conductor list, which
 * the query leaves sorted by class and then by size.
 */
#include "thermal/HeatCatalogue.h"

#include "configuration/HeatInputs.h"
#include "data/TDM.h"

#include <QSqlRecord>

#include <algorithm>

namespace boxcraft {

std::optional<double> HeatCatalogue::resistance20(double section, int stranding) const
{
    std::optional<double> found;
    for (const Conductor& c : conductors)
        if (c.stranding == stranding && c.section <= section + 1e-9)
            found = c.resistance20; // sizes ascend: the last one not above is the one
    return found;
}

QList<double> HeatCatalogue::sections(int stranding) const
{
    QList<double> out;
    for (const Conductor& c : conductors)
        if (c.stranding == stranding)
            out << c.section;
    return out;
}

HeatCatalogue readHeatCatalogue(TDM& dm)
{
    HeatCatalogue c;
    // Not connected: every list stays empty, so isEmpty() holds.
    if (!dm.isConnected())
        return c;
    for (const QSqlRecord& r : dm.records(QStringLiteral(
             "SELECT N_SECTION, N_CLASS, N_RESISTANCE_20 FROM CONDUCTORS ORDER BY N_CLASS, N_SECTION")))
        c.conductors << HeatCatalogue::Conductor{r.value(0).toDouble(), r.value(1).toInt(),
                                                 r.value(2).toDouble()};
    // Terminals that carry a circuit's current (earth terminals and rail accessories carry none).
    const int terminal = int(HeatEntry::Kind::Terminal), bar = int(HeatEntry::Kind::Busbar);
    dm.forEachRow(
        QStringLiteral("SELECT N_TERMINAL_ID, N_CURRENT, N_POWER_LOSS, N_CROSS_SECTION, N_SECTION_MAX, "
                       "VC_NAME_RUS FROM ITEMS_TERMINALS WHERE N_TERMINAL_TYPE_ID IN (1, 2)"),
        {}, [&](const QSqlRecord&, const QSqlQuery& q) {
            // The name goes under the Terminal kind with the same id, which is the key russianName
            // is asked with.
            c.terminals.insert(q.value(0).toInt(), {q.value(1).toDouble(), q.value(2).toDouble(),
                                                    q.value(3).toDouble(), q.value(4).toDouble()});
            c.russianNames.insert({terminal, q.value(0).toInt()}, q.value(5).toString().trimmed());
        });
    for (const QSqlRecord& r :
         dm.records(QStringLiteral("SELECT N_BUS_ID, N_CURRENT, N_POWER_LOSS, N_SECTION_MAX, "
                                   "VC_NAME_RUS FROM BUSES WHERE N_PARENT_ID IS NULL"))) {
        // Only bars with no parent are kept, and N_SECTION_MAX fills both the section and the
        // maximum section.
        c.bars.insert(r.value(0).toInt(), {r.value(1).toDouble(), r.value(2).toDouble(),
                                           r.value(3).toDouble(), r.value(3).toDouble()});
        c.russianNames.insert({bar, r.value(0).toInt()}, r.value(4).toString().trimmed());
    }
    for (const QSqlRecord& r : dm.records(
             QStringLiteral("SELECT N_COMPONENT_ID, VC_NAME_RUS FROM C_COMPONENTS WHERE N_HAS_CHILD = 0")))
        c.russianNames.insert({int(HeatEntry::Kind::Device), r.value(0).toInt()},
                              r.value(1).toString().trimmed());
    // The catalogue gives the inner width; the walls are taken alike all round for the height.
    dm.forEachRow(
        QStringLiteral("SELECT VC_NAME_INT, HEIGHT, WIDTH, N_INTERNAL_WIDTH, N_POWER_T6, N_POWER_T5, "
                       "N_POWER_T4, N_POWER_T3 FROM KOROBKI"),
        {}, [&](const QSqlRecord&, const QSqlQuery& q) {
            HeatCatalogue::Enclosure e;
            e.nameInt = q.value(0).toString().trimmed();
            const double height = q.value(1).toDouble(), width = q.value(2).toDouble();
            e.innerWidth = q.value(3).isNull() ? width : q.value(3).toDouble();
            // The walls together are taken as outer width minus inner width, and the same is taken
            // off the height. For example, 160 high, 120 wide and 100 inside gives 140 inside
            // height; the result is never below 0.
            e.innerHeight = std::max(0.0, height - (width - e.innerWidth));
            for (int k = 0; k < 4; ++k)
                e.power40[size_t(k)] = q.value(4 + k).toDouble();
            c.addEnclosure(std::move(e));
        });
    return c;
}

} // namespace boxcraft
