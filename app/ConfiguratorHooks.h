#pragma once

namespace boxcraft {

// Reactions of the main window's operations that belong to other subsystems (plates and options,
// layout canvas, gland sides, enclosure filter, type code). The main window wires each to the
// subsystem that owns it; a subsystem not wired yet leaves the default, which does nothing.
class ConfiguratorHooks
{
public:
    virtual ~ConfiguratorHooks() = default;

    virtual void initialStartPositions() {}
    virtual void clearLayoutCanvas() {}
    virtual void drawLayoutCanvasPlaces() {}
    virtual void setMountingPlate() {}
    virtual void resetDefaultSideSchemas() {}
    // Marking texts, then the enclosure filter.
    virtual void exTypeChanged() {}
    // Re-filters the enclosure list for the current material.
    virtual void materialChanged() {}
    virtual void rebuildTypeCode() {}
    // Finishes edits in progress in the terminal, bridge and gland grids.
    virtual void postPendingEdits() {}
    virtual bool selectedEnclosureIsBad() const { return false; }
};

} // namespace boxcraft
