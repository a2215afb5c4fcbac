/*
 * Lays out the main assembly sheet into the draw-object store. composeEnclosureViews puts the
 * cover at the origin, sets each side view off it by the gland protrusions of its edge, puts the
 * interior to the right, draws each placed gland's pieces there and ends with the dimension
 * chains. addMainTitleBlock then frames what those steps placed and derives the sheet scale, and
 * addMainTitleBlockTexts fills the block at that scale from the corners it left behind. The
 * EnclosureSheet result carries lastId through all three calls, so ids keep rising across them;
 * they must run in this order.
 */
#include "drawing/EnclosureSheet.h"

#include "drawing/BlockFields.h"
#include "drawing/DrawObject.h"
#include "drawing/DrawObjectKinds.h"
#include "drawing/DrawingController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace boxcraft {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

int edgeIndex(SheetEdge e)
{
    // The enumerator values 0 to 3 index the per-edge arrays of EnclosureSheet.
    return int(e);
}

bool turned(int boxState)
{
    // States 2 and 3 draw the box quarter-turned, which swaps its width and height on the sheet.
    return boxState == 2 || boxState == 3;
}

} // namespace

int groupOfEdge(SheetEdge e)
{
    switch (e) {
    case SheetEdge::Top:
        return kTopGroup;
    case SheetEdge::Bottom:
        return kBottomGroup;
    case SheetEdge::Left:
        return kLeftGroup;
    case SheetEdge::Right:
        return kRightGroup;
    }
    // Reached only for a value outside the four enumerators.
    return 0;
}

namespace {

// One view of the enclosure: every view is of the enclosure's kind and library, at scale 1.
TRecDrawObject enclosureView(const EnclosureSheet& sheet, const QString& block, const QString& name,
                             long double height, long double width, long double angle, TPointExtended at,
                             int group)
{
    TRecDrawObject v;
    v.nType = sheet.kind;
    v.sTemplateFile = sheet.library;
    v.sTemplate = block;
    v.sName = name;
    v.nHeight = height;
    v.nWidth = width;
    v.nAngle = angle;
    v.cPoint = at;
    v.nCount = 1;
    v.nScale = 1;
    v.nGroupNo = group;
    return v;
}

// Stores the object with the next id.
void put(DrawObjectStore& store, EnclosureSheet& sheet, TRecDrawObject o)
{
    // Pre-increment: with firstId 0 the first object gets id 1, and lastId always holds the last
    // id given.
    o.nId = ++sheet.lastId;
    store.StoreDrawObject(o);
}

} // namespace

std::optional<SheetEdge> edgeOfSide(int boxState, const QString& side)
{
    static const QString sides[4] = {QStringLiteral("Side A"), QStringLiteral("Side B"),
                                     QStringLiteral("Side C"), QStringLiteral("Side D")};
    // The side is trimmed and then matched exactly; no match leaves i at 4, so "Side E" or "side
    // a" gives no edge.
    const int i = int(std::find(std::begin(sides), std::end(sides), side.trimmed()) - std::begin(sides));
    if (i >= 4)
        return std::nullopt;
    static const SheetEdge upright[4] = {SheetEdge::Top, SheetEdge::Bottom, SheetEdge::Left,
                                         SheetEdge::Right};
    static const SheetEdge quarterTurn[4] = {SheetEdge::Left, SheetEdge::Right, SheetEdge::Bottom,
                                             SheetEdge::Top};
    // For example "Side C" (index 2) stands on the left edge when upright and on the bottom edge
    // in states 2 and 3.
    return turned(boxState) ? quarterTurn[i] : upright[i];
}

EnclosureSheet composeEnclosureViews(DrawObjectStore& store, const EnclosureSheetInput& in, int firstId)
{
    EnclosureSheet s;
    s.lastId = firstId;
    const bool quarter = turned(in.boxState);
    // A box 300 wide and 400 high in state 2 is drawn 400 wide and 300 high.
    s.drawnWidth = quarter ? in.height : in.width;
    s.drawnHeight = quarter ? in.width : in.height;
    const long double Wd = s.drawnWidth, Hd = s.drawnHeight;

    // Preparation: the room each edge's glands stick out into, the interior's distance, the notes'
    // scale and the wall.
    std::array<long double, 4> protrusion{};
    std::array<bool, 4> carries{};
    for (const EnclosureSheetInput::ChosenGland& g : in.chosenGlands) {
        // Overwritten for each gland, so it ends as the protrusion of the last gland in the list,
        // whatever its side.
        s.lastProtrusion = g.protrusion;
        if (const std::optional<SheetEdge> e = edgeOfSide(in.boxState, g.side)) {
            // Each edge keeps the largest protrusion among its glands; a gland whose side names no
            // edge affects no edge.
            protrusion[edgeIndex(*e)] = std::max(protrusion[edgeIndex(*e)], g.protrusion);
            carries[edgeIndex(*e)] = true;
        }
    }
    for (int e = 0; e < 4; ++e)
        s.clearance[e] = protrusion[e] + (e == edgeIndex(SheetEdge::Left) ? 20 : 30);
    const int left = edgeIndex(SheetEdge::Left), right = edgeIndex(SheetEdge::Right);
    // With left and right protrusions of 25 and 0, mode 0 gives 65. Glands on the left edge add
    // the right clearance and the full depth, because that edge's side view stands between the
    // cover and the interior.
    s.interiorOffset = std::max(protrusion[left], protrusion[right]) + (in.startMode == 1 ? 90 : 40);
    if (carries[left])
        s.interiorOffset += s.clearance[right] + in.depthFull;
    // Height / 100, capped at 3 and floored to one decimal: a height of 245 gives 2.4, and 500
    // gives 3.0.
    s.noteScale = std::floor(std::min(in.height / 100, 3.0L) * 10) / 10;
    s.wallThickness = (in.width - in.internalWidth) / 2;

    // Material 3 gives kind 26, 4 gives kind 27, and any other value gives 25.
    s.kind = in.material == 3 ? 26 : in.material == 4 ? 27 : 25;
    s.library = BlockLibraryForType(s.kind);
    s.blockCode = EnclosureBlockCode(in.name);
    const QString box = QStringLiteral("box_") + s.blockCode;
    // Sides A and B are drawn from the side A block, C and D from the side C block; a quarter turn
    // swaps which of them stand on the top and bottom edges.
    const QString alongBlock = box + (quarter ? QStringLiteral("_sideC") : QStringLiteral("_sideA"));
    const QString acrossBlock = box + (quarter ? QStringLiteral("_sideA") : QStringLiteral("_sideC"));

    // The enclosure's views, the cover first.
    s.cover = {0, 0};
    // On a quarter turn the cover is rotated by π/2 and receives Hd and Wd in that order.
    put(store, s,
        enclosureView(s, box + QStringLiteral("_cover"), QStringLiteral("Ex-Enclosure ") + in.name, Hd, Wd,
                      quarter ? kPi / 2 : 0, s.cover, kCoverGroup));
    const int top = edgeIndex(SheetEdge::Top), bottom = edgeIndex(SheetEdge::Bottom);
    if (carries[top]) {
        // The top edge's view stands below the cover, as first-angle projection places it, spaced
        // by the opposite (bottom) edge's clearance.
        s.sideViews[top] = TPointExtended{0, -(Hd / 2 + s.clearance[bottom])};
        put(store, s,
            enclosureView(s, alongBlock, QStringLiteral("Ex-Enclosure Side A ") + in.name, in.depthFull, Wd,
                          quarter ? 3 * kPi / 2 : 0, *s.sideViews[top], kTopGroup));
    }
    if (carries[bottom]) {
        // Mirrors the top view: above the cover, spaced by the top edge's clearance.
        s.sideViews[bottom] = TPointExtended{0, Hd / 2 + s.clearance[top]};
        put(store, s,
            enclosureView(s, alongBlock, QStringLiteral("Ex-Enclosure Side B ") + in.name, in.depthFull, Wd,
                          quarter ? kPi / 2 : kPi, *s.sideViews[bottom], kBottomGroup));
    }
    // A stainless steel box with a flange: drawn with the bottom edge's view, upright in every state.
    if (in.material == 1)
        put(store, s,
            enclosureView(s, box + QStringLiteral("_FLANGE"), QStringLiteral("Flange for box ") + in.name,
                          in.depthFull, in.width, quarter ? 3 * kPi / 2 : kPi,
                          {0, in.height / 2 + s.clearance[top]}, kBottomGroup));
    if (carries[left]) {
        // The left edge's view goes to the right of the cover and the right edge's to the left,
        // each spaced by the opposite edge's clearance.
        s.sideViews[left] = TPointExtended{Wd / 2 + s.clearance[right], 0};
        put(store, s,
            enclosureView(s, acrossBlock, QStringLiteral("Ex-Enclosure Side C ") + in.name, Hd, in.depthFull,
                          quarter ? kPi / 2 : 0, *s.sideViews[left], kLeftGroup));
    }
    if (carries[right]) {
        s.sideViews[right] = TPointExtended{-(Wd / 2 + s.clearance[left]), 0};
        put(store, s,
            enclosureView(s, acrossBlock, QStringLiteral("Ex-Enclosure Side D ") + in.name, Hd, in.depthFull,
                          quarter ? 3 * kPi / 2 : kPi, *s.sideViews[right], kRightGroup));
    }
    // The interior sits Wd + interiorOffset to the right of the cover, level with it.
    s.interior = {Wd + s.interiorOffset, 0};
    TRecDrawObject interior = enclosureView(s, box, QStringLiteral("Ex-Enclosure ") + in.name, in.height,
                                            in.width, quarter ? kPi / 2 : 0, s.interior, kInteriorGroup);
    interior.bPlaceAtLegend = true;
    put(store, s, interior);
    // The callout helpers return the last id they gave, which becomes lastId; their Y argument
    // comes before X.
    s.lastId = StoreShortLegendCallout(store, s.lastId, QStringLiteral("10"), QString(), kInteriorGroup, 10,
                                       s.interior.Y + Hd / 2 - 4, s.interior.X + Wd / 2 - 4);

    // Without a placement array only the chains are added; glandPoints stays empty.
    if (!in.placedGlands) {
        addDimensionChains(store, in, s);
        return s;
    }
    const TPointExtended C = s.cover, I = s.interior;
    // Slots run from 1 to kSlots; slot 0 is not read.
    for (int slot = 1; slot <= TArrayTemplate::kSlots; ++slot) {
        const TCGland& g = (*in.placedGlands)[slot];
        // A slot without a positive radius holds no gland.
        if (g.nRadius <= 0)
            continue;
        const std::optional<SheetEdge> edge = edgeOfSide(in.boxState, g.strSide);
        // A gland is skipped when its side names no edge, or when no chosen gland gave that edge a
        // side view.
        if (!edge || !s.sideViews[edgeIndex(*edge)])
            continue;
        const TPointExtended V = *s.sideViews[edgeIndex(*edge)];
        const long double x = g.nX, y = g.nY, r = g.nRadius;
        TPointExtended p, outline, body, inwards;
        long double angle = 0;
        switch (*edge) {
        case SheetEdge::Top:
            // Taking a top view at V = (0, −100) with Wd 200, depth 80, x 50 and y 40 gives p =
            // (50, −140). The outline falls on the cover's matching edge and the body on the
            // interior's, both at the same offset along that edge.
            p = {V.X + Wd / 2 - x, V.Y - in.depth + y};
            outline = {p.X, C.Y + Hd / 2};
            body = {I.X + p.X, I.Y + Hd / 2};
            // The unit step from the edge into the box, along the gland's axis.
            inwards = {0, -1};
            break;
        case SheetEdge::Bottom:
            p = {V.X - Wd / 2 + x, V.Y + in.depth - y};
            outline = {p.X, C.Y - Hd / 2};
            body = {I.X + p.X, I.Y - Hd / 2};
            angle = kPi;
            inwards = {0, 1};
            break;
        case SheetEdge::Left:
            p = {V.X + in.depth - y, V.Y + Hd / 2 - x};
            outline = {C.X - Wd / 2, p.Y};
            body = {I.X - Wd / 2, I.Y + p.Y};
            angle = kPi / 2;
            inwards = {1, 0};
            break;
        case SheetEdge::Right:
            p = {V.X - in.depth + y, V.Y - Hd / 2 + x};
            outline = {C.X + Wd / 2, p.Y};
            body = {I.X + Wd / 2, I.Y + p.Y};
            angle = 3 * kPi / 2;
            inwards = {-1, 0};
            break;
        }
        TRecDrawObject piece;
        piece.nType = kGlandKind;
        piece.sTemplateFile = BlockLibraryForType(kGlandKind);
        piece.nCount = 1;
        piece.nScale = 1;
        piece.bPlaceAtLegend = true;
        piece.sName = QStringLiteral("Cable gland ") + g.strName;

        TRecDrawObject topView = piece;
        topView.sTemplate = g.strTemplate + QStringLiteral("_top");
        topView.cPoint = p;
        topView.nGroupNo = groupOfEdge(*edge);
        put(store, s, topView);
        // Recorded per edge in slot order for the dimension chains.
        s.glandPoints[edgeIndex(*edge)] << p;
        s.lastId =
            StoreLegendCallout(store, s.lastId, g.strLegendNo, g.strEntry, groupOfEdge(*edge), r, p.Y, p.X);

        TRecDrawObject cut = piece;
        cut.sTemplate = g.strTemplate + QStringLiteral("_trunc");
        // The cut-out and the body are drawn twice the radius wide, offset by the gland's
        // protrusion.
        cut.nWidth = 2 * r;
        cut.cPoint = outline;
        cut.nOffset = g.nProtrusion;
        cut.bValue1 = true;
        cut.nAngle = angle;
        cut.nGroupNo = kCoverGroup;
        put(store, s, cut);

        TRecDrawObject glandBody = piece;
        glandBody.sTemplate = g.strTemplate;
        glandBody.nWidth = 2 * r;
        glandBody.cPoint = body;
        glandBody.nOffset = g.nProtrusion;
        glandBody.bValue1 = true;
        glandBody.nAngle = angle;
        glandBody.nGroupNo = kInteriorGroup;
        put(store, s, glandBody);

        // The accessories sit inside the wall, one after the other along the gland's axis.
        TPointExtended at = body;
        // Advances the accessory position along the inward direction.
        auto move = [&](long double distance) {
            at.X += inwards.X * distance;
            at.Y += inwards.Y * distance;
        };
        // Each accessory copies the body, keeping its angle, width, group and legend flag, but its
        // offset is reset to 0.
        auto accessory = [&](int kind, const QString& schema, const QString& name) {
            TRecDrawObject a = glandBody;
            a.nType = kind;
            a.sTemplateFile = BlockLibraryForType(kind);
            a.sTemplate = schema;
            a.sName = name + schema;
            a.cPoint = at;
            a.nOffset = 0;
            put(store, s, a);
        };
        // Every step is taken whether or not its accessory is drawn: the locknut always lands at
        // wall + washer thickness + tag thickness inside the edge.
        move(s.wallThickness);
        if (g.bSerratedWasher)
            accessory(kSerratedWasherKind, g.sSerratedWasherSchema, QStringLiteral("Serrated washer "));
        move(g.nSerratedWsherThickness);
        if (g.bEarthTag)
            accessory(kEarthTagKind, g.sEarthTagSchema, QStringLiteral("Earth tag "));
        move(g.nEarthTagThickness);
        if (g.bLocknut)
            accessory(kLocknutKind, g.sLocknutSchema, QStringLiteral("Locknut "));
    }
    // Runs after the glands so that glandPoints is complete.
    addDimensionChains(store, in, s);
    return s;
}

void addMainTitleBlock(DrawObjectStore& store, const EnclosureSheetInput& in, EnclosureSheet& s,
                       QList<DrawingView>* views)
{
    const long double Wd = s.drawnWidth, Hd = s.drawnHeight;
    const std::optional<TPointExtended>& topSide = s.sideViews[edgeIndex(SheetEdge::Top)];
    const std::optional<TPointExtended>& bottomSide = s.sideViews[edgeIndex(SheetEdge::Bottom)];
    const std::optional<TPointExtended>& rightSide = s.sideViews[edgeIndex(SheetEdge::Right)];
    const long double topClearance = s.clearance[edgeIndex(SheetEdge::Top)];
    const long double bottomClearance = s.clearance[edgeIndex(SheetEdge::Bottom)];
    const long double leftClearance = s.clearance[edgeIndex(SheetEdge::Left)];
    const long double rightClearance = s.clearance[edgeIndex(SheetEdge::Right)];

    // The corner mode's dimension lines stack outwards beyond the side views; the frame goes round
    // them (the chains below the top edge's view too, which would otherwise cross the frame).
    const auto along = [&s](SheetEdge e) { return s.alongStack[edgeIndex(e)]; };
    // Without a bottom edge's view, the frame's top rises above the cover by the larger of the top
    // clearance and the left edge's across stack.
    const long double top =
        bottomSide ? bottomSide->Y + in.depthFull + 20 + along(SheetEdge::Bottom)
                   : s.cover.Y + Hd / 2 + std::max(topClearance, s.acrossStack[edgeIndex(SheetEdge::Left)]);
    const long double leftRoom = std::max(leftClearance, along(SheetEdge::Right));
    // The left side of the frame reaches past the right edge's view (which stands at −X) by the
    // full depth plus the larger of the left clearance and that view's stack.
    const long double left =
        rightSide ? rightSide->X - in.depthFull - leftRoom : s.cover.X - Wd / 2 - leftRoom;
    const long double bottom =
        topSide ? topSide->Y - in.depthFull - along(SheetEdge::Top) : s.interior.Y - Hd / 2 - bottomClearance;
    // The box's width as drawn (its height when turned) gives the interior's right edge; 15 is
    // added, plus another 15 in corner mode.
    const long double right = s.interior.X + (turned(in.boxState) ? in.height : in.width) / 2 +
                              rightClearance + 15 + (in.startMode == 1 ? 15 : 0);
    // The frame is fitted to 550 × 371 units and the larger ratio wins, so both directions fit: a
    // frame 1100 wide and 500 high gives max(1.35, 2) = 2.
    const long double scale = std::max((top - bottom) / 371, (right - left) / 550);

    TRecDrawObject stamp;
    stamp.nType = kStampKind;
    stamp.sTemplate = QStringLiteral("SCHEMA_BLOCK");
    stamp.sTemplateFile = BlockLibraryForType(kStampKind);
    stamp.sName = QStringLiteral("Main stamp");
    stamp.nCount = 1;
    stamp.nScale = scale;
    stamp.cPoint = {left, top};
    stamp.nGroupNo = 0;
    put(store, s, stamp);

    s.sheetScale = scale;
    // With scale 2 and the corner at (−300, 400), the schema view runs from (−362, 416) to (964,
    // −522).
    s.schemaTopLeft = {left - 31 * scale, top + 8 * scale};
    s.schemaBottomRight = {left + 632 * scale, top - 461 * scale};
    // Only view 0 takes the corners, and only when the list is not empty.
    if (views && !views->isEmpty()) {
        (*views)[0].topLeft = s.schemaTopLeft;
        (*views)[0].bottomRight = s.schemaBottomRight;
    }
}

void addMainTitleBlockTexts(DrawObjectStore& store, const BlockFieldTable& table, EnclosureSheet& s,
                            const std::array<QString, 18>& values, const QStringList& drawingNote)
{
    // Undoes the 31 and 8 shift of addMainTitleBlock to get back the block's insertion corner.
    const TPointExtended corner{s.schemaTopLeft.X + 31 * s.sheetScale, s.schemaTopLeft.Y - 8 * s.sheetScale};
    // A result of 0 leaves lastId as it was.
    if (const int id = FillSchemaBlock(store, table, s.lastId, values, corner.X, corner.Y, s.sheetScale))
        s.lastId = id;
    // When all lines are blank once joined and trimmed, no note is written.
    if (drawingNote.join(QString()).trimmed().isEmpty())
        return;
    const QString note = LinesToBlockText(drawingNote);
    // The note is dropped without notice when the table has no DRAWING_NOTE field for
    // Schema_block.
    if (const BlockField* f =
            table.LocateBlockField(QStringLiteral("Schema_block"), QStringLiteral("DRAWING_NOTE")))
        s.lastId = AddBlockFieldText(store, *f, s.lastId, note, f->textStyle, 0, corner.X, corner.Y,
                                     s.sheetScale, true);
}

} // namespace boxcraft
