// Guards the sheets after the main one: the bill as specification sheets (21 lines a sheet, the
// through numbering, the remarks, the bill by groups, the totals, the view) and the labels.
#include "drawing/SpecificationSheets.h"
#include "drawing/BlockFields.h"
#include "drawing/DrawingController.h"
#include "drawing/Labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace boxcraft;

namespace {

// The specification block's fields as the catalogue places them: the header's sheet, total and
// project name, every column of the 21 lines 15.5 apart, the note.
BlockFieldTable specificationTable()
{
    // Rows are collected in order and handed to the table at the end; nothing here depends on
    // their order.
    QList<BlockField> rows;
    // The header, note and all line fields share this block name, so every field the composer
    // looks up for a specification sheet comes from the same block.
    const QString block = QStringLiteral("Specification_block");
    rows << BlockField{.block = block,
                       .field = "PROJECT_NAME",
                       .x = 209,
                       .y = -388,
                       .fontHeight = 5,
                       .align = 1,
                       .wrapWidth = 110,
                       .textStyle = "ISO"}
         << BlockField{.block = block, .field = "SHEET", .x = 294, .y = -405, .fontHeight = 3.5, .align = 5}
         << BlockField{.block = block, .field = "SHEETS", .x = 312, .y = -405, .fontHeight = 3.5, .align = 5}
         << BlockField{.block = block,
                       .field = "SPECIFICATION_NOTE",
                       .x = 25,
                       .y = -372,
                       .fontHeight = 2.5,
                       .align = 1,
                       .wrapWidth = 280};
    // Each column's x offset along a line. _NAME and _NAME2 share x 27, so a line's English and
    // Russian names stand at one point and are read back together as two texts.
    const std::pair<const char*, long double> columns[] = {
        {"_THROUGH_POS", 3}, {"_POS", 14},      {"_NAME", 27},          {"_NAME2", 27},
        {"_QNT", 150},       {"_ORDERNO", 167}, {"_MANUFACTURER", 215}, {"_REMARK", 258}};
    for (int line = 1; line <= 21; ++line)
        for (const auto& [suffix, x] : columns)
            rows << BlockField{.block = block,
                               .field = QStringLiteral("LINE_%1").arg(line) + QLatin1String(suffix),
                               .x = x,
                               .y = -38 - 15.5L * (line - 1),
                               .fontHeight = 2.5,
                               .align = 1,
                               .wrapWidth = 40};
    // Both plate blocks get the same five fields, all at one point (5, -14), so the labels test
    // can only ask which texts exist, not where each one stands.
    for (const char* label : {"LABEL_TRTS01", "LABEL_ATEX01"})
        for (const char* field : {"EX_MARK_1", "BOX_TYPE", "VOLTAGE", "CERTIFICATE1", "CERTIFICATE2"})
            rows << BlockField{.block = label,
                               .field = field,
                               .x = 5,
                               .y = -14,
                               .fontHeight = 3,
                               .align = 1,
                               .wrapWidth = 80,
                               .textStyle = "LABEL"};
    // The registration label has a single field, the organization.
    rows << BlockField{.block = "LABEL_REG_INFO",
                       .field = "ORGANIZATION",
                       .x = 32,
                       .y = -19,
                       .fontHeight = 2.5,
                       .align = 1,
                       .wrapWidth = 66,
                       .textStyle = "LABEL"};
    return BlockFieldTable(rows);
}

// A bill line whose position, names and code all carry n, so each sheet row can be traced back to
// its line. The count is always 1 and the owner is the same for every line, which the quantity and
// manufacturer columns are checked against.
SpecificationLine billLine(int n)
{
    return SpecificationLine{.position = QString::number(n),
                             .count = 1,
                             .name = QStringLiteral("Terminal %1").arg(n),
                             .nameRussian = QStringLiteral("Клемма %1").arg(n),
                             .code = QStringLiteral("C%1").arg(n),
                             .owner = QStringLiteral("Arkelo Terminals"),
                             .type = 1};
}

// next lies 652 scale units right of the origin, and the first specification sheet is expected
// exactly there. sheetCount keeps its default, which the tests read as 1, the main sheet alone.
SheetRun runAt(TPointExtended origin, long double scale)
{
    SheetRun run;
    run.scale = scale;
    run.origin = origin;
    run.next = {origin.X + 652 * scale, origin.Y};
    return run;
}

// Objects come back in store order, so last() is the most recently made one; the id checks rely on
// this.
QList<TRecDrawObject> stored(const DrawObjectStore& store)
{
    QList<TRecDrawObject> objects;
    store.forEachToSend([&](const TRecDrawObject& o) { objects << o; });
    return objects;
}

// The texts standing at one field of one sheet's block.
QStringList textsAt(const QList<TRecDrawObject>& objects, TPointExtended corner, long double x, long double y,
                    long double s)
{
    // A field can land at either of two points: the corner truncated to whole units, or the exact
    // corner, each plus the field's offset times the scale. With corner X 1078.75 and field x 294
    // at scale 1.5, these are 1519 and 1519.75. Both are accepted, so a check does not depend on
    // which rounding a field uses.
    QStringList texts;
    const TPointExtended at{std::trunc(corner.X) + x * s, std::trunc(corner.Y) + y * s};
    const TPointExtended exact{corner.X + x * s, corner.Y + y * s};
    for (const TRecDrawObject& o : objects)
        if (o.nType == 400 && (o.cPoint == at || o.cPoint == exact))
            texts << o.sName;
    return texts;
}

} // namespace

TEST(SpecificationSheets, TwentyTwoLinesMakeTwoSheetsNumberedThroughAndTotalledAtTheEnd)
{
    const BlockFieldTable table = specificationTable();
    DrawObjectStore store(DrawingController::kStoreCapacity);
    const long double s = 1.5;
    // Fractional origin coordinates, so the truncated and exact corners really differ.
    SheetRun run = runAt({100.75, -20.5}, s);
    SpecificationSheetsInput in;
    for (int n = 1; n <= 22; ++n)
        in.lines << billLine(n);
    in.header[0] = QStringLiteral("UPG-2.JB-101.00");
    // The sheet field is preset to a wrong value; the checks below expect "2" and "3", so the
    // composer writes each sheet's own number over the header.
    in.header[kSpecificationSheetField] = QStringLiteral("wrong");
    // Starting at 40, the first block gets id 41, so ids are incremented before use, and
    // afterwards id holds the last id given.
    int id = 40;
    const SpecificationSheets sheets = composeSpecificationSheets(store, table, in, run, id);

    // 22 lines at 21 a sheet need two sheets; the 22nd line opens the second.
    ASSERT_EQ(sheets.blocks.size(), 2);
    EXPECT_EQ(sheets.firstSheet, 2) << "the main sheet is sheet 1";
    // The main sheet plus two specification sheets.
    EXPECT_EQ(run.sheetCount, 3);
    EXPECT_EQ(sheets.blocks[0], (TPointExtended{100.75L + 652 * s, -20.5}));
    // At scale 1.5 the second corner lies 513 to the right of the first, on the same Y.
    EXPECT_EQ(sheets.blocks[1].X - sheets.blocks[0].X, 342 * s) << "322 s of sheet and 20 s between";
    EXPECT_EQ(sheets.blocks[1].Y, sheets.blocks[0].Y);

    QList<TRecDrawObject> objects = stored(store);
    QList<TRecDrawObject> blocks;
    for (const TRecDrawObject& o : objects)
        if (o.nType == 315)
            blocks << o;
    // Exactly one object of type 315 is made per sheet, and it carries the template, scale and
    // exact corner checked below.
    ASSERT_EQ(blocks.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(blocks[i].sTemplate, QStringLiteral("Specification_block"));
        EXPECT_EQ(blocks[i].sTemplateFile, QStringLiteral("box_options.dxf"));
        EXPECT_EQ(blocks[i].sName, QStringLiteral("Specification 1"));
        EXPECT_EQ(blocks[i].nScale, s);
        // Blocks and bill texts are in group 16, while the grouped bill's texts and the note are
        // in group 0.
        EXPECT_EQ(blocks[i].nGroupNo, 16);
        EXPECT_FALSE(blocks[i].bPlaceAtLegend);
        EXPECT_EQ(blocks[i].cPoint, sheets.blocks[i]) << "the block keeps its exact corner";
    }
    EXPECT_EQ(blocks[0].nId, 41);

    // The headers stand on the corner truncated to whole millimetres.
    EXPECT_EQ(textsAt(objects, sheets.blocks[0], 294, -405, s), QStringList{"2"});
    EXPECT_EQ(textsAt(objects, sheets.blocks[1], 294, -405, s), QStringList{"3"});
    EXPECT_EQ(textsAt(objects, sheets.blocks[1], 209, -388, s), QStringList{"UPG-2.JB-101.00"});
    // The SHEETS total stays empty after composing; it is only written by
    // addSpecificationSheetTotals, once the final count is known.
    EXPECT_TRUE(textsAt(objects, sheets.blocks[0], 312, -405, s).isEmpty()) << "no total before the end";

    // Lines 1 to 21 on the first sheet; the 22nd is the second sheet's first line, numbered on.
    EXPECT_EQ(textsAt(objects, sheets.blocks[0], 3, -38, s), QStringList{"1"});
    EXPECT_EQ(textsAt(objects, sheets.blocks[0], 3, -38 - 15.5L * 20, s), QStringList{"21"});
    // English before Russian: both names stand at x 27.
    EXPECT_EQ(textsAt(objects, sheets.blocks[0], 27, -38 - 15.5L * 20, s),
              (QStringList{"Terminal 21", "Клемма 21"}));
    EXPECT_EQ(textsAt(objects, sheets.blocks[1], 3, -38, s), QStringList{"22"});
    // Column 150 is the quantity; every bill line has count 1.
    EXPECT_EQ(textsAt(objects, sheets.blocks[1], 150, -38, s), QStringList{"1"});
    EXPECT_EQ(textsAt(objects, sheets.blocks[1], 215, -38, s), QStringList{"Arkelo Terminals"});
    // The second row of the second sheet is empty, since only 22 lines exist.
    EXPECT_TRUE(textsAt(objects, sheets.blocks[1], 3, -38 - 15.5L, s).isEmpty());
    for (const TRecDrawObject& o : objects) {
        if (o.nType == 400 && o.sName.startsWith(QLatin1String("Terminal"))) {
            EXPECT_EQ(o.nGroupNo, 16) << o.sName.toStdString();
        }
    }

    // Ids run on without a gap from the block to the last text.
    QList<int> ids;
    for (const TRecDrawObject& o : objects)
        ids << o.nId;
    // The last stored object carries the id left in id, so later calls carry on numbering from it.
    EXPECT_EQ(ids.last(), id);

    // A sheet made after them (additional components, say) counts in every total.
    run.addSheet();
    addSpecificationSheetTotals(store, table, sheets, run, id);
    objects = stored(store);
    for (const TPointExtended& corner : sheets.blocks)
        EXPECT_EQ(textsAt(objects, corner, 312, -405, s), QStringList{"4"});

    DrawingView view;
    setSpecificationView(view, sheets, run);
    EXPECT_EQ(view.topLeft, sheets.blocks[0]);
    // The view spans from the first block's corner to 322 s right of it and 469 s below the
    // origin's Y: -20.5 - 703.5 = -724 at scale 1.5.
    EXPECT_EQ(view.bottomRight, (TPointExtended{sheets.blocks[0].X + 322 * s, -20.5L - 469 * s}));

    // The note is written with a trailing "\P" paragraph break. The second call, holding only a
    // blank and an empty string, adds nothing.
    addSpecificationNote(store, table, sheets, run, {QStringLiteral("Кабели в поставку не входят.")}, id);
    addSpecificationNote(store, table, sheets, run, {QStringLiteral("  "), QString()}, id);
    objects = stored(store);
    const QStringList note = textsAt(objects, sheets.blocks[0], 25, -372, s);
    ASSERT_EQ(note.size(), 1) << "a blank note writes nothing";
    EXPECT_EQ(note[0], QStringLiteral("Кабели в поставку не входят.\\P"));
    // 280 × 1.5 = 420: the wrap width is scaled like the offsets.
    EXPECT_EQ(objects.last().nWidth, 280 * s) << "the note's wrap grows with the sheet";
    EXPECT_EQ(objects.last().nGroupNo, 0);
}

TEST(SpecificationSheets, TheRemarkFollowsTheKindOfItem)
{
    struct Case
    {
        int type;
        double value5;
        double width;
        const char* remark;
    };
    // Types 1, 5, 700 and 900 with these value5 codes, and types 901 and 902 with none, give the
    // mount texts joined by three spaces. Type 10 gives its width in whole millimetres, rounded to
    // nearest with halves to even (483.5 → 484, 482.5 → 482). Mounting wins over width. Type 5
    // with value5 100 gives value3. Anything else gives a single space.
    const Case cases[] = {
        {1, 401, 0, "mounted   смонтировано"},
        {5, 101, 0, "mounted   смонтировано"},
        {700, 7001, 0, "mounted   смонтировано"},
        {900, 9001, 0, "mounted   смонтировано"},
        {901, 0, 0, "mounted   смонтировано"},
        {902, 0, 0, "mounted   смонтировано"},
        {10, 0, 483.5, "484 мм\\P484 mm"},
        {10, 0, 482.5, "482 мм\\P482 mm"},
        {10, 0, 483.4, "483 мм\\P483 mm"},
        {10, 0, 195.6, "196 мм\\P196 mm"},
        {10, 101, 483.5, "mounted   смонтировано"}, // the mounting text comes first
        {5, 100, 0, "tag text"},
        {5, 0, 0, " "},
        {903, 9031, 0, " "},
        {1, 0, 0, " "},
    };
    for (const Case& c : cases) {
        const SpecificationLine line{.type = c.type,
                                     .value5 = c.value5,
                                     .width = c.width,
                                     .mount = QStringLiteral("mounted"),
                                     .mountRussian = QStringLiteral("смонтировано"),
                                     .value3 = QStringLiteral("tag text")};
        // The failure message names type, value5 and width, so a failing case can be found among
        // the rows.
        EXPECT_EQ(SpecificationRemark(line), QString::fromUtf8(c.remark))
            << c.type << " " << c.value5 << " " << c.width;
    }
    // Whole counts print without a decimal part; fractional ones print as they are.
    EXPECT_EQ(specificationNumber(2), QStringLiteral("2"));
    EXPECT_EQ(specificationNumber(1.5), QStringLiteral("1.5"));
}

// The bill by groups follows on sheets of its own, each group under a header line; its items are
// numbered on from the bill, in group 0.
TEST(SpecificationSheets, TheBillByGroupsFollowsOnSheetsOfItsOwn)
{
    const BlockFieldTable table = specificationTable();
    // A default store is enough for a few dozen objects.
    DrawObjectStore store;
    const long double s = 1;
    SheetRun run = runAt({0, 0}, s);
    SpecificationSheetsInput in;
    for (int n = 1; n <= 3; ++n)
        in.lines << billLine(n);
    auto item = [](int group, const char* name, double count) {
        return GroupedSpecificationLine{.groupId = group,
                                        .groupName = QStringLiteral("Group %1").arg(group),
                                        .groupNameRussian = QStringLiteral("Группа %1").arg(group),
                                        .name = QLatin1String(name),
                                        .code = QStringLiteral("A-") + QLatin1String(name),
                                        .count = count};
    };
    // Three items in two groups make five rows: header 1, box, header 2, rail, terminal.
    in.byGroups = {item(1, "box", 1), item(2, "rail", 2), item(2, "terminal", 16)};
    int id = 0;
    const SpecificationSheets sheets = composeSpecificationSheets(store, table, in, run, id);
    // The bill's three lines fit on one sheet, yet the groups still open a second sheet of their
    // own.
    ASSERT_EQ(sheets.blocks.size(), 2) << "the bill's three lines leave room, yet the groups begin a sheet";
    const QList<TRecDrawObject> objects = stored(store);
    const TPointExtended second = sheets.blocks[1];
    // Texts at row n of the second sheet, in the column at x.
    const auto line = [&](int n, long double x) {
        return textsAt(objects, second, x, -38 - 15.5L * (n - 1), s);
    };
    EXPECT_EQ(line(1, 27), (QStringList{"Group 1", "Группа 1"}));
    // A header row puts a single space in its through-position column.
    EXPECT_EQ(line(1, 3), QStringList{" "}) << "a group's header line is blank in its other columns";
    EXPECT_EQ(line(2, 27), QStringList{"box"});
    // Headers take no number: box is 4, rail 5 and terminal 6, after the bill's 1 to 3.
    EXPECT_EQ(line(2, 3), QStringList{"4"}) << "numbered on from the bill's three lines";
    EXPECT_EQ(line(3, 27), (QStringList{"Group 2", "Группа 2"}));
    EXPECT_EQ(line(4, 167), QStringList{"A-rail"});
    EXPECT_EQ(line(5, 150), QStringList{"16"});
    EXPECT_EQ(line(5, 3), QStringList{"6"});
    EXPECT_TRUE(line(6, 27).isEmpty());
    for (const TRecDrawObject& o : objects) {
        if (o.nType == 400 &&
            (o.sName == QLatin1String("rail") || o.sName.startsWith(QLatin1String("Group")))) {
            // Group headers and items are all placed in group 0, unlike the bill's group 16.
            EXPECT_EQ(o.nGroupNo, 0);
        }
    }

    // Without a bill there is no sheet, and the view keeps its corners.
    DrawObjectStore empty;
    SheetRun alone = runAt({0, 0}, 1);
    int none = 0;
    // With empty input no sheet is made, nothing is stored, and sheetCount stays at 1.
    const SpecificationSheets nothing = composeSpecificationSheets(empty, table, {}, alone, none);
    EXPECT_TRUE(nothing.blocks.isEmpty());
    EXPECT_EQ(alone.sheetCount, 1);
    EXPECT_EQ(empty.countToSend(), 0);
    DrawingView view{.topLeft = {1, 2}, .bottomRight = {3, 4}};
    setSpecificationView(view, nothing, alone);
    // With no sheets, setSpecificationView leaves the view untouched.
    EXPECT_EQ(view.bottomRight, (TPointExtended{3, 4}));
}

// A thousand bill lines and their groups: some 17,000 objects, every one kept.
TEST(SpecificationSheets, ALargeBillLosesNoLine)
{
    const BlockFieldTable table = specificationTable();
    DrawObjectStore store(DrawingController::kStoreCapacity);
    SheetRun run = runAt({0, 0}, 2);
    SpecificationSheetsInput in;
    for (int n = 1; n <= 1000; ++n) {
        in.lines << billLine(n);
        // groupId n / 100 runs from 0 to 10, giving 11 groups: n 1 to 99 in group 0 and n 1000
        // alone in group 10.
        in.byGroups << GroupedSpecificationLine{.groupId = n / 100, .name = QStringLiteral("item %1").arg(n)};
    }
    int id = 0;
    const SpecificationSheets sheets = composeSpecificationSheets(store, table, in, run, id);
    // 1000 lines at 21 a sheet need 48 sheets (47 × 21 = 987). The 1000 items plus 11 headers make
    // 1011 rows, which need 49 sheets (48 × 21 = 1008).
    EXPECT_EQ(sheets.blocks.size(), 48 + 49) << "1000 lines, then 1000 items under 11 group headers";
    EXPECT_EQ(store.refusedCount(), 0);
    // The store holds more than kSlots objects and refuses none, so no line is lost.
    EXPECT_GT(store.countToSend(), DrawObjectStore::kSlots);
    const QList<TRecDrawObject> objects = stored(store);
    // Row 1011 is row (1010 mod 21) + 1 = 3 of the last sheet. Its number, 2000, follows the
    // bill's 1000 lines, with headers taking no number.
    EXPECT_EQ(textsAt(objects, sheets.blocks.last(), 3, -38 - 15.5L * ((1011 - 1) % 21), 2),
              QStringList{"2000"})
        << "the last item, numbered on from the bill's thousand lines";
}

// The labels by the certificate choices: which plates, which block for the TR TS plate, their
// texts from the one-line TR TS plate's fields, their callouts; the registration label only
// with a detail.
TEST(Labels, ThePlatesFollowTheCertificatesAndCarryTheirTexts)
{
    struct Case
    {
        bool trts;
        int trtsChoice;
        bool atex;
        const char* organization;
        QStringList blocks;
    };
    // Choice 1 gives the L2 plate and choice 2 the plain TR TS block. The ATEX plate follows the
    // TR TS plate. The registration label appears only when an organization is given.
    const Case cases[] = {
        {true, 1, true, "", {"LABEL_TRTS01_L2", "LABEL_ATEX01"}},
        {true, 2, false, "", {"LABEL_TRTS01"}},
        {false, 0, true, "ООО «Север»", {"LABEL_ATEX01", "LABEL_REG_INFO"}},
        {false, 0, false, "", {}},
        {false, 0, false, "ООО «Север»", {"LABEL_REG_INFO"}},
    };
    const BlockFieldTable table = specificationTable();
    const long double s = 2;
    const SheetRun run = runAt({10, -5}, s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocks.join(u' ').toStdString());
        LabelsInput in;
        in.trts = c.trts;
        in.trtsPlateChoice = c.trtsChoice;
        // Only entries 0 and 11 of the TR TS texts, and 0, 11 and 12 of the ATEX texts, are
        // filled; the checks look for these strings.
        in.trtsTexts[0] = QStringLiteral("1Ex e IIC T6 Gb X");
        in.trtsTexts[11] = QStringLiteral("ЕАЭС RU C-RU.VX01.B.00305/23");
        in.trtsLegendNo = QStringLiteral("21");
        in.atex = c.atex;
        in.atexTexts[0] = QStringLiteral("Ex II 2 G Ex e IIC T6 Gb");
        in.atexTexts[11] = QStringLiteral("VXC 23 ATEX 0305 X");
        in.atexTexts[12] = QStringLiteral("IECEx VXC 23.0305X");
        in.atexLegendNo = QStringLiteral("20");
        in.registration[2] = QString::fromUtf8(c.organization);
        DrawObjectStore store;
        int id = 100;
        composeLabels(store, table, in, run, id);
        const QList<TRecDrawObject> objects = stored(store);
        // With nothing stored, id must stay at 100; otherwise it must match the last object's id.
        EXPECT_EQ(objects.isEmpty() ? 100 : objects.last().nId, id);

        QStringList blocks;
        QStringList texts;
        QList<TRecDrawObject> notes;
        for (const TRecDrawObject& o : objects) {
            // Objects are sorted by type as the loop treats them: 310 as plate blocks, 321 as
            // callouts, all others as texts.
            if (o.nType == 310) {
                blocks << o.sTemplate;
                EXPECT_EQ(o.nScale, s);
                EXPECT_EQ(o.sTemplateFile, QStringLiteral("box_options.dxf"));
                // In the main sheet's band below its drawing area, left of its title block.
                EXPECT_LT(o.cPoint.Y, -5 - 371 * s);
                EXPECT_GT(o.cPoint.Y - o.nHeight, -5 - 453 * s);
                EXPECT_LT(o.cPoint.X + o.nWidth, 10 + 444 * s);
            } else if (o.nType == 321) {
                notes << o;
            } else {
                texts << o.sName;
                EXPECT_EQ(o.nGroupNo, 0);
            }
        }
        EXPECT_EQ(blocks, c.blocks);
        EXPECT_EQ(texts.contains(QStringLiteral("1Ex e IIC T6 Gb X")), c.trts) << "the L2 plate too";
        EXPECT_EQ(texts.contains(QStringLiteral("ЕАЭС RU C-RU.VX01.B.00305/23")), c.trts);
        EXPECT_EQ(texts.contains(QStringLiteral("VXC 23 ATEX 0305 X")), c.atex);
        EXPECT_EQ(texts.contains(QStringLiteral("IECEx VXC 23.0305X")), c.atex);
        EXPECT_EQ(texts.contains(QStringLiteral("ООО «Север»")), *c.organization != 0);
        // Each chosen plate has one callout, hanging on its legend number.
        ASSERT_EQ(notes.size(), int(c.trts) + int(c.atex));
        for (const TRecDrawObject& n : notes) {
            const bool trts = n.sName == QLatin1String("21");
            // The TR TS callout (legend "21") is turned -85° and the ATEX one 85°, both held in
            // radians. Their heights, 8 s and 5 s, come to 16 and 10 at scale 2.
            EXPECT_NEAR(double(n.nAngle), (trts ? -85 : 85) * std::numbers::pi / 180, 1e-12);
            EXPECT_EQ(n.nHeight, (trts ? 8 : 5) * s) << "the leader at the sheet's scale, as the plate";
            EXPECT_EQ(n.nScale, s);
        }
    }

    // A plate whose row has no legend number has no callout to hang it on.
    LabelsInput unnumbered;
    unnumbered.atex = true;
    DrawObjectStore store;
    int id = 0;
    composeLabels(store, table, unnumbered, run, id);
    // The ATEX plate has no legend number and no texts, so only one object is stored and no
    // callout is made.
    EXPECT_EQ(store.countToSend(), 1);
}
