// Guards what drw makes of draw objects: every kind drawn, placeholders instead of silent drops,
// bounded input, DXF written and read back, and block libraries that hold the names sheets send.
#include "core/Sheet.h"
#include "core/Dxf.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

using namespace boxcraft;
using namespace boxcraft::drw;

namespace {

// Directory of the block libraries, fixed at build time by BOXCRAFT_DRW_LIBS; every BlockLibraries
// and every readDxfFile call in this file reads from it.
const QString kLibs = QStringLiteral(BOXCRAFT_DRW_LIBS);

// Builds a block reference with id 1 and scale 1 that names `name` as both its template and its
// name. An empty `file` falls back to BlockLibraryForType(type), so a case names a library only
// when it wants one other than its kind's own.
TRecDrawObject block(int type, const QString& name, const QString& file = QString())
{
    TRecDrawObject r;
    r.nId = 1;
    r.nType = type;
    r.sTemplate = name;
    r.sTemplateFile = file.isEmpty() ? BlockLibraryForType(type) : file;
    r.sName = name;
    r.nScale = 1;
    return r;
}

// True only when some Text entity's text equals `s` exactly; a substring or another entity kind
// does not count. It dereferences `d.entities`, so a caller must first make sure the pointer is
// set.
bool hasText(const DrawnObject& d, const QString& s)
{
    for (const Entity& e : *d.entities)
        if (e.type == Entity::Text && e.text == s)
            return true;
    return false;
}

} // namespace

// Drawable blocks and undrawable ones: an unknown name, the wrong library for the kind, a missing
// library, a path that leaves the libraries' directory, and kind 0 with no name.
TEST(SheetBuilderTest, EveryKindIsDrawnAndTheUndrawableBecomePlaceholders)
{
    BlockLibraries libs(kLibs);
    SheetBuilder b(libs);
    // Each case pairs a record with whether build() must fall back to a placeholder instead of the
    // block.
    const struct
    {
        TRecDrawObject record;
        bool placeholder;
    } cases[] = {
        {block(310, QStringLiteral("STAMP_A4_H")), false},
        {block(310, QStringLiteral("SCHEMA_BLOCK")), false}, // block names compare without case
        {block(315, QStringLiteral("Specification_block")), false},
        {block(322, QStringLiteral("TERMINAL_GROUP_MARKING")), false},
        {block(25, QStringLiteral("box_34100100080_cover")), false},
        {block(26, QStringLiteral("box_34300500150_sideA")),
         true}, // a stainless code in the polyester library
        {block(25, QStringLiteral("box_nothing")), true},
        {block(40, QStringLiteral("whatever"), QStringLiteral("no_such_library.dxf")), true},
        {block(40, QStringLiteral("STAMP_A4_H"), QStringLiteral("../libs/box_options.dxf")), true},
        {block(10, QStringLiteral("DIN_TS_35_75")), false},
        {block(601, QStringLiteral("Vexo")), false},
        {block(0, QString()), true},
    };
    for (const auto& c : cases) {
        const DrawnObject d = b.build(c.record);
        EXPECT_EQ(d.placeholder, c.placeholder)
            << c.record.sTemplate.toStdString() << " " << d.reason.toStdString();
        // A placeholder still carries entities, so a missing pointer fails here before hasText or
        // isEmpty dereferences it.
        ASSERT_TRUE(d.entities);
        EXPECT_FALSE(d.entities->isEmpty());
        if (c.placeholder) {
            EXPECT_FALSE(d.reason.isEmpty());
            // A record with no template is labelled by its kind, so kind 0 with an empty name must
            // show "kind 0" and not an empty text.
            const QString label =
                c.record.sTemplate.isEmpty() ? QStringLiteral("kind 0") : c.record.sTemplate;
            EXPECT_TRUE(hasText(d, label)) << label.toStdString();
        }
    }
}

TEST(SheetBuilderTest, RailsStretchToTheirLengthAndTerminalGroupsRepeat)
{
    BlockLibraries libs(kLibs);
    SheetBuilder b(libs);
    TRecDrawObject rail = block(10, QStringLiteral("DIN_TS_35_75"));
    // cPoint is the rail's left end and its centre line. With x -193.17 and width 386.34 the rail
    // runs from -193.17 to 193.17, centred on Y 49.
    rail.nWidth = 386.34;
    rail.cPoint = {-193.17L, 49};
    const DrawnObject r = b.build(rail);
    EXPECT_NEAR(r.bounds.left(), -193.17, 1e-6);
    EXPECT_NEAR(r.bounds.width(), 386.34, 1e-6);
    EXPECT_NEAR(r.bounds.center().y(), 49, 1e-6);

    // Ten terminals 6 wide, with scale 0 read as 1, must span 10 × 6 = 60.
    TRecDrawObject group = block(1, QStringLiteral("AKG4"), QStringLiteral("buses.dxf"));
    group.nCount = 10;
    group.nWidth = 6;
    group.nScale = 0; // unset: drawn at 1
    const DrawnObject g = b.build(group);
    EXPECT_NEAR(g.bounds.width(), 60, 1e-6);
}

TEST(SheetBuilderTest, DimensionsNotesTextsAndLines)
{
    BlockLibraries libs(kLibs);
    SheetBuilder b(libs);
    // A dimension from (0, 0) to (120.44, 0) drawn 30 below. The "<>" text must come out as the
    // measured length to one decimal, 120.4.
    TRecDrawObject dim;
    dim.nId = 1;
    dim.nType = 300;
    dim.cPoint = {0, 0};
    dim.cPoint1 = {120.44L, 0};
    dim.bValue1 = true;
    dim.nOffset = -30;
    dim.strValue1() = QStringLiteral("<>");
    const DrawnObject d = b.build(dim);
    EXPECT_TRUE(hasText(d, QStringLiteral("120.4")));
    // QRectF's top is its smallest Y. With the line at -30 and the extension lines running 2
    // further, top must reach -32.
    EXPECT_LE(d.bounds.top(), -32 + 1e-9); // extension lines run 2 beyond the line

    TRecDrawObject note;
    note.nId = 2;
    note.nType = 321;
    note.sName = QStringLiteral("12");
    note.strMark = QStringLiteral("M20");
    note.nHeight = 10;
    note.nAngle = M_PI / 4;
    note.nScale = 1;
    const DrawnObject n = b.build(note);
    EXPECT_TRUE(hasText(n, QStringLiteral("12")));
    EXPECT_TRUE(hasText(n, QStringLiteral("M20")));

    // The "\P" in the string stays inside one text entity; the whole string is expected unchanged,
    // with nothing split at it.
    TRecDrawObject text;
    text.nId = 3;
    text.nType = 400;
    text.sName = QStringLiteral("Проект\\Pвторая строка");
    text.nHeight = 3.5;
    text.nCount = 5;
    EXPECT_TRUE(hasText(b.build(text), text.sName));

    // A kind-1001 line with no angle runs nHeight along X from cPoint, so it ends at 10 + 12 = 22
    // and is a single entity.
    TRecDrawObject line;
    line.nId = 4;
    line.nType = 1001;
    line.cPoint = {10, 10};
    line.nHeight = 12;
    const DrawnObject l = b.build(line);
    ASSERT_EQ(l.entities->size(), 1);
    EXPECT_NEAR(l.entities->first().p2.x(), 22, 1e-9);
}

// Coordinates, scale, angle, count and width far past any real sheet. The bounds must stay finite,
// and the entity count must stay within 500 × 16.
TEST(SheetBuilderTest, HostileNumbersAreBounded)
{
    BlockLibraries libs(kLibs);
    SheetBuilder b(libs);
    TRecDrawObject r = block(1, QStringLiteral("AKG4"), QStringLiteral("buses.dxf"));
    r.cPoint = {1e300L, -1e300L};
    r.nScale = 1e200L;
    r.nAngle = 1e30L;
    r.nCount = std::numeric_limits<int>::max();
    r.nWidth = 1e100L;
    const DrawnObject d = b.build(r);
    EXPECT_TRUE(std::isfinite(d.bounds.width()));
    EXPECT_LE(d.entities->size(), 500 * 16);
}

// One block line, one model text in Cyrillic with a non-Latin symbol, and one model arc, written
// and read back. Layer-free line kind, coordinates, the text, the arc's angle and the style's
// width factor must all survive.
TEST(DxfTest, WrittenEntitiesReadBackWithCyrillicTexts)
{
    QTemporaryDir dir;
    Block b;
    b.name = QStringLiteral("PART");
    Entity l;
    l.type = Entity::Line;
    l.layer = QStringLiteral("HIDDEN");
    l.lineKind = LineKind::Hidden;
    l.p1 = {0, 0};
    l.p2 = {10, 0};
    b.entities << l;
    Entity t;
    t.type = Entity::Text;
    t.text = QStringLiteral("Корпус №1 ∅20");
    t.p1 = {5, 5};
    t.height = 3.5;
    t.align = 0;
    t.style = QStringLiteral("BOXCRAFT_ISO");
    Entity c;
    c.type = Entity::Arc;
    c.p1 = {1, 2};
    c.radius = 4;
    c.startAngle = 10;
    c.endAngle = 100;
    const QString path = dir.filePath(QStringLiteral("t.dxf"));
    // writeDxfFile takes the blocks, then the model-space entities, then the text styles; the text
    // refers to the style by name.
    ASSERT_TRUE(writeDxfFile(
        path, {b}, {t, c}, {TextStyle{QStringLiteral("BOXCRAFT_ISO"), QStringLiteral("DejaVu Sans"), 0.85}}));
    const DxfDocument doc = readDxfFile(path);
    ASSERT_TRUE(doc.error.isEmpty());
    ASSERT_TRUE(doc.blocks.contains(QStringLiteral("PART")));
    const Entity& rl = doc.blocks[QStringLiteral("PART")].entities.first();
    EXPECT_EQ(rl.lineKind, LineKind::Hidden);
    EXPECT_EQ(rl.p2, QPointF(10, 0));
    ASSERT_EQ(doc.model.size(), 2);
    EXPECT_EQ(doc.model[0].text, t.text);
    EXPECT_EQ(doc.model[1].type, Entity::Arc);
    EXPECT_DOUBLE_EQ(doc.model[1].endAngle, 100);
    EXPECT_DOUBLE_EQ(doc.styles.value(QStringLiteral("BOXCRAFT_ISO")).widthFactor, 0.85);
}

// Empty input, a LINE whose coordinate does not parse, control bytes, and a lone group code. Each
// may yield at most one model entity, and no input may abort the read.
TEST(DxfTest, GarbageIsNoDrawing)
{
    for (const char* s : {"", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nxyz\n", "\x01\x02\x03", "999\n"}) {
        const DxfDocument doc = readDxf(QByteArray(s));
        EXPECT_TRUE(doc.model.size() <= 1) << s;
    }
}

TEST(BlockLibrariesTest, TheLibrariesHoldTheNamesTheSheetsSend)
{
    BlockLibraries libs(kLibs);
    const struct
    {
        const char* file;
        const char* block;
    } names[] = {
        {"box_options.dxf", "STAMP_A4_H"},
        {"box_options.dxf", "STAMP_A4_H_WD"},
        {"box_options.dxf", "Schema_block"},
        {"box_options.dxf", "SCHEMA_BLOCK"},
        {"box_options.dxf", "Specification_block"},
        {"box_options.dxf", "LABEL_REG_INFO"},
        {"box_options.dxf", "LABEL_ATEX01"},
        {"box_options.dxf", "LABEL_TRTS01"},
        {"box_options.dxf", "LABEL_TRTS01_L2"},
        {"box_options.dxf", "TERMINAL_GROUP_MARKING"},
        {"terminals.dxf", "DIN_TS_35_75"},
        {"terminals.dxf", "DIN_TS_15"},
        {"buses.dxf", "Vexo"},
        {"buses.dxf", "Phoenix Contact"},
        {"buses.dxf", "r_terminal2"},
        {"buses.dxf", "AKG4"},
        {"boxes35.dxf", "box_34100100080_cover"},
        {"boxes35.dxf", "box_34100100080_sideA"},
        {"boxes35.dxf", "box_34100100080_sideC"},
        {"boxes35.dxf", "box_34100100080"},
        {"boxes35.dxf", "box_34150150080F_FLANGE"},
        {"cableglands.dxf", "HUB_top"},
        {"acc.dxf", "HUB_top"},
        // The sheet of additional components: a mounting plate, a continuity plate's side and,
        // for a plate on all four sides, the plates seen from the lid.
        {"mp.dxf", "MP5-330230"},
        {"mp.dxf", "71080125_A"},
        {"mp.dxf", "72160160_D"},
        {"mp.dxf", "72160160_UP"},
    };
    // find() reports through `why` why a block was not found, so a failure prints the cause and
    // not just false.
    for (const auto& n : names) {
        QString why;
        EXPECT_TRUE(libs.find(QLatin1String(n.file), QLatin1String(n.block), &why)) << why.toStdString();
    }
    // Text styles named by the sheets' texts must be among the styles the libraries define.
    for (const char* style : {"BOXCRAFT_ISO", "BOXCRAFT_LABEL", "_PM__CAL_090"})
        EXPECT_TRUE(libs.styles().contains(QLatin1String(style))) << style;
    // Every library of the kinds exists and holds blocks.
    for (const char* file : {"terminals.dxf", "boxes35.dxf", "boxes06.dxf", "boxes05.dxf", "cableglands.dxf",
                             "acc.dxf", "mp.dxf", "cc.dxf", "box_options.dxf", "buses.dxf"}) {
        // Each library is read on its own by path, so one file that fails to parse shows up by
        // name.
        const DxfDocument doc = readDxfFile(kLibs + u'/' + QLatin1String(file));
        EXPECT_TRUE(doc.error.isEmpty()) << file;
        EXPECT_FALSE(doc.blocks.isEmpty()) << file;
    }
}

// A leader note keeps the length the composition gives it at any scale: the scale sizes its shelf
// and texts, so a large sheet's notes stay readable without their leaders leaving their view.
TEST(SheetBuilderTest, ALeaderNoteKeepsItsLengthAtAnyScale)
{
    // At scales 1 and 3 the leader must run from cPoint to 20 along angle 0, while the shelf grows
    // with the scale.
    BlockLibraries libs(kLibs);
    SheetBuilder b(libs);
    TRecDrawObject note;
    note.nId = 1;
    note.nType = 321;
    note.sName = QStringLiteral("8");
    note.cPoint = {100, 50};
    note.nHeight = 20;
    note.nAngle = 0;
    for (double scale : {1.0, 3.0}) {
        note.nScale = scale;
        const DrawnObject n = b.build(note);
        ASSERT_GE(n.entities->size(), 3);
        // Entity 1 is the leader and entity 2 the shelf. The shelf is 12 long per unit of scale
        // from the leader's end: it ends at 132 at scale 1 and at 156 at scale 3.
        const Entity& leader = n.entities->at(1);
        EXPECT_EQ(leader.p1, QPointF(100, 50));
        EXPECT_EQ(leader.p2, QPointF(120, 50)) << scale;
        const Entity& shelf = n.entities->at(2);
        EXPECT_EQ(shelf.p2, QPointF(120 + 12 * scale, 50)) << scale;
    }
}
