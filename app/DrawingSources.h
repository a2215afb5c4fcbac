#pragma once

#include "drawing/BlockFields.h"
#include "drawing/ComposerCoords.h"

namespace boxcraft {

class TDM;

// What a drawing build reads of the catalogue: the block-field table, once per build, and the
// continuity plates by their code.
BlockFieldTable readBlockFieldTable(TDM& dm);
OffshorePlateLookup offshorePlateLookup(TDM& dm);

} // namespace boxcraft
