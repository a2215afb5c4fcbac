#pragma once

namespace boxcraft {

struct EnclosureSides;

// What the rest of the configurator asks of the gland subsystem.
class GlandsPort
{
public:
    virtual ~GlandsPort() = default;

    // Start-up: the gland formation window, hidden.
    virtual void createFormationWindow() = 0;
    // The default gland schema of every side of the chosen enclosure.
    virtual void resetDefaultSideSchemas() = 0;
    // Finishes an edit in progress in the chosen-gland grid.
    virtual void postPendingEdits() = 0;
    virtual void closeChooser() = 0;
    // The four side previews emptied (a new material lists other enclosures).
    virtual void clearSidePreviews() = 0;

    // The enclosure list asks, for every candidate, whether the chosen glands fit: the glands
    // of the four sides and the DIN rail figures are read once, then each enclosure is checked
    // without touching the database or the global gland array.
    virtual void beginFitCheck() = 0;
    virtual bool glandsFitEnclosure(const EnclosureSides& enclosure) = 0;
};

} // namespace boxcraft
