/*
 * Keeps the enclosure list and the chosen enclosure in step with the configuration.
 * FilterForKorobka builds the list's SQL from the current state, reopens the list and checks each
 * listed enclosure against the glands. It keeps the user's choice if that still fits and otherwise
 * picks the first fitting one, rewrites the dependent bill items in one action, then rebuilds the
 * type code. Row changes in the list reach enclosureRowChanged and are ignored while m_listFilling
 * is set, which the filter and selectRow raise whenever they move the row themselves.
 * settleTypeCode regenerates the type code from a configuration snapshot and deletes working-set
 * rows whose quantity reached zero; a pending deferral makes the rebuild and the settle step
 * return at once.
 */
#include "enclosure/EnclosureController.h"

#include "common/CursorGuard.h"
#include "configuration/AppState.h"
#include "configuration/ConfigurationSnapshot.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "glands/EnclosureSides.h"
#include "interior/Buses.h"
#include "ports/GlandsPort.h"
#include "ports/InteriorPort.h"
#include "ports/PlatesPort.h"

#include <QScopedValueRollback>
#include <QSqlRecord>

#include <limits>
#include <utility>

namespace boxcraft {

namespace {

const QString kName = QStringLiteral("VC_NAME");
const QString kEnclosureId = QStringLiteral("N_ENCLOSURE_ID");

} // namespace

EnclosureController::EnclosureController(AppState& state, TDM& dm, GlandsPort& glands, PlatesPort& plates,
                                         QObject* parent)
    : QObject(parent), m_state(state), m_dm(dm), m_glands(glands), m_plates(plates)
{
    MemTable* list = m_dm.enclosure().ZQueryEnclosures;
    // The handler receives m_listFilling as it stands when the row changes, so moves made by this
    // controller are ignored.
    connect(list, &MemTable::currentRowChanged, this, [this] { enclosureRowChanged(m_listFilling); });
}

MemTable* EnclosureController::enclosureList() const
{
    return m_dm.enclosure().ZQueryEnclosures;
}

int EnclosureController::materialNumber() const
{
    // The state's index starts at 0 and the filter's number at 1: index 0 becomes material 1.
    return m_state.general.material.index + 1;
}

ExMarkingInputs EnclosureController::markingInputs() const
{
    return ExMarkingInputs::of(m_state.general, m_state.ControlStationMode);
}

void EnclosureController::computeExMarking()
{
    m_state.general.marking = exmarking::FilterForVTip(markingInputs());
    emit markingChanged();
}

QString EnclosureController::GetExMarking()
{
    // The result is returned, not stored in the state, but markingChanged fires as well.
    const QString marking = exmarking::GetExMarking(markingInputs(), m_state.general.trts,
                                                    m_state.general.atex, m_state.general.marking);
    emit markingChanged();
    return marking;
}

void EnclosureController::exTypeChanged()
{
    // The marking is recomputed first, then the list is filtered for the new type.
    computeExMarking();
    FilterForKorobka();
}

void EnclosureController::upperTemperatureChanged()
{
    computeExMarking();
    m_plates.temperatureLimitChanged();
}

void EnclosureController::materialChanged()
{
    cbMaterialChange(m_state.general.material.index);
}

void EnclosureController::cbMaterialChange(int materialIndex)
{
    // The plates get one call before and one after the refilter. The side previews are cleared
    // before the list is rebuilt, and everything commits as one action.
    m_state.general.material.select(materialIndex);
    ActionScope action = m_dm.action();
    m_glands.clearSidePreviews();
    m_plates.materialChangedBeforeList();
    FilterForKorobka();
    m_plates.materialChangedAfterList();
    action.commit();
}

EnclosureFilterInputs EnclosureController::filterInputs() const
{
    EnclosureFilterInputs in;
    in.exTypeIndex = m_state.general.exType.index;
    in.controlStation = m_state.ControlStationMode;
    in.material = materialNumber();
    in.continuityPlate = m_state.options.continuityPlate;
    in.mountingPlate = m_state.options.mountingPlate;
    in.upSpace = m_state.spaces.up;
    in.downSpace = m_state.spaces.down;
    in.leftSpace = m_state.spaces.left;
    in.rightSpace = m_state.spaces.right;
    // Without bus data, all eight busbar entries keep their defaults.
    if (m_state.gBuses) {
        for (size_t i = 0; i < 8; ++i) {
            const TBus& bus = (*m_state.gBuses)[i];
            in.busbars[i] = {bus.nN_TERMINAL_COUNT, bus.nN_BUS_WIDTH, bus.nN_BUS_ID};
        }
    }
    // Every rail's terminals, not only those of the rail a page shows.
    MemTable* terminals = m_dm.interior().MemTableEhChoosenTerminalsFull;
    // The full terminal table is opened when needed. If it cannot be opened, haveTerminals stays
    // false and no rail needs are queried.
    if (terminals && (terminals->isOpen() || terminals->open())) {
        terminals->sync();
        in.haveTerminals = terminals->count() > 0;
    }
    if (in.haveTerminals) {
        const QList<QSqlRecord> needs = m_dm.records(enclosurefilter::terminalNeedsStatement());
        if (!needs.isEmpty()) {
            // The first record's first column is the widest rail and its second column is the
            // stacked rails' height.
            in.widestRail = needs.first().value(0);
            in.stackedRailsHeight = needs.first().value(1);
        }
    }
    if (m_interior) {
        const LidSize lid = m_interior->sizesToFitControlElements();
        in.lidWidth = lid.width;
        in.lidHeight = lid.height;
    }
    return in;
}

bool EnclosureController::FilterForKorobka()
{
    // The type code asks for a list that was never filled: a list that cannot be opened must not
    // send it back here.
    if (!m_dm.isConnected() || m_filtering)
        return false;
    // While that deferral is pending, the call only records that the list is stale and reports
    // that nothing was opened.
    if (m_deferred == Deferred::ListAndTypeCode) {
        m_listStale = true;
        return false;
    }
    m_listStale = false;
    // m_filtering stays true for the rest of the call and is restored on every return, so a nested
    // rebuildTypeCode cannot start the filter again.
    const QScopedValueRollback<bool> filtering(m_filtering, true);
    CursorGuard busy;
    emit listAboutToChange();
    // Raised before the list is closed, so the row changes caused by closing, opening and choosing
    // select nothing through enclosureRowChanged.
    m_listFilling = true;
    ActionScope action = m_dm.action();

    MemTable* list = m_dm.enclosure().ZQueryEnclosures;
    // These are read before the list closes, because selectRow overwrites them during the choice.
    const int previous = m_state.selectedEnclosureId;
    const bool previousByUser = m_state.enclosureChosenByUser;
    const QString previousName = m_selectedName;
    list->close();
    m_bad.ClearBadKorobki();
    m_firstFit.clear();
    list->setSelectSql(enclosurefilter::statement(filterInputs()));
    const bool opened = list->open();
    if (opened) {
        checkGlands();
        // Only a choice the user made is kept. An automatic choice is always made afresh by
        // ChooseGreenKorobka.
        const int kept = previousByUser ? rowOfEnclosure(previous) : -1;
        if (kept >= 0 && !m_bad.KorobkaIsBad(list->value(kept, kName).toString())) {
            // The user's enclosure still holds the configuration: it stays chosen.
            list->setCurrentRow(kept);
            m_glands.resetDefaultSideSchemas();
            m_plates.rewriteEnclosureItem();
        } else {
            ChooseGreenKorobka();
            // A replacement is reported only when a user-chosen enclosure was lost. The new name
            // is empty when nothing fits. glandsDoNotFit is true when the old enclosure is still
            // listed but bad, and false when it left the list.
            if (previousByUser && previous != 0 && m_state.selectedEnclosureId != previous)
                m_replacement = Replacement{
                    previousName, m_state.selectedEnclosureId != 0 ? m_selectedName : QString(), kept >= 0};
        }
    }
    m_listFilling = false;
    // Runs even when the list failed to open.
    rewriteFollowingItems();
    action.commit();
    rebuildTypeCode();
    emit listChanged();
    if (m_replacement) {
        // The member is cleared before the signal, so a slot that calls back in starts without a
        // pending replacement.
        const Replacement r = *std::exchange(m_replacement, std::nullopt);
        emit enclosureReplaced(r.previous, r.replacement, r.glandsDoNotFit);
    }
    return opened;
}

int EnclosureController::rowOfEnclosure(int enclosureId) const
{
    const MemTable* list = m_dm.enclosure().ZQueryEnclosures;
    // An id of 0 means no enclosure is chosen.
    if (enclosureId == 0 || !list->isOpen())
        return -1;
    return list->findRow(kEnclosureId, enclosureId);
}

int EnclosureController::selectedEnclosureRow() const
{
    return rowOfEnclosure(m_state.selectedEnclosureId);
}

void EnclosureController::selectRow(int row, bool byUser)
{
    MemTable* list = m_dm.enclosure().ZQueryEnclosures;
    // An out-of-range row, including -1, clears the selection without moving the list's current
    // row.
    if (row < 0 || row >= list->count()) {
        m_state.selectedEnclosureId = 0;
        m_state.enclosureChosenByUser = false;
        m_selectedName.clear();
        return;
    }
    m_state.selectedEnclosureId = list->value(row, kEnclosureId).toInt();
    m_state.enclosureChosenByUser = byUser;
    m_selectedName = list->value(row, kName).toString();
    if (list->currentRow() != row) {
        // The flag makes the row change this causes be ignored rather than handled as a user
        // choice.
        const QScopedValueRollback<bool> filling(m_listFilling, true);
        list->setCurrentRow(row);
    }
}

void EnclosureController::checkGlands()
{
    const MemTable* list = m_dm.enclosure().ZQueryEnclosures;
    m_glands.beginFitCheck();
    // The result is the name ChooseGreenKorobka looks for. m_bad is passed along, and later
    // KorobkaIsBad lookups read it.
    m_firstFit = checkGlandsOverList(
        list->count(),
        [list](int row) {
            return ListedEnclosure{list->value(row, kName).toString(),
                                   list->value(row, QStringLiteral("HEIGHT")).toDouble(),
                                   list->value(row, QStringLiteral("WIDTH")).toDouble(),
                                   list->value(row, QStringLiteral("DEPTH")).toDouble()};
        },
        [this, list](int row) {
            return m_glands.glandsFitEnclosure(EnclosureSides::fromRecord(list->record(row)));
        },
        m_bad);
}

void EnclosureController::ChooseGreenKorobka()
{
    MemTable* list = m_dm.enclosure().ZQueryEnclosures;
    const int row = m_firstFit.isEmpty() ? -1 : list->findRow(kName, m_firstFit);
    if (row < 0) {
        // Nothing fits: the list stays at its end and only the continuity plate follows.
        selectRow(-1, false);
        // Reached only from FilterForKorobka while m_listFilling is set, so moving to the last row
        // chooses nothing.
        list->setCurrentRow(list->count() - 1);
        m_plates.rewriteContinuityPlateItems();
        return;
    }
    selectRow(row, false);
    m_glands.resetDefaultSideSchemas();
    m_plates.rewriteEnclosureItem();
}

void EnclosureController::rewriteFollowingItems()
{
    m_plates.rewriteMountingPlateItem();
    m_plates.rewriteContinuityPlateItems();
    // Outside control-station mode the rails are always rewritten. With no selection the width
    // reads as 0.
    if (!m_state.ControlStationMode)
        m_dm.AddDinRailsToSpecification(enclosureDinRailWidth());
}

void EnclosureController::enclosureRowChanged(bool listBeingFilled)
{
    // Reset on every row change, including those made while the list fills.
    m_state.ContentsChanged = false;
    if (listBeingFilled)
        return;
    const MemTable* list = m_dm.enclosure().ZQueryEnclosures;
    const int row = list->currentRow();
    // A click on the row the user already chose does nothing. An automatically chosen row that is
    // clicked becomes the user's choice.
    if (row < 0 || (row == selectedEnclosureRow() && m_state.enclosureChosenByUser))
        return;
    chooseEnclosureAt(row);
}

bool EnclosureController::chooseEnclosureAt(int row)
{
    const MemTable* list = m_dm.enclosure().ZQueryEnclosures;
    if (!list->isOpen() || row < 0 || row >= list->count())
        return false;
    bool ok = false;
    {
        // The enclosure and every row that follows it, as one action: the bill, the sides and the
        // type code name the same enclosure, also a red one (it is refused for drawing).
        ActionScope action = m_dm.action();
        selectRow(row, true);
        m_glands.resetDefaultSideSchemas();
        m_plates.rewriteEnclosureItem();
        m_plates.enclosureGridClicked();
        // ok is the commit's result. The type code and selectionChanged still follow when the
        // commit fails.
        ok = action.commit();
    }
    rebuildTypeCode();
    emit selectionChanged();
    return ok;
}

bool EnclosureController::chooseEnclosureByCode(const QString& nameInt)
{
    const MemTable* list = m_dm.enclosure().ZQueryEnclosures;
    if (!list->isOpen())
        return false;
    for (int row = 0; row < list->count(); ++row)
        if (list->value(row, QStringLiteral("VC_NAME_INT")).toString().trimmed() == nameInt)
            return chooseEnclosureAt(row);
    return false;
}

void EnclosureController::enclosureCellClicked()
{
    const MemTable* list = m_dm.enclosure().ZQueryEnclosures;
    // A different row is chosen in full. A click on the selected row only lets the plates react
    // and rebuilds the code.
    if (list->currentRow() >= 0 && list->currentRow() != selectedEnclosureRow()) {
        chooseEnclosureAt(list->currentRow());
        return;
    }
    {
        ActionScope action = m_dm.action();
        m_plates.enclosureGridClicked();
        action.commit();
    }
    rebuildTypeCode();
}

bool EnclosureController::selectedEnclosureIsBad() const
{
    const int row = selectedEnclosureRow();
    if (row < 0)
        return false;
    return m_bad.KorobkaIsBad(m_dm.enclosure().ZQueryEnclosures->value(row, kName).toString());
}

double EnclosureController::enclosureDinRailWidth() const
{
    return selectedValue("N_DIN_RAIL_WIDTH").toDouble();
}

QVariant EnclosureController::selectedValue(const char* field) const
{
    const int row = selectedEnclosureRow();
    if (row < 0)
        return {};
    return m_dm.enclosure().ZQueryEnclosures->value(row, QLatin1String(field));
}

double EnclosureController::GetMaxCurrent() const
{
    return selectedValue("MAX_CURRENT").toDouble();
}

// Without a snapshot source the result is 1000.
double EnclosureController::GetMinVoltage() const
{
    // Every rail's terminals, whatever rail a page shows.
    return m_snapshots ? m_snapshots->snapshot(SnapshotSource::Contents::WithoutBill)->minimumVoltage()
                       : 1000;
}

double EnclosureController::GetMaxCrossSection() const
{
    return m_snapshots ? m_snapshots->snapshot(SnapshotSource::Contents::WithoutBill)->largestSection() : 0;
}

QString EnclosureController::GetCPCodeByComboChoose() const
{
    const char* column = vocab::continuityPlateColumn(m_state.options.continuityPlate);
    // Empty when the choice has no column or nothing is selected.
    if (!column || selectedEnclosureRow() < 0)
        return {};
    return selectedValue(column).toString();
}

int EnclosureController::GetCPGlobalItemByComboChoose(int choice)
{
    return vocab::continuityPlateItemType(choice);
}

QString EnclosureController::GenerateCodeText() const
{
    if (!m_snapshots)
        return {};
    return GenerateCode(typeCodeInputs(*m_snapshots->snapshot(SnapshotSource::Contents::WithoutBill))).code;
}

void EnclosureController::rebuildTypeCode()
{
    // The settle step at the end of the action builds it.
    if (m_deferred != Deferred::Nothing)
        return;
    // FilterForKorobka calls rebuildTypeCode again at its end while m_filtering is set. This
    // branch is then skipped and settleTypeCode runs, even if the list failed to open, so the two
    // cannot loop.
    if (m_dm.isConnected() && !m_dm.enclosure().ZQueryEnclosures->isOpen() && !m_listFilling &&
        !m_filtering) {
        // The code names the enclosure of the list: a list never filled is filled first.
        FilterForKorobka();
        return;
    }
    settleTypeCode();
}

void EnclosureController::settleTypeCode()
{
    if (m_listFilling || m_deferred != Deferred::Nothing)
        return;
    if (!m_snapshots)
        return;
    TypeCode code =
        GenerateCode(typeCodeInputs(*m_snapshots->snapshot(SnapshotSource::Contents::WithoutBill)));
    if (!code.rowsToDelete.isEmpty()) {
        // A terminal or gland row whose quantity went to 0 leaves the working set. The ids come
        // from the copies just read; the condition on the quantity keeps a row that meanwhile
        // took such an id.
        ActionScope action = m_dm.action();
        // Each id is deleted in one action, then the legend is renumbered. The tables are
        // refreshed only if the commit succeeds.
        for (int id : code.rowsToDelete)
            m_dm.execute(QStringLiteral("DELETE FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = :ID AND N_COUNT <= 0"),
                         {{QStringLiteral("ID"), id}});
        m_dm.NumberLegend();
        if (action.commit()) {
            m_dm.invalidateWorkingSetTables();
            m_dm.RefreshSpecification();
        }
    }
    // typeCodeChanged fires only when the code text differs from the last one.
    if (code.code != m_code) {
        m_code = code.code;
        emit typeCodeChanged(m_code);
    }
}

} // namespace boxcraft
