#pragma once

#include "configuration/AppState.h"
#include "configuration/EnclosureOptions.h"
#include "configuration/GeneralParameters.h"
#include "configuration/RegistrationDetails.h"
#include "configuration/TitleBlock.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <memory>

namespace boxcraft {

// The whole configuration as one typed, immutable value: what every reader of the whole of it
// (the type code, the Ex marking, boxcraft-cli, the drawing sheets, the passport, exports) takes,
// instead of a grid's current row. Built from the state and the working set; a new one after
// every change.
struct ConfigurationSnapshot
{
    bool controlStation = false;
    GeneralParameters general;
    EnclosureOptions options;
    Clearances spaces;
    TitleBlock titleBlock;
    RegistrationDetails registration;
    HeatInputs heat;
    int language = 1;

    // The configuration's enclosure, as the enclosure list gives it.
    struct Enclosure
    {
        bool present = false;
        int id = 0;         // KOROBKI.N_ID
        QString listedName; // with its prefix, as listed: "35.150.150.080"
        QString nameInt;    // the catalogue's own name, the article of the bill
        double height = 0, width = 0, depth = 0, depthFull = 0;
        double internalWidth = 0;
        double dinRailWidth = 0;
        double maxCurrent = 0;
        double powerEx = 0; // N_POWER_EX: the power it may dissipate, W
        // How far the fixing holes for busbars stand from the centre (N_SECOND_HOLE_POS).
        double secondHolePos = 0;
        QString mountingPlate;
        std::array<QString, 4> continuityPlates; // VC_OFFSHORE_PLATE .. _4
        bool chosenByUser = false;
        bool glandsDoNotFit = false; // red in the list: it cannot be drawn
    } enclosure;
    // The type code names the enclosure only once it counts as shown.
    bool enclosureShown = false;

    // A working-set row with the columns readers use.
    struct Row
    {
        int id = 0;
        int type = 0;
        int itemId = 0;
        double count = 0;
        QString name;
        QString code; // VEXO_CODE
        QString text; // V_VALUE_1
        double value1 = 0, value2 = 0, value3 = 0, value4 = 0, value5 = 0;
        double width = 0, section = 0;
        int owner = 0;
        int parent = 0;
        int colour = 0;
        bool flag1 = false, flag2 = false, flag3 = false, flag4 = false;
        QString text2, text3, text4, text5;
        QString legendNo;
        double sortLocal = 0;
        // Terminals only: the catalogue terminal's rated values.
        double voltage = 0;
        double current = 0;
    };
    // Every row of the working set, by id.
    QList<Row> rows;
    // The chosen terminals (type 1) by rail, their order on it, then id.
    QList<Row> terminals;
    // The chosen gland rows by id.
    QList<Row> glands;
    // Control elements totalled by article, as the catalogue totals them.
    struct ElementTotal
    {
        double sum = 0;
        QString code;
    };
    QList<ElementTotal> controlElementTotals;

    // The eight busbar slots: PE A, screen A, PE B, screen B, ... screen D.
    struct Busbar
    {
        int busId = 0; // 0: the slot is empty
        int terminalCount = 0;
        double width = 0;
        QString name;
        QString code;
        int ownerId = 0;
        double terminalWidth = 0;
    };
    std::array<Busbar, 8> busbars{};

    // The DIN rail layout as last arranged: groups with their marks and plug-in bridges.
    struct Bridge
    {
        int lane = 0;
        int position = 0;
        int positions = 0;
        int bridgeId = 0;
    };
    struct Group
    {
        int terminalRowId = 0;
        int rail = 0;
        int slot = 0;
        int count = 0;
        QString name;
        QStringList marks;
        QList<Bridge> bridges;
        // How the group is drawn: its terminal's block and size, and its marks as one text.
        QString templateName;
        double width = 0, height = 0;
        int itemId = 0;
        bool isTerminal = true; // false for end plates and the other items of a rail
        QString marking;
    };
    QList<Group> groups;
    // The rails in use, in layout order, with their profile (DinRailType).
    struct Rail
    {
        int number = 0;
        int type = 0;
    };
    QList<Rail> rails;
    bool arranged = false;

    // The gland pieces placed on the sides of the enclosure.
    struct PlacedGland
    {
        QString side;
        QString name;
        QString legendNo;
        double x = 0, y = 0, radius = 0;
    };
    QList<PlacedGland> placedGlands;

    // The bill of materials, line by line in legend order.
    struct BillLine
    {
        QString legendNo;
        QString name;        // as written in the working set
        QString nameEnglish; // the legend names
        QString nameRussian;
        QString code;
        double count = 0;
        int type = 0;
        int rowId = 0;
        // The maker: its id (the configurator's maker, 10000, for a line without one) and name.
        int ownerId = 0;
        QString owner;
        // The mounting text the line's N_VALUE_5 names, in English and Russian.
        double value5 = 0;
        QString mount;
        QString mountRussian;
        double width = 0; // N_WIDTH: a DIN rail's length
        QString text3;    // VC_VALUE_3
    };
    QList<BillLine> bill;

    // Over the chosen terminals and earth terminals (kinds 1 and 2): the lowest rated voltage (1000
    // without any) and the largest cross-section (0 without any).
    double minimumVoltage() const
    {
        double lowest = 1000;
        bool any = false;
        for (const Row& t : terminals)
            if (t.value2 == 1 || t.value2 == 2) {
                lowest = any ? std::min(lowest, t.voltage) : t.voltage;
                any = true;
            }
        return lowest;
    }
    double largestSection() const
    {
        double largest = 0;
        for (const Row& t : terminals)
            if (t.value2 == 1 || t.value2 == 2)
                largest = std::max(largest, t.section);
        return largest;
    }

    const Row* row(int id) const
    {
        for (const Row& r : rows)
            if (r.id == id)
                return &r;
        return nullptr;
    }
};

using SnapshotPtr = std::shared_ptr<const ConfigurationSnapshot>;

// Where the readers get the configuration: the composition root builds it (a small port, so the
// subsystems below it can read it).
class SnapshotSource
{
public:
    virtual ~SnapshotSource() = default;
    // What a reader needs: the bill costs a read of its own, which the type code does without.
    enum class Contents { Everything, WithoutBill };
    // The configuration as it stands now. What comes from the working set is read once after each
    // change that wrote to it; the settings are taken as they are at the call.
    virtual SnapshotPtr snapshot(Contents contents = Contents::Everything) = 0;
};

} // namespace boxcraft
