#include "drawing/AdditionalSheet.h"

#include "data/Vocabulary.h"
#include "drawing/DrawObjectKinds.h"
#include "drawing/DrawingController.h"
#include "drawing/DrawingPages.h"
#include "drawing/SpecificationSheets.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace boxcraft {

namespace {

// The sheet: 670 s × 460 s below the main one; view 2 reaches 37 s left of it and 9 s above.
constexpr long double kSheetWidth = 670;
constexpr long double kSheetHeight = 460;
constexpr long double kGapBelow = 20;

// The area the views are laid out in, in the title block's units at scale 1: from (15, −15) to
// (600, −255). The title block (625 × 350 around it, 20 wide margins) then keeps its lower 90
// for itself, so the title block's fields (the lowest 62, right of 440) stay clear of the views.
constexpr long double kAreaLeft = 15;
constexpr long double kAreaTop = -15;
constexpr long double kAreaRight = 600;
constexpr long double kAreaBottom = -255;
// The scale note stands at the bottom right of the area; it also gives the area its extent.
constexpr long double kScaleNoteY = -262;

// Views 20 apart; dimension lines 8 outside their view, then 7 apart; texts 3.5 high.
constexpr long double kViewGap = 20;
constexpr long double kFirstDimension = 8;
constexpr long double kDimensionStep = 7;
constexpr long double kTitleHeight = 3.5;
constexpr long double kTitleRoom = 7;
constexpr long double kDimensionTextRoom = 5;
// A callout reaches about 26 to the right of its shelf's start; one raised stands 7 higher.
constexpr long double kCalloutReach = 26;
constexpr long double kCalloutRise = 7;

// The usual drawing scales, largest first: the views take the first at which they fit.
constexpr long double kScales[] = {1, 1.0L / 2, 1.0L / 2.5L, 1.0L / 4, 1.0L / 5, 1.0L / 10, 1.0L / 20};

const QString kLetters[4] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                             QStringLiteral("D")};
const QString kNoteStyle = QStringLiteral("_PM__CAL_090");

QString mm(long double value)
{
    return specificationNumber(double(std::round(std::abs(value) * 10) / 10));
}

QString scaleText(long double scale)
{
    return QStringLiteral("1:") + specificationNumber(double(std::round(1 / scale * 10) / 10));
}

// A point turned by a quarter turns (0 to 3, counter-clockwise).
TPointExtended turned(TPointExtended p, int quarters)
{
    switch (quarters & 3) {
    case 1:
        return {-p.Y, p.X};
    case 2:
        return {-p.X, -p.Y};
    case 3:
        return {p.Y, -p.X};
    default:
        return p;
    }
}

// The objects of one view, laid out around its own origin, with the rectangle they cover (texts
// included by their estimated size); placed by moving them all.
struct ViewDraft
{
    QList<TRecDrawObject> objects;
    QRectF box; // x right, y up: left, bottom, width, height as QRectF(left, bottom, w, h)
    bool empty = true;

    void cover(long double x1, long double y1, long double x2, long double y2)
    {
        const QRectF r(QPointF(double(std::min(x1, x2)), double(std::min(y1, y2))),
                       QPointF(double(std::max(x1, x2)), double(std::max(y1, y2))));
        box = empty ? r : box.united(r);
        empty = false;
    }
    void coverText(long double x, long double y, const QString& text, long double height)
    {
        // A narrow font: about 0.6 of the height per character.
        cover(x, y - 0.3L * height, x + 0.6L * height * text.size(), y + height);
    }
};

TRecDrawObject textObject(const QString& text, TPointExtended at, long double height, int groupNo)
{
    TRecDrawObject t;
    t.nType = kTextKind;
    t.sName = text;
    t.strValue1() = kNoteStyle;
    t.nHeight = height;
    t.cPoint = at;
    t.nScale = 1;
    t.nGroupNo = groupNo;
    return t;
}

TRecDrawObject dimensionObject(TPointExtended p1, TPointExtended p2, bool horizontal, long double offset,
                               const QString& text, int groupNo)
{
    // As the page list makes them (its ids are given when the view is placed).
    TarDrwObjects one;
    one.AddDimentionLine(0, horizontal, p1, p2, offset, text);
    TRecDrawObject d = one.at(0).AData;
    d.nGroupNo = groupNo;
    return d;
}

// The drilling view of one side, as the side's own view on the main sheet stands in box state 1:
// side A hangs down from the middle of its base edge, B stands up, C lies to the right, D to the
// left. It is drawn in A's frame and turned: x runs from the side's right end as drawn, y from
// its lid edge towards the base.
ViewDraft drillingView(const AdditionalSheetInput& in, int side,
                       const QList<AdditionalSheetInput::Hole>& holes, long double k)
{
    static constexpr int kQuarters[4] = {0, 2, 1, 3};
    const int q = kQuarters[side];
    const int group = holeGroupOfSide(side);
    const long double length = (side < 2 ? in.width : in.height) * k;
    const long double depth = in.depth * k;
    const long double depthFull = std::max(in.depthFull, in.depth) * k;
    ViewDraft v;
    auto at = [q](long double x, long double y) { return turned({x, y}, q); };
    auto coverA = [&](long double x1, long double y1, long double x2, long double y2) {
        const TPointExtended a = at(x1, y1), b = at(x2, y2);
        v.cover(a.X, a.Y, b.X, b.Y);
    };

    TRecDrawObject body;
    body.nType = in.kind;
    body.sTemplate = QStringLiteral("box_") + in.blockCode +
                     (side < 2 ? QStringLiteral("_sideA") : QStringLiteral("_sideC"));
    body.sTemplateFile = in.library;
    body.sName = QStringLiteral("Drilling view (") + kLetters[side] + u')';
    body.nCount = 1;
    body.nScale = k;
    body.nAngle = side == 1 || side == 3 ? std::numbers::pi_v<long double> : 0;
    if (side < 2) {
        body.nWidth = length;
        body.nHeight = depthFull;
    } else {
        body.nWidth = depthFull;
        body.nHeight = length;
    }
    body.cPoint1 = body.cPoint; // a hanging view's top edge is its insertion point
    // The band along the base edge that takes no hole, as the catalogue gives it for the side.
    body.nValue1 = double(in.chamfer[size_t(side)]);
    body.bPlaceAtLegend = true;
    body.nGroupNo = group;
    v.objects << body;
    coverA(-length / 2, 0, length / 2, -depthFull);

    // Every hole located from the lid edge's ends: along the side from its right end (lines below
    // the view), across from the lid edge (lines left of it). One line per distinct distance.
    QList<long double> alongs, acrosses;
    const auto distinct = [](QList<long double>& seen, long double value) {
        for (long double s : seen)
            if (std::abs(s - value) < 0.05L)
                return false;
        seen << value;
        return true;
    };
    QList<AdditionalSheetInput::Hole> ordered = holes;
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    const bool turnedQuarter = (q & 1) != 0;
    auto dimension = [&](TPointExtended a1, TPointExtended a2, bool horizontalInA, long double offsetInA,
                         const QString& text) {
        const TPointExtended p1 = at(a1.X, a1.Y), p2 = at(a2.X, a2.Y);
        const TPointExtended onLine = horizontalInA ? at(0, offsetInA) : at(offsetInA, 0);
        const bool horizontal = horizontalInA != turnedQuarter;
        const long double offset = horizontal ? onLine.Y : onLine.X;
        v.objects << dimensionObject(p1, p2, horizontal, offset, text, group);
        // The line and its text beside it.
        const TPointExtended far = horizontalInA ? at(a1.X, offsetInA - kDimensionTextRoom)
                                                 : at(offsetInA - kDimensionTextRoom, a1.Y);
        v.cover(p1.X, p1.Y, far.X, far.Y);
        v.cover(p2.X, p2.Y, far.X, far.Y);
    };
    const TPointExtended rightEnd{length / 2, -depth}, leftEnd{-length / 2, -depth};
    for (const AdditionalSheetInput::Hole& h : ordered) {
        const TPointExtended p{length / 2 - h.x * k, -depth + h.y * k};
        if (distinct(alongs, h.x))
            dimension(rightEnd, p, true, -depthFull - kFirstDimension - kDimensionStep * (alongs.size() - 1),
                      mm(h.x));
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    for (const AdditionalSheetInput::Hole& h : ordered) {
        const TPointExtended p{length / 2 - h.x * k, -depth + h.y * k};
        if (distinct(acrosses, h.y))
            dimension(leftEnd, p, false,
                      -length / 2 - kFirstDimension - kDimensionStep * (acrosses.size() - 1), mm(h.y));
    }
    // The band along the base edge that takes no hole, outside the holes' lines.
    const long double band = in.chamfer[size_t(side)];
    if (band > 0)
        dimension({-length / 2, 0}, {-length / 2, -band * k}, false,
                  -length / 2 - kFirstDimension - kDimensionStep * acrosses.size(), mm(band));

    // The holes, each with its callout to the upper right: the diameter over the entry thread.
    // A callout whose shelf and texts would run over a hole to its right (or that hole's callout)
    // is raised one step above that hole's, along a leader from its hole.
    QList<TPointExtended> points;
    for (const AdditionalSheetInput::Hole& h : holes)
        points << at(length / 2 - h.x * k, -depth + h.y * k);
    // Placed from the right: a callout's shelf goes up until it is 7 clear of every shelf to its
    // right within its reach and clear of the holes there.
    QList<long double> rises(holes.size(), 0);
    {
        QList<int> order;
        for (int i = 0; i < holes.size(); ++i)
            order << i;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return points[a].X > points[b].X; });
        QList<int> placed;
        const auto corner = [&](int i) {
            return holes[i].diameter * k / 2 / std::numbers::sqrt2_v<long double>;
        };
        for (int i : order) {
            long double shelf = points[i].Y + corner(i);
            for (bool moved = true; moved;) {
                moved = false;
                for (int j : placed) {
                    const long double dx = points[j].X - points[i].X;
                    if (dx <= 1e-9 || dx > corner(i) + kCalloutReach)
                        continue;
                    const long double otherShelf = points[j].Y + corner(j) + rises[j];
                    const long double r = holes[j].diameter * k / 2;
                    // (A shelf put exactly 7 above another is clear of it, rounding or not.)
                    const bool shelves = std::abs(shelf - otherShelf) < kCalloutRise - 1e-6L;
                    const bool hole =
                        shelf + 4.5L > points[j].Y - r && shelf - 3.5L < points[j].Y + r - 1e-6L;
                    if (shelves || hole) {
                        const long double raised =
                            std::max(otherShelf + kCalloutRise, points[j].Y + r + 4.5L);
                        // Each shelf or hole raises it once at most: the loop ends.
                        if (raised > shelf) {
                            shelf = raised;
                            moved = true;
                        }
                    }
                }
            }
            rises[i] = shelf - (points[i].Y + corner(i));
            placed << i;
        }
    }
    for (int i = 0; i < holes.size(); ++i) {
        const AdditionalSheetInput::Hole& h = holes[i];
        const TPointExtended p = points[i];
        const long double d = h.diameter * k;
        TRecDrawObject hole;
        hole.nType = kGlandKind;
        hole.sTemplate = QStringLiteral("HUB_top");
        hole.sTemplateFile = QStringLiteral("cableglands.dxf");
        hole.sName =
            QStringLiteral("Gland hole ") + mm(h.diameter) + QStringLiteral(" (") + kLetters[side] + u')';
        hole.nCount = 1;
        hole.cPoint = p;
        // The block is a hole of diameter 20.
        hole.nScale = d / 20;
        hole.nWidth = d;
        hole.nOffset = double(d / 2);
        hole.bPlaceAtLegend = true;
        hole.nGroupNo = group;
        v.objects << hole;
        v.cover(p.X - d / 2, p.Y - d / 2, p.X + d / 2, p.Y + d / 2);

        const long double rise = rises[i];
        const long double radius = d / 2 + rise * std::numbers::sqrt2_v<long double>;
        if (rise > 1e-9) {
            const long double edge = d / 2 / std::numbers::sqrt2_v<long double>;
            TRecDrawObject leader;
            leader.nType = kLineKind;
            leader.sName = QStringLiteral("Line");
            leader.cPoint = {p.X + edge, p.Y + edge};
            leader.nHeight = radius - d / 2;
            leader.nAngle = std::numbers::pi_v<long double> / 4;
            leader.nScale = 1;
            leader.nGroupNo = group;
            v.objects << leader;
        }
        TarDrwObjects note;
        note.DrwAddNote(0, p.X, p.Y, radius, QStringLiteral("%%c ") + mm(h.diameter), h.entry, group);
        for (int n = 0; n < note.count(); ++n)
            v.objects << note.at(n).AData;
        const long double c = radius / std::numbers::sqrt2_v<long double>;
        v.cover(p.X + c, p.Y + c, p.X + c + 12, p.Y + c);
        // As it reads on paper: the diameter sign is one character.
        v.coverText(p.X + c + 2, p.Y + c + 1, QStringLiteral("\u2300 ") + mm(h.diameter), 3);
        v.coverText(p.X + c + 2, p.Y + c - 3, h.entry, 2);
    }
    return v;
}

// A plate seen from its face, centred, with its width above and its height left of it.
ViewDraft plateView(int kind, const QString& block, const QString& name, long double width,
                    long double height, long double k)
{
    ViewDraft v;
    const long double w = width * k, h = height * k;
    TRecDrawObject plate;
    plate.nType = kind;
    plate.sTemplate = block;
    plate.sTemplateFile = QStringLiteral("mp.dxf");
    plate.sName = name;
    plate.nCount = 1;
    plate.nScale = k;
    plate.nWidth = w;
    plate.nHeight = h;
    plate.bPlaceAtLegend = true;
    v.objects << plate;
    v.cover(-w / 2, -h / 2, w / 2, h / 2);
    const long double above = h / 2 + kFirstDimension, left = -w / 2 - kFirstDimension;
    v.objects << dimensionObject({-w / 2, h / 2}, {w / 2, h / 2}, true, above, mm(width), 0);
    v.objects << dimensionObject({-w / 2, h / 2}, {-w / 2, -h / 2}, false, left, mm(height), 0);
    v.cover(left - kDimensionTextRoom, -h / 2, w / 2, above + kDimensionTextRoom);
    return v;
}

struct Placed
{
    QList<TRecDrawObject> objects;
    long double right = 0, bottom = 0; // the lowest and rightmost point reached
};

// The views from left to right in rows, each with its title above it; a view that would pass the
// area's right edge begins a new row.
Placed flow(QList<std::pair<QString, ViewDraft>> views)
{
    Placed out;
    long double x = kAreaLeft, top = kAreaTop, rowBottom = kAreaTop;
    for (auto& [title, v] : views) {
        if (v.empty)
            continue;
        const long double width = v.box.width(), height = v.box.height() + kTitleRoom;
        if (x > kAreaLeft && x + width > kAreaRight) {
            x = kAreaLeft;
            top = rowBottom - kViewGap;
        }
        // The view's box goes to (x, top − title room).
        const long double dx = x - v.box.left();
        const long double dy = top - kTitleRoom - (v.box.top() + v.box.height());
        for (TRecDrawObject o : v.objects) {
            o.cPoint = {o.cPoint.X + dx, o.cPoint.Y + dy};
            // The second point of a dimension line, the top edge of a side view.
            if (o.nType == 300 || (o.nType >= 25 && o.nType <= 27))
                o.cPoint1 = {o.cPoint1.X + dx, o.cPoint1.Y + dy};
            if (o.nType == 300)
                o.nOffset += double(o.bValue1 ? dy : dx);
            out.objects << o;
        }
        out.objects << textObject(title, {x, top - kTitleHeight}, kTitleHeight, v.objects.first().nGroupNo);
        x += std::max(width, 0.6L * kTitleHeight * title.size()) + kViewGap;
        rowBottom = std::min(rowBottom, top - height);
        out.right = std::max(out.right, x - kViewGap);
        out.bottom = std::min(out.bottom, rowBottom);
    }
    return out;
}

} // namespace

bool additionalSheetWanted(const AdditionalSheetInput& in)
{
    return in.mountingPlate || in.continuityPlate != vocab::Without;
}

QList<int> continuityPlateSides(int choice)
{
    switch (choice) {
    case vocab::AllSides:
        return {0, 1, 2, 3};
    case vocab::SideA:
        return {0};
    case vocab::SideB:
        return {1};
    case vocab::SidesAB:
        return {0, 1};
    case vocab::SidesAC:
        return {0, 2};
    case vocab::SidesBD:
        return {1, 3};
    case vocab::SidesABC:
        return {0, 1, 2};
    case vocab::SidesABD:
        return {0, 1, 3};
    default:
        return {};
    }
}

namespace {

QList<std::pair<QString, ViewDraft>> views(const AdditionalSheetInput& in, long double k)
{
    QList<std::pair<QString, ViewDraft>> out;
    for (int side = 0; side < 4; ++side) {
        QList<AdditionalSheetInput::Hole> holes;
        for (const AdditionalSheetInput::Hole& h : in.holes)
            if (h.side == side)
                holes << h;
        if (!holes.isEmpty())
            out.append({QStringLiteral("Side ") + kLetters[side] + QStringLiteral(", drilling"),
                        drillingView(in, side, holes, k)});
    }
    if (in.mountingPlate && !in.mountingPlateCode.isEmpty())
        out.append({QStringLiteral("Mounting plate ") + in.mountingPlateCode,
                    plateView(kMountingPlateKind, in.mountingPlateCode, QStringLiteral("Mounting plate"),
                              in.mountingPlateWidth, in.mountingPlateHeight, k)});
    if (in.continuityPlate != vocab::Without && !in.plate.code.isEmpty()) {
        // The plate's size on each side is where GetOffshoreOffset puts it: half its width along
        // the side and its height across, signed by the side.
        TEarthBoltRecord noBolt;
        TComposerCoords coords(noBolt);
        coords.GetOffshorePlate(in.plate.code, [&in](const QString&) { return std::optional(in.plate); });
        const int kind = vocab::continuityPlateItemType(in.continuityPlate);
        const QString name = QStringLiteral("Offshore plate %1 sides ").arg(in.plateColumn);
        const QList<int> sides = continuityPlateSides(in.continuityPlate);
        const auto size = [&](int side) {
            const TPointExtended o =
                coords.GetOffshoreOffset(in.continuityPlate, QStringLiteral("Side ") + kLetters[side]);
            return side < 2 ? std::pair(2 * std::abs(o.X), std::abs(o.Y))
                            : std::pair(2 * std::abs(o.Y), std::abs(o.X));
        };
        for (int side : sides) {
            // A plate for one side is one part, on side A or B: the catalogue gives its size (and
            // the library its view) for side A only.
            int drawn = side;
            if ((size(side).first <= 0 || size(side).second <= 0) && side == 1)
                drawn = 0;
            const auto [w, h] = size(drawn);
            if (w <= 0 || h <= 0)
                continue;
            out.append({QStringLiteral("Continuity plate ") + in.plate.code + QStringLiteral(", side ") +
                            kLetters[side],
                        plateView(kind, in.plate.code + u'_' + kLetters[drawn],
                                  name + u'(' + kLetters[side] + u')', w, h, k)});
        }
        if (sides.size() == 4) {
            const OffshorePlate& p = in.plate;
            const long double w = std::max(p.aW, p.bW), h = std::max(p.cW, p.dW);
            if (w > 0 && h > 0)
                out.append(
                    {QStringLiteral("Continuity plate ") + in.plate.code + QStringLiteral(", from the lid"),
                     plateView(kind, in.plate.code + QStringLiteral("_UP"), name + QStringLiteral("(up)"), w,
                               h, k)});
        }
    }
    return out;
}

} // namespace

AdditionalSheet composeAdditionalSheet(TarDrwPages& pages, const AdditionalSheetInput& in, SheetRun& run,
                                       DrawingView* view, int& id)
{
    AdditionalSheet made;
    if (!additionalSheetWanted(in))
        return made;

    // The largest usual scale at which every view fits the area.
    Placed placed;
    for (long double k : kScales) {
        made.drawingScale = k;
        placed = flow(views(in, k));
        if (placed.right <= kAreaRight && placed.bottom >= kAreaBottom)
            break;
    }

    const long double s = run.scale;
    TPointExtended corner;
    made.sheet = run.addSheetBelow(kSheetWidth, kGapBelow, &corner);
    const TPointExtended bottomRight{corner.X + kSheetWidth * s, corner.Y - kSheetHeight * s};
    TDrwPageRec& page = pages.add(corner, bottomRight, made.sheet, QStringLiteral("Additional components"));
    page.nPageType = 3;
    made.pageIndex = pages.count() - 1;
    if (view) {
        view->topLeft = {corner.X - 37 * s, corner.Y + 9 * s};
        view->bottomRight = bottomRight;
    }

    TarDrwObjects& list = page.arDrwObjects;
    for (TRecDrawObject o : placed.objects) {
        // A callout's parts keep the ids it gave them, one after the other.
        o.nId = ++id;
        list.append(o);
    }
    TRecDrawObject note = textObject(
        QStringLiteral("Scale ") + scaleText(made.drawingScale) + QStringLiteral(", dimensions in mm"),
        {std::max(kAreaRight, placed.right), std::min(kScaleNoteY, placed.bottom - 7)}, kTitleHeight, 0);
    note.nCount = 9; // bottom right
    note.nId = ++id;
    list.append(note);

    TStampFields fields = in.stamp;
    fields.sDrawingName1 = QStringLiteral("Additional");
    fields.sDrawingName2 = QStringLiteral("Components");
    fields.sSheet = QString::number(made.sheet);
    pages.AddAdditionalComponentsStamp(made.sheet, {}, fields);
    return made;
}

} // namespace boxcraft
