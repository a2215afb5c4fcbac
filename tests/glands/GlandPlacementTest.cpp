// Guards the gland placement without a database or a window: the entry sizes, the zones of a
// side, the guillotine packing and its spreading, the earth bolt's move, the fixed capacities,
// the global array and its sorts, and the earth bolt's clearance to the DIN rails.
#include "glands/GlandPlacement.h"
#include "glands/EarthBolt.h"
#include "glands/GlandsFit.h"
#include "interior/DinRails.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace boxcraft;

namespace {

// A side 200 mm long and 80 deep with 15 mm margins at the ends, 12 at the lid, 10 at the bottom:
// zone 1 runs from (15, 12) to (185, 70).
constexpr SideFields kPlainSide{10, 12, 15, 15, 0, 0};

TCGland piece(double radius, int type = 30, int legendNo = 1)
{
    TCGland g;
    g.nRadius = radius;
    g.nType = type;
    g.nLegendNo = legendNo;
    g.strSide = sides::kA;
    return g;
}

struct Placed
{
    bool fits = false;
    int placed = 0;
    TArrayTemplate glands;
    TEarthBoltRecord bolt;
};

Placed place(const SideZones& zones, const std::vector<TCGland>& pieces)
{
    Placed p;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        p.glands[int(i) + 1] = pieces[i];
    p.fits = PlaceSideGlands(zones, p.glands, sides::kA, p.bolt, &p.placed);
    return p;
}

} // namespace

TEST(GlandPlacement, EntrySizesComeFromMetricThreadsOnly)
{
    const struct
    {
        const char* entry;
        double size;
    } cases[] = {{"M20x1.5", 20}, {"M100", 100}, {"M100x2", 100}, {"M16x1.5", 16},  {"M6", 6},
                 {"M8x1.25", 8},  {"M2.5", 2.5}, {"PG16", 0},     {"1/2\" NPT", 0}, {"G3/4", 0},
                 {"m20x1.5", 0},  {"M", 0},      {"Mx20", 0},     {"", 0},          {"M-20", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseEntrySize(QString::fromUtf8(c.entry)), c.size) << c.entry;
}

TEST(GlandPlacement, ZonesOfASideWithAndWithoutAnExcludedStrip)
{
    const SideZones plain = SetSideZones(kPlainSide, 200, 80);
    EXPECT_EQ(std::vector<double>({plain.x1, plain.y1, plain.x2, plain.y2, plain.x1b, plain.x2b}),
              std::vector<double>({15, 12, 185, 70, 0, 0}));
    EXPECT_FALSE(plain.hasSecond());

    const SideZones strip = SetSideZones({10, 12, 15, 15, 180, 40}, 400, 80);
    EXPECT_EQ(std::vector<double>({strip.x1, strip.x2, strip.x1b, strip.x2b, strip.y1b, strip.y2b}),
              std::vector<double>({15, 180, 220, 385, 12, 70}));
    EXPECT_TRUE(strip.hasSecond());

    // A strip of no width, or one that starts at 0, excludes nothing.
    EXPECT_FALSE(SetSideZones({10, 12, 15, 15, 180, 0}, 400, 80).hasSecond());
    EXPECT_FALSE(SetSideZones({10, 12, 15, 15, 0, 40}, 400, 80).hasSecond());
}

TEST(GlandPlacement, RoundsToTenthsWithHalvesToTheEvenTenth)
{
    EXPECT_DOUBLE_EQ(roundToTenth(0.25L), 0.2);
    EXPECT_DOUBLE_EQ(roundToTenth(0.75L), 0.8);
    EXPECT_DOUBLE_EQ(roundToTenth(62.75L), 62.8);
    EXPECT_DOUBLE_EQ(roundToTenth(44.25L), 44.2);
    EXPECT_DOUBLE_EQ(roundToTenth(-1.25L), -1.2);
    EXPECT_DOUBLE_EQ(roundToTenth(7.13L), 7.1);
}

TEST(GlandPlacement, FindAndMarkTakesTheTightestRectangleAndSplitsItAlongItsLargerLeftover)
{
    TarRectangles ar;
    ClearArrayRectangles(ar);
    AddArrayRectangle(ar, 59, 171, 'A', 0, 0, 15, 12);
    AddArrayRectangle(ar, 30, 50, 'A', 220, 12, 0, 0);
    AddArrayRectangle(ar, 24, 24, 'B', 0, 0, 0, 0); // another side's: never handed out here

    // A 24 mm piece fits both 'A' rectangles; the second leaves less room across.
    TPointExtended corner;
    ASSERT_TRUE(FindAndMark(ar, 24, 24, 'A', &corner));
    EXPECT_EQ(corner, (TPointExtended{220, 12}));
    // Leftover along (26) is larger than across (6): the rectangle keeps the part below the
    // piece, and the part right of it over the whole height is added.
    ASSERT_EQ(ar.used, 4);
    EXPECT_EQ(std::vector<double>({ar.items[1].SideLeft, ar.items[1].SideTop, double(ar.items[1].pos.X),
                                   double(ar.items[1].pos.Y)}),
              std::vector<double>({6, 24, 220, 36}));
    EXPECT_EQ(std::vector<double>({ar.items[3].SideLeft, ar.items[3].SideTop, double(ar.items[3].pos.X),
                                   double(ar.items[3].pos.Y)}),
              std::vector<double>({30, 26, 244, 12}));

    // Leftover along smaller than across: the part below the piece spans the whole width.
    TarRectangles tall;
    ClearArrayRectangles(tall);
    AddArrayRectangle(tall, 100, 30, 'A', 0, 0, 5, 5);
    ASSERT_TRUE(FindAndMark(tall, 20, 20, 'A', &corner));
    EXPECT_EQ(corner, (TPointExtended{5, 5}));
    EXPECT_EQ(
        std::vector<double>({tall.items[0].SideLeft, tall.items[0].SideTop, double(tall.items[0].pos.X)}),
        std::vector<double>({20, 10, 20}));
    EXPECT_EQ(
        std::vector<double>({tall.items[1].SideLeft, tall.items[1].SideTop, double(tall.items[1].pos.Y)}),
        std::vector<double>({80, 30, 20}));

    // Nothing of 'A' is large enough.
    EXPECT_FALSE(FindAndMark(tall, 90, 31, 'A', &corner));
}

TEST(GlandPlacement, ARectangleListHoldsAHundredAndDropsTheRest)
{
    TarRectangles ar;
    ClearArrayRectangles(ar);
    for (int i = 0; i < 120; ++i)
        AddArrayRectangle(ar, 10, 10, 'A', i, 0, 0, 0);
    EXPECT_EQ(ar.used, TarRectangles::kSlots);
    EXPECT_EQ(double(ar.items[99].pos.X), 99);
    // A full list still hands out its rectangles; the split part that has no slot is dropped.
    TPointExtended corner;
    EXPECT_TRUE(FindAndMark(ar, 4, 4, 'A', &corner));
    EXPECT_EQ(ar.used, TarRectangles::kSlots);
}

TEST(GlandPlacement, ASingleGlandEndsInTheMiddleOfItsZone)
{
    const Placed p = place(SetSideZones(kPlainSide, 200, 80), {piece(11)});
    EXPECT_TRUE(p.fits);
    EXPECT_EQ(p.placed, 1);
    EXPECT_DOUBLE_EQ(p.glands[1].nX, 100);
    EXPECT_DOUBLE_EQ(p.glands[1].nY, 41);

    // The middle of 15..184.5 is 99.75: rounded to the even tenth.
    const Placed q = place(SetSideZones({10, 12, 15, 15.5, 0, 0}, 200, 80), {piece(11)});
    EXPECT_DOUBLE_EQ(q.glands[1].nX, 99.8);
}

TEST(GlandPlacement, AnExcludedStripGivesTwoZonesSpreadEachByItsOwnBlock)
{
    // One row of 16 mm glands fits across (12..30): the pieces take turns between the zones.
    const SideZones zones = SetSideZones({10, 12, 15, 15, 180, 40}, 400, 40);
    const Placed two = place(zones, {piece(8), piece(8)});
    EXPECT_TRUE(two.fits);
    EXPECT_DOUBLE_EQ(two.glands[1].nX, 97.5);  // middle of 15..180
    EXPECT_DOUBLE_EQ(two.glands[2].nX, 302.5); // middle of 220..385
    EXPECT_DOUBLE_EQ(two.glands[1].nY, 21);
    EXPECT_DOUBLE_EQ(two.glands[2].nY, 21);

    // Two pieces per zone: each block is stretched to its own zone's far end.
    const Placed four = place(zones, {piece(8), piece(8), piece(8), piece(8)});
    EXPECT_TRUE(four.fits);
    EXPECT_NEAR(four.glands[1].nX, 53.8, 1e-9);
    EXPECT_NEAR(four.glands[3].nX, 141.2, 1e-9);
    EXPECT_NEAR(four.glands[2].nX, 258.8, 1e-9);
    EXPECT_NEAR(four.glands[4].nX, 346.2, 1e-9);
    for (int i = 1; i <= 4; ++i) {
        const TCGland& g = four.glands[i];
        const bool inFirst = g.nX - g.nRadius >= zones.x1 && g.nX + g.nRadius <= zones.x2;
        const bool inSecond = g.nX - g.nRadius >= zones.x1b && g.nX + g.nRadius <= zones.x2b;
        EXPECT_TRUE(inFirst != inSecond) << "piece " << i << " at " << g.nX;
    }
}

TEST(GlandPlacement, LargestFirstAndASideWithoutRoomKeepsWhatWasPlaced)
{
    // 42 mm footprints in a zone 171 wide and 59 deep: four fit in the row, the fifth does not.
    std::vector<TCGland> pieces;
    for (int i = 0; i < 5; ++i)
        pieces.push_back(piece(20, 30, i + 1));
    pieces.insert(pieces.begin(), piece(5, 30, 9)); // the smallest goes last
    const Placed p = place(SetSideZones(kPlainSide, 200, 80), pieces);
    EXPECT_FALSE(p.fits);
    EXPECT_EQ(p.placed, 4);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(p.glands[i].nRadius, 20);
        EXPECT_GT(p.glands[i].nX, 0);
    }
    // Not placed: the fifth large piece and the small one keep no position.
    EXPECT_EQ(p.glands[5].nX, 0);
    EXPECT_EQ(p.glands[6].nLegendNo, 9);
    EXPECT_EQ(p.glands[6].nX, 0);
}

TEST(GlandPlacement, SortingByRadiusKeepsEqualsInOrderAndStopsAtFreeSlots)
{
    TArrayTemplate a;
    const double radii[] = {5, 0, 10, 20, 20, 3};
    for (int i = 0; i < 6; ++i)
        a[i + 1] = piece(radii[i], 30, i + 1);
    SortGlandsByRadius(a);
    std::vector<int> order;
    for (int i = 1; i <= 6; ++i)
        order.push_back(a[i].nLegendNo);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 5, 3, 6}));
}

TEST(GlandPlacement, TheEarthBoltMovesRightwardsFromTheLeftEnd)
{
    // A 40 mm gland and a 14 mm bolt below it; spread, the bolt stands at 44.8.
    TEarthBoltRecord before;
    const Placed p = place(SetSideZones(kPlainSide, 200, 80), {piece(7, kEarthBoltType, 2), piece(20)});
    EXPECT_TRUE(p.fits);
    ASSERT_EQ(p.glands[2].nType, kEarthBoltType);
    EXPECT_DOUBLE_EQ(p.glands[1].nX, 100);
    // The first position from 15 + 7 + 3 in 1 mm steps that keeps more than 4 mm to the gland
    // and to the bolt's own spread place.
    EXPECT_DOUBLE_EQ(p.glands[2].nX, 25);
    EXPECT_DOUBLE_EQ(p.glands[2].nY, 62.8);
    EXPECT_EQ(p.bolt.fstr_SIDE_EarthBolt, sides::kA);
    EXPECT_EQ(p.bolt.fnN_Left_EarthBolt, 25);
    EXPECT_EQ(p.bolt.fnN_Radius_EarthBolt, 7);
}

TEST(GlandPlacement, TheEarthBoltIsSearchedFromTheRightEndWhenTheLeftIsTaken)
{
    // Two 40 mm glands side by side, the bolt spread to 29.5 under the first: nothing left of it
    // keeps its distance to its own place, so the search starts at 185 - 7 - 3 going left.
    TCGland bolt = piece(7, kEarthBoltType, 3);
    bolt.nInnerLength = 30;
    const Placed p = place(SetSideZones(kPlainSide, 200, 80), {piece(20, 30, 1), piece(20, 30, 2), bolt});
    EXPECT_TRUE(p.fits);
    EXPECT_DOUBLE_EQ(p.glands[3].nX, 175);
    EXPECT_DOUBLE_EQ(p.glands[3].nY, 62.8);
    EXPECT_EQ(p.bolt.fnN_Left_EarthBolt, 175);
    EXPECT_EQ(p.bolt.fnN_InnerLength_EarthBolt, 30);

    // A bolt that finds no place anywhere keeps its own, and the record stays as it was.
    TArrayTemplate alone;
    alone[1] = piece(7, kEarthBoltType);
    TEarthBoltRecord record;
    record.fstr_SIDE_EarthBolt = sides::kD;
    record.fnN_Left_EarthBolt = 99;
    EXPECT_TRUE(PlaceSideGlands(SetSideZones({10, 12, 15, 170, 0, 0}, 200, 80), alone, sides::kA, record));
    EXPECT_DOUBLE_EQ(alone[1].nX, 22.5);
    EXPECT_EQ(record.fstr_SIDE_EarthBolt, sides::kD);
    EXPECT_EQ(record.fnN_Left_EarthBolt, 99);
}

TEST(GlandPlacement, TheEarthBoltNeverMovesIntoTheExcludedStrip)
{
    // The bolt lands in zone 2 (90..385); going right from zone 1's left end, the first place clear
    // of every gland would be 69, inside the strip 60..90. It goes to the first place inside a zone.
    const SideZones zones = SetSideZones({10, 12, 15, 15, 60, 30}, 400, 40);
    const Placed p =
        place(zones, {piece(8, 30, 1), piece(8, 30, 2), piece(8, 30, 3), piece(7, kEarthBoltType, 4)});
    ASSERT_TRUE(p.fits);
    const TCGland& bolt = p.glands[4];
    ASSERT_EQ(bolt.nType, kEarthBoltType);
    EXPECT_DOUBLE_EQ(bolt.nX, 97);
    EXPECT_GE(bolt.nX - bolt.nRadius, zones.x1b);
}

TEST(GlandPlacement, TheGlobalArrayReplacesOneSideAtATime)
{
    TArrayTemplate global;
    global[1] = piece(10);
    global[1].nTotalCount = 2;
    global[2] = piece(10);
    global[3] = piece(12);
    global[3].strSide = sides::kB;
    TArrayTemplate side;
    side[1] = piece(6, 30, 4);
    side[1].nX = 50;
    side[1].nDrawn = 1;
    side[1].nTotalCount = 7;
    side[2] = piece(0); // no piece: not copied

    EXPECT_EQ(SetGlandsBySide(side, global, sides::kA), 1);
    EXPECT_EQ(global[1].nRadius, 6);
    EXPECT_EQ(global[1].nX, 50);
    EXPECT_EQ(global[1].nDrawn, 0);
    EXPECT_EQ(global[1].nTotalCount, 0); // the count stays with the working-set row
    EXPECT_TRUE(global[2].strSide.isEmpty());
    EXPECT_EQ(global[2].nRadius, 0);
    EXPECT_EQ(global[3].strSide, sides::kB);
    EXPECT_EQ(GetNextFreeIndex(global), 2);

    // A full array stores nothing more.
    TArrayTemplate full;
    for (int i = 1; i <= TArrayTemplate::kSlots; ++i) {
        full[i] = piece(5);
        full[i].strSide = sides::kC;
    }
    EXPECT_EQ(GetNextFreeIndex(full), 0);
    SetGlandsBySide(side, full, sides::kA);
    for (int i = 1; i <= TArrayTemplate::kSlots; ++i)
        EXPECT_EQ(full[i].strSide, sides::kC);
}

TEST(GlandPlacement, TheDrawingSortsBySideThenAlongAndByDepth)
{
    TArrayTemplate a;
    const struct
    {
        const QString& side;
        double x, y;
    } pieces[] = {{sides::kB, 10, 5}, {sides::kA, 50, 30}, {sides::kD, 1, 2}, {sides::kA, 20, 10}};
    for (int i = 0; i < 4; ++i) {
        a[i + 1] = piece(5, 30, i + 1);
        a[i + 1].strSide = pieces[i].side;
        a[i + 1].nX = pieces[i].x;
        a[i + 1].nY = pieces[i].y;
    }
    EXPECT_TRUE(SortArrayTemplateByX(a));
    std::vector<int> order;
    for (int i = 97; i <= 100; ++i)
        order.push_back(a[i].nLegendNo);
    EXPECT_EQ(order, (std::vector<int>{4, 2, 1, 3}));
    EXPECT_TRUE(a[1].strSide.isEmpty());

    EXPECT_TRUE(SortArrayTemplateByY(a));
    order.clear();
    for (int i = 97; i <= 100; ++i)
        order.push_back(a[i].nLegendNo);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 4, 2}));
}

TEST(EarthBoltClearance, TheSideAExampleWithUEqualTo25)
{
    // A 200 mm wide body, a first rail 150 mm long, the bolt's centre 20 mm from the end, radius
    // 10, inner length 30: U = 25 and 100 > 75 + 25 fails, so the height decides.
    TEarthBoltRecord bolt;
    bolt.fstr_SIDE_EarthBolt = sides::kA;
    bolt.fnN_Left_EarthBolt = 20;
    bolt.fnN_Radius_EarthBolt = 10;
    bolt.fnN_InnerLength_EarthBolt = 30;
    DinRailFigures rails{true, 150, 100, 150, 140};
    EXPECT_FALSE(EarthBoltKeepsClearOfDinRails(bolt, rails, 200, 200)); // (200 - 140) / 2 = 30
    EXPECT_TRUE(EarthBoltKeepsClearOfDinRails(bolt, rails, 200, 201));
    // The same distance from the other end.
    bolt.fnN_Left_EarthBolt = 180;
    EXPECT_FALSE(EarthBoltKeepsClearOfDinRails(bolt, rails, 200, 200));
    // Side B looks at the last rail (100 long): 100 > 50 + 25.
    bolt.fstr_SIDE_EarthBolt = sides::kB;
    EXPECT_TRUE(EarthBoltKeepsClearOfDinRails(bolt, rails, 200, 200));
    // Sides C and D: the inner length and 3 mm against the ends of the longest rail.
    bolt.fstr_SIDE_EarthBolt = sides::kC;
    EXPECT_FALSE(EarthBoltKeepsClearOfDinRails(bolt, rails, 200, 1000)); // 33 < 25 fails
    rails.maxWidth = 100;
    EXPECT_TRUE(EarthBoltKeepsClearOfDinRails(bolt, rails, 200, 1000)); // 33 < 50

    // No rails, no inner length or no bolt: nothing to keep clear of.
    EXPECT_TRUE(EarthBoltKeepsClearOfDinRails(bolt, DinRailFigures{}, 10, 10));
    bolt.fnN_InnerLength_EarthBolt = 0;
    EXPECT_TRUE(EarthBoltKeepsClearOfDinRails(bolt, rails, 10, 10));
    EXPECT_TRUE(EarthBoltKeepsClearOfDinRails(TEarthBoltRecord(), rails, 10, 10));
}

TEST(EarthBoltClearance, TheFiguresOfALayout)
{
    EXPECT_FALSE(DinRailFigures::of(nullptr).exist);
    TDinRails layout;
    EXPECT_FALSE(DinRailFigures::of(&layout).exist);
    const struct
    {
        int count;
        double height;
    } rails[] = {{25, 50}, {10, 60}};
    for (const auto& r : rails) {
        auto rail = std::make_unique<TDinRail>(1, 5000.0, 5000, 1);
        auto group = std::make_unique<TTerminalGroup>(1, r.count, QStringLiteral("t"), 6.0, r.height, 1.0, 0,
                                                      QString(), QString(), 1, 1, 1, 1);
        rail->AddGroup(group, false, true);
        layout.AddDinRail(rail);
    }
    const DinRailFigures f = DinRailFigures::of(&layout);
    EXPECT_TRUE(f.exist);
    EXPECT_EQ(f.firstRailWidth, 150);
    EXPECT_EQ(f.lastRailWidth, 60);
    EXPECT_EQ(f.maxWidth, 150);
    EXPECT_EQ(f.totalHeight, 160); // 50 + 60 and 50 between them
}

TEST(GlandsFit, AllFourSidesAndTheBoltDecideWithoutChangingAnything)
{
    GlandFitCheck check;
    check.pieces[0] = {{20, 30, 0}, {20, 30, 0}};
    check.pieces[2] = {{8, 30, 0}};
    EnclosureSides box;
    box.height = 200;
    box.width = 200;
    box.depth = 80;
    box.sides.fill(kPlainSide);
    EXPECT_TRUE(GlandsFitEnclosure(check, box));
    // Side C too short for its gland: 15 + 20 > 30 leaves no room.
    box.height = 30;
    EXPECT_FALSE(GlandsFitEnclosure(check, box));

    // A bolt of radius 10 and inner length 30 with a small side margin lands at 20 mm.
    box.height = 200;
    box.sides[0].left = 7;
    check.pieces[0] = {{10, kEarthBoltType, 30}};
    check.rails = {true, 150, 150, 150, 140};
    TEarthBoltRecord bolt;
    EXPECT_FALSE(GlandsFitEnclosure(check, box, &bolt));
    EXPECT_EQ(bolt.fnN_Left_EarthBolt, 20);
    EXPECT_EQ(bolt.GetBoltRadius(sides::kA), 10);
    EXPECT_EQ(bolt.GetBoltRadius(sides::kB), 0);
    EXPECT_EQ(bolt.GetBoltRadius(QString()), 10);
    box.height = 210;
    EXPECT_TRUE(GlandsFitEnclosure(check, box));
}
