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

    // A new enclosure material, the options' part before the enclosure list is filtered again
    // (flanges, brackets, hinge, continuity plate) and after it (surface, painting, tag plate
    // colours, then the enclosure row, the allowed options and their rows).
    virtual void materialChangedBeforeList() {}
    virtual void materialChangedAfterList() {}
    virtual void rewriteMountingPlateItem() {}
    virtual void rewriteContinuityPlateItems() {}
    // A click in the enclosure list: the rows that follow the enclosure, renewed in order.
    virtual void enclosureGridClicked() {}
    virtual void continuityPlateChanged() {}
    // A temperature limit changed: both tag plates are checked again.
    virtual void temperatureLimitChanged() {}
    // A click on a mounting plate box: the Enclosure page's (`onEnclosurePage`, which also filters
    // the enclosure list again) or the busbar page's.
    virtual void mountingPlateClicked(bool checked, bool onEnclosurePage)
    {
        (void)checked;
        (void)onEnclosurePage;
    }
};

} // namespace boxcraft
