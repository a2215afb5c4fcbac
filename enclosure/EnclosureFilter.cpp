/*
 * Builds the query text that lists the candidate enclosures and runs the gland check over the rows
 * it returns. `statement` selects each enclosure's prefixed name, sizes, per-side geometry and
 * plate and rail columns. It then adds conditions from `EnclosureFilterInputs`: the plate columns
 * the options need, the room left for the rails after margins and busbar allowances, the bar ids,
 * the material, the lid sizes and the control-station depth. Rows come smallest volume first. The
 * terminal needs are read beforehand with `terminalNeedsStatement` and reach the statement as
 * literals through the inputs. `checkGlandsOverList` walks the rows in that order and fills
 * `BadEnclosures`.
 */
#include "enclosure/EnclosureFilter.h"

#include <QStringList>

#include <cmath>

namespace boxcraft {
namespace enclosurefilter {

namespace {

// Halves to even, as the statement's numbers have always been rounded.
QString integer(double value)
{
    // `nearbyint` rounds in the current rounding mode, which by default sends halves to even: 2.5
    // gives 2 and 3.5 gives 4.
    return QString::number(static_cast<qint64>(std::nearbyint(value)));
}

// Produces 24 columns, four sides times six fields, each with null read as 0 and aliased in lower
// case, e.g. "coalesce(A_TOP,0) as a_top". Only C_D_WIDTH keeps the alias c_d_Width. The leading
// and trailing commas let it sit between the size columns and VC_OFFSHORE_PLATE.
QString sideGeometry()
{
    QStringList columns;
    for (const char side : {'a', 'b', 'c', 'd'}) {
        for (const char* field : {"PRITUPLENIE", "TOP", "LEFT", "RIGHT", "D_LEFT", "D_WIDTH"}) {
            const QString column =
                QChar(QLatin1Char(side)).toUpper() + QLatin1Char('_') + QLatin1String(field);
            QString alias = column.toLower();
            if (alias == QLatin1String("c_d_width"))
                alias = QStringLiteral("c_d_Width");
            columns << QStringLiteral("coalesce(%1,0) as %2").arg(column, alias);
        }
    }
    return QStringLiteral(", ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(", N_BUS_ID, N_SECOND_HOLE_POS, ");
}

// A number read from the database as the statement's text; null compares as unknown, so no
// enclosure passes (as the subquery it stands for would have it).
QString literal(const QVariant& value)
{
    // A null, a non-numeric or an infinite/NaN value becomes NULL, so `>= NULL` is unknown for
    // every row. The 'g', 17 format keeps a double's full precision.
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (value.isNull() || !ok || !std::isfinite(v))
        return QStringLiteral("NULL");
    return QString::number(v, 'g', 17);
}

} // namespace

// Ex types 0 and 2 share prefixes, and stainless is tested before the other materials. Any other
// type or material gives "00", e.g. type 1 with aluminium gives "15".
QString GetPrefix(int exTypeIndex, int material)
{
    const bool stainless = vocab::isStainless(material);
    if (exTypeIndex == 0 || exTypeIndex == 2) {
        if (stainless)
            return QStringLiteral("35");
        if (material == Polyester)
            return QStringLiteral("06");
        if (material == Aluminium)
            return QStringLiteral("05");
    } else if (exTypeIndex == 1) {
        if (stainless)
            return QStringLiteral("36");
        if (material == Polyester)
            return QStringLiteral("16");
        if (material == Aluminium)
            return QStringLiteral("15");
    }
    return QStringLiteral("00");
}

// Slots 0..3 count toward sides A/B and slots 4..7 toward C/D, and an unused slot adds nothing.
// Example: bars of width 100 and 150 in slots 0 and 2 give abAllowance 32+32+30 = 94 and
// abBarLength 150. A later used slot overwrites an earlier slot's bar id.
BusbarAllowances busbarAllowances(const std::array<BusbarSlotInput, 8>& busbarSlots)
{
    // Each bar takes 20 mm for itself and 12 mm of clearance; a side pair with bars 30 mm more.
    constexpr double kPerBar = 20 + 12;
    constexpr double kPerSidePair = 30;
    BusbarAllowances a;
    for (int i = 0; i < 8; ++i) {
        const BusbarSlotInput& s = busbarSlots[size_t(i)];
        if (s.terminalCount < 1)
            continue;
        if (i < 4) {
            a.abAllowance += kPerBar;
            a.abBarLength = std::max(a.abBarLength, s.barWidth);
            if (i < 2)
                a.sideABarId = s.busId;
            else
                a.sideBBarId = s.busId;
        } else {
            a.cdAllowance += kPerBar;
            a.cdBarLength = std::max(a.cdBarLength, s.barWidth);
        }
    }
    // The 30 mm pair allowance is added once, and only when that pair holds at least one bar.
    if (a.abAllowance > 0)
        a.abAllowance += kPerSidePair;
    if (a.cdAllowance > 0)
        a.cdAllowance += kPerSidePair;
    return a;
}

QString statement(const EnclosureFilterInputs& in)
{
    QStringList sql;
    // The prefix is joined to the name with a dot, e.g. '15.' || VC_NAME for Ex type 1 in
    // aluminium.
    sql << QStringLiteral("SELECT '") + GetPrefix(in.exTypeIndex, in.material) +
               QStringLiteral(
                   ".' || VC_NAME as VC_NAME, (select n_current from get_Current_by_box(vc_name_int)) as "
                   "MAX_CURRENT, N_POWER_EX");
    sql << QStringLiteral(", CAST(cast(height as int) as varchar(8)) ||' x ' || CAST(cast(width as int) as "
                          "varchar(8))||' x '||CAST(cast(depth as int) as varchar(8)) as VC_SIZES ");
    sql << QStringLiteral(", CAST(cast(height as int) as varchar(8)) ||' x ' || CAST(cast(width as int) as "
                          "varchar(8))||' x '||CAST(cast(depth_full as int) as varchar(8)) as VC_SIZESFULL");
    sql << QStringLiteral(
        ", coalesce(height,0) as height, coalesce(WIDTH,0) as width, coalesce(DEPTH,0) as depth, "
        "coalesce(DEPTH_FULL,0) as depth_full ");
    sql << sideGeometry();
    sql << QStringLiteral(
        " VC_OFFSHORE_PLATE, VC_OFFSHORE_PLATE_2, VC_OFFSHORE_PLATE_3, VC_OFFSHORE_PLATE_4, "
        "VC_MOUNTING_PLATE,  "
        "(SELECT VC_SCHEMA_TEMPLATE FROM GET_ENCLOSURE_SCHEMA_TEMPLATE(VC_NAME_INT)) as VC_SCHEMA_TEMPLATE, "
        "MATERIAL, N_INTERNAL_WIDTH, IIF(VC_OFFSHORE_PLATE is null, 0, 1) AS IS_OFFSHORE_1, "
        "IIF(VC_OFFSHORE_PLATE "
        "is null, 0, 1) AS IS_OFFSHORE_1_VISUAL,IIF(VC_OFFSHORE_PLATE_2 is null, 0, 1) AS IS_OFFSHORE_2, "
        "IIF(VC_OFFSHORE_PLATE_3 is null, 0, 1) AS IS_OFFSHORE_3, IIF(VC_OFFSHORE_PLATE_4 is null, 0, 1) AS "
        "IS_OFFSHORE_4,  IIF(VC_OFFSHORE_PLATE is null, 'N', 'Y') AS IS_C_OFFSHORE_1, VC_NAME_INT, "
        "N_DIN_RAIL_WIDTH, N_ID AS N_ENCLOSURE_ID FROM V_KOROBKI WHERE 1=1 ");

    // The continuity plate is a polyester option; each choice needs its plate column.
    if (in.material == Polyester) {
        // Choices not listed here add no condition, and the continuity plate is ignored for other
        // materials.
        switch (in.continuityPlate) {
        case 1:
            sql << QStringLiteral(" AND NOT(VC_OFFSHORE_PLATE_4 IS NULL) ");
            break;
        case 7:
        case 8:
            sql << QStringLiteral(" AND NOT(VC_OFFSHORE_PLATE_3 IS NULL) ");
            break;
        case 5:
        case 6:
            sql << QStringLiteral(" AND NOT(VC_OFFSHORE_PLATE_2 IS NULL) ");
            break;
        case 2:
        case 3:
        case 4:
            sql << QStringLiteral(" AND NOT(VC_OFFSHORE_PLATE IS NULL) ");
            break;
        default:
            break;
        }
    }
    if (in.mountingPlate)
        sql << QStringLiteral(" AND NOT(VC_MOUNTING_PLATE IS NULL) ");

    const BusbarAllowances bars = busbarAllowances(in.busbars);
    // Example: with the default 20 mm margins and one C/D bar (32+30), the condition reads WIDTH -
    // 102 >= widestRail. CHECK_TERMINALS_FOR_BOX must also yield 1 for the enclosure.
    if (in.haveTerminals) {
        // The widest rail decides the width: every rail must fit, not only the first.
        sql << QStringLiteral(" AND WIDTH - ") + integer(in.leftSpace + in.rightSpace + bars.cdAllowance) +
                   QStringLiteral(" >= ") + literal(in.widestRail) + QLatin1Char(' ');
        sql << QStringLiteral(" AND HEIGHT - ") + integer(in.upSpace + in.downSpace + bars.abAllowance) +
                   QStringLiteral(" >= ") + literal(in.stackedRailsHeight) + QLatin1Char(' ');
        sql << QStringLiteral(" AND 1 in (select N_SUCCESS FROM CHECK_TERMINALS_FOR_BOX(VC_NAME_INT)) ");
    }
    // With a mounting plate, the longest A/B bar is checked against the width. Without one, each
    // nonzero side bar id adds its own N_BUS_ID equality.
    if (in.mountingPlate) {
        sql << QStringLiteral(" AND WIDTH - 0 >= ") + integer(bars.abBarLength) + QLatin1Char(' ');
    } else {
        if (bars.sideABarId != 0)
            sql << QStringLiteral(" AND N_BUS_ID = ") + QString::number(bars.sideABarId) + QLatin1Char(' ');
        if (bars.sideBBarId != 0)
            sql << QStringLiteral(" AND N_BUS_ID = ") + QString::number(bars.sideBBarId) + QLatin1Char(' ');
    }
    // This condition is always added; with no C/D bars it compares against 0.
    sql << QStringLiteral(" AND HEIGHT - 0 >= ") + integer(bars.cdBarLength) + QLatin1Char(' ');
    sql << QStringLiteral(" AND MATERIAL = ") + QString::number(in.material);
    sql << QStringLiteral(" AND height >= ") + QString::number(in.lidHeight);
    // Materials 2 and 3 need 50 mm more width than the lid asks: a lidWidth of 200 requires a
    // width of at least 250.
    sql << QStringLiteral(" AND ((width >= ") + QString::number(in.lidWidth) +
               QStringLiteral(" AND NOT MATERIAL IN (2,3)) OR (WIDTH >=") +
               QString::number(in.lidWidth + 50) + QStringLiteral(" AND MATERIAL IN (2,3)))");
    if (in.controlStation)
        sql << QStringLiteral(" AND DEPTH_FULL >= 90");
    // Smallest volume first. The gland check's reference depends on this order, since its first
    // fit is the first fitting row.
    sql << QStringLiteral("ORDER BY height*width*depth");
    return sql.join(QLatin1Char('\n'));
}

// Per DIN rail, it sums the terminal widths and keeps the largest sum. Each rail's longest
// terminal plus 50 is summed, less 50, so the 50 mm only separates rails: rails with longest
// terminals of 60 and 80 give 110+130-50 = 190. RDB$DATABASE yields exactly one row.
QString terminalNeedsStatement()
{
    return QStringLiteral(
        "SELECT (select max(S) from (select sum(n_total_width) as S from V_choosen_terminals group by "
        "n_din_no)), (select sum(N) - 50 FROM ( select max(n_terminal_length) + 50 as N, n_din_no FROM "
        "V_choosen_terminals GROUP BY N_DIN_NO)) FROM RDB$DATABASE");
}

QString codeName(const QString& listedName)
{
    QString out = listedName;
    out.remove(QLatin1Char(' '));
    return out;
}

} // namespace enclosurefilter

QString checkGlandsOverList(int rowCount, const std::function<ListedEnclosure(int row)>& rowAt,
                            const std::function<bool(int row)>& glandsFit, BadEnclosures& bad)
{
    // Cleared first, so the set holds only this pass's misfits.
    bad.ClearBadKorobki();
    QString firstFit;
    // The reference starts large, so no row is skipped before a first fit exists.
    double refHeight = 10000, refWidth = 10000, refDepth = 10000;
    for (int row = 0; row < rowCount; ++row) {
        const ListedEnclosure e = rowAt(row);
        // A row that is no smaller than the first fit in any dimension is neither checked nor
        // marked bad. With a 300x200x150 first fit, 400x300x150 is skipped but 250x300x200 is
        // checked.
        if (e.height >= refHeight && e.width >= refWidth && e.depth >= refDepth)
            continue;
        // After the first fit is set, later fitting rows change nothing; non-fitting ones are
        // still recorded.
        if (!glandsFit(row)) {
            bad.AddBadKorobki(e.name);
        } else if (firstFit.isEmpty()) {
            firstFit = e.name;
            refHeight = e.height;
            refWidth = e.width;
            refDepth = e.depth;
        }
    }
    return firstFit;
}

} // namespace boxcraft
