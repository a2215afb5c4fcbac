#pragma once

#include "drawing/BlockFields.h"
#include "drawing/ComposerCoords.h"
#include "drawing/SpecificationSheets.h"

namespace boxcraft {

class TDM;

// What a drawing build reads of the catalogue: the block-field table, once per build, and the
// continuity plates by their code.
BlockFieldTable readBlockFieldTable(TDM& dm);
OffshorePlateLookup offshorePlateLookup(TDM& dm);
// The bill totalled by item group, in the groups' order; inside a group by name, then order
// number, so that two builds of one configuration draw the same sheets.
QList<GroupedSpecificationLine> readSpecificationByGroups(TDM& dm);

} // namespace boxcraft
