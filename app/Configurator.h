#pragma once

#include "app/MainController.h"
#include "app/MainWindowOptions.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"
#include "configuration/AppState.h"
#include "configuration/ConfigurationSnapshot.h"
#include "configuration/GeneralParameters.h"
#include "data/CatalogueConnection.h"
#include "ports/SubsystemPorts.h"

#include <QObject>

#include <functional>

#include <memory>

namespace boxcraft {

class BusSlots;
class ConfigurationReadModel;
class ConfigurationFiles;
class DocumentState;
class RecentFiles;
class ServerReconnection;
struct DrawingBuildInputs;
struct LoadOutcome;
class DrawingController;
class TerminalChoice;
class EnclosureController;
class MainWindowPort;
class GlandsController;
class InteriorController;
class PlatesController;
class LoginPrompt;
class PasswordStore;
class ProjectManagerLink;
class ProjectManagerTransfer;
class TDM;
class ThermalController;
class UserMessages;
class UserSettingsStore;

// Where the configurator finds its files and settings, how it talks to the user, and (for tests
// and for subsystems that live in the window layer) the ports to use instead of the built-in ones.
struct ConfiguratorEnvironment
{
    AppPaths paths;
    UserSettingsStore* userStore = nullptr; // the per-user store; required
    UserMessages* messages = nullptr;       // required
    SubsystemPorts ports;                   // null entries: the subsystem's own object
    LoginPrompt* login = nullptr;           // asks the server login; none: the local catalogue
    PasswordStore* passwords = nullptr;     // keeps server passwords; none: the login asks each time
};

// The composition root: owns the run's state, the data module, each subsystem's logic and the
// main window's controller, wires them through one small port per subsystem, and runs the
// start-up, activation and close orders as the ordered calls below. The main window shows it.
class Configurator : public QObject
{
    Q_OBJECT
public:
    explicit Configurator(const ConfiguratorEnvironment& environment, QObject* parent = nullptr);
    ~Configurator() override;

    AppState& state() { return m_state; }
    GeneralParameters& parameters() { return m_state.general; }
    TDM& dm() { return *m_dm; }
    MainController& controller() { return *m_controller; }
    InteriorController& interior() { return *m_interior; }
    GlandsController& glands() { return *m_glands; }
    EnclosureController& enclosure() { return *m_enclosure; }
    PlatesController& plates() { return *m_plates; }
    // The heat check of the configuration.
    ThermalController& thermal() { return *m_thermal; }
    DrawingController& drawing() { return *m_drawing; }
    // The link to the project manager program (the port of the project manager when none is given).
    ProjectManagerLink& projectManager() { return *m_pmLink; }
    BusSlots& buses() { return *m_buses; }
    TerminalChoice& terminalChoice() { return *m_terminalChoice; }
    // Saving and loading configuration files.
    ConfigurationFiles& files() { return *m_files; }
    // The configuration's file and whether it changed since it was saved, loaded or made new.
    DocumentState& document() { return *m_document; }
    // The user's recent configuration files and the folder the file dialogs start in.
    RecentFiles& recentFiles() { return *m_recent; }
    // Working on across a lost connection to the catalogue server.
    ServerReconnection& reconnection() { return *m_reconnection; }
    const SubsystemPorts& ports() const { return m_ports; }
    const AppPaths& paths() const { return m_env.paths; }
    UserSettingsStore& userStore() const { return *m_env.userStore; }
    // A text of the current language file (read at start-up and at each change of language).
    QString languageText(const QString& section, const QString& key, const QString& fallback) const;

    // The main window and its registration forms, before the start-up runs. A registration port
    // given in the environment stays.
    void setWindowPorts(MainWindowPort* window, RegistrationPort* registration);

    // The start-up of the main window, steps 1 to 12 in order; then the windows created after it.
    void FormCreate();
    void createWindowsAfterMainWindow();
    // Every activation of the main window; the first one closes it when the catalogue is unavailable.
    void FormActivate();
    // Close: the side-panel settings are written (a failed write is reported once), the working
    // set is emptied, the choosers and the companion programs are closed.
    void FormClose();
    // Destroy: the working set is emptied and the companions are told to close once more.
    void FormDestroy();

    // The interface language combo: index 0 Russian, 1 English. A choice of the user is stored
    // for the next start; the start-up applies the stored one without rewriting it.
    void cbInterfaceLanguageChange(int index, bool chosenByUser = true);

    void toggleSpecificationPanel();
    void togglePmPanel();
    // The project manager's panel shown or hidden, and the check mark of its action with it.
    void PanelPMControlClick() { togglePmPanel(); }
    // The widths the side panels show now; kept while a panel is hidden and written at close.
    void setSidePanelWidths(int specificationWidth, int pmWidth);

    QString caption() const { return m_caption; }

    // The window's question before the open configuration is replaced by one the project manager
    // sends (unsaved changes: save, discard or keep them); without a window it may be replaced.
    std::function<bool()> maySetConfigurationAside;

    // The configuration saved to `path` or loaded from it becomes the document's file, unmodified,
    // and heads the recent files. A save that fails says why in `error`; a load that does not load
    // leaves the document as it was.
    bool saveConfiguration(const QString& path, QString* error = nullptr);
    LoadOutcome loadConfiguration(const QString& path);
    // A new configuration: what the start-up leaves (a junction box, the start values of the
    // general parameters, plates and options, an empty working set but for the enclosure the list
    // picks, the user's own registration details), without a file and unmodified.
    void newConfiguration();

    // Brings what follows from the working set up to date after an action that wrote to it: the
    // bill, then the type code. Runs by itself at the end of every outermost action that wrote.
    void settle();
    // The whole configuration as one value: the type code, boxcraft-cli and every later reader of
    // the whole of it take this.
    SnapshotPtr snapshot(SnapshotSource::Contents contents = SnapshotSource::Contents::Everything);
    // What "Create Drawing" composes from: the configuration as it stands.
    DrawingBuildInputs drawingBuildInputs();

signals:
    void captionChanged(const QString& caption);
    void sidePanelsChanged();
    void projectManagerPresenceKnown(bool present);
    void contactsPageRequested(const QString& path);
    void languageApplied(int language);
    // The catalogue could not be opened: the window closes.
    void closeRequested();

private:
    void readStartupSettings();
    bool openCatalogue();
    enum class ServerOutcome { Connected, UseEmbedded, Cancelled };
    ServerOutcome connectServer(ConnectionSettings settings);
    QString serverFailureText(const QString& engineText, const QString& catalogue) const;
    void readSidePanels();
    void loadLanguageTexts();
    void setCaption(const QString& caption);

    ConfiguratorEnvironment m_env;
    AppState m_state;
    IniDocument m_language;
    QString m_caption;
    bool m_closed = false;
    bool m_destroyed = false;
    bool m_settling = false;

    // Ports of the subsystems not built yet: they do nothing.
    struct IdlePorts;
    std::unique_ptr<IdlePorts> m_idle;
    TDM* m_dm = nullptr;
    DrawingController* m_drawing = nullptr;
    BusSlots* m_buses = nullptr;
    TerminalChoice* m_terminalChoice = nullptr;
    InteriorController* m_interior = nullptr;
    GlandsController* m_glands = nullptr;
    EnclosureController* m_enclosure = nullptr;
    PlatesController* m_plates = nullptr;
    ThermalController* m_thermal = nullptr;
    std::unique_ptr<ProjectManagerTransfer> m_pmTransfer;
    ProjectManagerLink* m_pmLink = nullptr;
    SubsystemPorts m_ports;
    MainWindowPort* m_window = nullptr;
    MainController* m_controller = nullptr;
    ConfigurationFiles* m_files = nullptr;
    std::unique_ptr<ConfigurationReadModel> m_readModel;
    DocumentState* m_document = nullptr;
    std::unique_ptr<RecentFiles> m_recent;
    ServerReconnection* m_reconnection = nullptr;
};

} // namespace boxcraft
