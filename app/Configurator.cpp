#include "app/Configurator.h"

#include "app/ConfigurationFiles.h"
#include "app/ConfigurationReadModel.h"
#include "app/DocumentState.h"
#include "app/DrawingBuild.h"
#include "app/LegendLabels.h"
#include "app/LoginPrompt.h"
#include "app/NoOpPorts.h"
#include "app/ProjectManagerTransfer.h"
#include "app/RecentFiles.h"
#include "app/RegistrationStore.h"
#include "app/ServerReconnection.h"
#include "app/UserMessages.h"
#include "common/CursorGuard.h"
#include "common/UserSettingsStore.h"
#include "data/CatalogueConnection.h"
#include "data/CatalogueFile.h"
#include "data/PasswordStore.h"
#include "data/TDM.h"
#include "drawing/DrawingController.h"
#include "enclosure/EnclosureController.h"
#include "glands/GlandsController.h"
#include "interior/Buses.h"
#include "interior/InteriorController.h"
#include "interior/TerminalChoice.h"
#include "ports/MainWindowPort.h"
#include "ports/ProjectManagerPort.h"
#include "ports/RegistrationPort.h"
#include "specification/PlatesController.h"
#include "thermal/ThermalController.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>

namespace boxcraft {

namespace {
const QString kCaptionKey = QStringLiteral("Caption");
const QString kRegistryLanguage = QStringLiteral("confLanguage");
const QString kRegistryFirstStart = QStringLiteral("FirstStart");
// The inner page of the DIN rail page that shows the rails (its layer is the canvas's current one).
constexpr int kDinRailsInnerPage = 0;
} // namespace

struct Configurator::IdlePorts
{
    NoOpMainWindowPort window;
    NoOpRegistrationPort registration;
};

Configurator::Configurator(const ConfiguratorEnvironment& environment, QObject* parent)
    : QObject(parent), m_env(environment), m_idle(std::make_unique<IdlePorts>())
{
    Q_ASSERT(m_env.userStore && m_env.messages);
    const SubsystemPorts& given = m_env.ports;
    m_ports.registration = given.registration ? given.registration : &m_idle->registration;
    m_window = &m_idle->window;

    m_dm = new TDM(this);
    m_plates = new PlatesController(*m_dm, m_state, this);
    m_ports.plates = given.plates ? given.plates : m_plates;
    m_plates->setLanguageFiles(m_env.paths.languageFile(1), m_env.paths.languageFile(2));
    m_drawing = new DrawingController(m_env.paths.drawingProgram(), this);
    m_ports.drawing = given.drawing ? given.drawing : m_drawing;
    m_glands = new GlandsController(*m_dm, m_state, *m_ports.drawing, *m_ports.plates, this);
    m_ports.glands = given.glands ? given.glands : m_glands;
    m_enclosure = new EnclosureController(m_state, *m_dm, *m_ports.glands, *m_ports.plates, this);
    m_ports.enclosure = given.enclosure ? given.enclosure : m_enclosure;
    m_interior = new InteriorController(*m_dm, m_state, *m_ports.enclosure, this);
    m_ports.interior = given.interior ? given.interior : m_interior;
    m_enclosure->setInterior(*m_ports.interior);
    // The read model the type code and every whole-configuration reader take.
    m_readModel = std::make_unique<ConfigurationReadModel>(m_state, *m_dm, *m_ports.enclosure);
    m_enclosure->setSnapshotSource(*m_readModel);
    // The heat check reads the same snapshot; what changes the configuration makes its result stale.
    m_thermal = new ThermalController(*m_dm, m_state, *m_readModel, this);
    m_thermal->setGlandCheck(
        [this](const QString& listedName) { return !m_enclosure->KorobkaIsBad(listedName); });
    connect(m_enclosure, &EnclosureController::listChanged, m_thermal, &ThermalController::invalidate);
    connect(m_enclosure, &EnclosureController::selectionChanged, m_thermal, &ThermalController::invalidate);
    m_terminalChoice = new TerminalChoice(*m_dm, m_state, *m_ports.enclosure, this);
    m_buses = new BusSlots(*m_dm, m_state, *m_ports.plates, this);
    m_controller = new MainController(m_state, m_state.general, *m_dm, m_ports, this);
    // The plates regenerate the type code and clear the busbar slots at a product kind switch; a
    // new continuity plate shows the Enclosure page again.
    m_plates->setEnclosure(m_ports.enclosure);
    m_plates->setBusSlots(m_buses);
    connect(m_plates, &PlatesController::enclosurePageRefreshRequested, this,
            [this] { m_controller->entered(Page::Enclosure); });
    connect(m_plates, &PlatesController::enclosureFilterRequested, this,
            [this] { m_enclosure->FilterForKorobka(); });
    m_files = new ConfigurationFiles(m_state, *m_dm, *m_controller, *m_buses, m_ports, this);
    m_recent = std::make_unique<RecentFiles>(*m_env.userStore);
    // The project manager program: it stores the configuration and sends stored ones back, which
    // are applied as a load is.
    m_pmTransfer = std::make_unique<ProjectManagerTransfer>(*this, *m_env.messages);
    m_pmLink = new ProjectManagerLink(m_env.paths.projectManagerProgram(), m_state, *m_pmTransfer, this);
    m_ports.projectManager = given.projectManager ? given.projectManager : m_pmLink;
    // What changes the configuration: every action that wrote to the working set, and the settings
    // that live outside it (general parameters, plates and options). The window adds the texts
    // its pages bind to the state directly.
    m_document = new DocumentState(this);
    connect(&m_dm->session(), &DataSession::committedWrites, m_document, &DocumentState::markModified);
    connect(m_controller, &MainController::generalParametersChanged, m_document,
            &DocumentState::markModified);
    connect(m_plates, &PlatesController::optionsEdited, m_document, &DocumentState::markModified);
    connect(m_thermal, &ThermalController::inputsEdited, m_document, &DocumentState::markModified);
    connect(m_controller, &MainController::generalParametersChanged, m_thermal,
            &ThermalController::invalidate);
    connect(m_buses, &BusSlots::slotsChanged, m_thermal, &ThermalController::invalidate);
    connect(m_files, &ConfigurationFiles::configurationLoaded, m_thermal, &ThermalController::invalidate);
    // Saving a drawing closes the choosers first, so that none stays over the saved sheet.
    m_drawing->composition = [this](DrawingController& drawing) {
        composeDrawing(drawing, *m_dm, drawingBuildInputs());
    };
    // A junction box is drawn with its terminals arranged and the enclosure the list picks for
    // the configuration as it stands: what is stale is brought up to date first, as one action.
    m_drawing->beforeBuild = [this] {
        if (m_state.ControlStationMode)
            return;
        ActionScope action(m_dm->session());
        if (!m_state.gArranged)
            m_ports.interior->arrangeTerminals();
        m_controller->refilterEnclosuresWhenChanged();
        action.commit();
    };
    m_drawing->beforeSave = [this] {
        m_ports.interior->closeChoosers();
        m_ports.glands->closeChooser();
    };

    connect(m_dm, &TDM::contentsChanged, this, [this] { m_state.ContentsChanged = true; });
    // One user action is one transaction, settled once when it has committed.
    connect(&m_dm->session(), &DataSession::committedWrites, this, &Configurator::settle);
    connect(m_enclosure, &EnclosureController::enclosureReplaced, this,
            [this](const QString& previous, const QString& replacement, bool glandsDoNotFit) {
                const QString reason =
                    glandsDoNotFit ? languageText(QStringLiteral("LabelEnclosureGlandsDoNotFit"), kCaptionKey,
                                                  tr("the chosen glands do not fit on its sides"))
                                   : languageText(QStringLiteral("LabelEnclosureNoLongerHolds"), kCaptionKey,
                                                  tr("it no longer holds the configuration"));
                // Nothing fits any more: no enclosure is named as the replacement.
                const QString text =
                    replacement.isEmpty()
                        ? languageText(
                              QStringLiteral("LabelEnclosureDropped"), kCaptionKey,
                              tr("The enclosure %1 is no longer chosen: %3; no listed enclosure fits."))
                        : languageText(QStringLiteral("LabelEnclosureReplaced"), kCaptionKey,
                                       tr("The enclosure %1 was replaced by %2: %3."));
                m_env.messages->warning(
                    QString(text)
                        .replace(QStringLiteral("%1"), previous)
                        .replace(QStringLiteral("%2"), replacement)
                        .replace(QStringLiteral("%3"), reason),
                    languageText(QStringLiteral("LabelWarningCaption"), kCaptionKey, tr("Warning")));
            });
    // A lost server: connected again as soon as it answers, with the configuration put back.
    m_reconnection = new ServerReconnection(
        *m_dm, *m_files, *m_document,
        [this](ServerReconnection::Notice notice, const QString& detail) {
            const QString catalogue = m_dm->shownName();
            const auto text = [&](const char* label, const QString& fallback) {
                return languageText(QLatin1String(label), kCaptionKey, fallback)
                    .replace(QStringLiteral("%1"), catalogue)
                    .replace(QStringLiteral("%2"), detail);
            };
            const QString warningCaption =
                languageText(QStringLiteral("LabelWarningCaption"), kCaptionKey, tr("Warning"));
            switch (notice) {
            case ServerReconnection::Notice::Lost:
                m_env.messages->warning(
                    text("LabelServerConnectionLost",
                         tr("The connection to the catalogue server %1 was lost. boxcraft connects again as "
                            "soon as the server answers and then puts the configuration back as your last "
                            "completed action left it; until then nothing can be changed.")),
                    warningCaption);
                break;
            case ServerReconnection::Notice::LostAndRestored:
                m_env.messages->warning(
                    text("LabelServerConnectionLostAndRestored",
                         tr("The connection to the catalogue server %1 was lost and has been made again. The "
                            "configuration is as your last completed action left it; the action under way "
                            "when the connection was lost was not applied.")),
                    warningCaption);
                break;
            case ServerReconnection::Notice::Restored:
                m_env.messages->information(
                    text("LabelServerConnectionRestored",
                         tr("The catalogue server %1 answers again. The configuration is as your last "
                            "completed action left it.")),
                    languageText(QStringLiteral("LabelInformationCaption"), kCaptionKey, tr("Information")));
                break;
            case ServerReconnection::Notice::RestoreFailed:
                m_env.messages->error(
                    text("LabelServerConnectionRestoreFailed",
                         tr("The catalogue server %1 answers again, but the configuration could not be put "
                            "back: %2")),
                    languageText(QStringLiteral("LabelErrorCaption"), kCaptionKey, tr("Error")));
                break;
            }
        },
        this);
    // Shown after the action that failed has ended, never inside an open transaction.
    connect(m_dm, &TDM::databaseError, this, [this](const QString& message) {
        m_env.messages->error(message,
                              languageText(QStringLiteral("LabelErrorCaption"), kCaptionKey, tr("Error")));
    });
}

Configurator::~Configurator() = default;

SnapshotPtr Configurator::snapshot(SnapshotSource::Contents contents)
{
    return m_readModel->snapshot(contents);
}

DrawingBuildInputs Configurator::drawingBuildInputs()
{
    return {.configuration = snapshot(SnapshotSource::Contents::Everything),
            .material = m_state.general.material.index,
            .boxState = m_controller ? m_controller->boxState() : 1,
            .startMode = m_drawing->startMode(),
            .placedGlands = m_state.gGlands.get(),
            .projectManagerPresent = m_state.PmProgramPresent,
            .productionProjections = m_state.ProductionProjections,
            .articles = m_plates ? &m_plates->articles() : nullptr};
}

void Configurator::settle()
{
    if (!m_readModel)
        return;
    // Whatever wrote, the working set's part of the read model is read again when next asked for.
    m_readModel->invalidate();
    m_thermal->invalidate();
    // What the settle step writes itself commits inside it and is settled here, not again.
    if (m_settling)
        return;
    const QScopedValueRollback<bool> settling(m_settling, true);
    // In this order: the bill is read again once control returns to the event loop (or when a
    // reader asks for it), then the type code is built from what the action left. The layout,
    // the enclosure list and its sides follow the user's actions that change them.
    m_dm->RefreshSpecification();
    m_ports.enclosure->settleTypeCode();
    // On a server, what a lost connection would take with it is kept.
    if (m_dm->onServer())
        m_reconnection->keepCommittedRows();
}

void Configurator::setWindowPorts(MainWindowPort* window, RegistrationPort* registration)
{
    if (window)
        m_window = window;
    if (registration && !m_env.ports.registration)
        m_ports.registration = registration;
}

QString Configurator::languageText(const QString& section, const QString& key, const QString& fallback) const
{
    const QString text = m_language.value(section, key);
    return text.isEmpty() ? fallback : text;
}

void Configurator::setCaption(const QString& caption)
{
    m_caption = caption;
    emit captionChanged(caption);
}

void Configurator::FormCreate()
{
    CursorGuard busy;
    // The start-up's many actions settle once, at its end.
    auto settling = std::make_unique<QScopedValueRollback<bool>>(m_settling, true);
    // 1. Flags; the DIN rail layout.
    m_state.DatabaseUnavailable = false;
    m_state.ContentsChanged = true;
    m_ports.interior->createLayout();

    // 2. Version, language and first-start mark; the caption with the version.
    readStartupSettings();
    const QString designCaption = QStringLiteral("boxcraft - enclosure configurator");
    setCaption(m_state.hidden.edConfVersion().isEmpty()
                   ? designCaption
                   : designCaption + u' ' + m_state.hidden.edConfVersion());

    // 3. Start values of the temperature lists; the product kind switch refills the upper one.
    m_state.general.tempUp.selectText(QStringLiteral("20"));
    m_state.general.tempDown.select(6);

    // 4. The data module exists (made with the root); type plates, legend words, composer.
    m_ports.plates->initTypePlates();
    loadLanguageTexts();
    m_ports.drawing->createComposerCoords();

    // 5, 6. The catalogue beside the executable, tested for exclusive use.
    // 7. Connected: markings, working-set tables, windows and canvas, junction box mode.
    if (openCatalogue()) {
        m_ports.enclosure->computeExMarking();
        for (MemTable* t :
             {m_dm->interior().MemTableEhChoosenTerminals, m_dm->interior().MemTableEhChoosenTerminalsFull,
              m_dm->glands().MemTableEhChoosenGlands, m_dm->interior().MemTableEhChoosenBridge,
              m_dm->interior().MemTableEhChoosenBridgeMounted})
            t->open();
        m_ports.glands->createFormationWindow();
        m_ports.plates->setupTagPlates();
        m_ports.interior->drawCanvasPlaces();
        emit contactsPageRequested(m_env.paths.contactsPage());
        m_state.general.material.select(4);
        // Start-up always ends in junction box mode; switching from "control station" runs the
        // kind change, whose first step empties the working set.
        m_state.ControlStationMode = true;
        m_controller->switchProductKind(false);
        m_ports.interior->ensureCanvasLayers(kDinRailsInnerPage);
        // 8. The tables the pages show from the start.
        m_dm->openStartupDataSets();
        // The eight busbar slots start empty.
        m_buses->clearAll();
    }

    // 9. Side panels as stored; the project manager program and what depends on it.
    readSidePanels();

    // 10. The project manager learns the main window.
    if (m_state.PmProgramPresent)
        m_ports.projectManager->sendMainWindowHandle();

    // 11. The interface language: the stored one, as if chosen, without storing it again.
    cbInterfaceLanguageChange(m_state.CurrentLanguage - 1, false);

    // 12. The caption the language gave, followed by the version.
    if (!m_state.hidden.edConfVersion().isEmpty())
        setCaption(m_caption + u' ' + m_state.hidden.edConfVersion());

    settling.reset();
    settle();
    // What the start-up made is nobody's work yet.
    m_document->markNew();
}

void Configurator::newConfiguration()
{
    if (m_state.DatabaseUnavailable)
        return;
    CursorGuard busy;
    // The values steps 1, 3, 4 and 7 of the start-up give; the texts and details of the title block
    // and the registration as a run starts with them.
    m_state.ContentsChanged = true;
    m_state.general = GeneralParameters();
    m_state.general.tempUp.selectText(QStringLiteral("20"));
    m_state.general.tempDown.select(6);
    m_state.general.material.select(4);
    m_state.titleBlock = TitleBlock();
    if (!m_state.PmProgramPresent)
        m_state.titleBlock.clearPersonNames();
    m_state.registration = GetRegistrationInfo(*m_env.userStore);
    m_state.spaces = Clearances();
    m_state.heat = HeatInputs();
    m_state.EnclosureShown = false;
    m_state.enclosureChosenByUser = false;
    m_ports.plates->newConfiguration();
    m_ports.enclosure->computeExMarking();
    // As at start-up: the switch from "control station" runs every step of the kind change, the
    // emptied working set and the reset canvas among them.
    m_state.ControlStationMode = true;
    m_controller->switchProductKind(false);
    m_ports.interior->ensureCanvasLayers(kDinRailsInnerPage);
    m_buses->clearAll();
    m_controller->SetBoxState(1);
    m_document->markNew();
}

bool Configurator::saveConfiguration(const QString& path, QString* error)
{
    if (!m_files->SaveToXML(path, error))
        return false;
    m_document->markSaved(path);
    m_recent->add(path);
    return true;
}

LoadOutcome Configurator::loadConfiguration(const QString& path)
{
    LoadOutcome outcome = m_files->LoadFromXML(path);
    if (outcome.loaded()) {
        m_document->markSaved(path);
        m_recent->add(path);
    }
    return outcome;
}

void Configurator::createWindowsAfterMainWindow()
{
    if (!m_state.DatabaseUnavailable)
        m_ports.interior->createChooserWindows();
}

void Configurator::readStartupSettings()
{
    m_state.hidden.setEdConfVersion(MainWindowOptions::readVersion(IniFile(m_env.paths.options())));
    QString language = m_env.userStore->readString(kRegistryLanguage, kCaptionKey, QStringLiteral("1"));
    // Anything but "2" is Russian; the stored value stays as it is until the user chooses.
    if (language != QLatin1String("2"))
        language = QStringLiteral("1");
    m_state.hidden.setEdConfLanguage(language);
    m_state.hidden.setEdFirstStart(
        m_env.userStore->readString(kRegistryFirstStart, kCaptionKey, QStringLiteral("1")));
    m_state.CurrentLanguage = language.toInt();
}

void Configurator::loadLanguageTexts()
{
    // The texts that code shows (messages, legend words) come from the same file as the window's.
    m_language = IniFile(m_env.paths.languageFile(m_state.CurrentLanguage)).load();
    m_plates->languageFilesChanged();
    m_state.LegendLabels = defaultLegendLabels();
    for (int i = 0; i < m_state.LegendLabels.size(); ++i)
        m_state.LegendLabels[i] = languageText(QStringLiteral("cbLegendLabels"),
                                               QStringLiteral("Item[%1]").arg(i), m_state.LegendLabels[i]);
}

bool Configurator::openCatalogue()
{
    const QString errorCaption = languageText(QStringLiteral("LabelErrorCaption"), kCaptionKey, tr("Error"));
    // A catalogue on a server, when the settings name one; the user may go back to the local one.
    ConnectionSettings server;
    QString settingsProblem;
    const IniFile options(m_env.paths.options());
    if (readServerSettings(options, &server, &settingsProblem)) {
        server.role = options.readString(QStringLiteral("Database"), QStringLiteral("Role"),
                                         ConnectionSettings::readerRole());
        switch (connectServer(server)) {
        case ServerOutcome::Connected:
            return true;
        case ServerOutcome::Cancelled:
            m_state.DatabaseUnavailable = true;
            return false;
        case ServerOutcome::UseEmbedded:
            break;
        }
    } else if (!settingsProblem.isEmpty()) {
        m_env.messages->warning(settingsProblem, errorCaption);
    }

    const QString path = m_env.paths.catalogue();
    // Told in the interface's language; the engine's own words, where there are any, follow.
    auto refuse = [&](const char* label, const QString& fallback, const QString& detail) {
        QString text = languageText(QLatin1String(label), kCaptionKey, fallback);
        text.replace(QStringLiteral("%1"), QDir::toNativeSeparators(path));
        text.replace(QStringLiteral("%2"), detail);
        m_env.messages->error(text, errorCaption);
        m_state.DatabaseUnavailable = true;
        return false;
    };
    // Looked at read-only first: the engine writes to a file it opens, even one it then refuses.
    const CatalogueInspection inspection = inspectCatalogue(path);
    if (inspection.problem == CatalogueProblem::Damaged)
        return refuse("LabelErrorCatalogueDamaged", tr("The file %1 is not a catalogue or is damaged (%2)."),
                      inspection.detail);
    if (inspection.problem == CatalogueProblem::NoRoom || inspection.problem == CatalogueProblem::NoFolder)
        return refuse("LabelErrorNoRoom",
                      tr("The catalogue %1 cannot be opened: there is no room for the database engine's "
                         "working files in %2."),
                      inspection.detail);
    QString reason;
    if (!catalogueOpensExclusively(path, &reason)) {
        const QString fallback =
            m_state.CurrentLanguage == 2
                ? QStringLiteral("The catalogue database %1 cannot be opened. It is missing, "
                                 "read-only or in use by another running copy of the program.")
                : QStringLiteral("Невозможно открыть базу данных каталога %1. Файл отсутствует, "
                                 "доступен только для чтения или используется другой копией программы.");
        QString text = languageText(QStringLiteral("LabelError1"), kCaptionKey, fallback);
        text.replace(QStringLiteral("%1"), QDir::toNativeSeparators(path));
        m_env.messages->warning(text, errorCaption);
        m_state.DatabaseUnavailable = true;
        return false;
    }
    ConnectionSettings settings;
    settings.databasePath = path;
    settings.password = IniFile(m_env.paths.options())
                            .readString(QStringLiteral("Database"), QStringLiteral("Password"),
                                        ConnectionSettings::defaultPassword());
    if (!m_dm->connectCatalogue(settings))
        return refuse("LabelErrorCatalogueOpen", tr("The catalogue %1 cannot be opened.\n\n%2"),
                      m_dm->lastError());
    return true;
}

Configurator::ServerOutcome Configurator::connectServer(ConnectionSettings settings)
{
    const QString errorCaption = languageText(QStringLiteral("LabelErrorCaption"), kCaptionKey, tr("Error"));
    const QString catalogue = settings.shownName();
    // A kept password is tried once, before anything is asked.
    QString kept =
        m_env.passwords ? m_env.passwords->read(passwordAccount(settings.user, catalogue)) : QString();
    for (;;) {
        LoginAnswer answer;
        const bool fromStore = !kept.isEmpty();
        if (fromStore) {
            answer = {LoginAnswer::Choice::Connect, settings.user, kept, false};
            kept.clear();
        } else if (!m_env.login) {
            // A program that cannot ask (the command line) works on the local catalogue.
            return ServerOutcome::UseEmbedded;
        } else {
            answer = m_env.login->askLogin({catalogue, settings.user, m_env.passwords != nullptr,
                                            m_env.paths.languageFile(m_state.CurrentLanguage)});
        }
        if (answer.choice == LoginAnswer::Choice::Cancel)
            return ServerOutcome::Cancelled;
        if (answer.choice == LoginAnswer::Choice::UseEmbedded)
            return ServerOutcome::UseEmbedded;
        settings.user = answer.user.trimmed();
        settings.password = answer.password;
        const QString account = passwordAccount(settings.user, catalogue);
        const bool connected = m_dm->connectCatalogue(settings);
        settings.password.clear();
        if (connected) {
            if (answer.remember && m_env.passwords)
                m_env.passwords->write(account, answer.password);
            return ServerOutcome::Connected;
        }
        // A kept password the server no longer takes is forgotten, so it is not tried again.
        if (fromStore && classifyConnectionFailure(m_dm->lastError()) == ConnectionFailure::WrongLogin)
            m_env.passwords->remove(account);
        m_env.messages->error(serverFailureText(m_dm->lastError(), catalogue), errorCaption);
    }
}

QString Configurator::serverFailureText(const QString& engineText, const QString& catalogue) const
{
    QString label;
    QString fallback;
    switch (classifyConnectionFailure(engineText)) {
    case ConnectionFailure::WrongLogin:
        label = QStringLiteral("LabelServerWrongLogin");
        fallback = tr("The server %1 did not accept the user name or the password.");
        break;
    case ConnectionFailure::Unreachable:
        label = QStringLiteral("LabelServerUnreachable");
        fallback =
            tr("The server %1 cannot be reached. Check the network and the [Database] Server setting, or "
               "use the local catalogue.");
        break;
    case ConnectionFailure::NoRight:
        label = QStringLiteral("LabelServerNoRight");
        fallback = tr("The server %1 refused you the right to read the catalogue. Ask the catalogue's "
                      "maintainer to grant you the reader role.");
        break;
    case ConnectionFailure::Other:
        label = QStringLiteral("LabelServerOther");
        fallback = tr("The catalogue %1 on the server cannot be opened.\n\n%2");
        break;
    }
    QString text = languageText(label, kCaptionKey, fallback);
    text.replace(QStringLiteral("%1"), catalogue);
    text.replace(QStringLiteral("%2"), engineText);
    return text;
}

void Configurator::readSidePanels()
{
    MainWindowOptions options = MainWindowOptions::read(IniFile(m_env.paths.options()));
    options.readUserWidths(*m_env.userStore);
    m_state.specificationPanel = {options.specificationPanelVisible, options.specificationPanelWidth};
    m_state.PmProgramPresent = QFileInfo(m_env.paths.projectManagerProgram()).isExecutable();
    if (m_state.PmProgramPresent)
        m_ports.projectManager->start();
    emit projectManagerPresenceKnown(m_state.PmProgramPresent);
    // Without the program its panel is toggled from shown to hidden.
    m_state.pmPanel = {m_state.PmProgramPresent && options.pmPanelVisible, options.pmPanelWidth};
    if (!m_state.PmProgramPresent)
        m_state.titleBlock.clearPersonNames();
    emit sidePanelsChanged();
}

void Configurator::cbInterfaceLanguageChange(int index, bool chosenByUser)
{
    // 1.
    CursorGuard busy;
    // 2. The dictionary of the chosen language.
    const int language = index == 1 ? 2 : 1;
    const QString dictionary = m_env.paths.languageFile(language);
    // 3. The window takes its texts from it; the caption is the dictionary's alone.
    m_window->translate(dictionary);
    // 4. The choice is kept for the next start.
    m_state.hidden.setEdConfLanguage(QString::number(language));
    if (chosenByUser)
        m_env.userStore->writeString(kRegistryLanguage, kCaptionKey, m_state.hidden.edConfLanguage());
    // 5., 6.
    m_state.CurrentLanguage = language;
    loadLanguageTexts();
    setCaption(languageText(QStringLiteral("frmMain"), kCaptionKey, m_caption));
    emit languageApplied(language);
    // 7. The registration form in use.
    m_ports.registration->translate(dictionary);
    // 8. Bilingual names in the working-set tables are read again.
    if (m_dm->isConnected())
        m_dm->reopenWorkingSetTables();
    // 9., 10.
    if (m_state.PmProgramPresent)
        m_ports.projectManager->languageChanged(language);
    m_window->realignToolBar();
}

void Configurator::FormActivate()
{
    // 1. The registration form takes the language file of edConfLanguage itself when it is made.
    // 2. Without a catalogue the window closes.
    if (m_state.DatabaseUnavailable) {
        if (!m_closed)
            emit closeRequested();
        return;
    }
    // 3. The first start of a user shows the registration form modally, once.
    if (m_state.hidden.edFirstStart() == QLatin1String("1") && m_ports.registration->showModal()) {
        m_state.hidden.setEdFirstStart(QStringLiteral("0"));
        m_env.userStore->writeString(kRegistryFirstStart, kCaptionKey, QStringLiteral("0"));
    }
    // 4. Every later start (and right after the modal form) embeds it on the Title Block page,
    // once per run.
    if (m_state.hidden.edFirstStart() == QLatin1String("0")) {
        m_ports.registration->embed();
        m_state.hidden.setEdFirstStart(QStringLiteral("2"));
    }
}

void Configurator::toggleSpecificationPanel()
{
    m_state.specificationPanel.visible = !m_state.specificationPanel.visible;
    emit sidePanelsChanged();
}

void Configurator::togglePmPanel()
{
    m_state.pmPanel.visible = !m_state.pmPanel.visible;
    emit sidePanelsChanged();
}

void Configurator::setSidePanelWidths(int specificationWidth, int pmWidth)
{
    if (specificationWidth > 0)
        m_state.specificationPanel.width = specificationWidth;
    if (pmWidth > 0)
        m_state.pmPanel.width = pmWidth;
}

void Configurator::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    MainWindowOptions options;
    options.specificationPanelVisible = m_state.specificationPanel.visible;
    options.specificationPanelWidth = m_state.specificationPanel.width;
    options.pmPanelVisible = m_state.pmPanel.visible;
    options.pmPanelWidth = m_state.pmPanel.width;
    IniFile file(m_env.paths.options());
    if (!options.write(file))
        m_env.messages->warning(
            tr("The settings could not be saved to %1.").arg(QDir::toNativeSeparators(file.path())),
            languageText(QStringLiteral("LabelErrorCaption"), kCaptionKey, tr("Error")));
    // The widths this user left the panels at come back in this user's next run; a copy that never
    // had the catalogue leaves them to the copy that has.
    if (!m_state.DatabaseUnavailable)
        options.writeUserWidths(*m_env.userStore);
    // A run that could not open the catalogue never touches the working set of the copy that has it.
    if (!m_state.DatabaseUnavailable)
        m_dm->ClearWorkingSet();
    m_ports.interior->closeChoosers();
    m_ports.glands->closeChooser();
    if (!m_state.DatabaseUnavailable)
        m_dm->interior().MemTableEhChoosenTerminals->close();
    m_ports.drawing->closeDrawingProgram();
    m_ports.projectManager->close();
}

void Configurator::FormDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    if (!m_state.DatabaseUnavailable && m_dm->isConnected())
        m_dm->ClearWorkingSet();
    m_ports.drawing->closeDrawingProgram();
    m_ports.projectManager->close();
}

} // namespace boxcraft
