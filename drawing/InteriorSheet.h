#pragma once

#include "drawing/DrawObjectStore.h"

#include <QList>
#include <QString>

#include <array>

namespace boxcraft {

class BlockFieldTable;
struct EnclosureSheet;

// What the interior view and the lid are drawn from: the DIN rails with their terminal groups,
// the busbar slots and the control elements, all read at the start of a build.
struct InteriorSheetInput
{
    // The enclosure as the catalogue gives it (not as drawn: a quarter turn is the box state's).
    long double height = 0, width = 0;
    // How far the enclosure's fixing holes for busbars stand from its centre (N_SECOND_HOLE_POS).
    long double secondHolePos = 0;
    bool mountingPlate = false;
    int boxState = 1;
    // The type of protection as the general parameters show it ("Ex e"): the markers' first line.
    QString exType;

    struct TerminalGroup
    {
        QString templateName; // the block of one terminal
        QString name;
        int count = 0;
        long double width = 0;  // of one terminal, along the rail
        long double height = 0; // of one terminal, across the rail
        QString marking;        // the marks of its terminals, as the marking dialog joins them
        int terminalId = 0;
        bool isTerminal = true; // false for end plates and other rail items
        // The rated values of the catalogue terminal, for its marker.
        long double section = 0, voltage = 0;
    };
    struct Rail
    {
        int number = 0;             // the rail's number in the layout, which its legend row carries
        bool narrowProfile = false; // a 15 mm rail
        QList<TerminalGroup> groups;
    };
    // The rails in use, in layout order.
    QList<Rail> rails;
    // How many kinds of terminal (section, voltage, current) the configuration holds: markers tell
    // the kinds apart, so one kind alone gets none.
    int kindsOfGroups = 0;

    // The eight busbar slots: PE and screen bar of side A, then of B, C and D.
    struct Busbar
    {
        int itemType = 0; // the working-set type of the slot (601, 600, 603 ...)
        int terminalCount = 0;
        long double terminalWidth = 0;
        long double width = 0; // overall length of the bar
        int ownerId = 0;
    };
    std::array<Busbar, 8> busbars{};

    // The control elements of a control station, in working-set order.
    struct ControlElement
    {
        int type = 0;
        QString name;
        QString lidTemplate;   // the actuator on the lid
        QString innerTemplate; // the contact block inside; none for an element without one
        QString legendNo;
        int row = 0;              // its row of places, 1 uppermost
        long double position = 0; // from the lid's left edge
    };
    QList<ControlElement> controlElements;

    // The working set's rows in table order, as far as the legend numbers need them.
    struct LegendEntry
    {
        int type = 0;
        double value3 = 0;
        QString legendNo;
    };
    QList<LegendEntry> legend;

    // The legend number of the chosen item of type `nType` whose N_VALUE_3 is `value` (of any
    // item of that type when `value` is 0); of several, the last in table order; empty for none.
    QString LegendOfItem(int nType, double value) const;
};

// A value rounded to a whole number, halves to the even neighbour (2.5 → 2, 3.5 → 4).
long double roundHalfToEven(long double value);

// The rails' positions across the interior, from its centre line: 98 apart and centred, the first
// rail on the side of positive coordinates (one rail 0; two +49, −49; three +98, 0, −98 ...); box
// state 2, state 1 turned a quarter, lays them from the left.
long double railOffset(int rail, int rails);

// The interior view's contents (DIN rails with their notes, terminal groups and their markers,
// busbars with their notes and terminals, the control elements' rails and contact blocks) and the
// control elements on the lid, in the views `sheet` laid out; ids follow sheet.lastId, which is
// moved on. `table` places the markers' lines.
void composeInterior(DrawObjectStore& store, const InteriorSheetInput& in, EnclosureSheet& sheet,
                     const BlockFieldTable& table);

} // namespace boxcraft
