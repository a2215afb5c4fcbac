#pragma once

namespace boxcraft {

// What the rest of the configurator asks of the drawing subsystem.
class DrawingPort
{
public:
    virtual ~DrawingPort() = default;

    // Start-up: the composer's coordinates object.
    virtual void createComposerCoords() = 0;
    // The continuity plate geometry for the current continuity choice and enclosure.
    virtual void recomputeContinuityPlate() = 0;
    // Close: the drawing program is told to close, and ended when it does not.
    virtual void closeDrawingProgram() = 0;
};

} // namespace boxcraft
