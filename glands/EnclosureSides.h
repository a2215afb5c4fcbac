#pragma once

#include <QSqlRecord>
#include <QVariant>

#include <array>

namespace boxcraft {

// The usable geometry of one side wall of a catalogue enclosure, mm: margins from the side's left
// end, right end, top edge and bottom edge, and a strip excluded from the side (start, width).
struct SideFields
{
    double prituplenie = 0;
    double top = 0;
    double left = 0;
    double right = 0;
    double dLeft = 0;
    double dWidth = 0;
};

// A catalogue enclosure as the gland placement sees it: the body and its four sides A to D.
struct EnclosureSides
{
    double height = 0;
    double width = 0;
    double depth = 0;
    std::array<SideFields, 4> sides;

    // From a row of the enclosure list (or of the catalogue): HEIGHT, WIDTH, DEPTH and
    // A_PRITUPLENIE .. D_D_WIDTH, names in any case; a missing or empty value counts as 0.
    static EnclosureSides fromRecord(const QSqlRecord& record)
    {
        // QSqlRecord finds field names in any case.
        auto value = [&record](const QString& name) { return record.value(name).toDouble(); };
        EnclosureSides e;
        e.height = value(QStringLiteral("HEIGHT"));
        e.width = value(QStringLiteral("WIDTH"));
        e.depth = value(QStringLiteral("DEPTH"));
        const char letters[4] = {'A', 'B', 'C', 'D'};
        for (int s = 0; s < 4; ++s) {
            const QString p = QString(QLatin1Char(letters[s])) + QLatin1Char('_');
            SideFields& f = e.sides[size_t(s)];
            f.prituplenie = value(p + QStringLiteral("PRITUPLENIE"));
            f.top = value(p + QStringLiteral("TOP"));
            f.left = value(p + QStringLiteral("LEFT"));
            f.right = value(p + QStringLiteral("RIGHT"));
            f.dLeft = value(p + QStringLiteral("D_LEFT"));
            f.dWidth = value(p + QStringLiteral("D_WIDTH"));
        }
        return e;
    }
    // The length of a side (0..3): the width for A and B, the height for C and D.
    double sideLength(int side) const { return side < 2 ? width : height; }
};

// The same for many rows of one statement: the columns are found once, from the first row's
// layout, so that a list of thousands of enclosures is read without a name look-up per value.
class EnclosureSidesReader
{
public:
    explicit EnclosureSidesReader(const QSqlRecord& layout);
    EnclosureSides read(const QSqlRecord& record) const;

private:
    // Column of HEIGHT, WIDTH, DEPTH, then the six fields of A, B, C, D; -1 when missing.
    std::array<int, 27> m_columns{};
};

} // namespace boxcraft
