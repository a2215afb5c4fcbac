#pragma once

#include "app/DrawingBuild.h"
#include "drawing/AdditionalSheet.h"
#include "drawing/ProductionSheets.h"

#include <array>

namespace boxcraft {

class TDM;

// The title block texts the sheets below the main one share: `project` the project name they
// carry, `dates` the three dates as the title blocks write them (designed, inspected, approved).
TStampFields lowerSheetStamp(const TitleBlock& t, const QString& project,
                             const std::array<QString, 3>& dates);

// The production project name: the first two parts of the project name, a blank between, "." and
// the third part, then " РЧ" (the production drawing's mark); empty when the three
// parts are.
QString productionProjectName(const TitleBlock& t);

// What the sheet of additional components is made of: the plates chosen with their sizes (the
// continuity plate from the catalogue by its code), the enclosure's sizes and the bands along its
// sides' bottom edges (read by its id), and every placed gland's hole; the main sheet gives the
// enclosure's drawing kind, library and block code.
AdditionalSheetInput additionalSheetInput(TDM& dm, const DrawingBuildInputs& inputs,
                                          const EnclosureSheet& sheet, const TStampFields& stamp);

} // namespace boxcraft
