/*
 * Reads catalogue enclosure rows by column position. The reader resolves the 27 column names once
 * against a layout record, and read then fetches each value by index.
 */
#include "glands/EnclosureSides.h"

#include <QStringList>

namespace boxcraft {

namespace {

QStringList columnNames()
{
    QStringList names = {QStringLiteral("HEIGHT"), QStringLiteral("WIDTH"), QStringLiteral("DEPTH")};
    // This order (the body fields, then six per side from A to D) is the index order that read
    // relies on.
    for (const char side : {'A', 'B', 'C', 'D'})
        for (const char* field : {"_PRITUPLENIE", "_TOP", "_LEFT", "_RIGHT", "_D_LEFT", "_D_WIDTH"})
            names << QLatin1Char(side) + QLatin1String(field);
    return names;
}

} // namespace

EnclosureSidesReader::EnclosureSidesReader(const QSqlRecord& layout)
{
    static const QStringList names = columnNames();
    for (int i = 0; i < int(m_columns.size()); ++i) {
        // The record's own look-up ignores letter case; the filter's statement names its columns in
        // lower case.
        m_columns[i] = layout.indexOf(names[i]);
    }
}

EnclosureSides EnclosureSidesReader::read(const QSqlRecord& record) const
{
    auto value = [&record, this](int i) {
        const int c = m_columns[i];
        // A column absent from the layout reads as 0.
        return c < 0 ? 0.0 : record.value(c).toDouble();
    };
    EnclosureSides e;
    e.height = value(0);
    e.width = value(1);
    e.depth = value(2);
    for (int s = 0; s < 4; ++s) {
        // Side C (s = 2) starts at 15 and takes columns 15 to 20.
        const int base = 3 + s * 6;
        e.sides[s] = {value(base),     value(base + 1), value(base + 2),
                      value(base + 3), value(base + 4), value(base + 5)};
    }
    return e;
}

} // namespace boxcraft
