#pragma once

namespace boxcraft {

// The enclosure options that the enclosure list, the type code and the specification all read.
// Pages bind their controls to these; nobody reads a widget.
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
};

} // namespace boxcraft
