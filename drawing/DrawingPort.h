#pragma once

namespace boxcraft {

// What the rest of the configurator asks of the drawing subsystem. Each step does nothing until
// the subsystem provides it.
class DrawingPort
{
public:
    virtual ~DrawingPort() = default;

    // Start-up: the composer's coordinates object.
    virtual void createComposerCoords() {}
    // The continuity plate geometry for the current continuity choice and enclosure.
    virtual void recomputeContinuityPlate() {}
    // Close: the drawing program is told to close, and ended when it does not.
    virtual void closeDrawingProgram() {}
};

} // namespace boxcraft
