#pragma once

namespace boxcraft {

// What the working set's events ask of subsystems that own other state: the enclosure row, the
// gland side schemas, the composer's continuity plate, the terminal marking. Each subsystem fills
// its part; until then the defaults stand (no enclosure chosen: DIN rail width 0).
class WorkingSetHooks
{
public:
    virtual ~WorkingSetHooks() = default;

    // N_DIN_RAIL_WIDTH of the enclosure row chosen in the enclosure list.
    virtual double enclosureDinRailWidth() const { return 0; }
    virtual void resetDefaultSideSchemas() {}
    virtual void rewriteEnclosureItem() {}
    virtual void recomputeContinuityPlateGeometry() {}
    virtual void markUnmarkedTerminals() {}
};

} // namespace boxcraft
