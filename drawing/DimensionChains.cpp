// The dimension chains of the main assembly sheet: where the control elements stand on the lid and
// where the glands stand on each side.
#include "drawing/DrawObject.h"
#include "drawing/DrawObjectKinds.h"
#include "drawing/EnclosureSheet.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace boxcraft {

namespace {

// The corner mode stacks its lines this far apart (times the dimensions' scale), the first this
// far beyond the view.
constexpr long double kStackStep = 10;

// Arrows and texts of the dimensions at the scale of the sheet's notes, so that they stay readable
// once the sheet is printed at its paper size; stacked lines stand apart by as much more.
long double dimensionScale(const EnclosureSheet& sheet)
{
    return std::max(1.0L, sheet.noteScale);
}

long double along(const TPointExtended& p, bool horizontal)
{
    return horizontal ? p.X : p.Y;
}

// The distance a dimension states, to a tenth of a millimetre.
QString distanceText(long double from, long double to)
{
    const long double tenths = std::fabs(std::round((to - from) * 10));
    return QString::number(double(tenths / 10), 'g', 15);
}

void putDimension(DrawObjectStore& store, EnclosureSheet& sheet, bool horizontal, TPointExtended from,
                  TPointExtended to, long double line, int group)
{
    TRecDrawObject d;
    d.nId = ++sheet.lastId;
    d.nType = kDimensionKind;
    d.sName = QStringLiteral("Dimention line");
    d.nCount = 1;
    d.nScale = dimensionScale(sheet);
    d.bPlaceAtLegend = true;
    d.cPoint = from;
    d.cPoint1 = to;
    d.bValue1 = horizontal;
    d.nOffset = double(line);
    d.strValue1() = distanceText(along(from, horizontal), along(to, horizontal));
    d.nGroupNo = group;
    store.StoreDrawObject(d);
}

// A chain of dimensions from point to point along one axis, on one line. When the chain crosses
// the centre line, the centre becomes a point of it (on `centreLine`). A point level with the
// previous one adds no dimension: it would state 0.
class Chain
{
public:
    Chain(DrawObjectStore& store, EnclosureSheet& sheet, bool horizontal, int group, long double line,
          long double centreLine, TPointExtended centre)
        : m_store(store), m_sheet(sheet), m_horizontal(horizontal), m_group(group), m_line(line),
          m_centreLine(centreLine), m_centre(centre)
    {}

    void startAt(TPointExtended p) { m_previous = p; }

    void to(TPointExtended p)
    {
        if (!m_previous) {
            m_previous = p;
            return;
        }
        const long double c = along(m_centre, m_horizontal);
        const long double before = along(*m_previous, m_horizontal) - c, after = along(p, m_horizontal) - c;
        if ((before < 0 && after > 0) || (before > 0 && after < 0)) {
            putDimension(m_store, m_sheet, m_horizontal, *m_previous, m_centre, m_centreLine, m_group);
            m_previous = m_centre;
        }
        if (along(p, m_horizontal) == along(*m_previous, m_horizontal)) {
            // Of points level with each other the chain goes on from the one nearest its line:
            // the extension line then crosses nothing of the others.
            if (distanceToLine(p) < distanceToLine(*m_previous))
                m_previous = p;
            return;
        }
        putDimension(m_store, m_sheet, m_horizontal, *m_previous, p, m_line, m_group);
        m_previous = p;
    }

    long double distanceToLine(const TPointExtended& p) const
    {
        return std::fabs(along(p, !m_horizontal) - m_line);
    }

private:
    DrawObjectStore& m_store;
    EnclosureSheet& m_sheet;
    bool m_horizontal;
    int m_group;
    long double m_line, m_centreLine;
    TPointExtended m_centre;
    std::optional<TPointExtended> m_previous;
};

void lidChains(DrawObjectStore& store, const EnclosureSheetInput& in, EnclosureSheet& s)
{
    if (in.lidElements.isEmpty())
        return;
    const TPointExtended C = s.cover;
    // A quarter-turned box turns its lid's elements with it.
    const bool quarter = in.boxState == 2 || in.boxState == 3;
    QList<TPointExtended> points;
    for (const TPointExtended& e : in.lidElements) {
        const long double x = -in.width / 2 + e.X, y = e.Y - C.Y;
        points << (quarter ? TPointExtended{C.X - y, C.Y + x} : TPointExtended{C.X + x, C.Y + y});
    }
    const auto byXThenY = [](const TPointExtended& a, const TPointExtended& b) {
        return a.X != b.X ? a.X < b.X : a.Y < b.Y;
    };
    const auto byYThenX = [](const TPointExtended& a, const TPointExtended& b) {
        return a.Y != b.Y ? a.Y < b.Y : a.X < b.X;
    };
    // The centre dimensions of the X chain stand above the others by the protrusion of the last
    // chosen gland.
    std::sort(points.begin(), points.end(), byXThenY);
    const long double xLine = C.Y + s.drawnHeight / 2 - 5;
    Chain xChain(store, s, true, kCoverGroup, xLine, xLine + s.lastProtrusion, C);
    for (const TPointExtended& p : points)
        xChain.to(p);
    std::sort(points.begin(), points.end(), byYThenX);
    const long double yLine = C.X - s.drawnWidth / 2 + 5;
    Chain yChain(store, s, false, kCoverGroup, yLine, yLine, C);
    for (const TPointExtended& p : points)
        yChain.to(p);
}

// The lines of one edge's chains and the corner its baselines start from, with the directions the
// corner mode stacks in.
struct EdgeGeometry
{
    bool alongHorizontal = true; // the glands' positions along the edge run in X
    long double alongLine = 0;   // mode 0, and mode 1's first line before its step
    long double acrossLine = 0;
    long double alongOutwards = 0; // +1 or -1: where mode 1's along lines stack
    long double acrossOutwards = 0;
    TPointExtended corner;
};

EdgeGeometry geometryOf(SheetEdge edge, const EnclosureSheetInput& in, const EnclosureSheet& s,
                        TPointExtended V)
{
    const long double Wd = s.drawnWidth, Hd = s.drawnHeight;
    const bool corner = in.startMode == 1;
    EdgeGeometry g;
    switch (edge) {
    case SheetEdge::Top:
        g.alongHorizontal = true;
        g.alongOutwards = -1;
        g.alongLine = corner ? V.Y - in.depthFull : V.Y + 10;
        g.acrossOutwards = 1;
        g.acrossLine = V.X + Wd / 2;
        g.corner = {V.X + Wd / 2, V.Y - in.depth};
        break;
    case SheetEdge::Bottom:
        g.alongHorizontal = true;
        g.alongOutwards = 1;
        g.alongLine = corner ? V.Y + in.depthFull : V.Y - 10;
        g.acrossOutwards = -1;
        g.acrossLine = V.X - Wd / 2;
        g.corner = {V.X - Wd / 2, V.Y + in.depth};
        break;
    case SheetEdge::Left:
        g.alongHorizontal = false;
        g.alongOutwards = 1;
        g.alongLine = V.X + in.depthFull;
        g.acrossOutwards = 1;
        g.acrossLine = V.Y + Hd / 2;
        g.corner = {V.X + in.depth, V.Y + Hd / 2};
        break;
    case SheetEdge::Right:
        g.alongHorizontal = false;
        g.alongOutwards = -1;
        g.alongLine = V.X - in.depthFull;
        g.acrossOutwards = -1;
        g.acrossLine = V.Y - Hd / 2;
        g.corner = {V.X - in.depth, V.Y - Hd / 2};
        break;
    }
    if (!corner) {
        // From the centre the lines stand 10 beyond their reference; the left and right edges'
        // along lines beyond the view's far side.
        if (!g.alongHorizontal)
            g.alongLine += 10 * g.alongOutwards;
        g.acrossLine += 10 * g.acrossOutwards;
    }
    return g;
}

// Mode 0: a chain along the edge through the view's centre, and one across from the centre.
void chainsFromCentre(DrawObjectStore& store, EnclosureSheet& s, SheetEdge edge, const EdgeGeometry& g,
                      TPointExtended V, QList<TPointExtended> points)
{
    const int group = groupOfEdge(edge);
    const bool h = g.alongHorizontal;
    // Along the edge the view's centre is a point of the chain, wherever it falls among the glands.
    QList<TPointExtended> withCentre = points;
    withCentre << V;
    const long double line = g.alongLine;
    std::stable_sort(withCentre.begin(), withCentre.end(),
                     [h, line](const TPointExtended& a, const TPointExtended& b) {
                         if (along(a, h) != along(b, h))
                             return along(a, h) < along(b, h);
                         return std::fabs(along(a, !h) - line) < std::fabs(along(b, !h) - line);
                     });
    Chain alongChain(store, s, h, group, g.alongLine, g.alongLine, V);
    for (const TPointExtended& p : withCentre)
        alongChain.to(p);
    // Across: from the view's insertion point (the lid's face) to the nearest gland, then on.
    std::stable_sort(points.begin(), points.end(), [h, V](const TPointExtended& a, const TPointExtended& b) {
        return std::fabs(along(a, !h) - along(V, !h)) < std::fabs(along(b, !h) - along(V, !h));
    });
    Chain acrossChain(store, s, !h, group, g.acrossLine, g.acrossLine, V);
    acrossChain.startAt(V);
    for (const TPointExtended& p : points)
        acrossChain.to(p);
}

// Mode 1: baselines from the view's corner to every gland, the lines stacked outwards; a gland at
// a position already measured is not measured again.
void baselinesFromCorner(DrawObjectStore& store, EnclosureSheet& s, SheetEdge edge, const EdgeGeometry& g,
                         const QList<TPointExtended>& points)
{
    const int group = groupOfEdge(edge);
    const auto stack = [&](bool horizontal, long double firstLine, long double outwards) {
        QList<TPointExtended> sorted = points;
        // Nearest the corner first; of glands level with each other the one nearest the lines.
        const auto key = [&](const TPointExtended& p) {
            return std::pair(std::fabs(along(p, horizontal) - along(g.corner, horizontal)),
                             std::fabs(along(p, !horizontal) - firstLine));
        };
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](const TPointExtended& a, const TPointExtended& b) { return key(a) < key(b); });
        long double depth = 0;
        std::optional<long double> previous;
        for (const TPointExtended& p : sorted) {
            const long double at = along(p, horizontal);
            if ((previous && *previous == at) || at == along(g.corner, horizontal))
                continue;
            previous = at;
            depth += kStackStep * dimensionScale(s);
            putDimension(store, s, horizontal, g.corner, p, firstLine + outwards * depth, group);
        }
        return depth;
    };
    s.alongStack[int(edge)] = stack(g.alongHorizontal, g.alongLine, g.alongOutwards);
    s.acrossStack[int(edge)] = stack(!g.alongHorizontal, g.acrossLine, g.acrossOutwards);
}

} // namespace

void addDimensionChains(DrawObjectStore& store, const EnclosureSheetInput& in, EnclosureSheet& sheet)
{
    lidChains(store, in, sheet);
    for (SheetEdge edge : {SheetEdge::Top, SheetEdge::Bottom, SheetEdge::Left, SheetEdge::Right}) {
        const std::optional<TPointExtended>& view = sheet.sideViews[int(edge)];
        const QList<TPointExtended>& points = sheet.glandPoints[int(edge)];
        if (!view || points.isEmpty())
            continue;
        const EdgeGeometry g = geometryOf(edge, in, sheet, *view);
        if (in.startMode == 1)
            baselinesFromCorner(store, sheet, edge, g, points);
        else
            chainsFromCentre(store, sheet, edge, g, *view, points);
    }
}

} // namespace boxcraft
