/*
 * Keeps the heat check of the current configuration at hand. It reads the catalogue once a
 * connection exists, builds the enclosure list from the open enclosure query, and runs heat::check
 * lazily. setEntry and invalidate only mark the result stale and emit resultChanged. The next
 * result() call recomputes the result and rebuilds the name-to-position index that
 * listedEnclosureUtilisation reads.
 */
#include "thermal/ThermalController.h"

#include "configuration/AppState.h"
#include "configuration/ConfigurationSnapshot.h"
#include "data/MemTable.h"
#include "data/TDM.h"

namespace boxcraft {

ThermalController::ThermalController(TDM& dm, AppState& state, SnapshotSource& snapshots, QObject* parent)
    : QObject(parent), m_dm(dm), m_state(state), m_snapshots(snapshots)
{}

const HeatCatalogue& ThermalController::catalogue()
{
    // Read once the catalogue is open (a catalogue that lacks the figures is reported once, not at
    // every paint of the list); before that, nothing is known.
    if (!m_catalogue || !m_catalogueRead) {
        // Until a read is made while connected, every call reads again, so an empty catalogue read
        // before the connection is not kept.
        m_catalogue = readHeatCatalogue(m_dm);
        m_catalogueRead = m_dm.isConnected();
    }
    return *m_catalogue;
}

QList<heat::ListedEnclosure> ThermalController::listedEnclosures() const
{
    QList<heat::ListedEnclosure> out;
    const MemTable* list = m_dm.enclosure().ZQueryEnclosures;
    if (!list || !list->isOpen())
        return out;
    out.reserve(list->count());
    for (int row = 0; row < list->count(); ++row) {
        heat::ListedEnclosure e;
        e.nameInt = list->value(row, QStringLiteral("VC_NAME_INT")).toString().trimmed();
        e.listedName = list->value(row, QStringLiteral("VC_NAME")).toString().trimmed();
        // With no gland check set, every enclosure counts as fitting.
        e.glandsFit = !m_glandsFit || m_glandsFit(list->value(row, QStringLiteral("VC_NAME")).toString());
        out << e;
    }
    return out;
}

const heat::Result& ThermalController::result()
{
    if (!m_stale)
        return m_result;
    const HeatCatalogue& figures = catalogue();
    const QList<heat::ListedEnclosure> listed = listedEnclosures();
    // The index positions match r.listed because both come from the same list; a repeated code
    // maps to its last position.
    m_result = heat::check(*m_snapshots.snapshot(SnapshotSource::Contents::WithoutBill), figures, listed);
    m_listedIndex.clear();
    for (int i = 0; i < listed.size(); ++i)
        m_listedIndex.insert(listed[i].nameInt, i);
    m_stale = false;
    return m_result;
}

void ThermalController::invalidate()
{
    m_stale = true;
    emit resultChanged();
}

void ThermalController::setEntry(const HeatEntry& entry)
{
    HeatEntry& e = m_state.heat.entry(entry.kind, entry.key, entry.itemId);
    // An unchanged entry emits nothing, so no change to save is flagged.
    if (e == entry)
        return;
    e = entry;
    invalidate();
    emit inputsEdited();
}

std::optional<double> ThermalController::listedEnclosureUtilisation(const QString& nameInt)
{
    const heat::Result& r = result();
    const auto it = m_listedIndex.constFind(nameInt);
    // An unknown code, or a position past the results, gives no value.
    if (it == m_listedIndex.cend() || size_t(*it) >= r.listed.size())
        return std::nullopt;
    return r.listed[size_t(*it)];
}

} // namespace boxcraft
