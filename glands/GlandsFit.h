#pragma once

#include "glands/EarthBolt.h"
#include "glands/EnclosureSides.h"
#include "glands/GlandPlacement.h"

#include <QList>
#include <QSqlRecord>

#include <array>
#include <vector>

namespace boxcraft {

class TDinRails;

// The chosen glands of the four sides, sorted for the packing, and the DIN rail figures: read
// once before the enclosure filter checks its candidates, so that no check touches the database.
struct GlandFitCheck
{
    std::array<std::vector<PieceShape>, 4> pieces;
    DinRailFigures rails;

    static GlandFitCheck read(const QList<QSqlRecord>& chosenGlands, const TDinRails* dinRails);
};

// Whether the glands of all four sides fit an enclosure and its earth bolt keeps its distance to
// the DIN rails. The sides are tried A to D; the first that does not fit ends the check. Changes
// nothing outside: `bolt`, when given, receives the bolt this enclosure would have.
bool GlandsFitEnclosure(const GlandFitCheck& check, const EnclosureSides& enclosure,
                        TEarthBoltRecord* bolt = nullptr);

} // namespace boxcraft
