#pragma once

namespace boxcraft {

// What the rest of the configurator asks of the plates and options. Each step does nothing until
// the subsystem provides it.
class PlatesPort
{
public:
    virtual ~PlatesPort() = default;

    // Start-up: both type plate choices on their second item, and their reaction.
    virtual void initTypePlates() {}
    // Start-up: both tag plate control groups, the first tag plate colour on its first item.
    virtual void setupTagPlates() {}
    // Plates and options back to their start values (a product kind switch).
    virtual void initialStartPositions() {}
    virtual void setMountingPlate() {}
    // The enclosure row of the working set for the selected enclosure.
    virtual void rewriteEnclosureItem() {}
};

} // namespace boxcraft
