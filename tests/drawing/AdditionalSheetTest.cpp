// Guards the sheet of additional components: made only with a mounting or continuity plate, its
// place, number and view, the drilling views (holes in their side's group, located and called
// out), and that everything it sends stays inside the sheet.
#include "drawing/AdditionalSheet.h"
#include "drawing/BlockFields.h"
#include "drawing/DrawingController.h"
#include "drawing/DrawingPages.h"
#include "drawing/SpecificationSheets.h"

#include "core/DrawnSheet.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace boxcraft;

namespace {

SheetRun runAt(long double scale)
{
    SheetRun run;
    run.scale = scale;
    run.origin = {-180, 140};
    run.mainBottom = 140 - 453 * scale;
    run.nextBelow = {run.origin.X, run.mainBottom - 20};
    run.next = {900, 140};
    run.sheetCount = 3; // the main sheet and two specification sheets
    return run;
}

AdditionalSheetInput box(long double height, long double width, long double depth)
{
    AdditionalSheetInput in;
    in.height = height;
    in.width = width;
    in.depth = depth;
    in.depthFull = depth + 12;
    in.kind = 25;
    in.library = QStringLiteral("boxes35.dxf");
    in.blockCode = QStringLiteral("34100100080");
    in.chamfer = {8, 8, 6, 6};
    in.stamp.sProjectName = QStringLiteral("P-1.2 A");
    return in;
}

// Holes in a row along each side, each side's first two at the same distance from the lid edge.
void addHoles(AdditionalSheetInput& in, int perSide, long double diameter)
{
    for (int side = 0; side < 4; ++side) {
        const long double length = side < 2 ? in.width : in.height;
        for (int i = 0; i < perSide; ++i)
            in.holes << AdditionalSheetInput::Hole{side, length * (i + 1) / (perSide + 1),
                                                   in.depth / 2 + (i == 2 ? 10 : 0), diameter,
                                                   QStringLiteral("M20x1.5")};
    }
}

QString mm(long double v)
{
    return specificationNumber(double(std::round(std::abs(v) * 10) / 10));
}

struct Sent
{
    QList<TRecDrawObject> objects;
    DrawObjectSender sender()
    {
        return [this](const TRecDrawObject& o) {
            objects << o;
            return 1;
        };
    }
};

} // namespace

TEST(AdditionalSheet, NoSheetWithoutMountingOrContinuityPlate)
{
    AdditionalSheetInput in = box(300, 400, 150);
    addHoles(in, 3, 20.5);
    TarDrwPages pages;
    SheetRun run = runAt(1.5);
    DrawingView view{.number = 2, .name = QStringLiteral("Additional components view")};
    int id = 40;
    const AdditionalSheet made = composeAdditionalSheet(pages, in, run, &view, id);
    EXPECT_EQ(made.sheet, 0);
    EXPECT_EQ(pages.count(), 0);
    EXPECT_EQ(run.sheetCount, 3);
    EXPECT_EQ(id, 40);
    EXPECT_EQ(view.topLeft, (TPointExtended{}));
    EXPECT_EQ(view.bottomRight, (TPointExtended{}));
    EXPECT_EQ(run.nextBelow, (TPointExtended{-180, 140 - 453 * 1.5L - 20}));

    // Either plate makes it; "without" (item 0) does not.
    for (const auto& [mounting, continuity, wanted] :
         {std::tuple{false, 0, false}, {true, 0, true}, {false, 1, true}, {false, 3, true}}) {
        in.mountingPlate = mounting;
        in.continuityPlate = continuity;
        EXPECT_EQ(additionalSheetWanted(in), wanted) << mounting << " " << continuity;
    }
}

TEST(AdditionalSheet, AMountingPlateMakesOneSheetBelowTheMainOneWithItsViewAndTitleBlock)
{
    AdditionalSheetInput in = box(300, 400, 150);
    in.mountingPlate = true;
    in.mountingPlateCode = QStringLiteral("MP-400300");
    in.mountingPlateWidth = 380;
    in.mountingPlateHeight = 280;
    addHoles(in, 2, 20.5);
    TarDrwPages pages;
    const long double s = 1.5;
    SheetRun run = runAt(s);
    const TPointExtended corner = run.nextBelow;
    DrawingView view{.number = 2, .name = QStringLiteral("Additional components view")};
    int id = 40;
    const AdditionalSheet made = composeAdditionalSheet(pages, in, run, &view, id);

    EXPECT_EQ(made.sheet, 4);
    EXPECT_EQ(run.sheetCount, 4);
    ASSERT_EQ(pages.count(), 1);
    const TDrwPageRec& page = pages.at(0);
    EXPECT_EQ(page.sName, QStringLiteral("Additional components"));
    EXPECT_EQ(page.nNumber, 4);
    EXPECT_EQ(page.nPageType, 3);
    EXPECT_EQ(page.nTopLeft, corner);
    EXPECT_EQ(page.nTopLeft.Y, run.mainBottom - 20);
    EXPECT_EQ(page.nBottomRight, (TPointExtended{corner.X + 670 * s, corner.Y - 460 * s}));
    EXPECT_EQ(view.topLeft, (TPointExtended{corner.X - 37 * s, corner.Y + 9 * s}));
    EXPECT_EQ(view.bottomRight, page.nBottomRight);
    EXPECT_EQ(run.nextBelow.X, corner.X + (670 + 20) * s) << "the production sheets follow to its right";

    const TarDrwObjects& list = page.arDrwObjects;
    EXPECT_EQ(list.sStampTemplate, QStringLiteral("STAMP_A4_H"));
    EXPECT_EQ(list.cStampFields.sDrawingName1, QStringLiteral("Additional"));
    EXPECT_EQ(list.cStampFields.sDrawingName2, QStringLiteral("Components"));
    EXPECT_EQ(list.cStampFields.sProjectName, QStringLiteral("P-1.2 A"));
    EXPECT_EQ(list.cStampFields.sSheet, QStringLiteral("4"));
    EXPECT_TRUE(list.cStampFields.sSide.isEmpty());
    int plates = 0;
    for (int i = 0; i < list.count(); ++i) {
        const TRecDrawObject& o = list.at(i).AData;
        if (o.sTemplate == QStringLiteral("MP-400300")) {
            ++plates;
            EXPECT_EQ(o.nType, 54);
            EXPECT_EQ(o.sTemplateFile, QStringLiteral("mp.dxf"));
            EXPECT_EQ(o.sName, QStringLiteral("Mounting plate"));
        }
        if (o.nType != 310) { // the title block is object 1 of every page
            EXPECT_GT(o.nId, 40);
        }
    }
    EXPECT_EQ(plates, 1);
    EXPECT_GE(id, 40 + list.count() - 1);
}

// For each side: every hole a "HUB_top" in the side's group at the drawing scale; a callout
// "%%c " + diameter; a dimension line along the side and one across it for each distinct
// distance, whose text is the distance its points are apart at the drawing scale.
TEST(AdditionalSheet, EverySidesHolesAreInTheirGroupCalledOutAndDimensioned)
{
    AdditionalSheetInput in = box(300, 400, 150);
    in.continuityPlate = 2; // side A
    in.plateColumn = 1;
    in.plate = OffshorePlate{.code = QStringLiteral("71080125"), .aH = 24, .aW = 85};
    addHoles(in, 3, 20.5);
    TarDrwPages pages;
    SheetRun run = runAt(1);
    int id = 0;
    const AdditionalSheet made = composeAdditionalSheet(pages, in, run, nullptr, id);
    ASSERT_EQ(pages.count(), 1);
    const long double k = made.drawingScale;
    const TarDrwObjects& list = pages.at(0).arDrwObjects;

    for (int side = 0; side < 4; ++side) {
        SCOPED_TRACE(side);
        const int group = 7 + side;
        QList<TRecDrawObject> holes, dims;
        QStringList upper;
        for (int i = 0; i < list.count(); ++i) {
            const TRecDrawObject& o = list.at(i).AData;
            if (o.nGroupNo != group)
                continue;
            if (o.nType == 40)
                holes << o;
            else if (o.nType == 300)
                dims << o;
            else if (o.nType == 400 && o.sName.startsWith(QLatin1String("%%c")))
                upper << o.sName;
        }
        ASSERT_EQ(holes.size(), 3);
        for (const TRecDrawObject& h : holes) {
            EXPECT_EQ(h.sTemplate, QStringLiteral("HUB_top"));
            EXPECT_EQ(h.sTemplateFile, QStringLiteral("cableglands.dxf"));
            EXPECT_NEAR(double(h.nScale), double(20.5L * k / 20), 1e-9);
        }
        EXPECT_EQ(upper, QStringList(3, QStringLiteral("%%c 20.5")));
        // Three distances along the side, two across it (two holes share theirs), then the band
        // along the base edge.
        ASSERT_EQ(dims.size(), 6);
        EXPECT_EQ(dims.last().strValue1(), mm(in.chamfer[size_t(side)]));
        dims.removeLast();
        QStringList texts;
        for (const TRecDrawObject& d : dims) {
            texts << d.strValue1();
            const long double apart =
                d.bValue1 ? std::abs(d.cPoint1.X - d.cPoint.X) : std::abs(d.cPoint1.Y - d.cPoint.Y);
            EXPECT_EQ(mm(apart / k), d.strValue1()) << "the text is what the line measures";
            // Each ends on a hole.
            bool onHole = false;
            for (const TRecDrawObject& h : holes)
                onHole |=
                    std::abs(h.cPoint.X - d.cPoint1.X) < 1e-9 && std::abs(h.cPoint.Y - d.cPoint1.Y) < 1e-9;
            EXPECT_TRUE(onHole);
        }
        for (const AdditionalSheetInput::Hole& h : in.holes)
            if (h.side == side) {
                EXPECT_TRUE(texts.contains(mm(h.x))) << texts.join(u' ').toStdString();
                EXPECT_TRUE(texts.contains(mm(h.y))) << texts.join(u' ').toStdString();
            }
    }
    // The plate's view with its code and the side it stands on.
    bool plate = false;
    for (int i = 0; i < list.count(); ++i)
        plate |= list.at(i).AData.sTemplate == QStringLiteral("71080125_A") &&
                 list.at(i).AData.sName == QStringLiteral("Offshore plate 1 sides (A)") &&
                 list.at(i).AData.nType == 55;
    EXPECT_TRUE(plate);
}

// Whatever the enclosure's size and the number of holes, everything the sheet sends (the title
// block included) stays inside its 670 s × 460 s, and the views keep clear of the title block's
// fields.
TEST(AdditionalSheet, EverythingSentStaysInsideTheSheet)
{
    const struct
    {
        const char* name;
        long double height, width, depth;
        int holesPerSide;
        int continuity;
        long double scale;
    } cases[] = {
        {"small box, mounting plate", 150, 150, 80, 2, 0, 1},
        {"box with holes on every side", 300, 400, 150, 5, 0, 1.7},
        {"large box, many holes, all-sides plate", 1000, 1200, 300, 10, 1, 3},
        {"plates only", 200, 300, 120, 0, 4, 0.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdditionalSheetInput in = box(c.height, c.width, c.depth);
        in.mountingPlate = c.continuity == 0;
        in.mountingPlateCode = QStringLiteral("MP");
        in.mountingPlateWidth = c.width - 20;
        in.mountingPlateHeight = c.height - 20;
        in.continuityPlate = c.continuity;
        in.plateColumn = c.continuity == 1 ? 4 : 1;
        in.plate = OffshorePlate{.code = QStringLiteral("7300"),
                                 .aH = 59,
                                 .aW = c.width - 40,
                                 .bH = 59,
                                 .bW = c.width - 40,
                                 .cH = 59,
                                 .cW = c.height - 40,
                                 .dH = 59,
                                 .dW = c.height - 40};
        addHoles(in, c.holesPerSide, 25.5);
        TarDrwPages pages;
        SheetRun run = runAt(c.scale);
        int id = 0;
        composeAdditionalSheet(pages, in, run, nullptr, id);
        ASSERT_EQ(pages.count(), 1);
        const TDrwPageRec& page = pages.at(0);
        const TPointExtended tl = page.nTopLeft, br = page.nBottomRight;
        const long double sheetWidth = 632 * c.scale;
        Sent sent;
        pages.sendPages(BlockFieldTable(), sheetWidth, c.scale, sent.sender());
        ASSERT_FALSE(sent.objects.isEmpty());
        // The page is sent at its corner cut to whole millimetres (towards zero): up to 1 off.
        auto inside = [&](long double x, long double y, const TRecDrawObject& o) {
            EXPECT_GE(x, tl.X - 1) << o.sName.toStdString();
            EXPECT_LE(x, br.X + 1) << o.sName.toStdString();
            EXPECT_LE(y, tl.Y + 1) << o.sName.toStdString();
            EXPECT_GE(y, br.Y - 1) << o.sName.toStdString();
        };
        TRecDrawObject stamp;
        for (const TRecDrawObject& o : sent.objects)
            if (o.nType == 310)
                stamp = o;
        ASSERT_EQ(stamp.sTemplate, QStringLiteral("STAMP_A4_H"));
        const long double stampScale = stamp.nScale; // 625 × 350 at this scale
        inside(stamp.cPoint.X, stamp.cPoint.Y, stamp);
        inside(stamp.cPoint.X + 625 * stampScale, stamp.cPoint.Y - 350 * stampScale, stamp);
        for (const TRecDrawObject& o : sent.objects) {
            inside(o.cPoint.X, o.cPoint.Y, o);
            if (o.nType == 300) {
                inside(o.cPoint1.X, o.cPoint1.Y, o);
                inside(o.bValue1 ? o.cPoint.X : o.nOffset, o.bValue1 ? o.nOffset : o.cPoint.Y, o);
            }
            if (o.nType == 40) {
                const long double r = 10 * o.nScale; // the hole block's radius is 10
                inside(o.cPoint.X - r, o.cPoint.Y - r, o);
                inside(o.cPoint.X + r, o.cPoint.Y + r, o);
            }
            if (o.nType == 400 && !o.bValue1) {
                // Texts run right of their point (the scale note ends at it), about 0.6 of their
                // height a character.
                const long double w = 0.6L * o.nHeight * o.sName.size();
                inside(o.nCount == 9 ? o.cPoint.X - w : o.cPoint.X + w, o.cPoint.Y + o.nHeight, o);
                // Clear of the title block's fields: right of 440 and below −288 of its 625 × 350.
                const long double fx = (o.cPoint.X - stamp.cPoint.X) / stampScale;
                const long double fy = (o.cPoint.Y - stamp.cPoint.Y) / stampScale;
                EXPECT_FALSE(fx > 440 && fy < -288)
                    << o.sName.toStdString() << " " << double(fx) << " " << double(fy);
            }
        }
    }
}

// A page sent at its corner is drawn at the page's scale once: a callout's shelf of 12 on a page
// sent at twice its size is 24 long on paper, a rail of 100 is 200 (not four times as long).
TEST(AdditionalSheet, APageSentAtTwiceItsSizeDrawsItsLinesTwiceAsLong)
{
    for (const auto& [kind, block, length] : {std::tuple{1001, "", 12.0}, {10, "DIN_TS_35_75", 100.0}}) {
        SCOPED_TRACE(kind);
        TarDrwObjects list;
        TRecDrawObject frame;
        frame.nId = 1;
        frame.nType = 310;
        frame.nWidth = 625;
        frame.nHeight = 350;
        frame.nScale = 1;
        list.append(frame);
        list.nStampWidth = 625;
        TRecDrawObject o;
        o.nId = 2;
        o.nType = kind;
        o.sTemplate = QLatin1String(block);
        o.cPoint = {100, -100};
        o.nScale = 1;
        (kind == 10 ? o.nWidth : o.nHeight) = length;
        list.append(o);
        Sent sent;
        list.SendDrwObjectsInfoXY(0, 0, 1, 1250, 1, sent.sender());
        ASSERT_EQ(sent.objects.size(), 2);
        drw::DrawnSheet sheet(QStringLiteral(BOXCRAFT_DRW_LIBS));
        const drw::DrawnObject& drawn = sheet.draw(sent.objects[1]);
        EXPECT_FALSE(drawn.placeholder) << drawn.reason.toStdString();
        EXPECT_NEAR(drawn.bounds.width(), 2 * length, 0.5);
        EXPECT_NEAR(drawn.bounds.left(), 200, 0.5);
    }
}

// Holes close together in a row: each callout is raised clear of the texts and holes to its
// right, on a leader from its own hole, so no two callouts' texts overlap.
TEST(AdditionalSheet, CalloutsOfHolesCloseTogetherDoNotOverlap)
{
    AdditionalSheetInput in = box(300, 400, 150);
    in.mountingPlate = true;
    in.mountingPlateCode = QStringLiteral("MP");
    in.mountingPlateWidth = 380;
    in.mountingPlateHeight = 280;
    for (int i = 0; i < 5; ++i)
        in.holes << AdditionalSheetInput::Hole{0, 100 + 15.0L * i, 60, 20.5, QStringLiteral("M20x1.5")};
    TarDrwPages pages;
    SheetRun run = runAt(1);
    int id = 0;
    composeAdditionalSheet(pages, in, run, nullptr, id);
    const TarDrwObjects& list = pages.at(0).arDrwObjects;
    QList<QRectF> texts;
    for (int i = 0; i < list.count(); ++i) {
        const TRecDrawObject& o = list.at(i).AData;
        if (o.nType == 400 && o.nGroupNo == 7 && o.sName.startsWith(QLatin1String("%%c")))
            texts << QRectF(double(o.cPoint.X), double(o.cPoint.Y), 0.6 * 3 * 6, 3); // "⌀ 20.5"
    }
    ASSERT_EQ(texts.size(), 5);
    for (int a = 0; a < texts.size(); ++a)
        for (int b = a + 1; b < texts.size(); ++b)
            EXPECT_FALSE(texts[a].intersects(texts[b])) << a << " " << b;
}
