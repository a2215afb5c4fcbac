// Guards the interior view and the lid: where the DIN rails, terminal groups, markers, busbars and
// control elements stand by box state, which blocks they are drawn from and the texts they carry.
#include "drawing/InteriorSheet.h"
#include "drawing/BlockFields.h"
#include "drawing/EnclosureSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

using namespace boxcraft;

namespace {

// Long double π for the quarter-turn angles of rails, groups, bars and elements, compared exactly.
constexpr long double kPi = std::numbers::pi_v<long double>;
// Positions such as 700 - 150 + 6.8289 are long double sums, so expectAt compares them within this
// tolerance instead of exactly.
constexpr long double kTolerance = 1e-9L;

// A box 200 high and 300 wide, its interior view at (700, 0) and its cover at the origin.
EnclosureSheet sheetFor(int boxState)
{
    // States 2 and 3 swap the drawn sizes to 200 wide and 300 high; lastId 40 makes the interior's
    // first object take id 41, and note scale 2 is what notes and markers are checked against.
    const bool quarter = boxState == 2 || boxState == 3;
    EnclosureSheet s;
    s.drawnWidth = quarter ? 200 : 300;
    s.drawnHeight = quarter ? 300 : 200;
    s.noteScale = 2;
    s.cover = {0, 0};
    s.interior = {700, 0};
    s.lastId = 40;
    return s;
}

// A terminal group of count terminals, each of the given width, drawn from block T_ plus its name,
// 45 high with marking 1'2; section and voltage feed the marker's text lines, and isTerminal false
// stands for an end plate.
InteriorSheetInput::TerminalGroup group(const QString& name, int count, long double width,
                                        long double section, long double voltage, bool isTerminal = true)
{
    return {.templateName = QStringLiteral("T_") + name,
            .name = name,
            .count = count,
            .width = width,
            .height = 45,
            .marking = QStringLiteral("1'2"),
            .terminalId = 7,
            .isTerminal = isTerminal,
            .section = section,
            .voltage = voltage};
}

// An interior 200 high and 300 wide with a mounting plate and Ex e protection; secondHolePos 70 is
// where side B's PE bar stands once the plate is removed.
InteriorSheetInput box(int boxState)
{
    InteriorSheetInput in;
    in.height = 200;
    in.width = 300;
    in.secondHolePos = 70;
    in.mountingPlate = true;
    in.boxState = boxState;
    in.exType = QStringLiteral("Ex e");
    return in;
}

// The marker's fields as the catalogue places them.
BlockFieldTable markerFields()
{
    // Three text fields 3 apart from -2.6 downwards, each wrapping at 17; the marker test checks
    // that this wrap width grows with the marker's scale.
    QList<BlockField> rows;
    for (int line = 1; line <= 3; ++line)
        rows << BlockField{.block = QStringLiteral("TERMINAL_GROUP_MARKING"),
                           .field = QStringLiteral("TEXT_LINE%1").arg(line),
                           .x = 1,
                           .y = -2.6L - 3 * (line - 1),
                           .fontHeight = 1.8L,
                           .align = 1,
                           .wrapWidth = 17,
                           .textStyle = QStringLiteral("BOXCRAFT_LABEL")};
    return BlockFieldTable(rows);
}

// Runs composeInterior into a fresh store and returns its objects in creation order; sheet is
// updated in place, so callers can read the last id taken.
QList<TRecDrawObject> compose(const InteriorSheetInput& in, EnclosureSheet& sheet)
{
    DrawObjectStore store;
    composeInterior(store, in, sheet, markerFields());
    QList<TRecDrawObject> all;
    store.forEachToSend([&all](const TRecDrawObject& o) { all << o; });
    return all;
}

// Filters by object type and, when group is 0 or more, also by group; in these tests group 5 holds
// lid parts and group 6 the interior's.
QList<TRecDrawObject> ofKind(const QList<TRecDrawObject>& objects, int kind, int group = -1)
{
    QList<TRecDrawObject> found;
    for (const TRecDrawObject& o : objects)
        if (o.nType == kind && (group < 0 || o.nGroupNo == group))
            found << o;
    return found;
}

// Checks the insertion point within kTolerance and names the object when it fails.
void expectAt(const TRecDrawObject& o, long double x, long double y)
{
    EXPECT_NEAR(double(o.cPoint.X), double(x), double(kTolerance)) << o.sName.toStdString();
    EXPECT_NEAR(double(o.cPoint.Y), double(y), double(kTolerance)) << o.sName.toStdString();
}

} // namespace

// Offsets follow 98 × ((n + 1) / 2 - i): rail 1 is the highest, so 4 rails run from 98 × 1.5 = 147
// down to -147.
TEST(InteriorSheet, RailsStandNinetyEightApartCentredOnTheInterior)
{
    struct Case
    {
        int rails;
        QList<long double> offsets;
    };
    const Case cases[] = {{1, {0}}, {2, {49, -49}}, {3, {98, 0, -98}}, {4, {147, 49, -49, -147}}};
    for (const Case& c : cases)
        for (int i = 1; i <= c.rails; ++i)
            EXPECT_EQ(railOffset(i, c.rails), c.offsets[i - 1]) << c.rails << " rails, rail " << i;
}

TEST(InteriorSheet, ThreeRailsByBoxStateWithTheirLegendNotes)
{
    // States 1 and 3 lay the rails level across the drawn width, 2 and 4 upright along the drawn
    // height; 1 and 2 span the enclosure's width, 3 and 4 its height.
    struct Case
    {
        int state;
        bool upright;
        long double length;
    };
    // Rail i stands at the interior's centre plus its offset across its run, and is cut 6.8289
    // short at each end, so its width is the length less 13.6578.
    for (const Case& c : {Case{1, false, 300}, Case{2, true, 300}, Case{3, false, 200}, Case{4, true, 200}}) {
        SCOPED_TRACE(c.state);
        InteriorSheetInput in = box(c.state);
        // Rail 3 is flagged, and it alone is drawn from the narrower DIN_TS_15 profile.
        for (int r = 1; r <= 3; ++r)
            in.rails << InteriorSheetInput::Rail{r, r == 3, {}};
        // Rows of type 10 give rails 1 to 3 the notes 8, 9 and 12.
        in.legend = {
            {10, 1, QStringLiteral("8")}, {10, 2, QStringLiteral("9")}, {10, 3, QStringLiteral("12")}};
        EnclosureSheet sheet = sheetFor(c.state);
        const QList<TRecDrawObject> objects = compose(in, sheet);
        const QList<TRecDrawObject> rails = ofKind(objects, 10);
        const QList<TRecDrawObject> notes = ofKind(objects, 321);
        ASSERT_EQ(rails.size(), 3);
        ASSERT_EQ(notes.size(), 3);
        const long double offsets[] = {98, 0, -98};
        for (int i = 0; i < 3; ++i) {
            const TRecDrawObject& r = rails[i];
            // State 2 turns state 1 a quarter: rail 1 stays next to side A, on the left edge now.
            if (c.upright)
                expectAt(r, 700 + (c.state == 2 ? -offsets[i] : offsets[i]), -c.length / 2 + 6.8289L);
            else
                expectAt(r, 700 - c.length / 2 + 6.8289L, offsets[i]);
            // Traced for state 1: 300 - 13.6578 = 286.3422 long, starting at 700 - 150 + 6.8289 =
            // 556.8289.
            EXPECT_NEAR(double(r.nWidth), double(c.length - 13.6578L), 1e-9);
            EXPECT_EQ(r.nHeight, 200);
            EXPECT_EQ(r.nAngle, c.upright ? kPi / 2 : 0);
            EXPECT_EQ(r.strValue1(), QString::number(i + 1));
            EXPECT_EQ(r.nGroupNo, 6);
            EXPECT_EQ(r.sTemplateFile, QStringLiteral("terminals.dxf"));
            EXPECT_EQ(r.sTemplate, i == 2 ? QStringLiteral("DIN_TS_15") : QStringLiteral("DIN_TS_35_75"))
                << "each rail drawn with its own profile";
            EXPECT_EQ(r.sName, QStringLiteral("Din rail ") + r.sTemplate);

            const TRecDrawObject& n = notes[i];
            EXPECT_EQ(n.sName, (QStringList{"8", "9", "12"}[i]));
            EXPECT_EQ(n.nScale, 2) << "the notes' scale";
            if (c.upright) {
                // A note stands 5 right and 10 up from an upright rail's start, turned -85° with
                // height 20, or 20 along a level rail's start, turned 85° with height 70.
                expectAt(n, r.cPoint.X + 5, r.cPoint.Y + 10);
                EXPECT_NEAR(double(n.nAngle), double(-85 * kPi / 180), 1e-12);
                EXPECT_EQ(n.nHeight, 20);
            } else {
                expectAt(n, r.cPoint.X + 20, r.cPoint.Y);
                EXPECT_NEAR(double(n.nAngle), double(85 * kPi / 180), 1e-12);
                EXPECT_EQ(n.nHeight, 70);
            }
        }
        // Three rails and three notes take ids 41 to 46.
        EXPECT_EQ(sheet.lastId, 46) << "ids follow the enclosure sheet's";
        EXPECT_EQ(objects.first().nId, 41);
    }
}

// In state 1 groups run along x at the rail's height; in state 2 they run along y at x 700, turned
// a quarter.
TEST(InteriorSheet, GroupsAreCentredAlongTheirRailWithTheirMarking)
{
    for (int state : {1, 2}) {
        SCOPED_TRACE(state);
        InteriorSheetInput in = box(state);
        // The empty group adds no width: only 10 × 5.2 and 4 × 6 count towards the 76 mm.
        in.rails << InteriorSheetInput::Rail{
            1,
            false,
            {group("A", 10, 5.2L, 2.5, 800), group("Empty", 0, 5, 2.5, 800), group("B", 4, 6, 4, 690)}};
        EnclosureSheet sheet = sheetFor(state);
        const QList<TRecDrawObject> groups = ofKind(compose(in, sheet), 1);
        ASSERT_EQ(groups.size(), 2) << "a group without terminals is not drawn";
        // 52 + 24 = 76 mm of terminals, from 38 before the centre on.
        const long double starts[] = {-38, -38 + 52};
        for (int i = 0; i < 2; ++i) {
            const TRecDrawObject& g = groups[i];
            if (state == 1)
                expectAt(g, 700 + starts[i], 0);
            else
                expectAt(g, 700, starts[i]);
            EXPECT_EQ(g.nAngle, state == 1 ? 0 : kPi / 2);
            EXPECT_EQ(g.nHeight, 45);
            EXPECT_EQ(g.strValue1(), QStringLiteral("1'2"));
            EXPECT_EQ(g.sTemplateFile, QStringLiteral("terminals.dxf"));
        }
        EXPECT_EQ(groups[0].sTemplate, QStringLiteral("T_A"));
        EXPECT_EQ(groups[0].sName, QStringLiteral("Terminal A"));
        EXPECT_EQ(groups[0].nCount, 10);
        // nWidth holds one terminal's width, 6, and nCount the number of terminals.
        EXPECT_EQ(groups[1].nWidth, 6);
    }
}

// With one kind of group neither markers nor their text lines are drawn; with two, each terminal
// group's marker stands 27.5 below it, half the 45 group height plus 5.
TEST(InteriorSheet, MarkersOnlyWhenTheConfigurationHoldsMoreThanOneKind)
{
    for (int kinds : {1, 2}) {
        SCOPED_TRACE(kinds);
        InteriorSheetInput in = box(1);
        in.kindsOfGroups = kinds;
        in.rails << InteriorSheetInput::Rail{
            1,
            false,
            {group("A", 10, 5.2L, 2.5, 800), group("End", 1, 2, 0, 0, false), group("B", 4, 6, 3.5, 690.5)}};
        EnclosureSheet sheet = sheetFor(1);
        const QList<TRecDrawObject> objects = compose(in, sheet);
        const QList<TRecDrawObject> markers = ofKind(objects, 322);
        if (kinds == 1) {
            EXPECT_TRUE(markers.isEmpty());
            EXPECT_TRUE(ofKind(objects, 400).isEmpty());
            continue;
        }
        ASSERT_EQ(markers.size(), 2) << "one for each terminal group, none for the end plate";
        const QList<TRecDrawObject> groups = ofKind(objects, 1);
        const TRecDrawObject& first = groups[0];
        expectAt(markers[0], first.cPoint.X, first.cPoint.Y - 45.0L / 2 - 5);
        EXPECT_EQ(markers[0].sTemplate, QStringLiteral("TERMINAL_GROUP_MARKING"));
        // As large as the notes where the group is long enough (52 mm), never below 1 (24 mm).
        EXPECT_EQ(markers[0].nScale, 2);
        // The 24 mm group gives 24 / 18 ≈ 1.33; the 52 mm one would give 2.89 and is held at the
        // note scale 2.
        EXPECT_NEAR(double(markers[1].nScale), 24.0 / 18, 1e-12);
        QStringList lines;
        const QList<TRecDrawObject> texts = ofKind(objects, 400);
        for (const TRecDrawObject& t : texts)
            lines << t.sName;
        // Each line wraps at its field's width grown with its marker: it stays one line.
        for (int i = 0; i < texts.size(); ++i)
            EXPECT_NEAR(double(texts[i].nWidth), double(17 * markers[i / 3].nScale), 1e-9) << i;
        // 2.5 and 690.5 round to the even neighbour, 3.5 to 4.
        EXPECT_EQ(lines, (QStringList{"Ex e circuit", "Max. 2mm", "Max. 800 V", "Ex e circuit", "Max. 4mm",
                                      "Max. 690 V"}));
        // Every id is taken once, in the order the objects were made.
        int previous = 40;
        // Ids must rise strictly from the sheet's 40 in creation order, which also rules out any
        // id being taken twice.
        for (const TRecDrawObject& o : objects) {
            EXPECT_GT(o.nId, previous);
            previous = o.nId;
        }
    }
}

// Beside an upright rail the marker stays level, 27.5 to the right of the group's insertion point
// and 10 scaled units up.
TEST(InteriorSheet, MarkersBesideUprightRailsStandLevelBesideTheGroup)
{
    InteriorSheetInput in = box(2);
    in.kindsOfGroups = 2;
    in.rails << InteriorSheetInput::Rail{1, false, {group("A", 10, 5.2L, 2.5, 800)}};
    EnclosureSheet sheet = sheetFor(2);
    sheet.noteScale = 3;
    const QList<TRecDrawObject> objects = compose(in, sheet);
    const TRecDrawObject g = ofKind(objects, 1).value(0);
    const TRecDrawObject m = ofKind(objects, 322).value(0);
    EXPECT_EQ(m.nAngle, 0);
    // Within the room to the next rail: 98 - 45 - 2 x 5 = 43 mm across, 52 mm along.
    EXPECT_NEAR(double(m.nScale), 43.0 / 18, 1e-12);
    expectAt(m, g.cPoint.X + 45.0L / 2 + 5, g.cPoint.Y + 10 * m.nScale);
}

TEST(InteriorSheet, HalvesRoundToTheEvenNeighbour)
{
    // Exact halves go to the even neighbour for both signs, so -0.5 gives 0 and -1.5 gives -2;
    // other values round to the nearest integer.
    const std::pair<long double, long double> cases[] = {{0.5L, 0},  {1.5L, 2},  {2.5L, 2},      {3.5L, 4},
                                                         {2.4L, 2},  {2.6L, 3},  {-0.5L, 0},     {-1.5L, -2},
                                                         {230, 230}, {0.49L, 0}, {1000.5L, 1000}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(roundHalfToEven(value), rounded) << double(value);
}

// Owner 10000 and any other owner draw the bar and its terminals from different blocks of
// buses.dxf. The 100 wide bar in slot 1 is centred at 700 - 50 and stands 36 below the interior's
// top edge at 100.
TEST(InteriorSheet, BusbarsByOwnerWithTheirTerminalsCentred)
{
    for (int owner : {10000, 1}) {
        SCOPED_TRACE(owner);
        InteriorSheetInput in = box(1);
        in.busbars[0] = {
            .itemType = 601, .terminalCount = 10, .terminalWidth = 8, .width = 100, .ownerId = owner};
        // Only the type-601 row matches the bar, so a single note, 10, is drawn; the type-600 row
        // produces none.
        in.legend = {{601, 3, QStringLiteral("10")}, {600, 2, QStringLiteral("11")}};
        EnclosureSheet sheet = sheetFor(1);
        const QList<TRecDrawObject> objects = compose(in, sheet);
        const QList<TRecDrawObject> bars = ofKind(objects, 601);
        ASSERT_EQ(bars.size(), 1);
        EXPECT_EQ(bars[0].sTemplate,
                  owner == 10000 ? QStringLiteral("Vexo") : QStringLiteral("Phoenix Contact"));
        EXPECT_EQ(bars[0].sTemplateFile, QStringLiteral("buses.dxf"));
        EXPECT_EQ(bars[0].sName, QStringLiteral("busbar1"));
        EXPECT_EQ(bars[0].nWidth, 100);
        expectAt(bars[0], 700 - 50, 100 - 36);
        const QList<TRecDrawObject> notes = ofKind(objects, 321);
        ASSERT_EQ(notes.size(), 1);
        EXPECT_EQ(notes[0].sName, QStringLiteral("10"));
        const QList<TRecDrawObject> terminals = ofKind(objects, 1);
        ASSERT_EQ(terminals.size(), 10);
        // Ten 8 mm terminals start at 700 - 40 and step 8 along the bar.
        for (int t = 0; t < 10; ++t) {
            EXPECT_EQ(terminals[t].sTemplate,
                      owner == 10000 ? QStringLiteral("r_terminal2") : QStringLiteral("AKG4"));
            EXPECT_EQ(terminals[t].sTemplateFile, QStringLiteral("buses.dxf"));
            EXPECT_EQ(terminals[t].sName, QStringLiteral("Terminal bus1"));
            EXPECT_EQ(terminals[t].nWidth, 8);
            // 80 mm of terminals on a 100 mm bar: 10 free at each end.
            expectAt(terminals[t], 700 - 40 + 8 * t, 100 - 36);
        }
    }
}

// Slots come in pairs per side, the odd slot for the PE bar and the even slot for the screen bar:
// side A uses slots 1 and 2, B 3 and 4, C 5 and 6, D 7 and 8.
TEST(InteriorSheet, BusbarsOfOneEdgeStandFortyTwoApartTheFirstThirtySixFromIt)
{
    // Which edge a side's bars stand on follows the box state as its glands do; the PE bar is the
    // outer one, the screen bar 42 further in.
    struct Case
    {
        int state;
        bool plate;
        int slot; // 1-based
        bool partnerToo;
        long double x, y; // expected insertion point
        long double angle;
    };
    // With its partner present, a screen bar stands 36 + 42 = 78 from its edge; alone, it moves
    // out to 36. Without the plate, side B's PE bar takes the holes at -70, and its screen bar
    // stands 42 above. The bars on the left and right edges are turned a quarter and centred on y
    // -30, half their 60 width.
    const Case cases[] = {
        {1, true, 1, true, 700 - 30, 100 - 36, 0},         // PE A, top
        {1, true, 2, true, 700 - 30, 100 - 78, 0},         // screen A, next to it
        {1, true, 2, false, 700 - 30, 100 - 36, 0},        // screen A alone: at the edge
        {1, true, 4, true, 700 - 30, -100 + 78, 0},        // screen B, bottom
        {1, false, 3, false, 700 - 30, -70, 0},            // PE B on the enclosure's holes
        {1, false, 4, true, 700 - 30, -70 + 42, 0},        // and screen B inside it
        {1, true, 5, false, 700 - 150 + 36, -30, kPi / 2}, // PE C, left
        {1, true, 8, true, 700 + 150 - 78, -30, kPi / 2},  // screen D, right
        {2, true, 1, false, 700 - 100 + 36, -30, kPi / 2}, // a quarter turn puts side A on the left
        {2, true, 5, false, 700 - 30, -150 + 36, 0},       // and side C at the bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " slot " << c.slot);
        InteriorSheetInput in = box(c.state);
        in.mountingPlate = c.plate;
        const InteriorSheetInput::Busbar bar{
            .itemType = 600, .terminalCount = 2, .terminalWidth = 8, .width = 60, .ownerId = 10000};
        // The slot is 1-based, so the bar under test fills index slot - 1.
        in.busbars[size_t(c.slot - 1)] = bar;
        // The partner fills the same side's other slot: an odd slot s adds slot s + 1 at index s,
        // an even one slot s - 1 at index s - 2.
        if (c.partnerToo)
            in.busbars[size_t(c.slot % 2 == 1 ? c.slot : c.slot - 2)] = bar;
        EnclosureSheet sheet = sheetFor(c.state);
        const QList<TRecDrawObject> objects = compose(in, sheet);
        bool found = false;
        // Bars are matched by their name busbarN, since the partner is a second type-601 object.
        for (const TRecDrawObject& b : ofKind(objects, 601))
            if (b.sName == QStringLiteral("busbar%1").arg(c.slot)) {
                found = true;
                expectAt(b, c.x, c.y);
                EXPECT_EQ(b.nAngle, c.angle);
            }
        EXPECT_TRUE(found);
    }
}

// Each row of elements gets one rail, the rails 65 apart and centred on the interior: y = 65 ×
// ((highest row - 1) / 2 - (row - 1)). Rails are drawn in the order their rows first occur, so
// rows 2, 1, 2 give -32.5 and then 32.5.
TEST(InteriorSheet, ControlElementRailsSixtyFiveApartOnePerRow)
{
    struct Case
    {
        QList<int> rows;           // of the elements, in table order
        QList<long double> railYs; // of the rails, in the order drawn
    };
    const Case cases[] = {{{1, 1, 2, 2, 3, 3}, {65, 0, -65}}, {{2, 1, 2}, {-32.5L, 32.5L}}, {{1}, {0}}};
    for (const Case& c : cases) {
        InteriorSheetInput in = box(1);
        // The item-0 row gives every rail the note 2.
        in.legend = {{10, 0, QStringLiteral("2")}};
        // Element i stands 50 × (i + 1) along the row, counted from the left edge.
        for (int i = 0; i < c.rows.size(); ++i)
            in.controlElements << InteriorSheetInput::ControlElement{.type = 100,
                                                                     .name = QStringLiteral("Push button"),
                                                                     .lidTemplate = QStringLiteral("PB_LID"),
                                                                     .innerTemplate = QStringLiteral("PB_IN"),
                                                                     .legendNo = QString::number(3 + i),
                                                                     .row = c.rows[i],
                                                                     .position = 50.0L * (i + 1)};
        EnclosureSheet sheet = sheetFor(1);
        const QList<TRecDrawObject> objects = compose(in, sheet);
        const QList<TRecDrawObject> rails = ofKind(objects, 10);
        ASSERT_EQ(rails.size(), c.railYs.size());
        for (int i = 0; i < rails.size(); ++i) {
            expectAt(rails[i], 700 - 150 + 6.8289L, c.railYs[i]);
            EXPECT_EQ(rails[i].sTemplate, QStringLiteral("DIN_TS_35_75"));
            EXPECT_NEAR(double(rails[i].nWidth), 300 - 13.6578, 1e-9);
        }
        const QList<TRecDrawObject> inside = ofKind(objects, 100, 6);
        const QList<TRecDrawObject> lid = ofKind(objects, 100, 5);
        ASSERT_EQ(inside.size(), c.rows.size());
        ASSERT_EQ(lid.size(), c.rows.size());
        for (int i = 0; i < c.rows.size(); ++i) {
            const long double y =
                65 * ((*std::max_element(c.rows.begin(), c.rows.end()) - 1) / 2.0L - (c.rows[i] - 1));
            // Inner parts are placed from the interior's left edge at 550 and lid parts from the
            // cover's left edge at -150, each at its row's rail height.
            expectAt(inside[i], 700 - 150 + 50.0L * (i + 1), y);
            EXPECT_EQ(inside[i].sTemplate, QStringLiteral("PB_IN"));
            EXPECT_EQ(inside[i].sTemplateFile, QStringLiteral("cc.dxf"));
            expectAt(lid[i], -150 + 50.0L * (i + 1), y);
            EXPECT_EQ(lid[i].sTemplate, QStringLiteral("PB_LID"));
        }
        // Each rail, inner part and lid part has its note: the rails' legend number, the elements'
        // own on both.
        QStringList notes;
        for (const TRecDrawObject& n : ofKind(objects, 321)) {
            notes << n.sName;
            if (n.sName == QStringLiteral("2")) {
                EXPECT_NEAR(double(n.cPoint.X), 700 - 150 + 6.8289 + 20, 1e-9) << "near the rail's left end";
            }
        }
        // One note 2 per rail, plus the first element's legend number 3 on both of its parts.
        EXPECT_EQ(notes.count(QStringLiteral("2")), c.railYs.size());
        EXPECT_EQ(notes.count(QStringLiteral("3")), 2);
    }
}

// Rows match by type and item: only rail 2 has one, and type 601 has no row at all, so the single
// note drawn is 9.
TEST(InteriorSheet, AnItemWithoutLegendNumberHasNoNote)
{
    InteriorSheetInput in = box(1);
    in.rails << InteriorSheetInput::Rail{1, false, {}} << InteriorSheetInput::Rail{2, false, {}};
    in.legend = {{10, 2, QStringLiteral("9")}};
    in.busbars[0] = {.itemType = 601, .terminalCount = 2, .terminalWidth = 8, .width = 40, .ownerId = 1};
    EnclosureSheet sheet = sheetFor(1);
    const QList<TRecDrawObject> notes = ofKind(compose(in, sheet), 321);
    ASSERT_EQ(notes.size(), 1) << "rail 1 and the busbar have no legend row";
    EXPECT_EQ(notes[0].sName, QStringLiteral("9"));
}

// With no inner template only the lid part in group 5 is drawn, while the element's row still gets
// its rail.
TEST(InteriorSheet, AnElementWithoutContactBlockHasOnlyItsLidPart)
{
    InteriorSheetInput in = box(1);
    in.controlElements << InteriorSheetInput::ControlElement{.type = 300,
                                                             .name = QStringLiteral("Light"),
                                                             .lidTemplate = QStringLiteral("L_LID"),
                                                             .legendNo = QStringLiteral("4"),
                                                             .row = 1,
                                                             .position = 60};
    EnclosureSheet sheet = sheetFor(1);
    const QList<TRecDrawObject> objects = compose(in, sheet);
    EXPECT_TRUE(ofKind(objects, 300, 6).isEmpty());
    ASSERT_EQ(ofKind(objects, 300, 5).size(), 1);
    EXPECT_EQ(ofKind(objects, 10).size(), 1) << "its row still has its rail";
}

// Later rows win, so type 10 item 1 gets 14 rather than 8; item 0 in the query matches any item of
// the type, again the last row, 14; a type or item without a row gives an empty string.
TEST(InteriorSheet, LegendOfItemTakesTheLastMatchInTableOrder)
{
    InteriorSheetInput in;
    in.legend = {{10, 1, QStringLiteral("8")},
                 {10, 2, QStringLiteral("9")},
                 {601, 3, QStringLiteral("10")},
                 {10, 1, QStringLiteral("14")},
                 {25, 0, QStringLiteral("1")}};
    EXPECT_EQ(in.LegendOfItem(10, 1), QStringLiteral("14"));
    EXPECT_EQ(in.LegendOfItem(10, 2), QStringLiteral("9"));
    EXPECT_EQ(in.LegendOfItem(10, 0), QStringLiteral("14")) << "0 matches any item of the type";
    EXPECT_EQ(in.LegendOfItem(601, 0), QStringLiteral("10"));
    EXPECT_EQ(in.LegendOfItem(10, 3), QString());
    EXPECT_EQ(in.LegendOfItem(600, 0), QString());
}

// A quarter-turned box (states 2 and 3) turns its lid's elements, their contact blocks and rails
// with it: the rows stand upright, row 1 on the left, the lid's left edge at the bottom.
TEST(InteriorSheet, AQuarterTurnedBoxTurnsItsControlElements)
{
    // Quarter-turned, the two rows become upright rails at x 700 ∓ 32.5, starting from -150 +
    // 6.8289 on the 300 drawn height. Position 80 becomes y -150 + 80 = -70 for the inner part and
    // for the lid part, which for row 2 stands at x 32.5 on the cover.
    for (int state : {2, 3}) {
        SCOPED_TRACE(state);
        InteriorSheetInput in = box(state);
        for (int row : {1, 2})
            in.controlElements << InteriorSheetInput::ControlElement{.type = 100,
                                                                     .name = QStringLiteral("Push button"),
                                                                     .lidTemplate = QStringLiteral("PB_LID"),
                                                                     .innerTemplate = QStringLiteral("PB_IN"),
                                                                     .legendNo = QStringLiteral("3"),
                                                                     .row = row,
                                                                     .position = 80};
        EnclosureSheet sheet = sheetFor(state);
        const QList<TRecDrawObject> objects = compose(in, sheet);
        const QList<TRecDrawObject> rails = ofKind(objects, 10);
        ASSERT_EQ(rails.size(), 2);
        expectAt(rails[0], 700 - 32.5L, -150 + 6.8289L);
        expectAt(rails[1], 700 + 32.5L, -150 + 6.8289L);
        EXPECT_EQ(rails[0].nAngle, kPi / 2);
        const QList<TRecDrawObject> inside = ofKind(objects, 100, 6);
        const QList<TRecDrawObject> lid = ofKind(objects, 100, 5);
        ASSERT_EQ(inside.size(), 2);
        ASSERT_EQ(lid.size(), 2);
        expectAt(inside[0], 700 - 32.5L, -70);
        expectAt(lid[1], 32.5L, -70);
        EXPECT_EQ(lid[1].nAngle, kPi / 2);
    }
}
