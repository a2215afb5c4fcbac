// Guards the production sheets: none without the project manager program or its choice; with
// both, the store's objects copied by group onto their sheets in the order first needed, the holes
// set apart from their side's view, the numbers × 1000, the title blocks and the specification.
#include "drawing/ProductionSheets.h"
#include "drawing/BlockFields.h"
#include "drawing/DrawingPages.h"

#include <gtest/gtest.h>

using namespace boxcraft;

namespace {

// Every object made here carries id 1, size 100 by 60 and scale 1, so the tests tell objects apart
// only by name, as named() does.
TRecDrawObject object(int kind, TPointExtended at, int group, const QString& name)
{
    TRecDrawObject o;
    o.nId = 1;
    o.nType = kind;
    o.sName = name;
    o.cPoint = at;
    o.nWidth = 100;
    o.nHeight = 60;
    o.nScale = 1;
    o.nGroupNo = group;
    return o;
}

// A main sheet in slot order: the cover, the side views with a gland each, the interior, the
// main title block, the holes of sides A to D (7 to 10), a specification sheet.
DrawObjectStore mainSheet()
{
    // Groups 1 to 4 are the side views, 5 the cover, 6 the interior, 0 the main title block, 7 to
    // 10 the holes and 16 the specification; the composer is expected to route each object by this
    // group number.
    DrawObjectStore store;
    store.StoreDrawObject(object(25, {0, 0}, 5, QStringLiteral("cover")));
    store.StoreDrawObject(object(25, {0, -150}, 1, QStringLiteral("side on top edge")));
    store.StoreDrawObject(object(40, {20, -180}, 1, QStringLiteral("gland on top edge")));
    store.StoreDrawObject(object(25, {0, 150}, 2, QStringLiteral("side on bottom edge")));
    store.StoreDrawObject(object(25, {200, 0}, 3, QStringLiteral("side on left edge")));
    store.StoreDrawObject(object(25, {-200, 0}, 4, QStringLiteral("side on right edge")));
    store.StoreDrawObject(object(25, {500, 0}, 6, QStringLiteral("interior")));
    store.StoreDrawObject(object(310, {-300, 200}, 0, QStringLiteral("Main stamp")));
    // All four hole objects stand at the same stored point (10, -170), so each side's shift can be
    // seen only against its own view. This dimension has cPoint1 at the same Y, so it runs
    // horizontally, and its nOffset is a Y value that must move with the hole.
    TRecDrawObject dim = object(300, {10, -170}, 7, QStringLiteral("hole dimension"));
    dim.cPoint1 = {30, -170};
    dim.bValue1 = true;
    dim.nOffset = -200;
    store.StoreDrawObject(dim);
    store.StoreDrawObject(object(40, {10, -170}, 8, QStringLiteral("hole B")));
    // Here cPoint1 shares the X, so this dimension runs vertically and its nOffset of 250 is an X
    // value, checked later against side C's shift.
    TRecDrawObject across = object(300, {10, -170}, 9, QStringLiteral("hole C dimension"));
    across.cPoint1 = {10, -190};
    across.nOffset = 250;
    store.StoreDrawObject(across);
    store.StoreDrawObject(object(40, {10, -170}, 10, QStringLiteral("hole D")));
    // The template name matches the block of both header fields in headerTable(), so this block is
    // the one whose header the composer fills in.
    TRecDrawObject block = object(315, {900, 140}, 16, QStringLiteral("Specification 1"));
    block.sTemplate = QStringLiteral("Specification_block");
    store.StoreDrawObject(block);
    store.StoreDrawObject(object(400, {910, 100}, 16, QStringLiteral("a bill line")));
    return store;
}

// Both switches are on, so sheets are made. The project name given to the title block and to the
// first header entry is the text the header check expects back.
ProductionSheetsInput wanted(int boxState = 1)
{
    ProductionSheetsInput in;
    in.projectManagerPresent = true;
    in.productionProjections = true;
    in.boxState = boxState;
    in.stamp.sProjectName = QStringLiteral("P 1.2 РЧ");
    in.specificationHeader[0] = QStringLiteral("P 1.2 РЧ");
    return in;
}

// With sheetCount 3, production sheets are numbered from 4. nextBelow is the first sheet's
// top-left corner, and each following sheet is expected (665 + 20) × scale further right.
SheetRun run(long double scale)
{
    SheetRun r;
    r.scale = scale;
    r.mainBottom = -400;
    r.nextBelow = {-100, -420};
    r.sheetCount = 3;
    return r;
}

// The two fields map to the two header texts expected in order: the project name, then the sheet
// number.
BlockFieldTable headerTable()
{
    return BlockFieldTable({{.block = "Specification_block",
                             .field = "PROJECT_NAME",
                             .x = 150,
                             .y = -390,
                             .fontHeight = 3,
                             .textStyle = "ISO"},
                            {.block = "Specification_block",
                             .field = "SHEET",
                             .x = 300,
                             .y = -430,
                             .fontHeight = 3,
                             .textStyle = "ISO"}});
}

// Returns the first object with that exact name, or nullptr. The pointer is into the list and
// stays valid only while the list is unchanged.
const TRecDrawObject* named(const TarDrwObjects& list, const QString& name)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.at(i).AData.sName == name)
            return &list.at(i).AData;
    return nullptr;
}

} // namespace

// Each case lacks the program, the choice or both. In each of them nothing may change: no pages,
// the same sheet count, the same objects to send and the same next id.
TEST(ProductionSheets, NoneWithoutTheProjectManagerProgramOrItsChoice)
{
    for (const auto& [present, checked] : {std::pair{false, false}, {true, false}, {false, true}}) {
        SCOPED_TRACE(std::to_string(present) + " " + std::to_string(checked));
        DrawObjectStore store = mainSheet();
        // Taken before the call, so the check below proves the store was left untouched.
        const int stored = store.countToSend();
        ProductionSheetsInput in = wanted();
        in.projectManagerPresent = present;
        in.productionProjections = checked;
        TarDrwPages pages;
        SheetRun r = run(1);
        // The id counter is passed in and out; the main test expects it to grow once objects are
        // made.
        int id = 100;
        EXPECT_TRUE(composeProductionSheets(store, pages, headerTable(), in, r, id).isEmpty());
        EXPECT_EQ(pages.count(), 0);
        EXPECT_EQ(r.sheetCount, 3);
        EXPECT_EQ(store.countToSend(), stored);
        EXPECT_EQ(id, 100);
    }
}

TEST(ProductionSheets, ObjectsGoToTheSheetOfTheirGroupInTheOrderFirstNeeded)
{
    DrawObjectStore store = mainSheet();
    TarDrwPages pages;
    const long double s = 1.5;
    SheetRun r = run(s);
    int id = 100;
    // The returned list runs parallel to pages: made[i] describes pages.at(i).
    const QList<ProductionSheet> made = composeProductionSheets(store, pages, headerTable(), wanted(), r, id);

    const QStringList order = {
        QStringLiteral("Production, Cover"),        QStringLiteral("Production, Projection A"),
        QStringLiteral("Production, Projection B"), QStringLiteral("Production, Projection C"),
        QStringLiteral("Production, Projection D"), QStringLiteral("Production, Box"),
        QStringLiteral("Production, specification")};
    ASSERT_EQ(pages.count(), order.size());
    // Seven sheets are added, so the run's total goes from 3 to 10.
    EXPECT_EQ(r.sheetCount, 3 + 7);
    for (int i = 0; i < pages.count(); ++i) {
        SCOPED_TRACE(i);
        const TDrwPageRec& page = pages.at(i);
        EXPECT_EQ(page.sName, order[i]);
        EXPECT_EQ(made[i].sheet, 4 + i);
        // For example, the third sheet (i = 2) is sheet 6 and gets page number 6000.
        EXPECT_EQ(page.nNumber, (4 + i) * 1000);
        // Only the specification page (the last, i = 6) has type -1; the views' sheets have type
        // 3.
        EXPECT_EQ(page.nPageType, i == 6 ? -1 : 3);
        // For example, with s = 1.5 and i = 2, X = -100 + 2 × 685 × 1.5 = 1955. The page is then
        // 625 × 1.5 = 937.5 wide and 453 × 1.5 = 679.5 high.
        const TPointExtended corner{-100 + i * (665 + 20) * s, -420};
        EXPECT_EQ(page.nTopLeft, corner);
        EXPECT_EQ(page.nBottomRight, (TPointExtended{corner.X + 625 * s, corner.Y - 453 * s}));
        if (i < 6) {
            const TarDrwObjects& list = page.arDrwObjects;
            // The title block fields are checked on the six view sheets only; sSheets is the new
            // total, 10, and the side letter runs A to D on sheets 1 to 4.
            EXPECT_EQ(list.sStampTemplate, QStringLiteral("STAMP_A4_H_WD"));
            EXPECT_EQ(list.cStampFields.sProjectName, QStringLiteral("P 1.2 РЧ"));
            EXPECT_EQ(list.cStampFields.sSheet, QString::number(4 + i));
            EXPECT_EQ(list.cStampFields.sSheets, QStringLiteral("10"));
            EXPECT_EQ(list.cStampFields.sSide, i >= 1 && i <= 4 ? QString(QChar(u'A' + i - 1)) : QString());
        }
    }
    // The group 0 main title block is not copied onto the production sheets.
    EXPECT_EQ(named(pages.at(1).arDrwObjects, QStringLiteral("Main stamp")), nullptr) << "group 0 stays";
    // Under the views their caption, and nothing in the title block's fields (the lowest 62 of its
    // 350, right of 440): the frame reaches below the views.
    for (int i = 0; i < 6; ++i) {
        const TarDrwObjects& list = pages.at(i).arDrwObjects;
        // mid(12) drops the 12 characters of "Production, ", so each sheet must hold a caption
        // named like "Cover", "Projection A" or "Box".
        EXPECT_NE(named(list, order[i].mid(12)), nullptr) << order[i].toStdString();
        // The sheet's own title block sits at the origin. With nScale 1 the fields' top is -(350 -
        // 62) = -288, and every other object must lie above it; a side view counts by its
        // enclosure's lower corner, anything else by its anchor point.
        const TRecDrawObject& stamp = list.at(list.nStampId).AData;
        EXPECT_EQ(stamp.cPoint, (TPointExtended{}));
        const long double fieldsTop = -(350 - 62) * stamp.nScale;
        for (int j = 0; j < list.count(); ++j) {
            const TDrwObject& o = list.at(j);
            if (o.AData.nType == 310 || o.AData.sName == order[i].mid(12))
                continue;
            const TPointExtended lowest =
                o.AData.nType == 25 ? o.GetEnclosureBottomRightPoint() : o.AData.cPoint;
            EXPECT_GT(lowest.Y, fieldsTop) << order[i].toStdString() << " " << o.AData.sName.toStdString();
        }
    }

    // Relative to its side's view, each side's holes stand 60 up (A), 60 down (B), 40 left (C) or
    // 40 right (D) of where they stood; a dimension line's own line with them.
    const struct
    {
        // storedView and storedHole are the positions in mainSheet(); shift is the move expected
        // on the sheet.
        int page;
        const char* view;
        const char* hole;
        TPointExtended storedView, storedHole, shift;
    } sides[] = {
        {1, "side on top edge", "hole dimension", {0, -150}, {10, -170}, {0, 60}},
        {2, "side on bottom edge", "hole B", {0, 150}, {10, -170}, {0, -60}},
        {3, "side on left edge", "hole C dimension", {200, 0}, {10, -170}, {-40, 0}},
        {4, "side on right edge", "hole D", {-200, 0}, {10, -170}, {40, 0}},
    };
    for (const auto& side : sides) {
        SCOPED_TRACE(side.hole);
        const TarDrwObjects& list = pages.at(side.page).arDrwObjects;
        const TRecDrawObject* view = named(list, QLatin1String(side.view));
        const TRecDrawObject* hole = named(list, QLatin1String(side.hole));
        ASSERT_TRUE(view && hole);
        // For side A: stored hole minus view is (10, -20), plus the shift (0, 60) gives (10, 40)
        // on the sheet.
        EXPECT_EQ(hole->cPoint.X - view->cPoint.X, side.storedHole.X - side.storedView.X + side.shift.X);
        EXPECT_EQ(hole->cPoint.Y - view->cPoint.Y, side.storedHole.Y - side.storedView.Y + side.shift.Y);
    }
    const TarDrwObjects& a = pages.at(1).arDrwObjects;
    const TRecDrawObject* dim = named(a, QStringLiteral("hole dimension"));
    const TRecDrawObject* view = named(a, QStringLiteral("side on top edge"));
    // The offset moves with the hole and its view: -200 + 60 - (-150) = 10 relative to the view.
    EXPECT_EQ(dim->nOffset - double(view->cPoint.Y), -200 + 60 - (-150));
    // Both ends of the dimension keep the same Y, so it stays horizontal after the move.
    EXPECT_EQ(dim->cPoint1.Y, dim->cPoint.Y);
    const TRecDrawObject* acrossC = named(pages.at(3).arDrwObjects, QStringLiteral("hole C dimension"));
    const TRecDrawObject* viewC = named(pages.at(3).arDrwObjects, QStringLiteral("side on left edge"));
    // Side C's offset, taken relative to its view's X: 250 - 40 - 200 = 10.
    EXPECT_EQ(acrossC->nOffset - double(viewC->cPoint.X), 250 - 40 - 200);
    // The gland shares group 1 with the top-edge view, so it goes onto sheet A with it.
    EXPECT_NE(named(a, QStringLiteral("gland on top edge")), nullptr);

    // The specification is sent as it stands: its first block at the sheet's corner, its header
    // with the production project name and the sheet's number in the store.
    const TDrwPageRec& bill = pages.at(6);
    const TRecDrawObject* block = named(bill.arDrwObjects, QStringLiteral("Specification 1"));
    ASSERT_NE(block, nullptr);
    // The block is moved onto the page's top-left corner.
    EXPECT_EQ(block->cPoint, bill.nTopLeft);
    const TRecDrawObject* line = named(bill.arDrwObjects, QStringLiteral("a bill line"));
    // The bill line keeps its stored distance from the block: (910 - 900, 100 - 140) = (10, -40).
    EXPECT_EQ(line->cPoint.X - block->cPoint.X, 10);
    EXPECT_EQ(line->cPoint.Y - block->cPoint.Y, -40);
    QStringList header;
    // The header texts are read from the store's objects to send, not from the page: type 400 in
    // group 0.
    store.forEachToSend([&](const TRecDrawObject& o) {
        if (o.nType == 400 && o.nGroupNo == 0)
            header << o.sName;
    });
    // 10 is the specification's sheet number, 4 + 6.
    EXPECT_EQ(header, (QStringList{QStringLiteral("P 1.2 РЧ"), QStringLiteral("10")}));
    EXPECT_GT(id, 100);
}

// In box states 2 and 3 the enclosure is drawn turned: the side view on the cover's top edge is
// side D's, on its left edge side A's, and their sheets are named and marked so.
TEST(ProductionSheets, ASideViewsSheetIsTheSideItShowsInATurnedBoxState)
{
    // Box state 2, one of the turned states, where the views' sides are expected to swap.
    DrawObjectStore store = mainSheet();
    TarDrwPages pages;
    SheetRun r = run(1);
    int id = 0;
    composeProductionSheets(store, pages, headerTable(), wanted(2), r, id);
    // Gives "page name/side letter" for the first page holding the object, or an empty string if
    // none does.
    const auto sheetOf = [&](const QString& object) {
        for (int i = 0; i < pages.count(); ++i)
            if (named(pages.at(i).arDrwObjects, object))
                return pages.at(i).sName + u'/' + pages.at(i).arDrwObjects.cStampFields.sSide;
        return QString();
    };
    // In this state the views go top to D, bottom to C, left to A and right to B, and the sheet's
    // name and side letter agree.
    EXPECT_EQ(sheetOf(QStringLiteral("side on top edge")), QStringLiteral("Production, Projection D/D"));
    EXPECT_EQ(sheetOf(QStringLiteral("side on bottom edge")), QStringLiteral("Production, Projection C/C"));
    EXPECT_EQ(sheetOf(QStringLiteral("side on left edge")), QStringLiteral("Production, Projection A/A"));
    EXPECT_EQ(sheetOf(QStringLiteral("side on right edge")), QStringLiteral("Production, Projection B/B"));
    // The holes go by their side's own group whatever the state.
    EXPECT_EQ(sheetOf(QStringLiteral("hole B")), QStringLiteral("Production, Projection B/B"));
}

TEST(ProductionSheets, EveryTitledPageTakesTheSheetTotal)
{
    DrawObjectStore store = mainSheet();
    TarDrwPages pages;
    SheetRun r = run(1);
    int id = 0;
    composeProductionSheets(store, pages, headerTable(), wanted(), r, id);
    // The total is applied after composing. A titled page takes "12", and a page of type -1 is
    // expected to keep an empty total.
    setPageSheetTotals(pages, 12);
    for (int i = 0; i < pages.count(); ++i)
        EXPECT_EQ(pages.at(i).arDrwObjects.cStampFields.sSheets,
                  pages.at(i).nPageType == -1 ? QString() : QStringLiteral("12"))
            << i;
}
