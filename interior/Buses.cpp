/*
 * Keeps the eight busbar slots in the shared m_state.gBuses and mirrors them into the busbar rows
 * of the working set. An operation that changes slots first copies the slots and their editable
 * flags, makes its change, then hands both copies to commitChange. commitChange runs
 * RebuildBusItems, one action that deletes the busbar rows and writes a row for each filled slot,
 * plus an extra article row for a screen bar, and puts the copies back when the rebuild fails.
 * m_guard is raised while slots are emptied, so the combo changes this causes return Ignored.
 * restoreFromWorkingSet goes the other way, reading the rows back into the slots without writing.
 */
#include "interior/Buses.h"

#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "ports/PlatesPort.h"

#include <QLocale>
#include <QSqlRecord>

#include <cmath>

namespace boxcraft {

namespace {

// The bar a busbar list row describes, with the terminal count the list gives.
void takeListedBar(TBus& bus, const MemTable& list, int row)
{
    // Copies the catalogue fields of the list row into the bar, taking the article from the
    // VEXO_CODE column. nN_ID is left as it was: each caller sets it, to 0 on a fresh choice and
    // to the slot type on a restore.
    bus.strVC_NAME = list.value(row, QStringLiteral("VC_NAME")).toString();
    bus.strVC_CODE = list.value(row, QStringLiteral("VEXO_CODE")).toString();
    bus.nN_TERMINAL_COUNT = list.value(row, QStringLiteral("N_TERMINAL_COUNT")).toInt();
    bus.nN_TERMINAL_WIDTH = list.value(row, QStringLiteral("N_TERMINAL_WIDTH")).toDouble();
    bus.nN_SPACE_WIDTH = list.value(row, QStringLiteral("N_SPACE_WIDTH")).toDouble();
    bus.nN_BUS_WIDTH = list.value(row, QStringLiteral("N_BUS_WIDTH")).toDouble();
    bus.strVC_OWNER = list.value(row, QStringLiteral("VC_OWNER")).toString();
    bus.nN_OWNER_ID = list.value(row, QStringLiteral("N_OWNER_ID")).toInt();
    bus.nN_BUS_ID = list.value(row, QStringLiteral("N_BUS_ID")).toInt();
}

// Working-set types of slots 1..8, in the page's order.
constexpr int kSlotTypes[BusSlots::kSlots] = {wt::PeBarA, wt::ScreenBarA, wt::PeBarB, wt::ScreenBarB,
                                              wt::PeBarC, wt::ScreenBarC, wt::PeBarD, wt::ScreenBarD};
// The legend words a bar row uses.
constexpr int kCountWord = 9;
// Passed to legendLabel in writeRows; the text it gives becomes the article code of a screen bar's
// extra row.
constexpr int kScreenBarArticle = 10;
// Any sort group no item type has: a slot's row is replaced only by a row of its own type. The
// catalogue gives every slot a sort group of its own, so one slot never overwrites another.
constexpr int kBusSortKey = 3;

const TBus kEmptyBus{};

} // namespace

BusSlots::BusSlots(TDM& dm, AppState& state, PlatesPort& plates, QObject* parent)
    : QObject(parent), m_dm(dm), m_state(state), m_plates(plates)
{
    // Created only when absent, so slots the state already holds are kept.
    if (!m_state.gBuses)
        m_state.gBuses = std::make_shared<TBuses>();
}

int BusSlots::slotType(int slot)
{
    return validSlot(slot) ? kSlotTypes[slot - 1] : 0;
}

int BusSlots::extraType(int slot)
{
    // Screen bars sit at even slots: slot 4 has side (4 - 1) / 2 = 1 and gives ScreenBarExtraFirst
    // + 1, while slot 3 gives 0.
    return validSlot(slot) && isScreenBar(slot) ? wt::ScreenBarExtraFirst + side(slot) : 0;
}

QList<int> BusSlots::slotsClearedBy(int slot)
{
    if (!validSlot(slot))
        return {};
    // The slot itself is never in the list. Slot 3 (the PE bar of side B) gives its partner 4,
    // then 5 to 8, so {4, 5, 6, 7, 8}; slot 6 gives {5, 1, 2, 3, 4}.
    const int partner = isScreenBar(slot) ? slot - 1 : slot + 1;
    QList<int> cleared{partner};
    const int firstAcross = slot <= 4 ? 5 : 1;
    for (int s = firstAcross; s < firstAcross + 4; ++s)
        cleared << s;
    return cleared;
}

MemTable* BusSlots::reader(const InteriorDataSets& sets, int slot)
{
    // The table is indexed by kind, then side: slot 5 gives [0][2], the PE list of side C.
    return validSlot(slot) ? sets.ZQueryRefBuses[size_t(kind(slot))][size_t(side(slot))] : nullptr;
}

QString BusSlots::itemName(const TBus& bus, const QString& countWord)
{
    if (bus.nN_OWNER_ID == kOwnMake)
        return bus.strVC_NAME;
    // The name is followed directly by the count word, then a space and the count: name N, word W
    // and 12 terminals give "NW 12".
    return QStringLiteral("%1%2 %3").arg(bus.strVC_NAME, countWord).arg(bus.nN_TERMINAL_COUNT);
}

double BusSlots::modularWidth(int count, double terminalWidth)
{
    return count * terminalWidth + kModularEndSpace + kModularEndSpace;
}

std::optional<int> BusSlots::parseCount(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    // The system locale is tried first, so a decimal comma typed under a comma locale parses; the
    // C locale then accepts a decimal point.
    double value = QLocale::system().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // std::round takes halves away from zero: "12.5" gives 13, "500.4" gives 500, and "500.5" is
    // refused.
    const double rounded = std::round(value);
    if (rounded < 0 || rounded > kMaxTerminals)
        return std::nullopt;
    return int(rounded);
}

const TBus& BusSlots::bus(int slot) const
{
    return validSlot(slot) ? (*m_state.gBuses)[size_t(slot - 1)] : kEmptyBus;
}

bool BusSlots::countEditable(int slot) const
{
    return validSlot(slot) && m_editable[size_t(slot - 1)];
}

void BusSlots::empty(int slot)
{
    at(slot) = TBus{};
    m_editable[size_t(slot - 1)] = false;
}

BusResult BusSlots::BusSlotChoose(int slot, const QVariant& busId)
{
    // Any change of a bar changes what the enclosure must hold, also one that is ignored below.
    m_state.ContentsChanged = true;
    // While another operation empties slots, the combo changes that emptying causes come back here
    // and are dropped, so they start no nested rebuild.
    if (m_guard)
        return BusResult::Ignored;
    if (!validSlot(slot))
        return BusResult::Refused;
    MemTable* list = reader(m_dm.interior(), slot);
    // A null id, a slot without a list, or an id absent from the list gives -1, and the slots are
    // left untouched.
    const int row = (list && !busId.isNull()) ? list->findRow(QStringLiteral("N_BUS_ID"), busId) : -1;
    if (row < 0)
        return BusResult::NotFound;

    // These copies are taken before any change, so commitChange can restore them if the rebuild
    // fails.
    const TBuses before = *m_state.gBuses;
    const auto editableBefore = m_editable;
    TBus& bus = at(slot);
    takeListedBar(bus, *list, row);
    bus.nN_ID = 0;
    // A bar listed without a terminal count is modular: the user types the count.
    m_editable[size_t(slot - 1)] = bus.nN_TERMINAL_COUNT == 0;

    m_guard = true;
    // The other slots are emptied after the chosen bar is in place. The chosen slot is never in
    // the list, so it keeps the new bar.
    for (int other : slotsClearedBy(slot))
        empty(other);
    m_guard = false;
    return commitChange(before, editableBefore);
}

BusResult BusSlots::BusSlotClear(int slot)
{
    if (!validSlot(slot))
        return BusResult::Refused;
    const TBuses before = *m_state.gBuses;
    const auto editableBefore = m_editable;
    // Combo changes the emptied slot causes are not choices of the user.
    m_guard = true;
    empty(slot);
    m_guard = false;
    return commitChange(before, editableBefore);
}

BusResult BusSlots::clearAll()
{
    const TBuses before = *m_state.gBuses;
    const auto editableBefore = m_editable;
    m_guard = true;
    for (int s = 1; s <= kSlots; ++s)
        empty(s);
    m_guard = false;
    return commitChange(before, editableBefore);
}

BusResult BusSlots::BusCountChange(int slot, double count)
{
    // An empty slot (catalogue id 0) takes no count. These refusals come before any copy or change
    // is made.
    if (!validSlot(slot) || at(slot).nN_BUS_ID == 0 || !std::isfinite(count))
        return BusResult::Refused;
    const double rounded = std::round(count);
    if (rounded < 0 || rounded > kMaxTerminals)
        return BusResult::Refused;
    const TBuses before = *m_state.gBuses;
    const auto editableBefore = m_editable;
    TBus& bus = at(slot);
    bus.nN_TERMINAL_COUNT = int(rounded);
    // Only the modular maker's bars grow with the count: 10 terminals of 6 mm give 60 + 20 + 20 =
    // 100 mm. Other bars keep their listed width.
    if (bus.nN_OWNER_ID == kModularMaker)
        bus.nN_BUS_WIDTH = modularWidth(bus.nN_TERMINAL_COUNT, bus.nN_TERMINAL_WIDTH);
    // This is set before the rebuild's result is known, and it stays set if the slots are then
    // restored.
    m_state.ContentsChanged = true;
    return commitChange(before, editableBefore);
}

BusResult BusSlots::BusCountChange(int slot, const QString& text)
{
    const std::optional<int> count = parseCount(text);
    if (!count)
        return BusResult::Refused;
    return BusCountChange(slot, *count);
}

BusResult BusSlots::commitChange(const TBuses& before, const std::array<bool, kSlots>& editableBefore)
{
    const BusResult result = RebuildBusItems();
    // Busy keeps the changed slots although no row was rewritten; only Failed puts both copies
    // back.
    if (result == BusResult::Failed) {
        *m_state.gBuses = before;
        m_editable = editableBefore;
    } else if (result == BusResult::Done) {
        // Other bars may need another enclosure: the type code names none until the list is seen.
        m_state.EnclosureShown = false;
    }
    emit slotsChanged();
    return result;
}

BusResult BusSlots::RebuildBusItems()
{
    // While the project manager handles a message of ours, the working set is not ours to change.
    if (m_state.PmBusy)
        return BusResult::Busy;
    if (!m_dm.isConnected())
        return BusResult::Failed;
    // The delete and all inserts of writeRows happen inside this one action, and its commit alone
    // decides between Done and Failed.
    ActionScope action = m_dm.action();
    writeRows();
    return action.commit() ? BusResult::Done : BusResult::Failed;
}

QStringList BusSlots::restoreFromWorkingSet()
{
    QStringList missing;
    const TBuses before = *m_state.gBuses;
    // The slots are emptied without the guard and without copies, since nothing is written and the
    // rows alone decide what the slots hold.
    for (int s = 1; s <= kSlots; ++s)
        empty(s);
    const QList<QSqlRecord> rows = m_dm.records(QStringLiteral(
        "SELECT N_TYPE, N_VALUE_2, N_VALUE_3 FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE BETWEEN 600 AND 607 "
        "ORDER BY N_ID"));
    // Rows come in N_ID order, so a second row of the same type overwrites the slot the first one
    // filled.
    for (const QSqlRecord& r : rows) {
        int slot = 0;
        // A type that matches no slot leaves slot 0. reader gives nullptr for slot 0, so the row
        // is reported as missing.
        for (int s = 1; s <= kSlots; ++s)
            if (slotType(s) == r.value(wt::N_TYPE).toInt())
                slot = s;
        MemTable* list = reader(m_dm.interior(), slot);
        const QVariant busId = r.value(wt::N_VALUE_3);
        const int row =
            (list && !busId.isNull()) ? list->findRow(QStringLiteral("N_BUS_ID"), busId.toInt()) : -1;
        if (row < 0) {
            missing
                << tr("The bar %1 of busbar slot %2 is not in the catalogue.").arg(busId.toInt()).arg(slot);
            continue;
        }
        TBus& bus = at(slot);
        takeListedBar(bus, *list, row);
        // The listed count is kept before the row's count replaces it: editability follows the
        // catalogue, not the restored count.
        const int listedCount = bus.nN_TERMINAL_COUNT;
        // The row's own count: a modular bar's count is the user's.
        bus.nN_TERMINAL_COUNT = int(std::round(r.value(wt::N_VALUE_2).toDouble()));
        bus.nN_ID = slotType(slot);
        if (bus.nN_OWNER_ID == kModularMaker)
            bus.nN_BUS_WIDTH = modularWidth(bus.nN_TERMINAL_COUNT, bus.nN_TERMINAL_WIDTH);
        m_editable[size_t(slot - 1)] = listedCount == 0;
    }
    // The comparison uses the defaulted operator== over every TBus field, so a change of the
    // editable flags alone does not set ContentsChanged.
    if (*m_state.gBuses != before)
        m_state.ContentsChanged = true;
    emit slotsChanged();
    return missing;
}

bool BusSlots::writeRows()
{
    // Every busbar row goes, PE and screen bar and the clamp set of each side in turn.
    static const QString removeAll = [] {
        QStringList types;
        // Sides are walked by their odd PE slot s: the slots s and s + 1 and the screen bar's
        // extra type, twelve types in all. The string is built once, on first use.
        for (int s = 1; s <= kSlots; s += 2)
            types << QString::number(slotType(s)) << QString::number(slotType(s + 1))
                  << QString::number(extraType(s + 1));
        return QStringLiteral("DELETE FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE IN (%1)").arg(types.join(u", "));
    }();
    if (!m_dm.execute(removeAll))
        return false;
    for (int slot = 1; slot <= kSlots; ++slot) {
        TBus& bus = at(slot);
        // An empty slot writes no row. A modular bar comes from the list with count 0, so it stays
        // unwritten until a count above 0 is typed.
        if (bus.nN_TERMINAL_COUNT <= 0)
            continue;
        bus.nN_ID = slotType(slot);
        if (m_dm.AddOrReplaceItem({.name = itemName(bus, m_state.legendLabel(kCountWord)),
                                   .code = bus.strVC_CODE,
                                   .count = 1,
                                   .type = bus.nN_ID,
                                   .replace = true,
                                   .sortKey = kBusSortKey,
                                   .owner = bus.nN_OWNER_ID,
                                   .value2 = double(bus.nN_TERMINAL_COUNT),
                                   .value3 = double(bus.nN_BUS_ID)}) < 0)
            return false;
        // Only screen bars get the extra row; its article code is the legend text, and it is given
        // no name.
        if (isScreenBar(slot) && m_dm.AddOrReplaceItem({.code = m_state.legendLabel(kScreenBarArticle),
                                                        .count = 1,
                                                        .type = extraType(slot),
                                                        .replace = false,
                                                        .sortKey = kBusSortKey,
                                                        .owner = bus.nN_OWNER_ID}) < 0)
            return false;
        m_plates.setMountingPlate();
    }
    return true;
}

} // namespace boxcraft
