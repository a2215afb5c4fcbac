#pragma once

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
};

} // namespace boxcraft
