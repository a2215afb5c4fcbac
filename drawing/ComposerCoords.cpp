/*
 * Keeps the continuity plate found through a caller-supplied lookup and turns its per-side figures
 * into the plate's offset on a named side.
 */
#include "drawing/ComposerCoords.h"

namespace boxcraft {

void TComposerCoords::GetOffshorePlate(const QString& code, const OffshorePlateLookup& lookup)
{
    // Cleared first: an empty code, no lookup or a code the lookup does not find each leave every
    // figure at 0.
    m_plate = {};
    if (code.isEmpty() || !lookup)
        return;
    if (const std::optional<OffshorePlate> found = lookup(code))
        m_plate = *found;
}

TPointExtended TComposerCoords::GetOffshoreOffset(int plateType, const QString& side) const
{
    if (plateType < 1 || plateType > 8)
        return {};
    const OffshorePlate& p = m_plate;
    if (side == QLatin1String("Side A"))
        return {p.aW / 2, -p.aH};
    if (side == QLatin1String("Side B"))
        return {-p.bW / 2, p.bH};
    if (side == QLatin1String("Side C"))
        return {p.cH, p.cW / 2};
    if (side == QLatin1String("Side D"))
        return {-p.dH, -p.dW / 2};
    return {};
}

} // namespace boxcraft
