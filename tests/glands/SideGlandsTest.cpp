// Guards how the chosen-gland rows become the pieces of a side: one piece per unit of quantity
// with the row's ordinal, loose glands and rows without a gland left out, the side text compared
// on its first six characters, and no more than 100 pieces.
#include "glands/SideGlands.h"
#include "data/WorkingTable.h"

#include <QSqlField>

#include <gtest/gtest.h>

using namespace boxcraft;

namespace {

struct Row
{
    QString side;
    int count = 1;
    double acrossCorners = 20;
    int type = 30;
    int mounting = wt::GlandOnSide;
    QString entry = QStringLiteral("M16x1.5");
    QString legend;
};

QSqlRecord record(const Row& r)
{
    QSqlRecord rec;
    const std::pair<QString, QVariant> fields[] = {
        {wt::V_VALUE_1, r.side},
        {wt::N_COUNT, r.count},
        {wt::N_VALUE_1, r.acrossCorners},
        {wt::N_TYPE, r.type == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(r.type)},
        {wt::N_VALUE_5, r.mounting},
        {wt::VC_VALUE_2, r.entry},
        {wt::VC_LEGEND_NO, r.legend},
        {wt::VC_NAME, QStringLiteral("Cable gland KF-E1")},
        {wt::B_VALUE_1, 1},
        {QStringLiteral("N_INNER_LENGTH"), 15},
        {QStringLiteral("VC_SCHEMA_TEMPLATE"), QStringLiteral("KF_E1_M16_WITH_A_LONG_BLOCK_NAME")},
    };
    for (const auto& [name, value] : fields) {
        rec.append(QSqlField(name, value.metaType()));
        rec.setValue(name, value);
    }
    return rec;
}

QList<QSqlRecord> records(const std::vector<Row>& rows)
{
    QList<QSqlRecord> list;
    for (const Row& r : rows)
        list << record(r);
    return list;
}

} // namespace

TEST(SideGlands, QuantitiesOrdinalsAndRowsLeftOut)
{
    const QList<QSqlRecord> rows = records({
        {.side = QStringLiteral("Side A"), .count = 3, .acrossCorners = 24, .legend = QStringLiteral("7")},
        {.side = QStringLiteral("Side B"), .count = 2},
        {.side = QStringLiteral("Side A"), .mounting = wt::GlandLoose}, // loose: no room, no ordinal
        {.side = QStringLiteral("Side A"), .type = 0},                  // added, never given a gland
        {.side = QStringLiteral("W/o mounting"), .mounting = wt::GlandLoose},
        {.side = QStringLiteral("Side A (left)"), .acrossCorners = 30, .entry = QStringLiteral("PG16")},
        {.side = QStringLiteral("Side A"), .acrossCorners = 0}, // no size: no piece, but counted
        {.side = QStringLiteral("Side A"), .acrossCorners = 16, .entry = QStringLiteral("M100")},
    });
    TArrayTemplate a;
    LoadSideGlands(rows, sides::kA, a);
    ASSERT_EQ(a.piecesCount(), 5);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(a[i].nLegendNo, 1);
        EXPECT_EQ(a[i].strLegendNo, QStringLiteral("7"));
        EXPECT_EQ(a[i].nTotalCount, 3);
        EXPECT_EQ(a[i].nRadius, 12);
        EXPECT_EQ(a[i].nSize, 16);
        EXPECT_EQ(a[i].strSide, sides::kA);
        EXPECT_TRUE(a[i].bLocknut);
        EXPECT_EQ(a[i].nInnerLength, 15);
        EXPECT_EQ(a[i].strTemplate.size(), TCGland::kTemplateLength);
        EXPECT_EQ(a[i].nX, 0);
    }
    // The side text is compared on its first six characters.
    EXPECT_EQ(a[4].nLegendNo, 2);
    EXPECT_EQ(a[4].nSize, 0);
    EXPECT_EQ(a[5].nLegendNo, 4);
    EXPECT_EQ(a[5].nSize, 100);

    LoadSideGlands(rows, sides::kB, a);
    EXPECT_EQ(a.piecesCount(), 2);
    EXPECT_EQ(a[1].nLegendNo, 1);
    LoadSideGlands(rows, sides::kC, a);
    EXPECT_EQ(a.piecesCount(), 0);
}

TEST(SideGlands, ASideHoldsAHundredPiecesAndDropsTheRest)
{
    const QList<QSqlRecord> rows =
        records({{.side = QStringLiteral("Side D"), .count = 80},
                 {.side = QStringLiteral("Side D"), .count = 50, .acrossCorners = 30}});
    TArrayTemplate a;
    LoadSideGlands(rows, sides::kD, a);
    EXPECT_EQ(a.piecesCount(), TArrayTemplate::kSlots);
    EXPECT_EQ(a[80].nLegendNo, 1);
    EXPECT_EQ(a[81].nLegendNo, 2);
    EXPECT_EQ(a[100].nLegendNo, 2);
    EXPECT_EQ(a[100].nTotalCount, 50);
}
