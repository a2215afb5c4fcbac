#pragma once

#include "common/PointExtended.h"
#include "glands/EarthBolt.h"

#include <QString>

#include <functional>
#include <optional>

namespace boxcraft {

// A continuity plate of the catalogue: its height and width on each side, the excepted area and
// the plate's offset on side B.
struct OffshorePlate
{
    QString code;
    long double aH = 0, aW = 0, bH = 0, bW = 0, cH = 0, cW = 0, dH = 0, dW = 0;
    long double exceptionH = 0, exceptionW = 0;
    long double sideBOffset = 0;
};

// Finds the catalogue's plate of a code (the code a bound value, never part of the statement).
using OffshorePlateLookup = std::function<std::optional<OffshorePlate>(const QString& code)>;

// What the sheets need of the earth bolt the gland placement put on a side, and of the chosen
// continuity plate.
class TComposerCoords
{
public:
    explicit TComposerCoords(const TEarthBoltRecord& bolt) : m_bolt(&bolt) {}

    // The bolt's figures for its own side (or for any side when `side` is empty), else 0.
    double GetBoltInnerLength(const QString& side) const { return m_bolt->GetBoltInnerLength(side); }
    double GetBoltLeftOffset(const QString& side) const { return m_bolt->GetBoltLeftOffset(side); }
    double GetBoltRadius(const QString& side) const { return m_bolt->GetBoltRadius(side); }
    QString GetBoltSide() const { return m_bolt->GetBoltSide(); }

    // The plate of the code, or no plate (empty code, all figures 0) when the catalogue has none.
    void GetOffshorePlate(const QString& code, const OffshorePlateLookup& lookup);
    // Where the plate sits on a side, for plate types 1 to 8; (0, 0) for any other type or side.
    TPointExtended GetOffshoreOffset(int plateType, const QString& side) const;
    const OffshorePlate& offshorePlate() const { return m_plate; }

    int nOffshorePlateType = 0;

private:
    const TEarthBoltRecord* m_bolt;
    OffshorePlate m_plate;
};

} // namespace boxcraft
