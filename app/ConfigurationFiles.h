#pragma once

#include "configuration/ConfigurationFile.h"
#include "ports/SubsystemPorts.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace boxcraft {

class BusSlots;
class LegendHold;
class MainController;
class TDM;
struct AppState;

// What became of a load.
struct LoadOutcome
{
    enum Result {
        Loaded,
        Refused, // the file was not read into the program: the configuration is as it was
        Failed,  // the catalogue refused the rows: the configuration is as it was
    };
    Result result = Refused;
    ConfigurationRefusal refusal = ConfigurationRefusal::None;
    // Why it was refused or failed; with the line and column of the file when the reader got there.
    QString error;
    qint64 line = 0;
    qint64 column = 0;
    // Every element of the file that was not applied, and everything of the configuration the
    // program could not take (a bar or enclosure the catalogue does not list, terminal rows the
    // layout left out), each with the reason.
    QStringList skipped;
    // The file's rows replaced the working set.
    bool rowsReplaced = false;

    bool loaded() const { return result == Loaded; }
};

// Saving the configuration to a file and loading one: the settings of the pages (read from and
// applied to the state) and the working set. A load applies everything in one action, running
// the reactions a user's changes would run, and then brings what depends on it up to date (the
// layout, the enclosure list, the side schemas, the type code). The window and the command line
// both use this.
class ConfigurationFiles : public QObject
{
    Q_OBJECT
public:
    ConfigurationFiles(AppState& state, TDM& dm, MainController& controller, BusSlots& buses,
                       const SubsystemPorts& ports, QObject* parent = nullptr);

    // The configuration as it stands: every setting from the state and every working row in the
    // order the working set's export gives them.
    // *rowsRead false when the working rows could not be read (it then has none).
    ConfigurationData currentConfiguration(bool* rowsRead = nullptr);
    // The working rows as the file keeps them, read now (what is being typed in a grid is not);
    // *ok false, and none, when they could not be read.
    QList<ConfigurationRow> workingRows(bool* ok = nullptr);
    // The configuration with the settings as they stand and the given working rows: the rows kept
    // from an earlier moment put back with today's settings.
    ConfigurationData configurationWithRows(QList<ConfigurationRow> rows);

    // Writes the configuration to `path` (beside it first, then renamed over it). False and the
    // reason in `error` when it could not be written; an existing file is then unchanged.
    bool SaveToXML(const QString& path, QString* error = nullptr);
    // Reads the file at `path` whole and, when it is a configuration, loads it. A file that is
    // not one leaves the configuration exactly as it was. The file is read on a worker thread
    // while the event loop goes on without user input (the window keeps painting; what the user
    // types or clicks meanwhile waits until the load has ended); the configuration is applied
    // here, in one action.
    LoadOutcome LoadFromXML(const QString& path);
    // Loads a configuration already read. A load asked for while another one runs is refused.
    LoadOutcome load(const ConfigurationData& data);
    // A load is under way (its file is being read while the event loop runs).
    bool loading() const { return m_loading; }

signals:
    // A configuration was loaded, or a load failed and the configuration was put back: the pages
    // show the state again. `rowsReplaced`: the working set is the file's.
    void configurationLoaded(bool rowsReplaced);

private:
    LoadOutcome apply(const ConfigurationData& data);
    struct Snapshot;
    Snapshot snapshot() const;
    void restore(const Snapshot& s);
    QStringList applyTitle(const ConfigurationData& data);
    bool insertRows(const ConfigurationData& data, QString* enclosureCode);
    void dropRowsWithoutCatalogueItem();
    void productKindFromRows(const ConfigurationData& data);
    QStringList refreshAfterLoad(const QString& enclosureCode, bool rowsReplaced, LegendHold& legend);

    AppState& m_state;
    bool m_loading = false;
    // The file's rows that were left out while inserting, each with the reason.
    QStringList m_rowNotes;
    TDM& m_dm;
    MainController& m_controller;
    BusSlots& m_buses;
    const SubsystemPorts& m_ports;
};

} // namespace boxcraft
