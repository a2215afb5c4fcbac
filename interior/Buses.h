#pragma once

#include "configuration/AppState.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace boxcraft {

class MemTable;
class PlatesPort;
class TDM;
struct InteriorDataSets;

// One busbar slot of the "PE and screen bars" page. A slot with no terminals is empty.
struct TBus
{
    QString strVC_NAME;           // bar name
    QString strVC_CODE;           // bar article
    int nN_TERMINAL_COUNT = 0;    // terminals on the bar; 0 = slot empty
    double nN_TERMINAL_WIDTH = 0; // mm per terminal
    double nN_SPACE_WIDTH = 0;    // mm
    double nN_BUS_WIDTH = 0;      // overall bar width, mm
    QString strVC_OWNER;          // manufacturer name
    int nN_OWNER_ID = 0;          // manufacturer id
    int nN_ID = 0;                // working-set type of the slot once written
    int nN_BUS_ID = 0;            // catalogue bar id

    bool operator==(const TBus&) const = default;
};

// What a busbar operation did.
enum class BusResult {
    Done,
    Ignored,  // a combo change that arrived while another slot was being filled or cleared
    Busy,     // the project manager is handling a message of ours: the rows were not rewritten
    NotFound, // the chosen bar is not in the slot's catalogue list; nothing changed
    Refused,  // no such slot, no bar in the slot, or a count that is not a whole number >= 0
    Failed,   // the database refused the rows; the slots are as they were before
};

// The eight busbar slots (state().gBuses) and their rules. Slots are numbered 1 to 8 in the
// page's order: PE and screen bar of side A, then of B, C and D. A side's two bars exclude each
// other, and bars on sides A/B exclude bars on sides C/D. Every operation that changes a slot
// rewrites the busbar rows of the working set in one action; when that action fails the slots
// return to what they were, so the page never shows bars the working set does not hold.
class BusSlots : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSlots = 8;
    // Own-make bars are named without their terminal count.
    static constexpr int kOwnMake = 10000;
    // The DIN rail maker's bars are modular: their width follows the terminal count.
    static constexpr int kModularMaker = 1;
    // Fixing space at each end of a modular bar, mm.
    static constexpr double kModularEndSpace = 20;
    // The upper bound of a typed terminal count: more than any enclosure side can carry.
    static constexpr int kMaxTerminals = 500;

    BusSlots(TDM& dm, AppState& state, PlatesPort& plates, QObject* parent = nullptr);

    // Working-set type of the slot's bar (601, 600, 603, 602, 605, 604, 607, 606).
    static int slotType(int slot);
    // The extra article row of a screen bar (610..613); 0 for a PE bar.
    static int extraType(int slot);
    static bool isScreenBar(int slot) { return slot % 2 == 0; }
    // Side 0..3 (A..D) and kind 0 (PE) or 1 (screen) of a slot.
    static int side(int slot) { return (slot - 1) / 2; }
    static int kind(int slot) { return (slot - 1) % 2; }
    // The slots a choice in `slot` empties: the other bar of its side and both bars of the two
    // sides across (A/B against C/D).
    static QList<int> slotsClearedBy(int slot);
    // The catalogue list the slot's combo box shows.
    static MemTable* reader(const InteriorDataSets& sets, int slot);
    // The working-set name of a bar: its name, followed by the count word and the count unless
    // the bar is an own-make one.
    static QString itemName(const TBus& bus, const QString& countWord);
    // Width of a modular bar of `count` terminals.
    static double modularWidth(int count, double terminalWidth);
    // A typed count: a whole number from 0 to kMaxTerminals (decimals are rounded); nothing for
    // anything else.
    static std::optional<int> parseCount(const QString& text);

    const TBus& bus(int slot) const;
    // The count may be typed only for a bar the catalogue lists without a terminal count.
    bool countEditable(int slot) const;
    bool guardSet() const { return m_guard; }

    // A bar chosen in the slot's combo box, by its catalogue id.
    BusResult BusSlotChoose(int slot, const QVariant& busId);
    // The slot's clear button.
    BusResult BusSlotClear(int slot);
    // Start-up: every slot empty; the working set keeps no busbar rows.
    BusResult clearAll();
    // The slot's terminal count typed in its spin edit.
    BusResult BusCountChange(int slot, double count);
    BusResult BusCountChange(int slot, const QString& text);
    // Rewrites the busbar rows of the working set from the slots.
    BusResult RebuildBusItems();
    // The slots as the working set's busbar rows have them (a loaded configuration): the bar of
    // each row (N_VALUE_3) from its slot's catalogue list, with the row's terminal count
    // (N_VALUE_2); a slot without a row is empty. Nothing is written. Returns a text for every row
    // whose bar the catalogue does not list (its slot stays empty).
    QStringList restoreFromWorkingSet();

signals:
    // The slots changed: pages show them again (without running their change handlers).
    void slotsChanged();

private:
    static bool validSlot(int slot) { return slot >= 1 && slot <= kSlots; }
    TBus& at(int slot) { return (*m_state.gBuses)[size_t(slot - 1)]; }
    void empty(int slot);
    // Runs the rebuild for a change already made to the slots; on failure restores `before`.
    BusResult commitChange(const TBuses& before, const std::array<bool, kSlots>& editableBefore);
    bool writeRows();

    TDM& m_dm;
    AppState& m_state;
    PlatesPort& m_plates;
    std::array<bool, kSlots> m_editable{};
    bool m_guard = false;
};

} // namespace boxcraft
