/*
 * Reads what a drawing build needs from the catalogue through TDM: the block-field rows in N_ID
 * order, the bill totalled by group in a fixed order, and a lookup function for continuity plates.
 * The lookup runs a fresh query on each call and holds dm by reference, so it must not be called
 * after that TDM is gone.
 */
#include "app/DrawingSources.h"

#include "data/CatalogueStatements.h"
#include "data/TDM.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace boxcraft {

BlockFieldTable readBlockFieldTable(TDM& dm)
{
    QList<BlockField> rows;
    dm.forEachRow(
        QStringLiteral("SELECT VC_BLOCK_NAME, VC_FIELD, N_COORD_X, N_COORD_Y, N_POSITION, N_FONT_COLOR, "
                       "N_FONT_HEIGHT, N_ALIGN, N_WRAP_WIDTH, VC_TEXT_STYLE FROM DRW_BLOCK_FIELDS "
                       "ORDER BY N_ID"),
        {}, [&rows](const QSqlRecord&, const QSqlQuery& q) {
            // Text columns are trimmed so that block and field names compare without surrounding
            // spaces.
            rows << BlockField{.block = q.value(0).toString().trimmed(),
                               .field = q.value(1).toString().trimmed(),
                               .x = q.value(2).toDouble(),
                               .y = q.value(3).toDouble(),
                               .position = q.value(4).toInt(),
                               .fontColor = q.value(5).toInt(),
                               .fontHeight = q.value(6).toDouble(),
                               .align = q.value(7).toInt(),
                               .wrapWidth = q.value(8).toInt(),
                               .textStyle = q.value(9).toString().trimmed()};
        });
    return BlockFieldTable(std::move(rows));
}

QList<GroupedSpecificationLine> readSpecificationByGroups(TDM& dm)
{
    struct Read
    {
        // The group's sort key, kept beside the line only for the sort below.
        int sort = 0;
        GroupedSpecificationLine line;
    };
    QList<Read> rows;
    dm.forEachRow(sql::specificationByGroups(), {}, [&rows](const QSqlRecord& r, const QSqlQuery& q) {
        // Columns are looked up by name, so the statement's column order does not matter; an
        // absent column gives an invalid value, read as 0 or an empty string.
        auto v = [&](const char* name) { return q.value(r.indexOf(QLatin1String(name))); };
        rows << Read{v("N_SORT").toInt(),
                     GroupedSpecificationLine{.groupId = v("N_GROUP_ID").toInt(),
                                              .groupName = v("VC_GROUP_NAME").toString().trimmed(),
                                              .groupNameRussian = v("VC_GROUP_NAME_RUS").toString().trimmed(),
                                              .name = v("VC_NAME_FULL").toString().trimmed(),
                                              .nameRussian = v("VC_NAME_RUS_FULL").toString().trimmed(),
                                              .code = v("VEXO_CODE").toString().trimmed(),
                                              .owner = v("VC_OWNER").toString().trimmed(),
                                              .count = v("N_COUNT").toDouble()}};
    });
    // Orders by N_SORT, then full name, then code; stable_sort keeps rows equal in all three in
    // read order. E.g. sort 1 "Plug" comes before sort 2 "Gland", and within sort 2 "Gland" comes
    // before "Plug".
    std::stable_sort(rows.begin(), rows.end(), [](const Read& a, const Read& b) {
        if (a.sort != b.sort)
            return a.sort < b.sort;
        if (a.line.name != b.line.name)
            return a.line.name < b.line.name;
        return a.line.code < b.line.code;
    });
    QList<GroupedSpecificationLine> lines;
    lines.reserve(rows.size());
    for (Read& r : rows)
        lines << std::move(r.line);
    return lines;
}

OffshorePlateLookup offshorePlateLookup(TDM& dm)
{
    return [&dm](const QString& code) -> std::optional<OffshorePlate> {
        const QList<QSqlRecord> rows = dm.records(
            QStringLiteral("SELECT VC_CODE, N_OFFSHORE_A_H, N_OFFSHORE_A_W, N_OFFSHORE_B_H, N_OFFSHORE_B_W, "
                           "N_OFFSHORE_C_H, N_OFFSHORE_C_W, N_OFFSHORE_D_H, N_OFFSHORE_D_W, N_EXCEPTION_H, "
                           "N_EXCEPTION_W, N_SIDE_B_OFFSET FROM ITEMS_OFFSHORE_PLATES WHERE VC_CODE = :CODE"),
            {{QStringLiteral("CODE"), code}});
        // An unknown code gives no plate rather than one of zeros; with several rows for the code,
        // only the first is used.
        if (rows.isEmpty())
            return std::nullopt;
        const QSqlRecord& r = rows.first();
        // Sizes are read as double and widened to long double; a NULL column reads as 0.
        auto d = [&r](int i) -> long double { return r.value(i).toDouble(); };
        return OffshorePlate{.code = r.value(0).toString().trimmed(),
                             .aH = d(1),
                             .aW = d(2),
                             .bH = d(3),
                             .bW = d(4),
                             .cH = d(5),
                             .cW = d(6),
                             .dH = d(7),
                             .dW = d(8),
                             .exceptionH = d(9),
                             .exceptionW = d(10),
                             .sideBOffset = d(11)};
    };
}

} // namespace boxcraft
