#pragma once

#include "configuration/ConfigurationSnapshot.h"
#include "drawing/EnclosureSheet.h"
#include "drawing/InteriorSheet.h"
#include "drawing/SpecificationSheets.h"

namespace boxcraft {

class DrawingController;
class MakerArticles;
class TDM;
struct TArrayTemplate;

// What one "Create Drawing" composes before the store is sent: the views replaced by the build's
// own, the store and the pages emptied and filled with the sheets of the configuration: the main
// assembly sheet, the specification sheets to its right, the type-plate and registration labels,
// the title blocks' texts and the notes.
struct DrawingBuildInputs
{
    SnapshotPtr configuration;
    int material = 0; // the material choice's item
    int boxState = 1;
    int startMode = 0;
    const TArrayTemplate* placedGlands = nullptr;
    // The production sheets are drawn with the project manager program and its choice only.
    bool projectManagerPresent = false;
    bool productionProjections = false;
    // The enclosure families' certificates for the type plates; none without it.
    MakerArticles* articles = nullptr;
};
void composeDrawing(DrawingController& drawing, TDM& dm, const DrawingBuildInputs& inputs);
// What the main assembly sheet is made of: the inputs and the chosen glands' protrusions from the
// catalogue.
EnclosureSheetInput enclosureSheetInput(TDM& dm, const DrawingBuildInputs& inputs);
// What the specification sheets are made of: the bill's lines, the bill by groups as the
// catalogue totals it (read here) and the title block's header texts.
SpecificationSheetsInput specificationSheetsInput(TDM& dm, const ConfigurationSnapshot& configuration);
// What the interior and the lid are drawn from: the layout, busbars and control elements of the
// configuration, with the control elements' blocks from the catalogue.
InteriorSheetInput interiorSheetInput(TDM& dm, const DrawingBuildInputs& inputs);

} // namespace boxcraft
