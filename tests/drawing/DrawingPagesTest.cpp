// Guards the geometry the sheets are laid out by: the extents of a page's objects, the title block
// scaled around them, moving and sending a page, the block-field texts and the callouts.
#include "drawing/DrawingPages.h"
#include "drawing/BlockFields.h"
#include "drawing/ComposerCoords.h"
#include "drawing/DrawObjectList.h"
#include "drawing/DrawingController.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace boxcraft;

namespace {

// Every object gets id 1, so none is left out by the senders, which skip objects whose id is 0.
TRecDrawObject object(int kind, TPointExtended at, long double width, long double height, int group = 0)
{
    TRecDrawObject o;
    o.nId = 1;
    o.nType = kind;
    o.cPoint = at;
    o.nWidth = width;
    o.nHeight = height;
    o.nGroupNo = group;
    return o;
}

// Collects what a page sends.
struct Sent
{
    QList<TRecDrawObject> objects;
    // The returned sender appends to this Sent and reports 1 for each object, so the Sent must
    // outlive every call to it.
    DrawObjectSender sender()
    {
        return [this](const TRecDrawObject& o) {
            objects << o;
            return 1;
        };
    }
};

BlockFieldTable stampTable()
{
    return BlockFieldTable({
        {.block = "STAMP_A4_H",
         .field = "PROJECT_NAME",
         .x = 512,
         .y = -299,
         .fontHeight = 5,
         .align = 3,
         .wrapWidth = 110,
         .textStyle = "ISO"},
        {.block = "STAMP_A4_H",
         .field = "SHEET",
         .x = 600,
         .y = -340,
         .fontHeight = 3.5,
         .align = 2,
         .textStyle = "ISO"},
        {.block = "Schema_block",
         .field = "DRAWING_NAME_1",
         .x = 10,
         .y = -20,
         .fontHeight = 3,
         .align = 1,
         .wrapWidth = 50,
         .textStyle = "LABEL"},
        {.block = "TERMINAL_GROUP_MARKING",
         .field = "TEXT_LINE1",
         .x = 1,
         .y = 2,
         .fontHeight = 2,
         .textStyle = "LABEL"},
        {.block = "TERMINAL_GROUP_MARKING",
         .field = "TEXT_LINE3",
         .x = 1,
         .y = -2,
         .fontHeight = 2,
         .textStyle = "LABEL"},
    });
}

} // namespace

TEST(PageExtents, EndPointsIncludeTheOriginAndFollowEachKindsExtents)
{
    TarDrwObjects empty;
    TPointExtended tl{1, 1}, br{1, 1};
    // An empty list reports false and still resets both corners to the origin, overwriting the (1,
    // 1) passed in.
    EXPECT_FALSE(empty.GetEndPoints(tl, br));
    EXPECT_EQ(tl, (TPointExtended{0, 0}));
    EXPECT_EQ(br, (TPointExtended{0, 0}));

    TarDrwObjects centred;
    // Width 40 and height 20 about (100, -50) reach to (120, -60); the top-left stays at the
    // origin because the extents include it.
    centred.append(object(1, {100, -50}, 40, 20));
    ASSERT_TRUE(centred.GetEndPoints(tl, br));
    EXPECT_EQ(tl, (TPointExtended{0, 0}));
    EXPECT_EQ(br, (TPointExtended{120, -60}));

    // For an enclosure (kind 25) x runs from the point by the width, 10 to 110, and y spans half
    // the height either side, 30 to -30.
    const TDrwObject side{object(25, {10, 0}, 100, 60, 3)};
    EXPECT_EQ(side.GetEnclosureTopLeftPoint(), (TPointExtended{10, 30}));
    EXPECT_EQ(side.GetEnclosureBottomRightPoint(), (TPointExtended{110, -30}));
    EXPECT_EQ(TDrwObject{object(1, {10, 0}, 100, 60, 3)}.GetEnclosureTopLeftPoint(), (TPointExtended{}))
        << "not an enclosure";

    // A gland's x spans the offset either side, 50 ± 12, and its y half the width, 20 ± 15, giving
    // (38, 35) to (62, 5).
    TRecDrawObject gland = object(40, {50, 20}, 30, 0);
    gland.nOffset = 12;
    const TDrwObject across{gland};
    EXPECT_EQ(across.GetCableGlandTopLeftPoint(), (TPointExtended{38, 35}));
    EXPECT_EQ(across.GetCableGlandBottomRightPoint(), (TPointExtended{62, 5}));
}

TEST(PageExtents, ADimensionLineMovesWithItsOwnLine)
{
    TarDrwObjects page;
    // The returned 8 is the id following the given 7.
    EXPECT_EQ(page.AddDimentionLine(7, true, {0, 0}, {100, 0}, -80, QStringLiteral("100")), 8);
    // Moving by (5, -10) subtracts it from both points, so (0, 0) becomes (-5, 10), and the offset
    // follows the y shift from -80 to -70, while nHeight keeps twice the original offset.
    page.MoveAllComponents({5, -10});
    const TRecDrawObject& d = page.at(0).AData;
    EXPECT_DOUBLE_EQ(d.nOffset, -70);
    EXPECT_EQ(d.cPoint, (TPointExtended{-5, 10}));
    EXPECT_EQ(d.cPoint1, (TPointExtended{95, 10}));
    EXPECT_EQ(d.nWidth, 100);
    EXPECT_EQ(d.nHeight, -160) << "twice the offset, as given";
    EXPECT_EQ(d.sName, QStringLiteral("Dimention line 0_0100_0_-1"));

    TPointExtended tl, br;
    // The extents reach down to the moved offset, -70, below the line at y 10.
    page.GetEndPoints(tl, br);
    EXPECT_EQ(tl, (TPointExtended{-5, 10}));
    EXPECT_EQ(br, (TPointExtended{95, -70}));
}

TEST(TitleBlock, TheFrameIsScaledAroundThePageAndBecomesItsOrigin)
{
    TarDrwObjects page;
    // Content 1250 wide at scale 2.064 for a 625-wide frame gives 1290, that is 20 of margin on
    // each side; the frame's height 350 scales to 722.4.
    page.append(object(1, {625, -350}, 1250, 700)); // content from (0, 0) to (1250, -700)
    EXPECT_EQ(page.AddStamp(1, QStringLiteral("STAMP_A4_H")), 2);
    EXPECT_NEAR(page.nStampScale, 2.064, 1e-12);
    EXPECT_NEAR(double(page.GetStampWidth()), 1290, 1e-9);
    const TRecDrawObject& stamp = page.at(page.nStampId).AData;
    EXPECT_NEAR(double(stamp.nHeight), 722.4, 1e-9);
    EXPECT_EQ(stamp.sTemplateFile, QStringLiteral("box_options.dxf"));
    EXPECT_EQ(stamp.cPoint, (TPointExtended{0, 0})) << "its top-left corner is the page's origin";
    // The content moves by the margin, (625, -350) to (645, -370), so the frame's corner can sit
    // at the origin.
    EXPECT_NEAR(double(page.at(0).AData.cPoint.X), 645, 1e-9);
    EXPECT_NEAR(double(page.at(0).AData.cPoint.Y), -370, 1e-9);
}

TEST(TitleBlock, ItsTextsComeFromTheTableAndTheProjectNameIsAlwaysAlignedOne)
{
    const BlockFieldTable table = stampTable();
    TarDrwObjects without;
    // With no title block nothing is added and the given id comes back unchanged.
    EXPECT_EQ(without.AddTextToStampFields(5, table), 5);
    EXPECT_EQ(without.count(), 0);

    TarDrwObjects page;
    page.append(object(1, {0, 0}, 0, 0));
    page.AddStamp(1, QStringLiteral("STAMP_A4_H"));
    // Only PROJECT_NAME both has a value and is a field of STAMP_A4_H: the drawing name belongs to
    // another block, the sheet is empty and the side has no field.
    page.FillStampFields({.sProjectName = "Plant 7",
                          .sDrawingName1 = "not a field of this block",
                          .sSheet = "",
                          .sSide = "Side A"});
    const int before = page.count();
    EXPECT_EQ(page.AddTextToStampFields(2, table), 2);
    ASSERT_EQ(page.count(), before + 1) << "only the project name: no SHEET value, no other fields";
    const TRecDrawObject& t = page.at(before).AData;
    EXPECT_EQ(t.sName, QStringLiteral("Plant 7"));
    // The table's align 3 is replaced by 1 for the project name, while x is scaled by the stamp
    // scale and the height is left for the sender to scale.
    EXPECT_EQ(t.nCount, 1);
    EXPECT_TRUE(t.bValue1);
    EXPECT_EQ(t.nId, 2);
    EXPECT_NEAR(double(t.cPoint.X), 512 * page.nStampScale, 1e-9);
    EXPECT_EQ(t.nHeight, 5) << "the sender scales title block texts";
}

TEST(PageSending, AWidthMakesTheTitleBlockThatWideAndScalesTextsByKind)
{
    TarDrwObjects list;
    TRecDrawObject frame = object(310, {0, 0}, 625, 350);
    list.append(frame);
    list.nStampWidth = 625;
    list.AddMText(3, QStringLiteral("stamp text"), {}, 0, 10, -10, 0, 1, 0, 4, true);
    list.AddMText(4, QStringLiteral("note"), {}, 0, 20, -20, 0, 1, 0, 4, false);
    TRecDrawObject unsent = object(1, {1, 1}, 1, 1);
    unsent.nId = 0;
    list.append(unsent);
    Sent sent;
    // The frame's 625 against the requested 1250 doubles positions from the start (100, 50): the
    // title block text at (10, -10) lands at (120, 30) and the note at (20, -20) at (140, 10).
    list.SendDrwObjectsInfoXY(100, 50, 1, 1250, 3, sent.sender());
    ASSERT_EQ(sent.objects.size(), 3) << "an object without an id is not sent";
    EXPECT_EQ(sent.objects[0].cPoint, (TPointExtended{100, 50}));
    EXPECT_EQ(sent.objects[1].cPoint, (TPointExtended{120, 30}));
    // Heights differ by kind: the title block text's 4 takes the text scale 3, giving 12, and the
    // ordinary note takes the page scale 2, giving 8.
    EXPECT_EQ(sent.objects[1].nHeight, 12) << "a title block text takes the text scale";
    EXPECT_EQ(sent.objects[1].nScale, 1);
    EXPECT_EQ(sent.objects[2].cPoint, (TPointExtended{140, 10}));
    EXPECT_EQ(sent.objects[2].nHeight, 8) << "an ordinary text takes the page's scale";
}

TEST(PageSending, PagesAreSentByTheirType)
{
    const BlockFieldTable table = stampTable();
    TarDrwPages pages;
    // A page of default type is moved by its start, so (10, -10) is sent at (1010, -10).
    TDrwPageRec& plain = pages.add({1000, 0}, {2000, -500}, 7, QStringLiteral("Full View"));
    plain.arDrwObjects.append(object(1, {10, -10}, 1, 1));
    TDrwPageRec& atCorner =
        pages.add({3000.7, -100.2}, {4000, -800}, 5, QStringLiteral("Additional components"));
    atCorner.nPageType = 3;
    atCorner.arDrwObjects.append(object(1, {625, -350}, 10, 10));
    // The stamp goes to the page numbered 5, found by number rather than list position, and the
    // side given with it is not kept.
    pages.AddAdditionalComponentsStamp(5, {0, 0}, {.sProjectName = "P", .sSide = "Side B"});
    TDrwPageRec& asItStands = pages.add({0, 0}, {1, 1}, 9000, QStringLiteral("Production specification"));
    asItStands.nPageType = -1;
    asItStands.arDrwObjects.append(object(1, {5, 5}, 1, 1));

    EXPECT_EQ(pages.FindIndexByNumber(5), 1);
    EXPECT_EQ(pages.FindIndexByNumber(6), -1);
    EXPECT_TRUE(atCorner.arDrwObjects.cStampFields.sSide.isEmpty());

    Sent sent;
    // Five objects come out in list order: the plain page's one, the corner page's object, its
    // frame and project-name text, and the last page's object; the corner (3000.7, -100.2) is
    // truncated to (3000, -100).
    pages.sendPages(table, atCorner.arDrwObjects.GetStampWidth() * 2, 2, sent.sender());
    ASSERT_EQ(sent.objects.size(), 5);
    EXPECT_EQ(sent.objects[0].cPoint, (TPointExtended{1010, -10})) << "with the start offset";
    EXPECT_EQ(sent.objects[2].nType, 310);
    EXPECT_EQ(sent.objects[2].cPoint, (TPointExtended{3000, -100})) << "the corner, truncated";
    EXPECT_EQ(sent.objects[3].sName, QStringLiteral("P"));
    EXPECT_EQ(sent.objects[4].cPoint, (TPointExtended{5, 5})) << "as it stands";
}

TEST(BlockTexts, LongTextsAreSetSmallerAndMissingFieldsAreSkipped)
{
    const BlockFieldTable table = stampTable();
    DrawObjectStore store;
    // Up to 70 characters keep the height; from 71 it drops by 0.2. Each call returns the next id,
    // even when an empty text stores nothing.
    EXPECT_EQ(StoreBlockText(store, 10, QString(70, u'x'), "S", 0, 0, 0, 0, 0, 0, 3.0L, 0), 11);
    EXPECT_EQ(StoreBlockText(store, 11, QString(71, u'x'), "S", 0, 0, 0, 0, 0, 0, 3.0L, 0), 12);
    EXPECT_EQ(StoreBlockText(store, 12, QString(), "S", 0, 0, 0, 0, 0, 0, 3.0L, 0), 13);
    EXPECT_EQ(store.slot(1).nHeight, 3.0L);
    EXPECT_EQ(store.slot(2).nHeight, 3.0L - 0.2L);
    EXPECT_EQ(store.countToSend(), 2) << "an empty text is not stored";

    std::array<QString, 18> values;
    values[1] = QStringLiteral("Junction box");
    // DRAWING_NAME_1 reads values[1]; its (10, -20) scaled by 2 and added to (100, 200) gives
    // (120, 160), its height 3 becomes 6 and its wrap width 50 becomes 100.
    EXPECT_EQ(FillSchemaBlock(store, table, 20, values, 100, 200, 2), 21);
    const TRecDrawObject& name = store.slot(3);
    EXPECT_EQ(name.nId, 21);
    EXPECT_EQ(name.cPoint, (TPointExtended{120, 160}));
    EXPECT_EQ(name.nHeight, 6);
    EXPECT_EQ(name.nWidth, 100) << "the wrap width grows with the text: the cell grows with the sheet";
    // A block with none of its fields in the table returns 0 rather than an id.
    EXPECT_EQ(FillRegistrationLabel(store, table, 30, QStringLiteral("LABEL_REG_INFO"), {}, 0, 0, 1), 0)
        << "none of its fields in the table";
    // Each line is followed by the backslash-P separator, the last one included.
    EXPECT_EQ(LinesToBlockText({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("a\\Pb\\P"));
}

TEST(BlockTexts, AGroupMarkerCarriesItsLinesInItsOwnBlock)
{
    const BlockFieldTable table = stampTable();
    DrawObjectStore store;
    EXPECT_EQ(
        AddTerminalGroupMarker(store, table, 40, "Ex e circuit", "2.5 mm²", 6, "690 V", 1.5, 0, -20.4, 99.6),
        45);
    const TRecDrawObject& marker = store.slot(1);
    EXPECT_EQ(marker.nType, 322);
    EXPECT_EQ(marker.nId, 41);
    EXPECT_EQ(marker.sName, QStringLiteral("TERMINAL_GROUP_MARKING_100_-20"));
    EXPECT_EQ(store.slot(2).sName, QStringLiteral("Ex e circuit"));
    EXPECT_EQ(store.slot(2).nId, 42);
    EXPECT_EQ(store.slot(3).sName, QStringLiteral("690 V")) << "line 2 has no field in this table";
    EXPECT_EQ(store.slot(3).nId, 44);
}

TEST(Callouts, TheStoredCalloutSitsOnItsCircle)
{
    DrawObjectStore store;
    // With an empty lower text three objects are stored and the next id is 5; the upper text's
    // point is offset by k = 10/√2 ≈ 7.07 on both axes, 10 from (2, 1) at 45°.
    EXPECT_EQ(StoreLegendCallout(store, 0, "10", "", 6, 8, 0, 0), 5);
    const long double k = 10 / std::numbers::sqrt2_v<long double>;
    ASSERT_EQ(store.countToSend(), 3) << "no lower text";
    EXPECT_EQ(store.slot(1).sName, QStringLiteral("10"));
    EXPECT_EQ(store.slot(1).cPoint, (TPointExtended{k + 2, k + 1}));
    EXPECT_EQ(store.slot(2).nHeight, 10) << "the leader reaches the circle";
    EXPECT_EQ(store.slot(3).nHeight, 12);
    DrawObjectStore shortOne;
    // The short form sets its third object's height to 10 instead of 12 and stores the lower text
    // as a fourth object with id 5.
    StoreShortLegendCallout(shortOne, 0, "10", "x", 6, 8, 0, 0);
    EXPECT_EQ(shortOne.slot(3).nHeight, 10);
    EXPECT_EQ(shortOne.slot(4).nId, 5);

    TarDrwObjects page;
    // A note at the origin with √2 as its fourth argument and height 2 puts its first and third
    // objects at (3, 2) and (3, -2), mirrored about y = 0; the next id is 4.
    EXPECT_EQ(page.DrwAddNote(0, 0, 0, std::numbers::sqrt2_v<long double>, "1", "M20", 2), 4);
    ASSERT_EQ(page.count(), 3);
    EXPECT_EQ(page.at(0).AData.cPoint, (TPointExtended{3, 2}));
    EXPECT_EQ(page.at(2).AData.cPoint, (TPointExtended{3, -2}));
}

TEST(Views, ABuildsViewsFollowTheFullView)
{
    QList<DrawingView> views;
    // Three views are appended to an empty list, numbered by position and starting at the origin.
    CreateChildViews(views);
    ASSERT_EQ(views.size(), 3);
    EXPECT_EQ(views[0].name, QStringLiteral("Schema view"));
    EXPECT_EQ(views[2].number, 2);
    EXPECT_EQ(views[1].topLeft, (TPointExtended{}));
}

TEST(ComposerCoords, TheBoltIsReadForItsSideAndThePlateByItsCode)
{
    TEarthBoltRecord bolt{.fnN_Radius_EarthBolt = 6, .fstr_SIDE_EarthBolt = QStringLiteral("Side B")};
    // The coordinates read the bolt record at call time: after clear() the side comes back empty.
    TComposerCoords coords(bolt);
    // An empty side or the bolt's own side gives its radius 6; any other side gives 0.
    EXPECT_EQ(coords.GetBoltRadius(QString()), 6);
    EXPECT_EQ(coords.GetBoltRadius(QStringLiteral("Side B")), 6);
    EXPECT_EQ(coords.GetBoltRadius(QStringLiteral("Side A")), 0);
    bolt.clear();
    EXPECT_EQ(coords.GetBoltSide(), QString()) << "the placement's own record, read when asked";

    QStringList asked;
    // The catalogue records every code it is asked for and knows only 4711.
    const OffshorePlateLookup catalogue = [&asked](const QString& code) -> std::optional<OffshorePlate> {
        asked << code;
        if (code != QLatin1String("4711"))
            return std::nullopt;
        return OffshorePlate{
            .code = code, .aH = 10, .aW = 80, .bH = 12, .bW = 60, .cH = 14, .cW = 40, .dH = 16, .dW = 20};
    };
    coords.GetOffshorePlate(QStringLiteral("4711"), catalogue);
    EXPECT_EQ(coords.offshorePlate().code, QStringLiteral("4711"));
    const std::pair<QString, TPointExtended> offsets[] = {{"Side A", {40, -10}},
                                                          {"Side B", {-30, 12}},
                                                          {"Side C", {14, 20}},
                                                          {"Side D", {-16, -10}},
                                                          {"Side E", {0, 0}}};
    // For plate type 3 each side takes a width half and a height of its own letter: A (80/2, -10),
    // B (-60/2, 12), C (14, 40/2), D (-16, -20/2); side E gets none.
    for (const auto& [side, expected] : offsets)
        EXPECT_EQ(coords.GetOffshoreOffset(3, side), expected) << side.toStdString();
    // Any other plate type gives no offset.
    EXPECT_EQ(coords.GetOffshoreOffset(9, QStringLiteral("Side A")), (TPointExtended{}));

    coords.GetOffshorePlate(QStringLiteral("1 OR 1=1"), catalogue);
    // A code the catalogue does not know clears the plate.
    EXPECT_EQ(coords.offshorePlate().code, QString()) << "an unknown code clears the plate";
    coords.GetOffshorePlate(QString(), catalogue);
    // An empty code is not passed to the catalogue, so only the two non-empty codes were asked.
    EXPECT_EQ(asked, (QStringList{"4711", "1 OR 1=1"})) << "an empty code asks nothing";
}
