#pragma once

#include <QString>

#include <array>

// The domain's codes, named once: the enclosure materials, the continuity plate choices with their
// item types and plate columns, and the sides a gland sits in. The program's logic and its
// statements (as bound values) take them from here; the working set's item types and mounting
// codes stand in WorkingTable.h beside the columns they fill.
namespace boxcraft::vocab {

// An enclosure material as the catalogue numbers it (KOROBKI.MATERIAL, 1..5). The material choice
// lists them in this order from 0: its index is the number less one.
enum MaterialNumber : int {
    StainlessWithoutFlange = 1,
    StainlessWithFlange = 2,
    StainlessWithDoor = 3,
    Polyester = 4,
    Aluminium = 5,
};
constexpr int materialNumber(int choiceIndex)
{
    return choiceIndex + 1;
}
constexpr bool isStainless(int number)
{
    return number >= StainlessWithoutFlange && number <= StainlessWithDoor;
}

// The continuity plate choice, in the order of its list.
enum ContinuityPlate : int {
    Without = 0,
    AllSides,
    SideA,
    SideB,
    SidesAB,
    SidesAC,
    SidesBD,
    SidesABC,
    SidesABD,
};

// The working-set item type of a continuity plate choice's rows; 0 for none.
constexpr int continuityPlateItemType(int choice)
{
    constexpr int types[] = {0, 57, 55, 56, 58, 59, 60, 61, 62};
    return choice >= AllSides && choice <= SidesABD ? types[choice] : 0;
}

// The enclosure column that holds the plate article of a continuity plate choice; null for none.
constexpr const char* continuityPlateColumn(int choice)
{
    switch (choice) {
    case AllSides:
        return "VC_OFFSHORE_PLATE_4";
    case SideA:
    case SideB:
    case SidesAB:
        return "VC_OFFSHORE_PLATE";
    case SidesAC:
    case SidesBD:
        return "VC_OFFSHORE_PLATE_2";
    case SidesABC:
    case SidesABD:
        return "VC_OFFSHORE_PLATE_3";
    default:
        return nullptr;
    }
}

// The four sides a gland can sit in, as the chosen-gland rows name them (compared exactly), and
// the text of a gland supplied loose.
// Working-set rows of the control elements on a control station's lid: item types 100 to 400.
constexpr bool isControlElement(int itemType)
{
    return itemType >= 100 && itemType <= 400;
}

namespace sides {
inline const QString kA = QStringLiteral("Side A");
inline const QString kB = QStringLiteral("Side B");
inline const QString kC = QStringLiteral("Side C");
inline const QString kD = QStringLiteral("Side D");
inline const QString kWithoutMounting = QStringLiteral("W/o mounting");
inline const std::array<QString, 4> kAll = {kA, kB, kC, kD};
// 0..3 for "Side A".."Side D", -1 for anything else.
inline int indexOf(const QString& side)
{
    for (int i = 0; i < 4; ++i)
        if (side == kAll[i])
            return i;
    return -1;
}
} // namespace sides

} // namespace boxcraft::vocab
