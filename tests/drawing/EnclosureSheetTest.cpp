// Guards the main assembly sheet's layout: the views around the cover by box state and material,
// where a gland is drawn, the interior's distance by start mode, and the title block's scale.
#include "drawing/EnclosureSheet.h"
#include "drawing/DrawingController.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace boxcraft;

namespace {

// Long double π, so the gland body's expected angle kPi / 2 compares exactly with the angle the
// sheet stores.
constexpr long double kPi = std::numbers::pi_v<long double>;

// Builds a box 200 high and 300 wide, 110 deep and 120 overall, whose state and material the tests
// vary; the half sizes 100 and 150 and the depth 110 recur in the expected positions below.
EnclosureSheetInput box(int state, int material = 0, const QString& name = QStringLiteral("35.200.300.120"))
{
    EnclosureSheetInput in;
    in.name = name;
    in.height = 200;
    in.width = 300;
    in.depth = 110;
    in.depthFull = 120;
    in.internalWidth = 290;
    in.boxState = state;
    in.material = material;
    return in;
}

// Collects the objects in the order forEachToSend hands them over, so every test that indexes into
// the list relies on the sheet's creation order.
QList<TRecDrawObject> stored(const DrawObjectStore& store)
{
    QList<TRecDrawObject> all;
    store.forEachToSend([&all](const TRecDrawObject& o) { all << o; });
    return all;
}

} // namespace

// For an empty state-1 box the interior's centre x of 340 is the cover's half width 150, the gap
// of 40 and the interior's own half width 150; start mode 1 moves it 50 further right, to 390.
TEST(EnclosureSheet, AnEmptyBoxHasItsCoverItsInteriorAndOneCallout)
{
    for (int mode : {0, 1}) {
        EnclosureSheetInput in = box(1);
        in.startMode = mode;
        DrawObjectStore store;
        const EnclosureSheet sheet = composeEnclosureViews(store, in);
        const QList<TRecDrawObject> objects = stored(store);
        ASSERT_EQ(objects.size(), 5) << "cover, interior, upper text, leader and shelf";
        EXPECT_EQ(objects[0].nId, 1);
        EXPECT_EQ(objects[0].sTemplate, QStringLiteral("box_34200300120_cover"));
        EXPECT_EQ(objects[0].cPoint, (TPointExtended{0, 0}));
        EXPECT_EQ(objects[0].nHeight, 200);
        EXPECT_EQ(objects[0].nWidth, 300);
        EXPECT_EQ(objects[1].sTemplate, QStringLiteral("box_34200300120"));
        EXPECT_EQ(objects[1].cPoint, (TPointExtended{mode == 0 ? 340.0L : 390.0L, 0}));
        EXPECT_TRUE(objects[1].bPlaceAtLegend);
        EXPECT_EQ(objects[2].sName, QStringLiteral("10"));
        EXPECT_EQ(objects[2].nGroupNo, 6);
        // Without chosen glands no edge gets a side view; the clearances 20 and 30 and the note
        // scale 2 are the bases that the later tests add to.
        EXPECT_FALSE(sheet.sideViews[0] || sheet.sideViews[1] || sheet.sideViews[2] || sheet.sideViews[3]);
        EXPECT_EQ(sheet.clearance[int(SheetEdge::Left)], 20);
        EXPECT_EQ(sheet.clearance[int(SheetEdge::Top)], 30);
        EXPECT_EQ(sheet.noteScale, 2.0L);
    }
}

// Side A lies on the top edge in state 1 and on the left edge in state 2; its view stands 100 + 30
// from the cover's centre either way, since state 2 draws the box 200 wide, and the gland body
// turns a quarter with the edge.
TEST(EnclosureSheet, ASideAGlandIsDrawnInTheViewOfItsEdge)
{
    TArrayTemplate placed;
    placed[1] = TCGland{.nX = 50,
                        .nY = 40,
                        .nRadius = 12,
                        .strEntry = "M20",
                        .strTemplate = "KG20",
                        .strSide = "Side A",
                        .strName = "KG 20",
                        .strLegendNo = "3",
                        .nProtrusion = 35};
    // For each state: the edge whose view shows side A, the group of the gland's top view, that
    // view's expected position and the body's angle.
    struct Case
    {
        int state;
        SheetEdge edge;
        int group;
        TPointExtended view;
        long double bodyAngle;
    };
    for (const Case& c :
         {Case{1, SheetEdge::Top, 1, {0, -130}, 0}, Case{2, SheetEdge::Left, 3, {130, 0}, kPi / 2}}) {
        EnclosureSheetInput in = box(c.state);
        in.chosenGlands = {{QStringLiteral("Side A"), 35}};
        in.placedGlands = &placed;
        DrawObjectStore store;
        const EnclosureSheet sheet = composeEnclosureViews(store, in);
        ASSERT_TRUE(sheet.sideViews[int(c.edge)].has_value()) << c.state;
        EXPECT_EQ(*sheet.sideViews[int(c.edge)], c.view) << c.state;
        const QList<TRecDrawObject> objects = stored(store);
        // Finds the first object drawn from the given block; a missing block yields a default
        // object, so the checks that follow fail rather than read past the list.
        const auto named = [&objects](const QString& block) {
            for (const TRecDrawObject& o : objects)
                if (o.sTemplate == block)
                    return o;
            return TRecDrawObject();
        };
        const TRecDrawObject top = named(QStringLiteral("KG20_top"));
        EXPECT_EQ(top.nGroupNo, c.group) << c.state;
        const TRecDrawObject body = named(QStringLiteral("KG20"));
        EXPECT_EQ(body.nAngle, c.bodyAngle) << c.state;
        // The body's width of 24 is twice the gland's radius of 12; the body lands in group 6 and
        // its truncated view in group 5.
        EXPECT_EQ(body.nGroupNo, 6);
        EXPECT_EQ(body.nWidth, 24);
        EXPECT_EQ(named(QStringLiteral("KG20_trunc")).nGroupNo, 5);
        if (c.state == 1) {
            // Traced: 0 + 150 - 50 = 100 and -130 - 110 + 40 = -200, with 110 the box's depth.
            EXPECT_EQ(top.cPoint, (TPointExtended{100, -200})) << "V.X + Wd/2 - x, V.Y - DEPTH + y";
            EXPECT_EQ(sheet.interiorOffset, 40);
        } else {
            // Traced: 130 + 110 - 40 = 200 and 0 + 150 - 50 = 100.
            EXPECT_EQ(top.cPoint, (TPointExtended{200, 100}))
                << "V.X + DEPTH - y, V.Y + Hd/2 - x, Hd the width";
            // The 225 adds the gland's 35, the state-1 offset of 40, a further 30 and the box's
            // overall depth of 120.
            EXPECT_EQ(sheet.interiorOffset, 35 + 40 + 30 + 120) << "the left edge carries glands";
        }
    }
}

// Material 1 with a gland chosen on side B: the cover's block code is checked by its prefix only,
// the second object carries the box's full name, and the flange comes third.
TEST(EnclosureSheet, BlockCodesAndTheFlangeFollowTheCatalogue)
{
    DrawObjectStore store;
    EnclosureSheetInput in = box(1, 1, QStringLiteral("36.150.150.080"));
    in.chosenGlands = {{QStringLiteral("Side B"), 20}};
    composeEnclosureViews(store, in);
    const QList<TRecDrawObject> objects = stored(store);
    ASSERT_GE(objects.size(), 4);
    EXPECT_TRUE(objects[0].sTemplate.startsWith(QStringLiteral("box_34150150080")));
    EXPECT_EQ(objects[1].sName, QStringLiteral("Ex-Enclosure Side B 36.150.150.080"));
    EXPECT_EQ(objects[2].sTemplate, QStringLiteral("box_34150150080_FLANGE"))
        << "right after the bottom edge's view";
    // The flange stands half the 200 height plus 30 from the cover's centre, on the side opposite
    // side A's view at (0, -130).
    EXPECT_EQ(objects[2].cPoint, (TPointExtended{0, 100 + 30}));
    EXPECT_EQ(objects[2].nType, 25);

    // Material 3 switches the cover's object type to 26 and its block file to boxes06.dxf.
    DrawObjectStore polyester;
    composeEnclosureViews(polyester, box(1, 3));
    EXPECT_EQ(stored(polyester)[0].nType, 26);
    EXPECT_EQ(stored(polyester)[0].sTemplateFile, QStringLiteral("boxes06.dxf"));
}

// The sheet's extent here is 260 high and 705 wide; these are divided by 371 and 550 respectively,
// and the larger ratio becomes the sheet scale.
TEST(EnclosureSheet, TheMainTitleBlockSetsTheSheetScaleAndTheSchemaView)
{
    DrawObjectStore store;
    const EnclosureSheetInput in = box(1);
    EnclosureSheet sheet = composeEnclosureViews(store, in);
    QList<DrawingView> views{DrawingView{.number = 0, .name = QStringLiteral("Schema view")}};
    addMainTitleBlock(store, in, sheet, &views);
    // top 100 + 30, bottom -100 - 30, left -150 - 20, right 340 + 150 + 30 + 15.
    const long double scale = std::max(260.0L / 371, 705.0L / 550);
    EXPECT_EQ(sheet.sheetScale, scale);
    const QList<TRecDrawObject> objects = stored(store);
    const TRecDrawObject& stamp = objects.last();
    EXPECT_EQ(stamp.sTemplate, QStringLiteral("SCHEMA_BLOCK"));
    // The stamp sits at the extent's top-left corner, -150 - 20 across and 100 + 30 up, and takes
    // the last id the sheet handed out.
    EXPECT_EQ(stamp.cPoint, (TPointExtended{-170, 130}));
    EXPECT_EQ(stamp.nId, sheet.lastId);
    // The schema view's corners are fixed offsets from the stamp, 31 left and 8 up, 632 right and
    // 461 down, each multiplied by the sheet scale.
    EXPECT_EQ(views[0].topLeft, (TPointExtended{-170 - 31 * scale, 130 + 8 * scale}));
    EXPECT_EQ(views[0].bottomRight, (TPointExtended{-170 + 632 * scale, 130 - 461 * scale}));
}

namespace {

// Keeps only objects of type 300, which the chain tests check as dimensions, in creation order.
QList<TRecDrawObject> dimensions(const DrawObjectStore& store)
{
    QList<TRecDrawObject> all;
    for (const TRecDrawObject& o : stored(store))
        if (o.nType == 300)
            all << o;
    return all;
}

// One expected dimension: its two end points, whether it measures along x, the offset of its
// dimension line, its text and its group.
struct Dimension
{
    TPointExtended from, to;
    bool horizontal;
    double line;
    QString text;
    int group;
};

// Compares dimensions pairwise in order; a count mismatch stops the check before any indexing, and
// every dimension must have an empty block template.
void expectDimensions(const QList<TRecDrawObject>& got, const QList<Dimension>& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (int i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(testing::Message() << what << ", dimension " << i);
        EXPECT_EQ(got[i].cPoint, want[i].from);
        EXPECT_EQ(got[i].cPoint1, want[i].to);
        EXPECT_EQ(got[i].bValue1, want[i].horizontal);
        EXPECT_DOUBLE_EQ(got[i].nOffset, want[i].line);
        EXPECT_EQ(got[i].strValue1(), want[i].text);
        EXPECT_EQ(got[i].nGroupNo, want[i].group);
        EXPECT_TRUE(got[i].sTemplate.isEmpty());
    }
}

} // namespace

// Two glands on side A, either side of the centre and level with each other: the view is at
// (0, -130), the glands at (90, -190) and (-90, -190).
TEST(EnclosureSheet, GlandChainsRunThroughTheCentreOrStackFromTheCorner)
{
    TArrayTemplate placed;
    placed[1] = TCGland{.nX = 60, .nY = 50, .nRadius = 10, .strTemplate = "KG16", .strSide = "Side A"};
    placed[2] = TCGland{.nX = 240, .nY = 50, .nRadius = 10, .strTemplate = "KG16", .strSide = "Side A"};
    // The corner is V.X + 150 and V.Y - 110; the glands stand 150 - 60 = 90 and 150 - 240 = -90
    // across, and -130 - 110 + 50 = -190 down.
    const TPointExtended V{0, -130}, right{90, -190}, left{-90, -190}, corner{150, -240};

    EnclosureSheetInput in = box(1);
    in.chosenGlands = {{QStringLiteral("Side A"), 20}, {QStringLiteral("Side A"), 20}};
    in.placedGlands = &placed;
    DrawObjectStore fromCentre;
    EnclosureSheet sheet = composeEnclosureViews(fromCentre, in);
    expectDimensions(dimensions(fromCentre),
                     {{left, V, true, -120, QStringLiteral("90"), 1},
                      {V, right, true, -120, QStringLiteral("90"), 1},
                      // across from the lid's face: the second gland is level with the first
                      {V, right, false, 160, QStringLiteral("60"), 1}},
                     "bottom centre");
    // Centre chains leave nothing stacked along the top edge.
    EXPECT_EQ(sheet.alongStack[int(SheetEdge::Top)], 0);

    in.startMode = 1;
    DrawObjectStore fromCorner;
    sheet = composeEnclosureViews(fromCorner, in);
    expectDimensions(dimensions(fromCorner),
                     {{corner, right, true, -270, QStringLiteral("60"), 1},
                      {corner, left, true, -290, QStringLiteral("240"), 1},
                      {corner, right, false, 170, QStringLiteral("50"), 1}},
                     "corner, the lines 10 apart times the notes' scale (2)");
    // The corner chains stack 40 along and 20 across the top edge, matching their two horizontal
    // lines and one vertical line at 20 apiece.
    EXPECT_EQ(sheet.alongStack[int(SheetEdge::Top)], 40);
    EXPECT_EQ(sheet.acrossStack[int(SheetEdge::Top)], 20);
    // The frame goes round the stacked lines below the view.
    addMainTitleBlock(fromCorner, in, sheet, nullptr);
    // -130 - 120 - 40 = -290 is the lowest chain line, so the frame's bottom now lies below the
    // view.
    const long double bottom = -130 - 120 - 40;
    EXPECT_EQ(sheet.sheetScale, std::max((130 - bottom) / 371, (390 + 150 + 30 + 30 + 170) / 550.0L));
}

// Elements at (-70, -32.5), (-70, 32.5) and (70, 32.5) on a 300 wide cover; the last chosen gland
// sticks out 15.
TEST(EnclosureSheet, LidChainsPassTheCoverCentreAndSkipLevelElements)
{
    // Element x is shifted by the cover's half width, so 80 - 150 = -70 and 220 - 150 = 70, while
    // y is kept. The level pair at 32.5 is chained along x and the pair sharing x -70 along y. The
    // first horizontal line stands 15 further out.
    EnclosureSheetInput in = box(1);
    in.chosenGlands = {{QStringLiteral("Side A"), 15}};
    in.lidElements = {{80, 32.5}, {220, 32.5}, {80, -32.5}};
    DrawObjectStore store;
    composeEnclosureViews(store, in);
    const TPointExtended C{0, 0};
    expectDimensions(dimensions(store),
                     {{{-70, 32.5}, C, true, 95 + 15, QStringLiteral("70"), 5},
                      {C, {70, 32.5}, true, 95, QStringLiteral("70"), 5},
                      {{-70, -32.5}, C, false, -145, QStringLiteral("32.5"), 5},
                      {C, {-70, 32.5}, false, -145, QStringLiteral("32.5"), 5}},
                     "lid");
}

// A quarter-turned box (200 high, 300 wide, drawn 200 wide and 300 high) turns its lid's elements
// with it: the row above the centre line goes to the left, the lid's left edge to the bottom; the
// chains run along the drawn cover's top and left edges.
TEST(EnclosureSheet, LidChainsOfAQuarterTurnedBoxFollowTheTurnedElements)
{
    // Turning moves (80, 32.5) to (-32.5, -70) and (220, 32.5) to (-32.5, 70); both share x, so
    // only the vertical chain through the centre is drawn, 70 each.
    EnclosureSheetInput in = box(2);
    in.lidElements = {{80, 32.5}, {220, 32.5}};
    DrawObjectStore store;
    composeEnclosureViews(store, in);
    const TPointExtended C{0, 0};
    // Level across, no dimension there; along, through the cover's centre.
    expectDimensions(dimensions(store),
                     {{{-32.5, -70}, C, false, -95, QStringLiteral("70"), 5},
                      {C, {-32.5, 70}, false, -95, QStringLiteral("70"), 5}},
                     "turned lid");
}
