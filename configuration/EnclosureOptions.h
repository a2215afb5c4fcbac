#pragma once

#include "configuration/GeneralParameters.h"

#include <QString>

#include <array>

namespace boxcraft {

// One tag plate as the Enclosure page shows it. Sizes are whole millimetres; 0 means empty.
struct TagPlate
{
    bool checked = false;
    int height = 0;
    int width = 0;
    Choice material;
    Choice fixing;
    Choice colours;
    QString text;
};

// The enclosure options (plates, painting, flanges, brackets...) that the enclosure list, the type
// code and the specification all read. Pages bind their controls to these; nobody reads a widget.
struct EnclosureOptions
{
    // Continuity plate choice, in the order of its list: without, all sides, side A, side B,
    // sides A and B, sides A-C, sides B-D, sides A-B-C, sides A-B-D.
    enum ContinuityPlate {
        Without = 0,
        AllSides,
        SideA,
        SideB,
        SidesAB,
        SidesAC,
        SidesBD,
        SidesABC,
        SidesABD
    };
    int continuityPlate = Without;
    // The continuity plate can be chosen only for polyester enclosures.
    bool continuityPlateEnabled = false;
    bool mountingPlate = false;

    std::array<TagPlate, 2> tagPlates;
    Choice typePlateMaterial;
    Choice typePlateAtex;
    Choice typePlateTrts;
    bool externalBrackets = false;
    bool sealableLidScrew = false;
    bool externalHinge = false;
    bool painting = false;
    QString paintColour;
    // Surface finish: shown (with its first item) only for stainless steel.
    Choice surface;
    bool surfaceVisible = true;
    // Flange count "1" to "4": shown only for stainless steel with flange.
    Choice flanges;
    bool flangesVisible = false;
};

} // namespace boxcraft
