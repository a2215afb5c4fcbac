// Guards the DIN rail layout: building rails from terminal rows, numbering and earth marks, bridge
// descriptions, the place check, sizes, and the fixed capacities that are never written past.
#include <gtest/gtest.h>

#include "interior/DinRails.h"
#include "interior/TerminalLayout.h"

using namespace boxcraft;

namespace {

// Builds one terminal row; rowNo copies the id, the name is "T" plus the id, and the default
// itemId of 10 is the key the first test's profile table uses.
TerminalRow row(int id, int rail, int count, double width, int type = 1, double height = 50, int itemId = 10)
{
    TerminalRow r;
    r.id = id;
    r.railNo = rail;
    r.count = count;
    r.name = QStringLiteral("T%1").arg(id);
    r.width = width;
    r.height = height;
    r.type = type;
    r.rowNo = id;
    r.itemId = itemId;
    return r;
}

// Marks are one-based, so this reads positions 1 through nCount and returns an empty list for a
// group of zero terminals.
QStringList marks(const TTerminalGroup& g)
{
    QStringList list;
    for (int k = 1; k <= g.nCount; ++k)
        list << g.mark(k);
    return list;
}

} // namespace

TEST(DinRailLayout, RailNumbersThatSkipLowerOnesLeaveEmptyRailsOfTheFirstGroupsProfile)
{
    TDinRails rails;
    const QHash<int, QList<int>> profiles{{10, {2}}}; // G 32
    // Rows name rails 2 and 3 only, yet rail 1 must exist afterwards, so the layout fills the
    // lower numbers with rails of their own.
    BuildLayout({row(1, 2, 4, 6), row(2, 3, 2, 6)}, profiles, rails);
    EXPECT_EQ(rails.GetActualCount(), 3);
    ASSERT_TRUE(rails.rail(1));
    EXPECT_EQ(rails.rail(1)->nType, int(G32));
    // The filler rail takes the first group's profile but holds no groups, so its width stays
    // zero.
    EXPECT_EQ(rails.rail(1)->GetTotalWidth(), 0);
    EXPECT_EQ(rails.GetGroupsCount(2), 1);
    EXPECT_EQ(rails.GetGroupsCount(3), 1);
}

TEST(DinRailLayout, NumbersRunAcrossGroupsAndEarthTerminalsAreMarkedPE)
{
    TDinRails rails;
    // Row 2 has no terminals, row 3 has type 1000 and row 5 has type 2000; the expected marks show
    // how each kind is handled.
    const auto result = BuildLayout(
        {row(1, 1, 10, 6), row(2, 1, 0, 6), row(3, 1, 4, 6, 1000), row(4, 1, 10, 6), row(5, 1, 3, 6, 2000)},
        {}, rails);
    EXPECT_TRUE(result.refused.isEmpty());
    const TDinRail* rail = rails.rail(1);
    ASSERT_TRUE(rail);
    EXPECT_EQ(rail->GetActualCount(), 4) << "the empty group is skipped, the rest are built";
    // Only the four built groups count, with 10 + 4 + 10 + 3 = 27 terminals at 6 each.
    EXPECT_DOUBLE_EQ(rail->GetTotalWidth(), 27 * 6.0);
    QStringList all;
    for (int g = 1; g <= 3; ++g)
        all << marks(*rail->group(g));
    QStringList expected;
    for (int i = 1; i <= 10; ++i)
        expected << QString::number(i);
    expected << "PE"
             << "PE"
             << "PE"
             << "PE";
    // The earth group takes no numbers, so the third group carries on at 11 rather than 15.
    for (int i = 11; i <= 20; ++i)
        expected << QString::number(i);
    EXPECT_EQ(all, expected);
    // strMarking joins the group's marks with apostrophes.
    EXPECT_EQ(rail->group(1)->strMarking, QStringLiteral("1'2'3'4'5'6'7'8'9'10"));
    EXPECT_TRUE(marks(*rail->group(4)).join(QString()).isEmpty()) << "rail items are not numbered";
    EXPECT_EQ(rail->nType, int(AnyProfile)) << "a terminal without profile rows fits any rail";
}

TEST(DinRailLayout, CapacitiesAreRefusedWithAReasonNeverWrittenPast)
{
    TDinRails rails;
    QList<TerminalRow> rows;
    // One rail holds at most 30 groups, so the 31st one-terminal row is the first refused.
    for (int i = 1; i <= 31; ++i)
        rows << row(i, 1, 1, 5);
    // 501 terminals is one past the 500 marks a group can hold; the whole row is refused, so rail
    // 2 gets no group.
    rows << row(40, 2, 501, 5);
    const auto result = BuildLayout(rows, {}, rails);
    EXPECT_EQ(rails.GetGroupsCount(1), 30);
    EXPECT_EQ(rails.GetGroupsCount(2), 0);
    ASSERT_EQ(result.refused.size(), 2);
    // Refusals follow row order, and each reason names its row or its count.
    EXPECT_TRUE(result.refused[0].contains(QStringLiteral("T31")));
    EXPECT_TRUE(result.refused[1].contains(QStringLiteral("501")));

    TTerminalGroup g(1, 5, QStringLiteral("x"), 5, 50, 1, 0, {}, {}, 0, 1, 1, 1);
    // Positions run 1 to 500; 0 and 501 are refused without writing.
    EXPECT_FALSE(g.setMark(0, QStringLiteral("1")));
    EXPECT_FALSE(g.setMark(501, QStringLiteral("1")));
    // An over-long mark is accepted but cut to its first three characters.
    EXPECT_TRUE(g.setMark(500, QStringLiteral("ABCDE")));
    EXPECT_EQ(g.mark(500), QStringLiteral("ABC"));
    EXPECT_FALSE(g.setBridge(1, 501, {7, BridgeSlot::First}));

    // A thousand terminals in a layout: the counter's text is cut to three characters.
    TDinRails big;
    // Numbering runs through the whole layout, so the third group starts at 1001 and keeps only
    // "100".
    BuildLayout({row(1, 1, 500, 5), row(2, 1, 500, 5), row(3, 1, 2, 5)}, {}, big);
    EXPECT_EQ(big.rail(1)->group(3)->mark(1), QStringLiteral("100")) << "1001 cut";
}

TEST(DinRailLayout, RailOperationsReturnTheirResultCodes)
{
    // The rail is 100 long, so 20 terminals at 6 (width 120) overflow it.
    TDinRail rail(TH35x75, 100, 100, 1);
    auto wide = std::make_unique<TTerminalGroup>(1, 20, QStringLiteral("a"), 6, 50, 1, 0, QString(),
                                                 QString(), 0, 1, 1, 1);
    // With the fit check asked for, the group is refused and the unique_ptr the caller passed by
    // reference is left in place.
    EXPECT_EQ(rail.AddGroup(wide, true, false), TDinRail::kDoesNotFit);
    EXPECT_TRUE(wide) << "a refused group stays with the caller";
    // The third argument accepts the same group despite the overflow, and it takes index 1.
    EXPECT_EQ(rail.AddGroup(wide, true, true), 1);
    // These calls skip the fit check, so only the 30-slot capacity limits them, which they fill
    // through index 30.
    for (int i = 2; i <= 30; ++i) {
        auto g = std::make_unique<TTerminalGroup>(i, 1, QStringLiteral("g"), 1, 50, 1, 0, QString(),
                                                  QString(), 0, 1, i, 1);
        ASSERT_EQ(rail.AddGroup(g, false, false), i);
    }
    auto extra = std::make_unique<TTerminalGroup>(99, 1, QStringLiteral("x"), 1, 50, 1, 0, QString(),
                                                  QString(), 0, 1, 99, 1);
    EXPECT_EQ(rail.AddGroup(extra, false, false), TDinRail::kNoRoom);
    rail.DeleteGroup(5);
    // After a delete, the lowest free index is handed out again, so a removed slot is reused
    // before any error.
    EXPECT_EQ(rail.GetFreeIndex(), 5);
    EXPECT_EQ(rail.AddGroup(extra, false, false), 5);

    TDinRails rails;
    // A layout holds at most 10 rails, numbered in the order they are added.
    for (int i = 1; i <= 10; ++i) {
        auto r = std::make_unique<TDinRail>(TH35x75, 200, 200, 2);
        ASSERT_EQ(rails.AddDinRail(r), i);
    }
    auto eleventh = std::make_unique<TDinRail>(TH35x75, 200, 200, 2);
    EXPECT_EQ(rails.AddDinRail(eleventh), TDinRail::kNoRoom);
    // DeletDinRail returns 1 on success, and the freed number 4 goes to the next rail added.
    EXPECT_EQ(rails.DeletDinRail(4), 1);
    EXPECT_EQ(rails.GetActualCount(), 9);
    EXPECT_EQ(rails.AddDinRail(eleventh), 4);
    int correct = 0;
    auto g = std::make_unique<TTerminalGroup>(1, 1, QStringLiteral("g"), 1, 50, 1, 0, QString(), QString(), 0,
                                              1, 1, 1);
    TDinRails none;
    // Adding to a rail number that does not exist fails with kDoesNotFit, and the same code is
    // written to the out parameter.
    EXPECT_EQ(none.AddToDinRail(3, g, true, 1, correct), TDinRail::kDoesNotFit);
    EXPECT_EQ(correct, TDinRail::kDoesNotFit);
}

TEST(DinRailLayout, ProfilesSizesAndThePlaceCheck)
{
    // G 32 wins over TH 35 x 7.5.
    TTerminalGroup both(1, 1, QStringLiteral("x"), 6, 50, 1, 0, {}, {}, 0, 1, 1, 1);
    // When a terminal suits several profiles, the type it reports is chosen by profile, not by
    // list order.
    both.SetTypeDinRails(LoadTerminalRailTypes({TH35x75, G32}));
    EXPECT_EQ(both.GetTypeDinRail(), int(G32));
    // bDinAny is set only when AnyProfile is listed or when no profile is given at all.
    EXPECT_FALSE(LoadTerminalRailTypes({TH35x75}).bDinAny);
    EXPECT_TRUE(LoadTerminalRailTypes({TH35x75, AnyProfile}).bDinAny);
    EXPECT_TRUE(LoadTerminalRailTypes({}).bDinAny);

    TDinRails rails;
    // Each rail gets one terminal of width 6 and a different height, so the widest rail is 6.
    BuildLayout({row(1, 1, 1, 6, 1, 50), row(2, 2, 1, 6, 1, 60), row(3, 3, 1, 6, 1, 70)}, {}, rails);
    EXPECT_DOUBLE_EQ(rails.GetTotalHeight(), 280);
    EXPECT_DOUBLE_EQ(rails.GetMaxWidth(), 6);

    // Each place is {x, rail, length}; the first covers 200 to 260 on rail 1.
    const QList<GroupPlace> others{{200, 1, 60}, {400, 2, 60}};
    struct Case
    {
        double x;
        int rail;
        bool accepted;
        double length = 60;
    };
    // Touching edges are allowed and overlaps are not; x = 0 is refused even with nothing there.
    const Case cases[] = {
        {200, 1, false},     // landing exactly on another group
        {220, 1, false},     // left edge inside the other group
        {150, 1, false},     // right edge inside
        {190, 1, false, 80}, // covering a shorter group whole
        {210, 1, false, 20}, // inside a longer group
        {260, 1, true},      // edge to edge
        {140, 1, true},      // edge to edge on the left
        {220, 2, true},      // another rail's groups do not count
        {0, 1, false},       // no place
    };
    for (const Case& c : cases)
        EXPECT_EQ(TDinRails::CheckGroupPlace(others, c.length, c.x, c.rail), c.accepted)
            << c.x << "+" << c.length << " on " << c.rail;
}

TEST(DinRailLayout, BridgeDescriptionsNameTheBridgedMarks)
{
    TTerminalGroup g(1, 10, QStringLiteral("x"), 6, 50, 1, 0, {}, {}, 0, 1, 1, 1);
    for (int k = 1; k <= 10; ++k)
        g.setMark(k, QString::number(k));
    // Marks each position from `from` to `to` with bridge 7 in its lane, as First, Inner or Last.
    auto plug = [&g](int lane, int from, int to) {
        for (int k = from; k <= to; ++k)
            g.setBridge(lane, k,
                        {7, k == from ? BridgeSlot::First
                            : k == to ? BridgeSlot::Last
                                      : BridgeSlot::Inner});
    };
    plug(1, 1, 5);
    plug(1, 7, 9);
    plug(2, 2, 4);
    // Each lane is described separately, one parenthesised range of marks per bridge, joined by
    // commas.
    EXPECT_EQ(g.GetBridgesDescription(1), QStringLiteral("(1-5), (7-9)"));
    EXPECT_EQ(g.GetBridgesDescription(2), QStringLiteral("(2-4)"));
}

#include "interior/TerminalMarking.h"

namespace {

// A rail with one group of six terminals marked 1..6 and a two-terminal rail item after it.
std::unique_ptr<TDinRail> markedRail()
{
    // The rail is long enough that fit never limits these tests.
    auto rail = std::make_unique<TDinRail>(TH35x75, 5000, 5000, 1);
    auto g = std::make_unique<TTerminalGroup>(1, 6, QStringLiteral("AK"), 6, 50, 1, 0, QString(), QString(),
                                              2, 1, 1, 10);
    for (int k = 1; k <= 6; ++k)
        g->setMark(k, QString::number(k));
    rail->AddGroup(g, false, true);
    // Type 2000 makes this a rail item, which adds two unmarked rows after the group's six.
    auto item = std::make_unique<TTerminalGroup>(2, 2, QStringLiteral("End"), 2, 50, 1, 0, QString(),
                                                 QString(), 2, 2000, 2, 11);
    rail->AddGroup(item, false, true);
    return rail;
}

// Makes one digit per row for the given one-based lane, so a bridge reads as 1, then 2s, then 3.
QString flags(const RailMarking& m, int lane)
{
    QString out;
    for (const MarkingRow& r : m.rows())
        out += QString::number(r.lane[lane - 1].flag);
    return out;
}

} // namespace

TEST(TerminalMarking, BridgesPlugOverFreeRunsOfOneGroupAndUnplugWhole)
{
    auto rail = markedRail();
    RailMarking m;
    m.load(*rail);
    // Gives one row per terminal across both groups: 6 + 2.
    ASSERT_EQ(m.rows().size(), 8);
    EXPECT_FALSE(m.setMark(7, QStringLiteral("X"))) << "rail items take no marks";
    // The marking copy applies the same three-character cut as the group does.
    EXPECT_TRUE(m.setMark(1, QStringLiteral("X1234")));
    EXPECT_EQ(m.row(1)->mark, QStringLiteral("X12"));

    // A 3-position bridge at position 2: rows 2, 3, 4 are first, inner and last.
    EXPECT_TRUE(m.plug(2, 1, 77, 3));
    EXPECT_EQ(flags(m, 1), QStringLiteral("01230000"));
    // A 4-position bridge at position 4 would need a free run of 4: there are 3 (4 is taken).
    EXPECT_FALSE(m.plug(5, 1, 78, 4)) << "the group ends after position 6";
    // Gives the first row of the next group for a row and lane, here the rail item's row 7.
    EXPECT_EQ(m.GetNextGroupRow(5, 1, 1), 7);
    EXPECT_FALSE(m.plug(4, 1, 78, 2)) << "a lane position already bridged";
    EXPECT_TRUE(m.plug(5, 1, 78, 2));
    EXPECT_EQ(flags(m, 1), QStringLiteral("01231300"));
    // Unplug on an inner row takes the whole bridge, and only it.
    m.unplug(3, 1);
    EXPECT_EQ(flags(m, 1), QStringLiteral("00001300"));

    m.plug(2, 1, 77, 3);
    // store writes the marks and bridges back into the rail's groups, where the description and
    // strMarking read them.
    m.store(*rail);
    EXPECT_EQ(rail->group(1)->GetBridgesDescription(1), QStringLiteral("(2-4), (5-6)"));
    EXPECT_EQ(rail->group(1)->mark(1), QStringLiteral("X12"));
    EXPECT_EQ(rail->group(1)->strMarking, QStringLiteral("X12'2'3'4'5'6"));
}
