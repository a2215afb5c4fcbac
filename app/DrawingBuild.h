#pragma once

#include "configuration/ConfigurationSnapshot.h"
#include "drawing/EnclosureSheet.h"
#include "drawing/InteriorSheet.h"

namespace boxcraft {

class DrawingController;
class TDM;
struct TArrayTemplate;

// What one "Create Drawing" composes before the store is sent: the views replaced by the build's
// own, the store emptied and filled with the main assembly sheet of the configuration.
struct DrawingBuildInputs
{
    SnapshotPtr configuration;
    int material = 0; // the material choice's item
    int boxState = 1;
    int startMode = 0;
    const TArrayTemplate* placedGlands = nullptr;
};
void composeDrawing(DrawingController& drawing, TDM& dm, const DrawingBuildInputs& inputs);
// What the main assembly sheet is made of: the inputs and the chosen glands' protrusions from the
// catalogue.
EnclosureSheetInput enclosureSheetInput(TDM& dm, const DrawingBuildInputs& inputs);
// What the interior and the lid are drawn from: the layout, busbars and control elements of the
// configuration, with the control elements' blocks from the catalogue.
InteriorSheetInput interiorSheetInput(TDM& dm, const DrawingBuildInputs& inputs);

} // namespace boxcraft
