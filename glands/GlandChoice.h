#pragma once

#include <QSqlRecord>
#include <QString>

#include <functional>

namespace boxcraft {

class MemTable;
class TDM;
struct GlandDataSets;

// A catalogue gland as the gland chooser hands it over.
struct ChosenGland
{
    QString name; // the type name, a blank and the gland's (English) name
    int id = 0;   // catalogue N_ID
    int count = 1;
    double acrossCorners = 0; // OUTER_DIAMETR
    QString code;             // the maker's code, else the manufacturer's
    QString entry;            // RAZMER
    QString cableDiameter;    // DIAMETR
    QString armourWire;       // OUTER_DIAMETR_KABEL
    QString armourConduit;    // DIAMETR_METAL
    int owner = 0;            // MANUFACTURER
    int type = 0;             // N_TYPE; 0 for a group row
    int sealId = 0;           // 0: the gland has none
    int locknutId = 0;
    int earthTagId = 0;
    double innerLength = 0;
};

// The row of the gland catalogue (MemTableEhRefGlands) as the chooser takes it.
ChosenGland glandFromCatalogue(const QSqlRecord& row);
// A double click takes a catalogue row only when it is a gland, not a group row.
bool glandTakesOnDoubleClick(const QSqlRecord& row);
// A gland made for a narrower range than the configuration asks for: its highest service
// temperature below `tempUp` or its lowest above `tempDown`. A limit the catalogue leaves empty
// is never outside; the other one is still checked.
bool glandOutsideTemperatures(const QSqlRecord& row, double tempUp, double tempDown);

enum class GlandEdit {
    Written,
    NoRow,  // nothing to edit there
    Failed, // the database refused it; the action was undone and reported
};

// What the gland page writes into the working set, without widgets. Each call is one user action:
// the write and the reactions it runs (legend numbers, specification) commit together or not at
// all.
class GlandChoice
{
public:
    explicit GlandChoice(TDM& dm);

    // The mounting code of a side text: supplied loose for "W/o mounting", else on a side.
    static int mountingFor(const QString& side);

    // The gland catalogue, opened when it is closed. False when it cannot be read.
    bool openGlandCatalogue();
    // A gland chosen into a row: every catalogue value, a new N_ID, quantity 1, no accessories,
    // mounted as its side says. The side stays. Row -1: a new row on side A.
    GlandEdit writeGland(int row, const ChosenGland& gland);
    // An empty row on side A, without a gland yet.
    GlandEdit addRow();
    GlandEdit deleteRow(int row);
    GlandEdit setSide(int row, const QString& side);
    // The quantity typed in the grid (at least 1).
    GlandEdit setCount(int row, int count);
    // One of the accessory flags B_VALUE_1 … B_VALUE_4.
    GlandEdit setFlag(int row, const QString& field, bool on);

private:
    GlandEdit update(int row, const std::function<void(QSqlRecord&)>& change);

    TDM& m_dm;
    const GlandDataSets& m_sets;
};

} // namespace boxcraft
