/*
 * Builds and runs the configurator's main window: a toolbar, a stack of pages registered in page
 * order, and a splitter holding the project manager panel, the pages and the specification panel.
 * The window keeps no configuration of its own; it reads and writes through the Configurator root.
 * The constructor connects the root's state, controllers and document to the pages before
 * FormCreate runs. Every file command passes through maySetConfigurationAside, which offers to
 * save a modified document, then loads or saves through the root and refreshes the recent list.
 * Closing stores the panel widths and the geometry, then hands over to FormClose.
 */
#include "app/TfrmMain.h"

#include "app/ConfigurationFiles.h"
#include "app/Configurator.h"
#include "app/DocumentState.h"
#include "app/GeneralParametersPage.h"
#include "app/LegendLabels.h"
#include "app/MainActions.h"
#include "app/MainWindowOptions.h"
#include "app/PageFrame.h"
#include "app/PageRegistry.h"
#include "app/PanelPM.h"
#include "app/PassportBuild.h"
#include "app/RecentFiles.h"
#include "app/RegistrationForms.h"
#include "app/TfrmRegistrationForm.h"
#include "app/TitleBlockPage.h"
#include "app/UserMessages.h"
#include "common/Translation.h"
#include "data/TDM.h"
#include "documents/ui/PassportPage.h"
#include "drawing/ui/DrawingPage.h"
#include "enclosure/EnclosureController.h"
#include "enclosure/ui/EnclosurePage.h"
#include "glands/GlandsController.h"
#include "glands/ui/GlandSidePreviews.h"
#include "glands/ui/GlandsPage.h"
#include "interior/Buses.h"
#include "interior/InteriorController.h"
#include "interior/canvas/ControlElementsPage.h"
#include "interior/canvas/LayoutCanvasPanel.h"
#include "interior/ui/BusbarPage.h"
#include "interior/ui/TerminalGridsPanel.h"
#include "specification/PlatesController.h"
#include "specification/ui/EnclosureOptionsPanel.h"
#include "specification/ui/SpecificationPanel.h"
#include "thermal/ThermalController.h"
#include "thermal/ui/HeatPage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace boxcraft {

namespace {

// A small picture of the enclosure seen from the front: the long side horizontal or vertical,
// and the lid's long side the same way or across.
QPixmap orientationPicture(bool boxHorizontal, bool lidHorizontal)
{
    // 56 by 44 matches the icon size set on the orientation buttons.
    QPixmap pm(56, 44);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A horizontal box is 48 by 26 and a vertical one 26 by 40; the 16-pixel line through its
    // centre shows the lid's direction.
    const QRectF box = boxHorizontal ? QRectF(4, 10, 48, 26) : QRectF(15, 2, 26, 40);
    p.setPen(QPen(Qt::darkGray, 2));
    p.setBrush(QColor(0xd9, 0xe2, 0xec));
    p.drawRect(box);
    p.setPen(QPen(QColor(0x1e, 0x3a, 0x5f), 2));
    const QPointF c = box.center();
    if (lidHorizontal)
        p.drawLine(QPointF(c.x() - 8, c.y()), QPointF(c.x() + 8, c.y()));
    else
        p.drawLine(QPointF(c.x(), c.y() - 8), QPointF(c.x(), c.y() + 8));
    return pm;
}

} // namespace

TfrmMain::TfrmMain(Configurator& root, UserMessages& messages, QWidget* parent)
    : QMainWindow(parent), m_root(root), m_messages(messages)
{
    setObjectName(QStringLiteral("frmMain"));
    m_actions = new MainActions(this);
    // The order matters: buildCentre creates the stack and the splitter that buildPages and
    // buildSidePanels fill, and the registration forms need the Title Block page's panel, so they
    // come after the pages.
    buildCentre();
    buildPages();
    buildSidePanels();
    buildHiddenTexts();
    buildLanguageChoice();
    m_registration = new RegistrationForms(m_root.state(), m_root.userStore(), m_root.paths(), this,
                                           m_titleBlockPage->PanelRegInfo(), this);
    m_root.setWindowPorts(this, m_registration);
    // The size and place the user left the window at; else the size it was designed for.
    const QByteArray geometry = MainWindowOptions::readGeometry(m_root.userStore());
    // An empty saved geometry keeps the size buildSidePanels set.
    if (!geometry.isEmpty())
        restoreGeometry(geometry);

    // The configuration file's commands: the page's buttons and the window's keys.
    addActions(m_actions->configurationActions());
    connect(m_actions->ActionNewConfiguration, &QAction::triggered, this, &TfrmMain::newConfiguration);
    connect(m_actions->ActionSaveConfiguration, &QAction::triggered, this, &TfrmMain::btSaveEnclosureClick);
    connect(m_actions->ActionSaveConfigurationAs, &QAction::triggered, this, &TfrmMain::saveConfigurationAs);
    connect(m_actions->ActionLoadConfiguration, &QAction::triggered, this, &TfrmMain::btLoadEnclosureClick);
    // The next drawing takes the choice (with the project manager program only).
    m_actions->ActionProductionProjections->setChecked(m_root.state().ProductionProjections);
    connect(m_actions->ActionProductionProjections, &QAction::toggled, this,
            [this](bool on) { m_root.state().ProductionProjections = on; });
    connect(m_generalPage, &GeneralParametersPage::newRequested, this, &TfrmMain::newConfiguration);
    connect(m_generalPage, &GeneralParametersPage::saveRequested, this, &TfrmMain::btSaveEnclosureClick);
    connect(m_generalPage, &GeneralParametersPage::saveAsRequested, this, &TfrmMain::saveConfigurationAs);
    connect(m_generalPage, &GeneralParametersPage::loadRequested, this, &TfrmMain::btLoadEnclosureClick);
    connect(m_generalPage, &GeneralParametersPage::recentFileRequested, this, &TfrmMain::openRecentFile);
    connect(m_generalPage->recentMenu, &QMenu::aboutToShow, this, &TfrmMain::showRecentFiles);
    connect(m_generalPage, &GeneralParametersPage::productKindRequested, this,
            &TfrmMain::productKindRequested);
    // The texts the pages bind to the state directly are changes of the configuration too.
    DocumentState& document = m_root.document();
    // Edits made on the Title Block page mark the document modified, so the title and the save
    // question notice them.
    connect(m_titleBlockPage, &TitleBlockPage::edited, &document, &DocumentState::markModified);
    connect(m_registration, &RegistrationForms::detailsEdited, &document, &DocumentState::markModified);
    connect(&document, &DocumentState::changed, this, &TfrmMain::showTitle);
    connect(&m_root, &Configurator::captionChanged, this, &TfrmMain::showTitle);
    connect(&m_root, &Configurator::sidePanelsChanged, this, &TfrmMain::showSidePanels);
    connect(&m_root, &Configurator::projectManagerPresenceKnown, m_actions,
            &MainActions::showProjectManagerActions);
    connect(&m_root.enclosure(), &EnclosureController::markingChanged, m_generalPage,
            &GeneralParametersPage::showState);
    connect(&m_root, &Configurator::contactsPageRequested, m_generalPage,
            &GeneralParametersPage::showContactsPage);
    connect(&m_root, &Configurator::languageApplied, this, [this](int language) {
        m_layoutCanvas->showRailNames(language);
        m_specificationPanel->model()->setLanguage(language);
        m_terminalGrids->translateChoosers();
        m_glandsContent->translateChooser();
        m_heatPage->setLanguage(language);
        // Blocking the combo box keeps this change of index from emitting signals; the index is
        // the language minus one, so language 1 is item 0.
        const QSignalBlocker quiet(m_language);
        m_language->setCurrentIndex(language - 1);
    });
    connect(&m_root, &Configurator::closeRequested, this,
            [this] { QTimer::singleShot(0, this, &QWidget::close); });
    connect(&m_root.controller(), &MainController::productKindChanged, this, &TfrmMain::applyProductKind);
    connect(&m_root.controller(), &MainController::boxStateChanged, this, &TfrmMain::showBoxState);
    connect(&m_root.files(), &ConfigurationFiles::configurationLoaded, this, &TfrmMain::configurationLoaded);

    // The root asks through this callback whether the current configuration may be dropped, which
    // can show the save question.
    m_root.maySetConfigurationAside = [this] { return maySetConfigurationAside(); };
    // FormCreate runs only after every connection is made, so any signal it emits already reaches
    // the window.
    m_root.FormCreate();
    showState();
    showTitle();
    // The initial texts and the recent menu are shown once the root has set itself up.
    showRecentFiles();
}

TfrmMain::~TfrmMain()
{
    m_root.FormDestroy();
    // The configurator outlives its window.
    m_root.maySetConfigurationAside = nullptr;
    // Detaching the canvas and the grids keeps the interior controller from reaching widgets
    // destroyed with the window.
    m_root.interior().setView(nullptr);
    m_root.interior().setGrids(nullptr);
}

void TfrmMain::buildCentre()
{
    m_mainBar = addToolBar(tr("Main"));
    m_mainBar->setObjectName(QStringLiteral("ActionToolBarMain"));
    m_mainBar->setMovable(false);
    m_mainBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The toolbar takes the actions from MainActions, so its buttons and the pages' commands share
    // enabled and checked states.
    m_actions->addTo(m_mainBar);

    m_stack = new QStackedWidget;
    m_stack->setObjectName(QStringLiteral("MainPageControl"));

    auto* centre = new QWidget;
    auto* centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->setSpacing(0);
    centreLayout->addWidget(m_stack, 1);

    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setObjectName(QStringLiteral("SplitterMain"));
    m_pmPanel = new PanelPM(m_root.projectManager());
    // Splitter order is project manager panel (index 0), then the pages (index 1); buildSidePanels
    // adds the specification panel as index 2.
    m_splitter->addWidget(m_pmPanel);
    m_splitter->addWidget(centre);
    // The pages take all extra width when the window grows.
    m_splitter->setStretchFactor(1, 1);
    // Dragging the splitter cannot collapse a panel to zero.
    m_splitter->setChildrenCollapsible(false);
    setCentralWidget(m_splitter);
}

void TfrmMain::buildPages()
{
    MainController& controller = m_root.controller();
    // The registry puts each page into m_stack and connects it to the page action passed in the
    // add() calls below.
    m_pages = new PageRegistry(m_stack, controller, m_messages, this);

    m_generalPage = new GeneralParametersPage(controller);

    m_dinRailsPage = new PageFrame(QStringLiteral("TabSheet5"), tr("Din Rails and Control elements"));
    m_dinRailsInner = new QStackedWidget(m_dinRailsPage);
    m_dinRailsInner->setObjectName(QStringLiteral("PageControlDinRails"));
    // The inner pages have no tabs of their own: the product kind decides which one shows.
    auto* railsPage = new QWidget;
    railsPage->setObjectName(QStringLiteral("TabSheetDinRails"));
    auto* elementsPage = new QWidget;
    elementsPage->setObjectName(QStringLiteral("TabSheetControlElements"));
    auto* railsLayout = new QVBoxLayout(railsPage);
    railsLayout->setContentsMargins(0, 0, 0, 0);
    m_terminalGrids =
        new TerminalGridsPanel(m_root.dm(), m_root.state(), m_root.terminalChoice(), m_root.paths());
    railsLayout->addWidget(m_terminalGrids);
    m_dinRailsInner->addWidget(railsPage);
    m_dinRailsInner->addWidget(elementsPage);
    // The inner pages above, the layout canvas both product kinds share below; the user sets
    // the share of each.
    auto* dinSplit = new QSplitter(Qt::Vertical, m_dinRailsPage);
    dinSplit->setObjectName(QStringLiteral("SplitterDinRails"));
    dinSplit->addWidget(m_dinRailsInner);
    m_dinRailsPage->contentLayout()->addWidget(dinSplit, 1);
    m_layoutCanvas =
        new LayoutCanvasPanel(m_root.dm(), m_root.state(), *m_root.ports().enclosure, m_dinRailsPage);
    dinSplit->addWidget(m_layoutCanvas);
    // A stretch of 2 to 3 means that of 500 spare pixels the upper pages get 200 and the canvas
    // 300.
    dinSplit->setStretchFactor(0, 2);
    dinSplit->setStretchFactor(1, 3);
    m_layoutCanvas->setDictionaryOf([this](int language) { return m_root.paths().languageFile(language); });
    m_layoutCanvas->setComponentsLibrary(m_root.paths().file(QStringLiteral("libs/components.lib")));
    // The interior controller draws into this canvas and these grids; the destructor unsets both.
    m_root.interior().setView(m_layoutCanvas);
    m_root.interior().setGrids(m_terminalGrids);
    m_layoutCanvas->setControlElements(m_root.interior().controlElements());
    auto* elementsLayout = new QVBoxLayout(elementsPage);
    elementsLayout->setContentsMargins(0, 0, 0, 0);
    m_elementsPage = new ControlElementsPage(m_root.dm(), m_root.state(), m_root.interior().controlElements(),
                                             *m_layoutCanvas, m_root.paths().file(QStringLiteral("libs")));
    elementsLayout->addWidget(m_elementsPage);
    // Arranging and marking sit with the terminals they act on.
    m_layoutCanvas->moveRailActionsTo(m_terminalGrids->terminalToolBar());

    m_glandsPage = new PageFrame(QStringLiteral("TabSheet3"), tr("Cable gland"));
    m_glandsContent = new GlandsPage(m_root.dm(), m_root.state(), m_root.parameters(), m_root.glands(),
                                     m_root.paths(), m_glandsPage);
    m_glandsPage->contentLayout()->addWidget(m_glandsContent, 1);
    m_root.glands().setView(m_glandsContent);
    m_orientationPanel = new QWidget(m_glandsPage);
    m_orientationPanel->setObjectName(QStringLiteral("PanelBoxState"));
    auto* orientationLayout = new QHBoxLayout(m_orientationPanel);
    orientationLayout->addStretch(1);
    // Index i stands for box state i + 1: horizontal box with horizontal lid, vertical with
    // vertical, vertical box with horizontal lid, and horizontal box with vertical lid, matching
    // the boxHorz, lidHorz and tips arrays.
    const char* names[4] = {"PanelBoxStateHorzHorz", "PanelBoxStateVertVert", "PanelBoxStateVertHorz",
                            "PanelBoxStateHorzVert"};
    const bool boxHorz[4] = {true, false, false, true};
    const bool lidHorz[4] = {true, false, true, false};
    const QString tips[4] = {
        tr("The enclosure is drawn with its long side horizontal, the lid horizontal"),
        tr("The enclosure is drawn with its long side vertical, the lid vertical; adds the mounting plate"),
        tr("The enclosure is drawn with its long side vertical, the lid horizontal; adds the mounting plate"),
        tr("The enclosure is drawn with its long side horizontal, the lid vertical")};
    for (int i = 0; i < 4; ++i) {
        auto* frame = new QFrame(m_orientationPanel);
        frame->setObjectName(QLatin1String(names[i]));
        auto* fl = new QHBoxLayout(frame);
        fl->setContentsMargins(2, 2, 2, 2);
        auto* button = new QToolButton(frame);
        button->setObjectName(QLatin1String(names[i]) + QStringLiteral("Picture"));
        button->setIcon(orientationPicture(boxHorz[i], lidHorz[i]));
        button->setIconSize(QSize(56, 44));
        button->setAutoRaise(true);
        // The chosen orientation stays pressed; the tooltip says what a click sets.
        button->setCheckable(true);
        button->setToolTip(tips[i]);
        m_orientationButtons[i] = button;
        fl->addWidget(button);
        orientationLayout->addWidget(frame);
        m_orientationFrames[i] = frame;
        // A click sends the state to the controller; the pressed look comes back through
        // showBoxState once boxStateChanged is emitted.
        connect(button, &QToolButton::clicked, this, [this, i] { m_root.controller().SetBoxState(i + 1); });
    }
    m_glandsPage->contentLayout()->addWidget(m_orientationPanel, 0, Qt::AlignRight);
    // The buttons start from the controller's current state, before any change is signalled.
    showBoxState(controller.boxState());

    // Every page of the window, in page order; a subsystem adds its page here.
    m_pages->add({Page::GeneralParameters, m_actions->ActionGeneralParameters, m_generalPage, {}});
    m_pages->add(
        {Page::DinRails, m_actions->ActionDinRails, m_dinRailsPage, [this] { nudgeWidth(m_dinRailsPage); }});
    m_pages->add({Page::CableGlands, m_actions->ActionCableGlands, m_glandsPage, [this] {
                      // The continuity plate box is taken back onto this page, and the page's
                      // controls are refreshed from the state.
                      m_glandsContent->takeBackContinuityPlateBox();
                      m_glandsContent->showState();
                      // The orientation choice is hidden in control station mode, as in
                      // applyProductKind.
                      m_orientationPanel->setVisible(!m_root.state().ControlStationMode);
                  }});
    auto* busPage = new PageFrame(QStringLiteral("TabSheet2"), tr("PE and screen bar"));
    // The four sides stand side by side; a narrow window scrolls them instead of squeezing the
    // side panels.
    auto* busScroll = new QScrollArea;
    busScroll->setObjectName(QStringLiteral("ScrollBusbars"));
    busScroll->setWidgetResizable(true);
    busScroll->setFrameShape(QFrame::NoFrame);
    auto* busbars = new BusbarPage(m_root.buses(), m_root.dm().interior());
    busScroll->setWidget(busbars);
    // The page's mounting plate box and the Enclosure page's are one setting; only the Enclosure
    // page's click filters the list again.
    connect(busbars, &BusbarPage::mountingPlateClicked, this,
            [this](bool on) { m_root.plates().mountingPlateClicked(on, false); });
    // One helper serves both the initial display and the two signals that can change the mounting
    // plate option.
    auto showMountingPlate = [this, busbars] {
        busbars->showMountingPlate(m_root.state().options.mountingPlate);
    };
    connect(&m_root.plates(), &PlatesController::optionsChanged, busbars, showMountingPlate);
    connect(&m_root, &Configurator::languageApplied, busbars, &BusbarPage::showNamesIn);
    // The bar names start in the current language; later changes arrive through languageApplied.
    busbars->showNamesIn(m_root.state().CurrentLanguage);
    connect(&m_root.buses(), &BusSlots::slotsChanged, busbars, showMountingPlate);
    showMountingPlate();
    busPage->contentLayout()->addWidget(busScroll, 1);
    m_pages->add({Page::PEandScreenBars, m_actions->ActionPEandScreenBars, busPage, {}});
    auto* enclosureFrame = new PageFrame(QStringLiteral("TabSheet6"), tr("Enclosure"));
    m_enclosurePage = new EnclosurePage(m_root.enclosure(), m_root.state(), enclosureFrame);
    m_optionsPanel =
        new EnclosureOptionsPanel(m_root.plates(), m_root.state(), m_root.dm().reference().MemTableEhV_COLOR);
    m_enclosurePage->setOptionsPanel(m_optionsPanel);
    m_enclosurePage->setSidePreviews(new GlandSidePreviews(m_root.glands()));
    enclosureFrame->contentLayout()->addWidget(m_enclosurePage, 1);
    // The continuity plate box stands on whichever of its two pages was shown last.
    m_pages->add({Page::Enclosure, m_actions->ActionEnclosure, enclosureFrame, [this] {
                      // The box moves here from the glands page each time the Enclosure page is
                      // shown.
                      m_enclosurePage->continuityPlateHost()->addWidget(
                          m_glandsContent->continuityPlateBox());
                  }});
    // The heat check: its page, and its figures in the enclosure list.
    ThermalController& thermal = m_root.thermal();
    m_enclosurePage->setThermal(&thermal);
    connect(&thermal, &ThermalController::resultChanged, m_enclosurePage, &EnclosurePage::showHeatColumn);
    auto* heatFrame = new PageFrame(QStringLiteral("TabSheetHeat"), tr("Heat"));
    m_heatPage = new HeatPage(thermal, *m_root.ports().enclosure, heatFrame);
    heatFrame->contentLayout()->addWidget(m_heatPage, 1);
    m_pages->add({Page::Heat, m_actions->ActionHeat, heatFrame, {}});
    m_titleBlockPage = new TitleBlockPage(m_root.state().titleBlock);
    m_pages->add({Page::TitleBlock, m_actions->ActionTitleBlock, m_titleBlockPage, {}});
    auto* drawingPage = new DrawingPage(m_root.drawing(), this);
    m_pages->add({Page::Drawing, m_actions->ActionDrawing, drawingPage,
                  [this, drawingPage] { nudgeWidth(drawingPage); }});
    auto* passportFrame = new PageFrame(QStringLiteral("TabSheet13"), tr("Passport"));
    // The window owns the passport builder; the passport page gets it by reference.
    m_passport = std::make_unique<ConfiguratorPassport>(m_root);
    m_passportPage = new PassportPage(*m_passport, m_root.state().passport, passportFrame);
    // The passport's dialog starts where the configuration dialogs do.
    m_passportPage->setDialogFolder(
        [this] { return m_root.recentFiles().dialogFolder(); },
        [this](const QString& path) { m_root.recentFiles().rememberFolder(path); });
    passportFrame->contentLayout()->addWidget(m_passportPage, 1);
    m_pages->add(
        {Page::Passport, m_actions->ActionPassport, passportFrame, [this] { m_passportPage->showState(); }});
    // The first page, General parameters, shows at start.
    m_stack->setCurrentIndex(0);
}

void TfrmMain::buildSidePanels()
{
    m_specificationPanel = new SpecificationPanel(m_root.dm(), m_root.state());
    // Refresh asks the data module to re-read the specification; the identity proxy then passes
    // the row changes on to the view.
    connect(m_specificationPanel, &SpecificationPanel::refreshRequested, &m_root.dm(),
            &TDM::RefreshSpecification);
    // The export's dialog starts where the configuration dialogs do.
    m_specificationPanel->setDialogFolder(
        [this] { return m_root.recentFiles().dialogFolder(); },
        [this](const QString& path) { m_root.recentFiles().rememberFolder(path); });
    m_splitter->addWidget(m_specificationPanel);
    // Index 2 is the specification panel; a stretch of 0 keeps its width fixed while the window
    // resizes.
    m_splitter->setStretchFactor(2, 0);
    m_specificationPanel->hide();
    // Both side panels start hidden; showSidePanels then sets them from the state.
    m_pmPanel->hide();
    connect(m_actions->ActionSpecification, &QAction::triggered, this, [this] {
        // The widths are taken before the toggle, while the panel is still on screen.
        rememberPanelWidths();
        m_root.toggleSpecificationPanel();
    });
    connect(m_actions->ActionProjectManagement, &QAction::triggered, this, [this] {
        rememberPanelWidths();
        m_root.togglePmPanel();
    });
    // The designed size; the constructor's restoreGeometry overrides it when a geometry was saved.
    resize(1200, 760);
}

void TfrmMain::buildHiddenTexts()
{
    // Texts that code shows, kept on hidden controls so that they are translated with the window
    // and enter the language files by themselves.
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("PanelHiddenTexts"));
    holder->hide();
    // The object names must match the keys hiddenText looks up; each text is the built-in one used
    // when the dictionary has none.
    const std::pair<const char*, QString> labels[] = {
        {"LabelError1", QStringLiteral("LabelError1")},
        {"LabelErrorCaption", QStringLiteral("LabelErrorCaption")},
        {"LabelErrorSettings", tr("The settings could not be saved to %1.")},
        {"LabelErrorCatalogueDamaged", tr("The file %1 is not a catalogue or is damaged (%2).")},
        {"LabelErrorNoRoom",
         tr("The catalogue %1 cannot be opened: there is no room for the database engine's "
            "working files in %2.")},
        {"LabelErrorCatalogueOpen", tr("The catalogue %1 cannot be opened.\n\n%2")},
        {"LabelConfiguratorFile", tr("Configurator file")},
        {"LabelInvalidFileFormat", tr("Invalid file format.")},
        {"LabelInvalidFileCaption", tr("Error.")},
        {"LabelSaveFailed", tr("The configuration could not be saved to %1.")},
        {"LabelLoadedWithNotes", tr("The configuration was loaded; these elements were not applied:")},
        {"LabelWarningCaption", tr("Warning")},
        {"LabelUntitled", tr("Untitled")},
        {"LabelSaveChanges", tr("Save changes to the configuration?")},
        {"LabelAnswerSave", tr("Save")},
        {"LabelAnswerDiscard", tr("Discard")},
        {"LabelAnswerCancel", tr("Cancel")},
        {"LabelRecentFileMissing",
         tr("The file %1 is no longer there. It has been taken off the recent files.")},
    };
    for (const auto& [name, text] : labels) {
        auto* label = new QLabel(text, holder);
        label->setObjectName(QLatin1String(name));
    }
    auto* legend = new QComboBox(holder);
    legend->setObjectName(QStringLiteral("cbLegendLabels"));
    // The default legend labels sit on a hidden combo box, so they are translated with the window
    // too.
    legend->addItems(defaultLegendLabels());
}

void TfrmMain::buildLanguageChoice()
{
    // At the right end of the main tool bar.
    auto* spacer = new QWidget(m_mainBar);
    spacer->setObjectName(QStringLiteral("ToolBarSpacer"));
    // The expanding spacer pushes the combo box to the right end of the bar.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_mainBar->addWidget(spacer);
    m_language = new QComboBox(m_mainBar);
    m_language->setObjectName(QStringLiteral("cbInterfaceLanguage"));
    // Each language named in itself, so that a user finds theirs whichever is shown.
    m_language->addItems({QStringLiteral("Русский интерфейс"), QStringLiteral("English interface")});
    // Item 1 until a language is applied; the languageApplied handler then selects the real one
    // without emitting.
    m_language->setCurrentIndex(1);
    m_mainBar->addWidget(m_language);
    // activated fires only on a user's choice, never on setCurrentIndex, so the programmatic
    // selection above and in languageApplied does not loop back into the root.
    connect(m_language, &QComboBox::activated, this, [this](int index) {
        m_root.cbInterfaceLanguageChange(index);
        // Controls that show the configuration redraw themselves in the new language.
        showState();
    });
}

void TfrmMain::showState()
{
    m_generalPage->showState();
    m_titleBlockPage->showState();
    m_passportPage->showState();
    m_elementsPage->showLanguage(m_root.state().CurrentLanguage);
    m_glandsContent->showState();
    applyProductKind(m_root.state().ControlStationMode);
}

void TfrmMain::translate(const QString& dictionaryPath)
{
    // The dictionary holds the caption alone, never the configuration's name in front of it; the
    // new caption brings the name back (showTitle).
    setWindowTitle(m_root.caption());
    // An empty prefix translates the whole window, not one form.
    TranslateForm(this, dictionaryPath, QString());
    // Controls that show the configuration show it again: a translation names items by their
    // place, not by what the configuration holds there.
    showState();
}

void TfrmMain::realignToolBar()
{
    m_mainBar->adjustSize();
    // The bar recomputes its size after translated texts change the width of its buttons.
    m_mainBar->updateGeometry();
}

void TfrmMain::rememberPanelWidths()
{
    // A shown panel reports its width on screen; a hidden one keeps the width it had.
    const QList<int> sizes = m_splitter->sizes();
    auto onScreen = [&](QWidget* panel, int index) {
        // Index 2 is the specification panel and index 0 the project manager, as placed in
        // buildCentre and buildSidePanels; a panel that is not on screen reports 0.
        return (isVisible() && panel->isVisible()) ? sizes.value(index) : 0;
    };
    m_root.setSidePanelWidths(onScreen(m_specificationPanel, 2), onScreen(m_pmPanel, 0));
}

void TfrmMain::showSidePanels()
{
    const AppState& state = m_root.state();
    // The three arrays run in parallel: project manager at splitter index 0, specification at
    // index 2.
    const SidePanelState panels[2] = {state.pmPanel, state.specificationPanel};
    QWidget* widgets[2] = {m_pmPanel, m_specificationPanel};
    const int indices[2] = {0, 2};
    m_actions->ActionProjectManagement->setChecked(state.pmPanel.visible);
    m_actions->ActionSpecification->setChecked(state.specificationPanel.visible);
    for (int i = 0; i < 2; ++i) {
        widgets[i]->setVisible(panels[i].visible);
        if (!panels[i].visible)
            continue;
        // The specification opens wide enough to read its names and reach its Export.
        const int width = widgets[i] == m_specificationPanel
                              ? std::max(panels[i].width, m_specificationPanel->openingWidth())
                              : panels[i].width;
        QList<int> sizes = m_splitter->sizes();
        // The centre absorbs the difference but never drops below 100: with sizes 200/800/150 and
        // a wanted specification width of 300, delta is 150 and the sizes become 200/650/300.
        const int delta = width - sizes[indices[i]];
        sizes[indices[i]] = width;
        sizes[1] = std::max(100, sizes[1] - delta);
        m_splitter->setSizes(sizes);
    }
}

void TfrmMain::applyProductKind(bool controlStation)
{
    // Legend label 7 titles the page for a control station, label 8 otherwise.
    m_dinRailsPage->setTitle(m_root.state().legendLabel(controlStation ? 7 : 8));
    // Inner page 1 holds the control elements and page 0 the terminal rails, in the order
    // buildPages added them.
    m_dinRailsInner->setCurrentIndex(controlStation ? 1 : 0);
    m_layoutCanvas->innerPageChanged(controlStation ? 1 : 0);
    m_actions->ActionPEandScreenBars->setVisible(!controlStation);
    m_orientationPanel->setVisible(!controlStation);
}

void TfrmMain::showBoxState(int state)
{
    for (int i = 0; i < 4; ++i) {
        // States count from 1 and buttons from 0, so button i is chosen when the state is i + 1; a
        // state of 0 or above 4 leaves no button chosen.
        const bool chosen = i + 1 == state;
        m_orientationFrames[i]->setFrameShape(chosen ? QFrame::Panel : QFrame::NoFrame);
        m_orientationFrames[i]->setFrameShadow(chosen ? QFrame::Sunken : QFrame::Plain);
        m_orientationFrames[i]->setLineWidth(chosen ? 2 : 0);
        m_orientationButtons[i]->setChecked(chosen);
    }
}

void TfrmMain::nudgeWidth(QWidget* page)
{
    // One pixel wider and back: the embedded program and the canvas lay themselves out again.
    page->resize(page->width() + 1, page->height());
    page->resize(page->width() - 1, page->height());
}

void TfrmMain::showPage(Page page)
{
    // Showing a page goes through the registry, which knows each page's place in the stack.
    m_pages->showPage(page);
}

QString TfrmMain::hiddenText(const char* name, const QString& fallback) const
{
    // Looks up the hidden label by its name with the value Caption, passing the built-in text as
    // the fallback.
    return m_root.languageText(QLatin1String(name), QStringLiteral("Caption"), fallback);
}

QString TfrmMain::chooseConfigurationFile(bool saving)
{
    FileQuestion question;
    question.saving = saving;
    const QAction* command =
        saving ? m_actions->ActionSaveConfigurationAs : m_actions->ActionLoadConfiguration;
    // The ellipsis is stripped, so a command text "Save as…" gives the dialog caption "Save as".
    question.caption = command->text().remove(u'…');
    question.folder = m_root.recentFiles().dialogFolder();
    if (saving)
        question.name = QFileInfo(m_root.document().filePath()).fileName();
    question.nameFilter =
        hiddenText("LabelConfiguratorFile", tr("Configurator file")) + QStringLiteral(" (*.cfg)");
    question.suffix = QStringLiteral("cfg");
    const QString path = m_messages.chooseFile(question);
    if (!path.isEmpty())
        m_root.recentFiles().rememberFolder(path);
    return path;
}

bool TfrmMain::btSaveEnclosureClick()
{
    const QString path = m_root.document().filePath();
    // An untitled document has no path, so Save turns into Save As.
    return path.isEmpty() ? saveConfigurationAs() : saveConfiguration(path);
}

bool TfrmMain::saveConfigurationAs()
{
    const QString path = chooseConfigurationFile(true);
    // Cancelling the dialog returns an empty path, which counts as not saved.
    return !path.isEmpty() && saveConfiguration(path);
}

bool TfrmMain::btLoadEnclosureClick()
{
    // The save question comes before the file dialog, so cancelling it opens no dialog.
    if (!maySetConfigurationAside())
        return false;
    const QString path = chooseConfigurationFile(false);
    return !path.isEmpty() && loadConfiguration(path);
}

bool TfrmMain::newConfiguration()
{
    if (!maySetConfigurationAside())
        return false;
    m_root.newConfiguration();
    // true: a new configuration replaces the rows, so the window also returns to the first page.
    configurationLoaded(true);
    return true;
}

bool TfrmMain::openRecentFile(const QString& path)
{
    // stillThere has already taken a missing file off the list; the message and the refreshed menu
    // follow.
    if (!m_root.recentFiles().stillThere(path)) {
        QString text =
            hiddenText("LabelRecentFileMissing",
                       tr("The file %1 is no longer there. It has been taken off the recent files."));
        text.replace(QStringLiteral("%1"), QDir::toNativeSeparators(path));
        m_messages.warning(text, hiddenText("LabelWarningCaption", tr("Warning")));
        showRecentFiles();
        return false;
    }
    // The file check comes before the save question, so a missing file never prompts to save.
    return maySetConfigurationAside() && loadConfiguration(path);
}

bool TfrmMain::maySetConfigurationAside()
{
    const DocumentState& document = m_root.document();
    // An unmodified document is set aside without asking.
    if (!document.isModified())
        return true;
    SaveQuestion question;
    question.text = hiddenText("LabelSaveChanges", tr("Save changes to the configuration?"));
    question.detail = document.filePath().isEmpty() ? hiddenText("LabelUntitled", tr("Untitled"))
                                                    : QDir::toNativeSeparators(document.filePath());
    question.caption = m_root.caption();
    question.save = hiddenText("LabelAnswerSave", tr("Save"));
    question.discard = hiddenText("LabelAnswerDiscard", tr("Discard"));
    question.cancel = hiddenText("LabelAnswerCancel", tr("Cancel"));
    switch (m_messages.askToSave(question)) {
    case SaveAnswer::Save:
        // Save counts as consent only if it succeeds; a cancelled Save As keeps the configuration
        // in place.
        return btSaveEnclosureClick();
    case SaveAnswer::Discard:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

void TfrmMain::productKindRequested(bool controlStation)
{
    // Choosing the kind already in use asks nothing and goes straight to the switch.
    const bool otherKind = controlStation != m_root.state().ControlStationMode;
    if (otherKind && !maySetConfigurationAside()) {
        // The buttons show the kind that stays.
        m_generalPage->showState();
        return;
    }
    // Switching to the same kind is still passed to the controller, but the document keeps its
    // file.
    m_root.controller().switchProductKind(controlStation);
    // Another product is a new configuration: saving it must not overwrite the file of the old one.
    if (otherKind)
        m_root.document().markNew();
}

void TfrmMain::showTitle()
{
    const DocumentState& document = m_root.document();
    setWindowTitle(document.windowTitle(hiddenText("LabelUntitled", tr("Untitled")), m_root.caption()));
    // The window's modified flag follows the document's, alongside the title.
    setWindowModified(document.isModified());
}

void TfrmMain::showRecentFiles()
{
    m_generalPage->showRecentFiles(m_root.recentFiles().files());
}

bool TfrmMain::saveConfiguration(const QString& path)
{
    QString error;
    // On success the menu is refreshed to show the recent list as it stands after the save.
    if (m_root.saveConfiguration(path, &error)) {
        showRecentFiles();
        return true;
    }
    QString text = hiddenText("LabelSaveFailed", tr("The configuration could not be saved to %1."));
    text.replace(QStringLiteral("%1"), QDir::toNativeSeparators(path));
    // The catalogue's own error text follows on a new line.
    m_messages.error(text + u'\n' + error, hiddenText("LabelErrorCaption", tr("Error")));
    return false;
}

bool TfrmMain::loadConfiguration(const QString& path)
{
    const LoadOutcome outcome = m_root.loadConfiguration(path);
    // The menu is refreshed whatever the outcome, since the load may have changed the recent list.
    showRecentFiles();
    // A catalogue that refused the rows has been reported by the data module already.
    if (outcome.result == LoadOutcome::Refused) {
        QString detail = outcome.error;
        if (outcome.line > 0)
            detail += QStringLiteral(" (%1 %2, %3 %4)")
                          .arg(tr("line"))
                          .arg(outcome.line)
                          .arg(tr("column"))
                          .arg(outcome.column);
        m_messages.error(hiddenText("LabelInvalidFileFormat", tr("Invalid file format.")) + u'\n' + detail,
                         hiddenText("LabelInvalidFileCaption", tr("Error.")));
    }
    // What of the file the program could not take is said, not left for the user to discover.
    if (outcome.loaded() && !outcome.skipped.isEmpty())
        m_messages.warning(hiddenText("LabelLoadedWithNotes",
                                      tr("The configuration was loaded; these elements were not applied:")) +
                               u'\n' + outcome.skipped.join(u'\n'),
                           hiddenText("LabelWarningCaption", tr("Warning")));
    // Both the warning about skipped elements and a true result come only from a loaded
    // configuration.
    return outcome.loaded();
}

void TfrmMain::configurationLoaded(bool rowsReplaced)
{
    // Every page shows the loaded configuration, without running a change handler.
    showState();
    // The registration form shows the details the loaded configuration brought.
    m_registration->showDetails();
    m_enclosurePage->showMaterial();
    m_optionsPanel->showState();
    m_specificationPanel->showState();
    // Only a load that replaced the rows returns to the first page.
    if (rowsReplaced)
        showPage(Page::GeneralParameters);
}

bool TfrmMain::event(QEvent* event)
{
    // Every activation notifies the root, not just the first.
    if (event->type() == QEvent::WindowActivate)
        m_root.FormActivate();
    // m_shownOnce limits this to the first Show, and m_closed stops the deferred activation if the
    // window closed in the meantime.
    if (event->type() == QEvent::Show && !m_shownOnce) {
        m_shownOnce = true;
        // Some window systems never activate a window (offscreen, no window manager): the first
        // show counts as the first activation there.
        QTimer::singleShot(0, this, [this] {
            if (!m_closed)
                m_root.FormActivate();
        });
    }
    return QMainWindow::event(event);
}

void TfrmMain::closeForTermination()
{
    // Termination skips the save question but still passes through closeEvent, which stores the
    // widths and the geometry.
    m_askBeforeClose = false;
    close();
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // m_closed makes the shutdown run once; a later close event is simply accepted.
    if (!m_closed) {
        // The window system may ask while a load's file is read; the window closes once it is in.
        if (m_root.files().loading()) {
            // Ignoring the event keeps the window open; a later close request can succeed once the
            // file has been read.
            event->ignore();
            return;
        }
        if (m_askBeforeClose && !maySetConfigurationAside()) {
            event->ignore();
            return;
        }
        m_closed = true;
        // Taken before FormClose, while the panels are still visible and their sizes mean
        // something.
        rememberPanelWidths();
        // A copy that never had the catalogue leaves the place of the window to the copy that has.
        if (!m_root.state().DatabaseUnavailable)
            MainWindowOptions::writeGeometry(m_root.userStore(), saveGeometry());
        m_root.FormClose();
        // Tells listeners that the window's shutdown work is done.
        emit closed();
    }
    event->accept();
}

} // namespace boxcraft
