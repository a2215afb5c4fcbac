/*
 * Reduces a DIN rail layout to the few sizes the earth bolt check needs, and then tests whether a
 * bolt's inner length reaches the rails. The figures from DinRailFigures::of feed
 * EarthBoltKeepsClearOfDinRails, together with the body's width and height.
 */
#include "glands/EarthBolt.h"

#include "glands/GlandTypes.h"
#include "interior/DinRails.h"

namespace boxcraft {

DinRailFigures DinRailFigures::of(const TDinRails* rails)
{
    DinRailFigures f;
    if (!rails || rails->GetActualCount() <= 0)
        return f;
    const TDinRail* first = nullptr;
    const TDinRail* last = nullptr;
    // Slots are numbered from 1. A positive count with no slot in use still yields no figures.
    for (int i = 1; i <= TDinRails::kMaxRails; ++i)
        if (const TDinRail* rail = rails->railInUse(i)) {
            if (!first)
                first = rail;
            last = rail;
        }
    if (!first)
        return f;
    f.exist = true;
    f.firstRailWidth = first->GetTotalWidth();
    f.lastRailWidth = last->GetTotalWidth();
    f.maxWidth = rails->GetMaxWidth();
    f.totalHeight = rails->GetTotalHeight();
    return f;
}

bool EarthBoltKeepsClearOfDinRails(const TEarthBoltRecord& bolt, const DinRailFigures& rails, double width,
                                   double height)
{
    const double length = bolt.fnN_InnerLength_EarthBolt;
    if (!rails.exist || !(length > 0))
        return true;
    const int side = sides::indexOf(bolt.fstr_SIDE_EarthBolt);
    if (side < 0)
        return true;
    // Sides C and D: a width of 600 and a longest rail of 400 leave 100 at each rail end, so an
    // inner length below 97 passes.
    if (side >= 2)
        return length + 3 < width / 2 - rails.maxWidth / 2;
    const double xb = bolt.fnN_Left_EarthBolt;
    const double rb = bolt.fnN_Radius_EarthBolt;
    // The bolt's reach from the nearer end wall.
    const double u = xb <= width / 2 ? xb + rb / 2 : (width - xb) + rb / 2;
    const double railWidth = side == 0 ? rails.firstRailWidth : rails.lastRailWidth;
    // Beside the rail, the bolt is clear when the half-width exceeds half the rail plus the reach.
    // Otherwise it must fit in the band above or below all rails.
    if (width / 2 > railWidth / 2 + u)
        return true;
    return (height - rails.totalHeight) / 2 > length;
}

} // namespace boxcraft
