#pragma once

#include "ports/ThermalPort.h"
#include "thermal/HeatCatalogue.h"
#include "thermal/HeatCheck.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <optional>

namespace boxcraft {

class SnapshotSource;
class TDM;
struct AppState;

// The heat check of the configuration as it stands: the catalogue's figures read once, the
// user's inputs kept in the state (and so in the configuration file), the result computed again
// when it is asked for after a change. No window: the Heat page and boxcraft-cli show it.
class ThermalController : public QObject, public ThermalPort
{
    Q_OBJECT
public:
    ThermalController(TDM& dm, AppState& state, SnapshotSource& snapshots, QObject* parent = nullptr);

    // Whether the chosen glands fit on a listed enclosure (by its listed name): advice names only
    // enclosures the configuration can be built in. Unset: every one counts as fitting.
    void setGlandCheck(std::function<bool(const QString& listedName)> glandsFit)
    {
        m_glandsFit = std::move(glandsFit);
    }

    const HeatCatalogue& catalogue();
    // The check of the configuration as it stands (computed again after a change).
    const heat::Result& result();
    // The configuration changed: the result is computed again when next asked for.
    void invalidate();

    // The user's values for one row of circuits; the result follows at once.
    void setEntry(const HeatEntry& entry);

    // ThermalPort
    std::optional<double> listedEnclosureUtilisation(const QString& nameInt) override;

signals:
    // The result is out of date: who shows it asks again.
    void resultChanged();
    // The user changed the heat inputs: the configuration has a change to save.
    void inputsEdited();

private:
    QList<heat::ListedEnclosure> listedEnclosures() const;

    TDM& m_dm;
    AppState& m_state;
    SnapshotSource& m_snapshots;
    std::function<bool(const QString&)> m_glandsFit;
    std::optional<HeatCatalogue> m_catalogue;
    bool m_catalogueRead = false;
    heat::Result m_result;
    QHash<QString, int> m_listedIndex;
    bool m_stale = true;
};

} // namespace boxcraft
