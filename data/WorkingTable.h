#pragma once

#include <QString>
#include <QStringList>

// The working table VIRT_CHOOSEN_ITEMS named once: its columns with the role each plays, which
// writers carry them, and the item type codes. Readers, writers and checks derive from here.
namespace boxcraft::wt {

inline const QString kTable = QStringLiteral("VIRT_CHOOSEN_ITEMS");

// Column names, spelled as the database has them.
inline const QString N_ID = QStringLiteral("N_ID");           // row id, smallest free positive integer
inline const QString N_TYPE = QStringLiteral("N_TYPE");       // item type code (ItemType)
inline const QString N_ITEM_ID = QStringLiteral("N_ITEM_ID"); // catalogue row the item was chosen from
inline const QString N_COUNT = QStringLiteral("N_COUNT");     // quantity
inline const QString VC_NAME = QStringLiteral("VC_NAME");     // name as shown
inline const QString N_COLOR = QStringLiteral("N_COLOR");     // display colour (0x00BBGGRR)
inline const QString V_VALUE_1 = QStringLiteral("V_VALUE_1"); // type-specific text (gland side, plate text)
inline const QString N_VALUE_1 = QStringLiteral("N_VALUE_1");
inline const QString N_VALUE_2 = QStringLiteral("N_VALUE_2");
inline const QString N_VALUE_3 = QStringLiteral("N_VALUE_3"); // DIN rail number for terminals and bridges
inline const QString N_VALUE_4 = QStringLiteral("N_VALUE_4"); // DIN rail id for terminals
inline const QString N_VALUE_5 = QStringLiteral("N_VALUE_5"); // how the item is mounted (GLOBAL_REF id)
inline const QString VC_VALUE_2 = QStringLiteral("VC_VALUE_2");
inline const QString VC_VALUE_3 = QStringLiteral("VC_VALUE_3");
inline const QString VC_VALUE_4 = QStringLiteral("VC_VALUE_4");
inline const QString VC_VALUE_5 = QStringLiteral("VC_VALUE_5");
inline const QString VEXO_CODE = QStringLiteral("VEXO_CODE"); // article code
inline const QString VC_VEXO_CODE_1 = QStringLiteral("VC_VEXO_CODE_1");
inline const QString VC_VEXO_CODE_2 = QStringLiteral("VC_VEXO_CODE_2");
inline const QString VC_VEXO_CODE_3 = QStringLiteral("VC_VEXO_CODE_3");
inline const QString B_VALUE_1 = QStringLiteral("B_VALUE_1");
inline const QString B_VALUE_2 = QStringLiteral("B_VALUE_2");
inline const QString B_VALUE_3 = QStringLiteral("B_VALUE_3");
inline const QString B_VALUE_4 = QStringLiteral("B_VALUE_4");
inline const QString N_WIDTH = QStringLiteral("N_WIDTH");           // width or length in mm
inline const QString N_SECTION = QStringLiteral("N_SECTION");       // conductor cross-section
inline const QString N_OWNER_ID = QStringLiteral("N_OWNER_ID");     // manufacturer
inline const QString N_PARENT_ID = QStringLiteral("N_PARENT_ID");   // row this row belongs to
inline const QString N_SORT_LOCAL = QStringLiteral("N_SORT_LOCAL"); // order inside its group
inline const QString VC_LEGEND_NO = QStringLiteral("VC_LEGEND_NO"); // written by the numbering only
inline const QString VC_LEGEND_NO_SORT_L1 = QStringLiteral("VC_LEGEND_NO_SORT_L1");
inline const QString VC_LEGEND_NO_SORT_L2 = QStringLiteral("VC_LEGEND_NO_SORT_L2");
// Not stored: the sort group of the row's item type, looked up in GLOBAL_ITEM_TYPES.
inline const QString N_SORT = QStringLiteral("N_SORT");

// Which writers carry a column.
enum Carriers : unsigned {
    None = 0,
    ItemWrites = 1u << 0,  // terminals, control elements: the common write statements
    GlandWrites = 1u << 1, // glands: the common ones plus the gland's flag 4 and mounting
};

struct Column
{
    const QString& name;
    unsigned carriers;
};

// Every stored column in table order, with the writers that carry it. The item writes leave the
// gland-only columns, the parent link, the local order and the legend columns alone.
inline const Column kColumns[] = {
    {N_ID, ItemWrites | GlandWrites},
    {N_TYPE, ItemWrites | GlandWrites},
    {N_ITEM_ID, ItemWrites | GlandWrites},
    {N_COUNT, ItemWrites | GlandWrites},
    {VC_NAME, ItemWrites | GlandWrites},
    {N_COLOR, ItemWrites | GlandWrites},
    {V_VALUE_1, ItemWrites | GlandWrites},
    {N_VALUE_1, ItemWrites | GlandWrites},
    {N_VALUE_2, ItemWrites | GlandWrites},
    {N_VALUE_3, ItemWrites | GlandWrites},
    {N_VALUE_4, ItemWrites | GlandWrites},
    {N_VALUE_5, GlandWrites},
    {VC_VALUE_2, ItemWrites | GlandWrites},
    {VC_VALUE_3, ItemWrites | GlandWrites},
    {VC_VALUE_4, ItemWrites | GlandWrites},
    {VC_VALUE_5, ItemWrites | GlandWrites},
    {VEXO_CODE, ItemWrites | GlandWrites},
    {VC_VEXO_CODE_1, ItemWrites | GlandWrites},
    {VC_VEXO_CODE_2, ItemWrites | GlandWrites},
    {VC_VEXO_CODE_3, ItemWrites | GlandWrites},
    {B_VALUE_1, ItemWrites | GlandWrites},
    {B_VALUE_2, ItemWrites | GlandWrites},
    {B_VALUE_3, ItemWrites | GlandWrites},
    {B_VALUE_4, GlandWrites},
    {N_WIDTH, ItemWrites | GlandWrites},
    {N_SECTION, ItemWrites | GlandWrites},
    {N_OWNER_ID, ItemWrites | GlandWrites},
    {N_PARENT_ID, None},
    {N_SORT_LOCAL, None},
    {VC_LEGEND_NO, None},
    {VC_LEGEND_NO_SORT_L1, None},
    {VC_LEGEND_NO_SORT_L2, None},
};

// Every stored column, in table order.
inline QStringList allColumns()
{
    QStringList names;
    for (const Column& c : kColumns)
        names << c.name;
    return names;
}

// The columns one kind of writer carries, in table order.
inline QStringList columnsCarriedBy(Carriers writer)
{
    QStringList names;
    for (const Column& c : kColumns)
        if (c.carriers & writer)
            names << c.name;
    return names;
}

// Characters a text column holds; 0 for a column that is not a text.
inline int textWidth(const QString& column)
{
    static const struct
    {
        const QString& name;
        int width;
    } widths[] = {{VC_NAME, 500},
                  {V_VALUE_1, 510},
                  {VC_VALUE_2, 255},
                  {VC_VALUE_3, 255},
                  {VC_VALUE_4, 255},
                  {VC_VALUE_5, 255},
                  {VEXO_CODE, 20},
                  {VC_VEXO_CODE_1, 20},
                  {VC_VEXO_CODE_2, 20},
                  {VC_VEXO_CODE_3, 20},
                  {VC_LEGEND_NO, 8},
                  {VC_LEGEND_NO_SORT_L1, 100},
                  {VC_LEGEND_NO_SORT_L2, 100}};
    for (const auto& w : widths)
        if (w.name == column)
            return w.width;
    return 0;
}

// Item type codes (N_TYPE). Gland and control element rows carry the type of their catalogue
// row; the ranges below tell them apart.
enum ItemType : int {
    Terminal = 1,
    Bridge = 5,
    Marker = 6,
    DinRail = 10,
    EnclosureStainless = 25,
    EnclosurePolyester = 26,
    EnclosureAluminium = 27,
    EntrySeal = 41,
    Locknut = 42,
    EarthTag = 43,
    SerratedWasher = 47,
    TagPlate1 = 51,
    TagPlate2 = 52,
    MountingPlate = 54,
    ContinuityPlateFirst = 55,
    ContinuityPlateLast = 62,
    ControlElementFirst = 100,
    ControlElementLast = 400,
    ScreenBarA = 600,
    PeBarA = 601,
    ScreenBarB = 602,
    PeBarB = 603,
    ScreenBarC = 604,
    PeBarC = 605,
    ScreenBarD = 606,
    PeBarD = 607,
    ScreenBarExtraFirst = 610,
    ScreenBarExtraLast = 613,
    OperationManual = 700,
    TypePlateAtex = 801,
    TypePlateTrts = 802,
    ExternalBrackets = 900,
    ExternalHinge = 901,
    SealableLidScrew = 902,
    BracketSecondArticle = 903,
};

inline bool isControlElement(int type)
{
    return type >= ControlElementFirst && type <= ControlElementLast;
}

// Rows the enclosure choice itself writes: the enclosure, its plates, rails and accessories. They
// follow the enclosure and never ask for the enclosure list to be filtered again (the mounting
// and continuity plate settings do that where the user changes them).
inline bool followsEnclosure(int type)
{
    switch (type) {
    case DinRail:
    case EnclosureStainless:
    case EnclosurePolyester:
    case EnclosureAluminium:
    case TagPlate1:
    case TagPlate2:
    case MountingPlate:
    case OperationManual:
    case TypePlateAtex:
    case TypePlateTrts:
    case ExternalBrackets:
    case ExternalHinge:
    case SealableLidScrew:
    case BracketSecondArticle:
        return true;
    default:
        return type >= ContinuityPlateFirst && type <= ContinuityPlateLast;
    }
}

// Mounting texts (GLOBAL_REF ids) carried in N_VALUE_5.
enum Mounting : int {
    MountedByMarking = 100, // bridge placed by the terminal marking
    ChosenLoose = 101,      // bridge chosen by the user, supplied loose
    GlandOnSide = 400,
    GlandLoose = 401,
};

// The display colour that means "no colour".
constexpr int kNoColour = 0x1FFFFFFF;

} // namespace boxcraft::wt
