#pragma once

#include <QObject>
#include <QSqlRecord>
#include <QString>

namespace boxcraft {

class EnclosurePort;
class MemTable;
class TDM;
struct AppState;
struct InteriorDataSets;

// A catalogue terminal as the terminal chooser hands it over.
struct ChosenTerminal
{
    QString name;    // VC_NAME_ENG: the working set always holds the English name
    int id = 0;      // N_TERMINAL_ID
    QString article; // VC_MANUFACTURER_CODE
    int count = 1;
    int owner = 0; // N_MANUFACTURER_ID
    int type = 0;  // N_TERMINAL_TYPE_ID; 0 for a group row
    int globalType = 0;
    double width = 0;
    double section = 0; // N_CROSS_SECTION
    int dinRailId = 0;  // the default catalogue rail of the terminal's DIN rail type
};

// A catalogue bridge as the bridge chooser hands it over.
struct ChosenBridge
{
    int id = 0;      // N_BRIDGE_ID
    QString name;    // VC_NAME_ENG
    QString article; // VC_MANUFACTURER_CODE
    int owner = 0;   // N_MANUFACTURER_ID
};

// A RAL colour as the colour chooser hands it over.
struct ChosenColour
{
    QString name; // VC_NAME
    int id = 0;   // N_COLOR_ID
    int count = 1;
    int r = 0, g = 0, b = 0;
    // The Windows colour value the working set stores: R + G*256 + B*65536.
    int value() const { return r + g * 256 + b * 65536; }
};

// The row of the terminal catalogue (MemTableEhRefTerminals) as the chooser takes it.
ChosenTerminal terminalFromCatalogue(const QSqlRecord& row);
// A double click takes a catalogue row only when it is a terminal, not a group row.
bool takesOnDoubleClick(const QSqlRecord& row);
ChosenBridge bridgeFromCatalogue(const QSqlRecord& row);
ChosenColour colourFromCatalogue(const QSqlRecord& row);

// Where a chosen terminal goes.
enum class TerminalPlace {
    CurrentRow,          // the row under the cursor (a new row when the rail has none)
    Append,              // a new row at the end of the rail
    InsertBeforeCurrent, // a new row in front of the row under the cursor
};

enum class ChoiceResult {
    Written,
    NoTemplate,    // no rail template is current: a terminal would belong to no rail
    NoTerminalRow, // a bridge needs the terminal row it belongs to
    NoRow,         // nothing to delete or edit there
    WrongRail,     // no such rail number, or its DIN rail does not take the terminal
    Failed,        // the database refused it; the action was undone and reported
};

// What the terminal and bridge choices write into the working set, without widgets. Each call is
// one user action: its writes and the reactions they run commit together or not at all.
class TerminalChoice : public QObject
{
    Q_OBJECT
public:
    TerminalChoice(TDM& dm, AppState& state, EnclosurePort& enclosure, QObject* parent = nullptr);

    // The DIN rail type of the current rail template; 0 (the whole catalogue) when no template is
    // current or its DIN rail has no type.
    int templateDinRailType() const;
    // Whether a catalogue terminal row is offered for that type (0: every row).
    static bool offeredFor(const MemTable& catalogue, int row, int dinRailType);
    // The terminal catalogue, opened when it is closed. False when it cannot be read.
    bool openTerminalCatalogue();

    // A terminal chosen for the current rail. Every choice gives the row a new N_ID; the row's
    // loose bridges follow it. The posted row runs the interior's reactions (DIN rail, markers,
    // legend numbers).
    ChoiceResult writeTerminal(const ChosenTerminal& terminal,
                               TerminalPlace place = TerminalPlace::CurrentRow);
    // Deletes a row of the current rail with its bridges and brings the DIN rail rows, markers and
    // legend numbers up to date.
    ChoiceResult deleteTerminal(int row);
    // A row of the current rail dragged to another place; the rail keeps the new order.
    ChoiceResult moveTerminal(int from, int to);
    // The quantity typed in the terminal grid (at least 1).
    ChoiceResult setTerminalCount(int row, int count);
    // The rail number typed in the terminal grid: the row goes to the end of that rail, without
    // the bridges placed on its old rail. Refused (WrongRail) for a number outside 1..10 and for a
    // rail whose template's DIN rail is of another type than the terminal's.
    ChoiceResult setTerminalRail(int row, int rail);

    // The bridge catalogue reader for a catalogue terminal: the bridges bonded to it.
    bool openBridgesFor(int terminalItemId);
    // The catalogue terminal of the current terminal row (0 when there is none).
    int currentTerminalItemId() const;
    // A loose bridge chosen for the current terminal row: into its current bridge row, or a new one.
    ChoiceResult writeBridge(const ChosenBridge& bridge, bool newRow);
    ChoiceResult deleteBridge(int row);
    ChoiceResult setBridgeCount(int row, int count);

private:
    bool renumberRail(const QList<QVariant>& idsInOrder);
    void rereadTerminalCopies();
    int templateRailNo() const;
    // The placed bridges of a deleted terminal row leave the layout and the bill.
    bool takeOffPlacedBridges(const QVariant& terminalRowId);

    TDM& m_dm;
    const InteriorDataSets& m_sets;
    AppState& m_state;
    EnclosurePort& m_enclosure;
};

} // namespace boxcraft
