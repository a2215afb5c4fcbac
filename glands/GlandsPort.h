#pragma once

#include "glands/EnclosureSides.h"

namespace boxcraft {

// What the rest of the configurator asks of the gland subsystem. Each step does nothing until
// the subsystem provides it.
class GlandsPort
{
public:
    virtual ~GlandsPort() = default;

    // Start-up: the gland formation window, hidden.
    virtual void createFormationWindow() {}
    // The default gland schema of every side of the chosen enclosure.
    virtual void resetDefaultSideSchemas() {}
    // Finishes an edit in progress in the chosen-gland grid.
    virtual void postPendingEdits() {}
    virtual void closeChooser() {}
    // The four side previews emptied (a new material lists other enclosures).
    virtual void clearSidePreviews() {}

    // The enclosure list asks, for every candidate, whether the chosen glands fit: the glands
    // of the four sides and the DIN rail figures are read once, then each enclosure is checked
    // without touching the database or the global gland array.
    virtual void beginFitCheck() {}
    virtual bool glandsFitEnclosure(const EnclosureSides& enclosure)
    {
        (void)enclosure;
        return true;
    }
};

} // namespace boxcraft
