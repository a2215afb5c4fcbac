#include "glands/GlandPlacement.h"

#include "glands/EarthBolt.h"

#include <algorithm>
#include <cmath>

namespace boxcraft {

namespace {

// The packing leaves this much room beside and below every piece.
constexpr double kFootprintGap = 2;
// An earth bolt keeps more than this to every other piece.
constexpr double kBoltClearance = 4;
// A rectangle leaving this much room or more across is never chosen.
constexpr double kLeftoverLimit = 100000;

bool startsAsNumber(const QString& text, double* value)
{
    // A plain decimal number: digits with at most one point, nothing else.
    if (text.isEmpty())
        return false;
    int points = 0;
    int digits = 0;
    for (const QChar c : text) {
        if (c == u'.')
            ++points;
        else if (c.isDigit() && c.unicode() < 128)
            ++digits;
        else
            return false;
    }
    if (points > 1 || digits == 0)
        return false;
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok;
}

} // namespace

double roundToTenth(long double value)
{
    // Adding and taking away 1.5 * 2^63 leaves a whole number rounded in the default rounding
    // mode, halves to even, without a library call: the packing rounds every corner it hands out.
    constexpr long double kShift = 0x1.8p63L;
    const long double tenths = value * 10;
    const long double whole = tenths >= 0 ? (tenths + kShift) - kShift : (tenths - kShift) + kShift;
    return double(whole / 10);
}

SideZones SetSideZones(const SideFields& side, double length, double depth)
{
    SideZones z;
    z.y1 = side.top;
    z.y2 = depth - side.prituplenie;
    z.x1 = side.left;
    if (side.dWidth <= 0 || side.dLeft <= 0) {
        z.x2 = length - side.right;
        return z;
    }
    z.x2 = side.dLeft;
    z.x1b = side.dLeft + side.dWidth;
    z.x2b = length - side.right;
    z.y1b = z.y1;
    z.y2b = z.y2;
    return z;
}

double ParseEntrySize(const QString& entry)
{
    if (!entry.startsWith(u'M'))
        return 0;
    // Characters 2 to 4, then 2 and 3, then 2 alone.
    for (const int length : {3, 2, 1}) {
        double value = 0;
        if (startsAsNumber(entry.mid(1, length), &value))
            return value;
    }
    return 0;
}

void ClearArrayRectangles(TarRectangles& ar)
{
    // Only the first `used` slots can be in use.
    for (int i = 0; i < ar.used; ++i)
        ar.items[std::size_t(i)].Side = 0;
    ar.used = 0;
}

void AddArrayRectangle(TarRectangles& ar, double SideLeft, double SideTop, char Side, long double X,
                       long double Y, long double nDiffX, long double nDiffY)
{
    if (ar.used >= TarRectangles::kSlots)
        return;
    TRectangle& r = ar.items[std::size_t(ar.used++)];
    r = TRectangle();
    r.SideLeft = SideLeft;
    r.SideTop = SideTop;
    r.Side = Side;
    r.pos = {X, Y};
    r.nDiffX = nDiffX;
    r.nDiffY = nDiffY;
}

bool FindAndMark(TarRectangles& ar, double SideLeft, double SideTop, char Side, TPointExtended* corner)
{
    int best = -1;
    double bestLeftover = 0;
    for (int i = 0; i < ar.used; ++i) {
        const TRectangle& r = ar.items[std::size_t(i)];
        if (r.Side != Side)
            continue;
        const double across = r.SideLeft - SideLeft;
        if (across < 0 || r.SideTop - SideTop < 0 || across >= kLeftoverLimit)
            continue;
        if (best < 0 || across < bestLeftover) {
            best = i;
            bestLeftover = across;
        }
    }
    if (best < 0)
        return false;

    TRectangle& r = ar.items[std::size_t(best)];
    if (corner)
        *corner = {r.pos.X + r.nDiffX, r.pos.Y + r.nDiffY};
    const long double x = r.pos.X;
    const long double y = r.pos.Y;
    const double leftoverAlong = r.SideTop - SideTop;
    const double leftoverAcross = r.SideLeft - SideLeft;
    const long double diffX = r.nDiffX;
    const long double diffY = r.nDiffY;
    const double rLeft = r.SideLeft;
    const double rTop = r.SideTop;
    if (leftoverAlong < leftoverAcross) {
        // Below the piece over the whole width; the rectangle keeps the part right of the piece.
        r.SideLeft = SideLeft;
        r.SideTop = rTop - SideTop;
        r.pos = {roundToTenth(x + SideTop), roundToTenth(y)};
        AddArrayRectangle(ar, rLeft - SideLeft, rTop, Side, roundToTenth(x), roundToTenth(y + SideLeft),
                          diffX, diffY);
    } else {
        // Right of the piece over the whole height; the rectangle keeps the part below the piece.
        r.SideLeft = rLeft - SideLeft;
        r.SideTop = SideTop;
        r.pos = {roundToTenth(x), roundToTenth(y + SideLeft)};
        AddArrayRectangle(ar, rLeft, rTop - SideTop, Side, roundToTenth(x + SideTop), roundToTenth(y), diffX,
                          diffY);
    }
    return true;
}

PackingResult PackPieces(const SideZones& z, const PieceShape* pieces, int count, PiecePosition* positions,
                         TarRectangles& rects)
{
    PackingResult result;
    ClearArrayRectangles(rects);
    AddArrayRectangle(rects, z.y2 - z.y1 + 1, z.x2 - z.x1 + 1, 'A', 0, 0, z.x1, z.y1);
    if (z.hasSecond())
        AddArrayRectangle(rects, z.y2b - z.y1b + 1, z.x2b - z.x1b + 1, 'A', z.x1b, z.y1b, 0, 0);

    // Packing, largest first; the far edges of each zone's block.
    double right1 = 0, bottom1 = 0, right2 = 0, bottom2 = 0;
    for (int i = 0; i < count; ++i) {
        const double r = pieces[i].radius;
        const double side = 2 * r + kFootprintGap;
        TPointExtended corner;
        if (!FindAndMark(rects, side, side, 'A', &corner)) {
            result.fits = false;
            break;
        }
        const double x = double(corner.X + r);
        const double y = double(corner.Y + r);
        positions[i] = {x, y};
        ++result.placed;
        if (x < z.x2) {
            right1 = std::max(right1, x + r);
            bottom1 = std::max(bottom1, y + r);
        } else {
            right2 = std::max(right2, x + r);
            bottom2 = std::max(bottom2, y + r);
        }
    }

    // Spreading: each zone's block is stretched until its far edges meet the zone's far bounds.
    auto stretch = [](double v, double from, double to, double edge) -> double {
        const double span = edge - from;
        return span > 0 ? from + (v - from) * (to - from) / span : v;
    };
    for (int i = 0; i < result.placed; ++i) {
        PiecePosition& p = positions[i];
        if (p.x < z.x2) {
            p = {roundToTenth(stretch(p.x, z.x1, z.x2, right1)),
                 roundToTenth(stretch(p.y, z.y1, z.y2, bottom1))};
        } else {
            p = {roundToTenth(stretch(p.x, z.x1b, z.x2b, right2)),
                 roundToTenth(stretch(p.y, z.y1b, z.y2b, bottom2))};
        }
    }

    // The first earth bolt moves to the left end where it keeps its clearance.
    int bolt = -1;
    for (int i = 0; i < count && bolt < 0; ++i)
        if (pieces[i].type == kEarthBoltType)
            bolt = i;
    if (bolt < 0)
        return result;
    const double r = pieces[bolt].radius;
    const bool boltPlaced = bolt < result.placed;
    const double boltX = boltPlaced ? positions[bolt].x : 0;
    const double boltY = boltPlaced ? positions[bolt].y : 0;
    auto clearAt = [&](double x, bool withItself) {
        // Never into the excluded strip or past a zone's end.
        const bool inZone =
            (x - r >= z.x1 && x + r <= z.x2) || (z.hasSecond() && x - r >= z.x1b && x + r <= z.x2b);
        if (!inZone)
            return false;
        for (int j = 0; j < result.placed; ++j) {
            if (!withItself && j == bolt)
                continue;
            const double dx = x - positions[j].x;
            const double dy = boltY - positions[j].y;
            const double limit = r + pieces[j].radius + kBoltClearance;
            if (dx * dx + dy * dy <= limit * limit)
                return false;
        }
        return true;
    };
    // From the left end rightwards, up to the bolt's own place (its own place is never clear).
    double x = z.x1 + r + kFootprintGap;
    bool clear = false;
    do {
        x += 1;
        clear = clearAt(x, true);
    } while (!clear && x < boltX);
    if (!clear) {
        // From the right end of the side's last zone leftwards.
        x = (z.hasSecond() ? z.x2b : z.x2) - r - kFootprintGap;
        const double stop = z.hasSecond() ? z.x1b : boltX;
        do {
            x -= 1;
            clear = clearAt(x, false);
        } while (!clear && x > stop);
    }
    if (clear) {
        // The bolt keeps its place across the side.
        result.movedBolt = bolt;
        positions[bolt].x = x;
    }
    return result;
}

void SortGlandsByRadius(TArrayTemplate& glands)
{
    // Neighbours swap only while both hold a piece: a free slot splits the array into runs that
    // are sorted each on its own.
    auto& items = glands.items;
    auto begin = items.begin();
    while (begin != items.end()) {
        begin = std::find_if(begin, items.end(), [](const TCGland& g) { return g.nRadius > 0; });
        auto end = std::find_if(begin, items.end(), [](const TCGland& g) { return !(g.nRadius > 0); });
        std::stable_sort(begin, end,
                         [](const TCGland& a, const TCGland& b) { return a.nRadius > b.nRadius; });
        begin = end;
    }
}

bool PlaceSideGlands(const SideZones& zones, TArrayTemplate& glands, const QString& side,
                     TEarthBoltRecord& bolt, int* placed)
{
    SortGlandsByRadius(glands);
    const int n = glands.piecesCount();
    std::array<PieceShape, TArrayTemplate::kSlots> shapes;
    std::array<PiecePosition, TArrayTemplate::kSlots> positions;
    for (int i = 0; i < n; ++i) {
        const TCGland& g = glands[i + 1];
        shapes[std::size_t(i)] = {g.nRadius, g.nType, g.nInnerLength};
    }
    TarRectangles rects;
    const PackingResult result = PackPieces(zones, shapes.data(), n, positions.data(), rects);
    for (int i = 0; i < result.placed; ++i) {
        glands[i + 1].nX = positions[std::size_t(i)].x;
        glands[i + 1].nY = positions[std::size_t(i)].y;
    }
    if (result.movedBolt >= 0) {
        TCGland& g = glands[result.movedBolt + 1];
        g.nX = positions[std::size_t(result.movedBolt)].x;
        bolt.fnN_Radius_EarthBolt = g.nRadius;
        bolt.fnN_Left_EarthBolt = g.nX;
        bolt.fstr_SIDE_EarthBolt = side.left(6);
        bolt.fnN_InnerLength_EarthBolt = g.nInnerLength;
    }
    if (placed)
        *placed = result.placed;
    return result.fits;
}

bool ArrangeSide(bool bManual, const QString& side, const SideFields& fields, double height, double width,
                 double depth, TArrayTemplate& glands, TEarthBoltRecord& bolt, SidePicture* picture)
{
    const int index = sides::indexOf(side);
    const double length = index >= 2 ? height : width;
    const SideZones zones = SetSideZones(fields, length, depth);
    int placed = 0;
    const bool fits = PlaceSideGlands(zones, glands, side, bolt, &placed);
    if (!bManual && picture) {
        SidePicture p;
        p.side = side;
        p.length = length;
        p.depth = depth;
        p.zones = zones;
        p.fits = fits;
        for (int i = 1; i <= placed; ++i) {
            const TCGland& g = glands[i];
            p.pieces.append({g.nX, g.nY, g.nRadius, g.nSize, g.nLegendNo});
        }
        *picture = p;
    }
    return fits;
}

int GetNextFreeIndex(const TArrayTemplate& arSource)
{
    for (int i = 1; i <= TArrayTemplate::kSlots; ++i)
        if (arSource[i].strSide.isEmpty())
            return i;
    return 0;
}

int SetGlandsBySide(const TArrayTemplate& arSource, TArrayTemplate& arDest, const QString& strSide)
{
    for (TCGland& g : arDest.items)
        if (g.strSide == strSide)
            g = TCGland();
    for (const TCGland& g : arSource.items) {
        if (!(g.nRadius > 0) || g.strSide != strSide)
            continue;
        const int slot = GetNextFreeIndex(arDest);
        if (slot == 0)
            break;
        // The count of the row stays with the row: a slot is one piece.
        const int keptCount = arDest[slot].nTotalCount;
        arDest[slot] = g;
        arDest[slot].nTotalCount = keptCount;
        arDest[slot].nDrawn = 0;
    }
    return 1;
}

bool SortArrayTemplateByX(TArrayTemplate& arSource)
{
    auto key = [](const TCGland& g) {
        const int side = sides::indexOf(g.strSide);
        const double weight = side < 0 ? 1.0 : std::pow(10.0, 3 * (side + 1));
        return weight * g.nX;
    };
    std::stable_sort(arSource.items.begin(), arSource.items.end(),
                     [&key](const TCGland& a, const TCGland& b) { return key(a) < key(b); });
    return true;
}

bool SortArrayTemplateByY(TArrayTemplate& arSource)
{
    std::stable_sort(arSource.items.begin(), arSource.items.end(),
                     [](const TCGland& a, const TCGland& b) { return a.nY < b.nY; });
    return true;
}

} // namespace boxcraft
