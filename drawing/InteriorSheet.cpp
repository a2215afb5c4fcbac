#include "drawing/InteriorSheet.h"

#include "drawing/BlockFields.h"
#include "drawing/DrawObjectKinds.h"
#include "drawing/EnclosureSheet.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace boxcraft {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr int kOwnMakeBars = 10000;
// A rail stops this short of each inner wall.
constexpr long double kRailEndGap = 6.8289;
constexpr long double kRailPitch = 98;
constexpr long double kElementRailPitch = 65;
// Busbars: the first of an edge this far from it, the next one further in by a bar's fixing
// space, its terminals and the space again (6 + 30 + 6).
constexpr long double kFirstBarDistance = 36;
constexpr long double kBarPitch = 42;
// A marker stands this far off its group's terminals; its block's size at scale 1.
constexpr long double kMarkerGap = 5;
constexpr long double kMarkerWidth = 18, kMarkerHeight = 10;
// Leader lengths of the notes the layout does not fix otherwise.
constexpr long double kShortLeader = 20;
constexpr long double kLongLeader = 70;

long double radians(long double degrees)
{
    return degrees * kPi / 180;
}

// Rails run along the drawn width in box states 1 and 3, along the drawn height (turned a quarter)
// in states 2 and 4.
bool railsUpright(int boxState)
{
    return boxState == 2 || boxState == 4;
}

void put(DrawObjectStore& store, EnclosureSheet& sheet, TRecDrawObject o)
{
    o.nId = ++sheet.lastId;
    store.StoreDrawObject(o);
}

// A legend note; none where the item has no legend number (its row is missing), which would leave
// a bare leader.
void putNote(DrawObjectStore& store, EnclosureSheet& sheet, const QString& text, TPointExtended at,
             long double angleDegrees, long double leader, int group)
{
    if (text.trimmed().isEmpty())
        return;
    TRecDrawObject n;
    n.nType = kMarkedNoteKind;
    n.sName = text;
    n.cPoint = at;
    n.nAngle = radians(angleDegrees);
    n.nHeight = leader;
    n.nScale = sheet.noteScale;
    n.nGroupNo = group;
    put(store, sheet, n);
}

TRecDrawObject part(int kind, const QString& block, const QString& library, const QString& name,
                    TPointExtended at, long double angle, int group)
{
    TRecDrawObject o;
    o.nType = kind;
    o.sTemplate = block;
    o.sTemplateFile = library;
    o.sName = name;
    o.nCount = 1;
    o.nScale = 1;
    o.cPoint = at;
    o.nAngle = angle;
    o.nGroupNo = group;
    o.bPlaceAtLegend = true;
    return o;
}

QString wholeNumber(long double value)
{
    return QString::number(qint64(roundHalfToEven(value)));
}

// One composition: where it writes and what it reads.
struct Composer
{
    DrawObjectStore& store;
    const InteriorSheetInput& in;
    EnclosureSheet& s;
    const BlockFieldTable& table;

    long double markerScale(const InteriorSheetInput::TerminalGroup& g, bool upright) const;
    void rails();
    void busbars();
    void controlElements();
};

// A marker (18 × 10 at scale 1) is drawn as large as the notes, so that its lines stay readable
// once the sheet is printed, as long as it stays within its group's length and, beside an upright
// rail, within the room to the next rail; never below scale 1.
long double Composer::markerScale(const InteriorSheetInput::TerminalGroup& g, bool upright) const
{
    const long double length = g.count * g.width;
    long double fit = length / kMarkerWidth;
    if (upright)
        fit = std::min(length / kMarkerHeight, (kRailPitch - g.height - 2 * kMarkerGap) / kMarkerWidth);
    return std::max(1.0L, std::min(s.noteScale, fit));
}

void Composer::rails()
{
    const TPointExtended I = s.interior;
    const bool upright = railsUpright(in.boxState);
    // States 1 and 2 draw the rail across the enclosure's width, 3 and 4 along its height.
    const long double extent = in.boxState == 1 || in.boxState == 2 ? in.width : in.height;
    const int n = int(in.rails.size());
    for (int i = 1; i <= n; ++i) {
        const InteriorSheetInput::Rail& rail = in.rails[i - 1];
        // Box state 2 is state 1 turned a quarter, as the glands of side A turn from the top edge to
        // the left one: the first rail, next to side A, turns with them to the left.
        const long double p = in.boxState == 2 ? -railOffset(i, n) : railOffset(i, n);
        const QString block =
            rail.narrowProfile ? QStringLiteral("DIN_TS_15") : QStringLiteral("DIN_TS_35_75");
        const TPointExtended at = upright ? TPointExtended{I.X + p, I.Y - extent / 2 + kRailEndGap}
                                          : TPointExtended{I.X - extent / 2 + kRailEndGap, I.Y + p};
        TRecDrawObject r =
            part(kDinRailKind, block, QStringLiteral("terminals.dxf"), QStringLiteral("Din rail ") + block,
                 at, upright ? kPi / 2 : 0, kInteriorGroup);
        r.nHeight = in.height;
        r.nWidth = extent - 2 * kRailEndGap;
        r.strValue1() = QString::number(rail.number);
        put(store, s, r);
        const QString legend = in.LegendOfItem(kDinRailKind, rail.number);
        if (upright)
            putNote(store, s, legend, {at.X + 5, at.Y + 10}, -85, kShortLeader, kInteriorGroup);
        else
            putNote(store, s, legend, {at.X + 20, at.Y}, 85, kLongLeader, kInteriorGroup);

        // The groups side by side, centred on the interior as a whole.
        long double total = 0;
        for (const InteriorSheetInput::TerminalGroup& g : rail.groups)
            if (g.count > 0)
                total += g.count * g.width;
        long double running = (upright ? I.Y : I.X) - total / 2;
        for (const InteriorSheetInput::TerminalGroup& g : rail.groups) {
            if (g.count <= 0)
                continue;
            const TPointExtended groupAt =
                upright ? TPointExtended{at.X, running} : TPointExtended{running, at.Y};
            TRecDrawObject t =
                part(kTerminalKind, g.templateName, QStringLiteral("terminals.dxf"),
                     QStringLiteral("Terminal ") + g.name, groupAt, upright ? kPi / 2 : 0, kInteriorGroup);
            t.nCount = g.count;
            t.nHeight = g.height;
            t.nWidth = g.width;
            t.strValue1() = g.marking;
            put(store, s, t);
            if (in.kindsOfGroups > 1 && g.isTerminal) {
                // The marker hangs from its top-left corner below the group's first terminal. Its
                // lines are always set level, so beside an upright rail the marker stands level
                // too, to the right of the group.
                const long double scale = markerScale(g, upright);
                const TPointExtended markerAt =
                    upright ? TPointExtended{groupAt.X + g.height / 2 + kMarkerGap, groupAt.Y + 10 * scale}
                            : TPointExtended{groupAt.X, groupAt.Y - g.height / 2 - kMarkerGap};
                s.lastId = AddTerminalGroupMarker(
                    store, table, s.lastId, in.exType + QStringLiteral(" circuit"),
                    QStringLiteral("Max. ") + wholeNumber(g.section) + QStringLiteral("mm"), kInteriorGroup,
                    QStringLiteral("Max. ") + wholeNumber(g.voltage) + QStringLiteral(" V"), scale, 0,
                    markerAt.Y, markerAt.X);
            }
            running += g.count * g.width;
        }
    }
}

void Composer::busbars()
{
    const TPointExtended I = s.interior;
    static const QString sides[4] = {QStringLiteral("Side A"), QStringLiteral("Side B"),
                                     QStringLiteral("Side C"), QStringLiteral("Side D")};
    for (int k = 1; k <= int(in.busbars.size()); ++k) {
        const InteriorSheetInput::Busbar& bar = in.busbars[size_t(k - 1)];
        if (bar.terminalCount <= 0)
            continue;
        const int side = (k - 1) / 2;
        const std::optional<SheetEdge> edge = edgeOfSide(in.boxState, sides[side]);
        if (!edge)
            continue;
        // The two bars of a side: the PE bar (the side's first slot) next to the edge, the screen
        // bar one pitch further in when both are there.
        const int partner = k % 2 == 1 ? k + 1 : k - 1;
        const bool inner = k % 2 == 0 && in.busbars[size_t(partner - 1)].terminalCount > 0;
        const bool horizontal = *edge == SheetEdge::Top || *edge == SheetEdge::Bottom;
        // From the centre to where the first bar of the edge stands: on a mounting plate 36 inside
        // the enclosure's edge; without one the bars of sides A and B are screwed to the
        // enclosure's own fixing holes.
        long double first = (horizontal ? s.drawnHeight : s.drawnWidth) / 2 - kFirstBarDistance;
        if (!in.mountingPlate && side <= 1 && in.secondHolePos > 0)
            first = in.secondHolePos;
        const long double offset = first - (inner ? kBarPitch : 0);
        const long double sign = *edge == SheetEdge::Top || *edge == SheetEdge::Right ? 1 : -1;
        const TPointExtended at = horizontal ? TPointExtended{I.X - bar.width / 2, I.Y + sign * offset}
                                             : TPointExtended{I.X + sign * offset, I.Y - bar.width / 2};
        const bool ownMake = bar.ownerId == kOwnMakeBars;
        const long double angle = horizontal ? 0 : kPi / 2;
        TRecDrawObject b =
            part(kBusbarKind, ownMake ? QStringLiteral("Vexo") : QStringLiteral("Phoenix Contact"),
                 QStringLiteral("buses.dxf"), QStringLiteral("busbar%1").arg(k), at, angle, kInteriorGroup);
        b.nWidth = bar.width;
        put(store, s, b);
        // The note points at the bar's free end, clear of its terminals.
        const TPointExtended end =
            horizontal ? TPointExtended{at.X + 5, at.Y} : TPointExtended{at.X, at.Y + 5};
        putNote(store, s, in.LegendOfItem(bar.itemType, 0), end, horizontal ? 85 : 165, kShortLeader,
                kInteriorGroup);
        // The terminals side by side, centred on the bar (its fixing space at both ends).
        long double running = -bar.terminalCount * bar.terminalWidth / 2;
        for (int t = 0; t < bar.terminalCount; ++t) {
            const TPointExtended tAt =
                horizontal ? TPointExtended{I.X + running, at.Y} : TPointExtended{at.X, I.Y + running};
            TRecDrawObject terminal =
                part(kTerminalKind, ownMake ? QStringLiteral("r_terminal2") : QStringLiteral("AKG4"),
                     QStringLiteral("buses.dxf"), QStringLiteral("Terminal bus%1").arg(k), tAt, angle,
                     kInteriorGroup);
            terminal.nWidth = bar.terminalWidth;
            terminal.strValue1() = QStringLiteral(" ");
            put(store, s, terminal);
            running += bar.terminalWidth;
        }
    }
}

void Composer::controlElements()
{
    if (in.controlElements.isEmpty())
        return;
    const TPointExtended I = s.interior, C = s.cover;
    // The elements stand on the lid as the enclosure has them (x from its left edge along its
    // width, rows across its height); a quarter-turned box turns them with it.
    const bool quarter = in.boxState == 2 || in.boxState == 3;
    const long double angle = quarter ? kPi / 2 : 0;
    const auto place = [quarter](TPointExtended centre, long double x, long double y) {
        return quarter ? TPointExtended{centre.X - y, centre.Y + x}
                       : TPointExtended{centre.X + x, centre.Y + y};
    };
    // One rail behind each row of places, 65 apart and centred on the enclosure, row 1 uppermost.
    int rows = 0;
    for (const InteriorSheetInput::ControlElement& e : in.controlElements)
        rows = std::max(rows, e.row);
    const auto rowOffset = [rows](int row) { return kElementRailPitch * ((rows - 1) / 2.0L - (row - 1)); };
    QList<int> railed;
    const QString railBlock = QStringLiteral("DIN_TS_35_75");
    for (const InteriorSheetInput::ControlElement& e : in.controlElements) {
        const long double y = rowOffset(e.row);
        // The elements of one row share its rail: it is drawn (with its note) once.
        if (!railed.contains(e.row)) {
            railed << e.row;
            TRecDrawObject r = part(kDinRailKind, railBlock, QStringLiteral("terminals.dxf"),
                                    QStringLiteral("Din rail ") + railBlock,
                                    place(I, -in.width / 2 + kRailEndGap, y), angle, kInteriorGroup);
            r.nHeight = in.height;
            r.nWidth = in.width - 2 * kRailEndGap;
            r.strValue1() = QStringLiteral(" ");
            put(store, s, r);
            // Noted near its start as the terminals' rails are: the elements stand from 50 mm in,
            // the interior's centre is often taken by one.
            if (quarter)
                putNote(store, s, in.LegendOfItem(kDinRailKind, 0), {r.cPoint.X + 5, r.cPoint.Y + 10}, -85,
                        kShortLeader, kInteriorGroup);
            else
                putNote(store, s, in.LegendOfItem(kDinRailKind, 0), {r.cPoint.X + 20, r.cPoint.Y}, 85,
                        kShortLeader, kInteriorGroup);
        }
        if (!e.innerTemplate.isEmpty()) {
            TRecDrawObject inside = part(e.type, e.innerTemplate, QStringLiteral("cc.dxf"), e.name,
                                         place(I, -in.width / 2 + e.position, y), angle, kInteriorGroup);
            inside.strValue1() = QStringLiteral(" ");
            put(store, s, inside);
            putNote(store, s, e.legendNo, inside.cPoint, 30, kShortLeader, kInteriorGroup);
        }
        if (!e.lidTemplate.isEmpty()) {
            TRecDrawObject lid = part(e.type, e.lidTemplate, QStringLiteral("cc.dxf"), e.name,
                                      place(C, -in.width / 2 + e.position, y), angle, kCoverGroup);
            lid.strValue1() = QStringLiteral(" ");
            put(store, s, lid);
            putNote(store, s, e.legendNo, lid.cPoint, 30, kShortLeader, kCoverGroup);
        }
    }
}

} // namespace

void composeInterior(DrawObjectStore& store, const InteriorSheetInput& in, EnclosureSheet& sheet,
                     const BlockFieldTable& table)
{
    Composer c{store, in, sheet, table};
    c.rails();
    c.busbars();
    c.controlElements();
}

QString InteriorSheetInput::LegendOfItem(int nType, double value) const
{
    for (auto it = legend.crbegin(); it != legend.crend(); ++it)
        if (it->type == nType && (value == 0 || it->value3 == value))
            return it->legendNo;
    return QString();
}

long double roundHalfToEven(long double value)
{
    const long double below = std::floor(value);
    const long double fraction = value - below;
    if (fraction < 0.5L)
        return below;
    if (fraction > 0.5L)
        return below + 1;
    return std::fmod(below, 2.0L) == 0 ? below : below + 1;
}

long double railOffset(int rail, int rails)
{
    return kRailPitch * ((rails - 1) / 2.0L - (rail - 1));
}

} // namespace boxcraft
