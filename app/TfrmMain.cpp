#include "app/TfrmMain.h"

#include "app/GeneralParametersPage.h"
#include "app/LegendLabels.h"
#include "app/MainActions.h"
#include "app/PageFrame.h"
#include "app/SpecificationPanel.h"
#include "app/UserMessages.h"
#include "common/CursorGuard.h"
#include "common/IniFile.h"
#include "common/UserSettingsStore.h"
#include "data/CatalogueConnection.h"
#include "data/TDM.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace boxcraft {

namespace {

const QString kRegistryLanguage = QStringLiteral("confLanguage");
const QString kRegistryFirstStart = QStringLiteral("FirstStart");
const QString kCaptionKey = QStringLiteral("Caption");

// A small picture of the enclosure seen from the front: the long side horizontal or vertical,
// and the lid's long side the same way or across.
QPixmap orientationPicture(bool boxHorizontal, bool lidHorizontal)
{
    QPixmap pm(56, 44);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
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

class MessageBoxes final : public UserMessages
{
public:
    explicit MessageBoxes(QWidget* owner) : m_owner(owner) {}
    void warning(const QString& text, const QString& caption) override { QMessageBox::warning(m_owner, caption, text); }
    void error(const QString& text, const QString& caption) override { QMessageBox::critical(m_owner, caption, text); }

private:
    QWidget* m_owner;
};

} // namespace

TfrmMain::TfrmMain(const MainWindowEnvironment& environment, QWidget* parent)
    : QMainWindow(parent), m_env(environment)
{
    Q_ASSERT(m_env.userStore);
    if (!m_env.messages)
        m_env.messages = new MessageBoxes(this); // lives as long as the window; see destructor
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    // Destroy: the working set is emptied once more, whatever closing did.
    if (m_dm && m_dm->isConnected() && !m_state.DatabaseUnavailable)
        m_dm->ClearWorkingSet();
    if (dynamic_cast<MessageBoxes*>(m_env.messages))
        delete m_env.messages;
}

void TfrmMain::FormCreate()
{
    CursorGuard busy;
    setObjectName(QStringLiteral("frmMain"));
    m_state.DatabaseUnavailable = false;
    m_state.ContentsChanged = true;

    m_actions = new MainActions(this);
    m_dm = new TDM(this);
    m_controller = new MainController(m_state, m_parameters, m_dm, nullptr, this);
    connect(m_dm, &TDM::databaseError, this, [this](const QString& message) { fail(message, tr("Error")); });

    readStartupSettings();
    setWindowTitle(QStringLiteral("boxcraft"));

    // Start values of the temperature lists; the product kind switch below refills the upper one.
    m_parameters.tempUp.selectText(QStringLiteral("20"));
    m_parameters.tempDown.select(6);

    m_state.CurrentLanguage = m_edConfLanguage == QLatin1String("2") ? 2 : 1;
    // Read once: every text of the start-up comes from the same file.
    m_language = IniFile(m_env.paths.languageFile(m_state.CurrentLanguage)).load();
    m_state.LegendLabels = defaultLegendLabels();
    for (int i = 0; i < m_state.LegendLabels.size(); ++i)
        m_state.LegendLabels[i] = languageText(QStringLiteral("cbLegendLabels"), QStringLiteral("Item[%1]").arg(i),
                                               m_state.LegendLabels[i]);

    buildPages();
    buildTypeCodeBar();
    buildSidePanels();

    if (openCatalogue()) {
        m_generalPage->showContactsPage(m_env.paths.contactsPage());
        m_parameters.material.select(4);
        // Start-up always ends in junction box mode; switching from "control station" runs the
        // kind change, whose first step empties what a killed run may have left in the working set.
        m_state.ControlStationMode = true;
        m_controller->switchProductKind(false);
        m_dm->openStartupDataSets();
    }

    // Side panels end as stored: flag := not stored, then one toggle.
    const MainWindowOptions options = MainWindowOptions::read(IniFile(m_env.paths.options()));
    m_specification.width = options.specificationPanelWidth;
    m_pm.width = options.pmPanelWidth;
    m_specification.visible = !options.specificationPanelVisible;
    toggleSpecificationPanel();
    m_state.PmProgramPresent = QFileInfo(m_env.paths.projectManagerProgram()).isExecutable();
    m_actions->ActionProjectManagement->setVisible(m_state.PmProgramPresent);
    m_pm.visible = m_state.PmProgramPresent ? !options.pmPanelVisible : true;
    togglePmPanel();

    // The interface language is applied last; every plain choice of the window then shows its
    // first item, as after any change of language.
    m_specificationPanel->model()->setLanguage(m_state.CurrentLanguage);
    for (Choice* c : {&m_parameters.exType, &m_parameters.tempUp, &m_parameters.tempDown, &m_parameters.ipClass,
                      &m_parameters.material})
        c->select(0);
    m_generalPage->showState();

    QString caption = languageText(objectName(), kCaptionKey, QStringLiteral("boxcraft ") + m_state.legendLabel(16));
    if (!m_edConfVersion.isEmpty())
        caption += u' ' + m_edConfVersion;
    setWindowTitle(caption);
}

void TfrmMain::readStartupSettings()
{
    m_edConfVersion = MainWindowOptions::readVersion(IniFile(m_env.paths.options()));
    m_edConfLanguage = m_env.userStore->readString(kRegistryLanguage, kCaptionKey, QStringLiteral("1"));
    m_edFirstStart = m_env.userStore->readString(kRegistryFirstStart, kCaptionKey, QStringLiteral("1"));
    if (m_edConfLanguage != QLatin1String("1") && m_edConfLanguage != QLatin1String("2"))
        m_edConfLanguage = QStringLiteral("1");
}

QString TfrmMain::languageText(const QString& section, const QString& key, const QString& fallback) const
{
    const QString text = m_language.value(section, key);
    return text.isEmpty() ? fallback : text;
}

bool TfrmMain::openCatalogue()
{
    const QString path = m_env.paths.catalogue();
    QString reason;
    if (!catalogueOpensExclusively(path, &reason)) {
        const QString fallback = m_state.CurrentLanguage == 2
                                     ? QStringLiteral("The catalogue database %1 cannot be opened. It is missing, "
                                                      "read-only or in use by another running copy of the program.")
                                     : QStringLiteral("Невозможно открыть базу данных каталога %1. Файл отсутствует, "
                                                      "доступен только для чтения или используется другой копией программы.");
        QString text = languageText(QStringLiteral("LabelError1"), kCaptionKey, fallback);
        text.replace(QStringLiteral("%1"), QDir::toNativeSeparators(path));
        warn(text, languageText(QStringLiteral("LabelErrorCaption"), kCaptionKey, tr("Error")));
        m_state.DatabaseUnavailable = true;
        return false;
    }
    ConnectionSettings settings;
    settings.databasePath = path;
    settings.password = IniFile(m_env.paths.options())
                            .readString(QStringLiteral("Database"), QStringLiteral("Password"),
                                        ConnectionSettings::defaultPassword());
    if (!m_dm->connectCatalogue(settings)) {
        fail(m_dm->lastError(), languageText(QStringLiteral("LabelErrorCaption"), kCaptionKey, tr("Error")));
        m_state.DatabaseUnavailable = true;
        return false;
    }
    return true;
}

void TfrmMain::buildPages()
{
    m_mainBar = addToolBar(tr("Main"));
    m_mainBar->setObjectName(QStringLiteral("ActionToolBarMain"));
    m_mainBar->setMovable(false);
    m_mainBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_actions->addTo(m_mainBar);

    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("MainPageControl"));

    m_generalPage = new GeneralParametersPage(*m_controller);
    m_dinRailsPage = new PageFrame(QStringLiteral("TabSheet5"), tr("Din Rails and Control elements"));
    m_dinRailsInner = new QStackedWidget(m_dinRailsPage);
    m_dinRailsInner->setObjectName(QStringLiteral("PageControlDinRails"));
    // The inner pages have no tabs of their own: the product kind decides which one shows.
    auto* railsPage = new QWidget;
    railsPage->setObjectName(QStringLiteral("TabSheetDinRails"));
    auto* elementsPage = new QWidget;
    elementsPage->setObjectName(QStringLiteral("TabSheetControlElements"));
    m_dinRailsInner->addWidget(railsPage);
    m_dinRailsInner->addWidget(elementsPage);
    m_dinRailsPage->contentLayout()->addWidget(m_dinRailsInner);

    m_glandsPage = new PageFrame(QStringLiteral("TabSheet3"), tr("Cable gland"));
    m_glandsPage->contentLayout()->addStretch(1);
    m_orientationPanel = new QWidget(m_glandsPage);
    m_orientationPanel->setObjectName(QStringLiteral("PanelBoxState"));
    auto* orientationLayout = new QHBoxLayout(m_orientationPanel);
    orientationLayout->addStretch(1);
    const char* names[4] = {"PanelBoxStateHorzHorz", "PanelBoxStateVertVert", "PanelBoxStateVertHorz",
                            "PanelBoxStateHorzVert"};
    const bool boxHorz[4] = {true, false, false, true};
    const bool lidHorz[4] = {true, false, true, false};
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
        fl->addWidget(button);
        orientationLayout->addWidget(frame);
        m_orientationFrames[i] = frame;
        connect(button, &QToolButton::clicked, this, [this, i] { m_controller->SetBoxState(i + 1); });
    }
    m_glandsPage->contentLayout()->addWidget(m_orientationPanel, 0, Qt::AlignRight);
    connect(m_controller, &MainController::boxStateChanged, this, &TfrmMain::showBoxState);
    showBoxState(m_controller->boxState());

    m_pages->addWidget(m_generalPage);
    m_pages->addWidget(m_dinRailsPage);
    m_pages->addWidget(m_glandsPage);
    m_pages->addWidget(new PageFrame(QStringLiteral("TabSheet2"), tr("PE and screen bar")));
    m_pages->addWidget(new PageFrame(QStringLiteral("TabSheet6"), tr("Enclosure")));
    m_pages->addWidget(new PageFrame(QStringLiteral("TabSheet12"), tr("Title Block")));
    m_pages->addWidget(new PageFrame(QStringLiteral("TabSheet4"), tr("Drawing")));
    m_pages->addWidget(new PageFrame(QStringLiteral("TabSheet13"), tr("Passport")));
    m_pages->setCurrentIndex(0);

    const QList<QAction*> pageActions = m_actions->pageActions();
    for (int i = 0; i < pageActions.size(); ++i)
        connect(pageActions[i], &QAction::triggered, this, [this, i] { showPage(MainController::Page(i)); });
    connect(m_pages, &QStackedWidget::currentChanged, this, &TfrmMain::MainPageControlChange);
    connect(m_controller, &MainController::productKindChanged, this, &TfrmMain::applyProductKind);
}

void TfrmMain::buildTypeCodeBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("PanelTypeCode"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 2, 5, 2);
    m_typeCode = new QLineEdit(bar);
    m_typeCode->setObjectName(QStringLiteral("edTypeCode"));
    m_typeCode->setReadOnly(true);
    layout->addWidget(m_typeCode, 1);
    auto* copy = new QPushButton(tr("Copy"), bar);
    copy->setObjectName(QStringLiteral("btCopyTypeCode"));
    connect(copy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(m_typeCode->text()); });
    // Nothing to copy until an enclosure gives a type code.
    copy->setEnabled(false);
    connect(m_typeCode, &QLineEdit::textChanged, copy, [copy](const QString& text) { copy->setEnabled(!text.isEmpty()); });
    layout->addWidget(copy);

    auto* centre = new QWidget;
    auto* centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->setSpacing(0);
    centreLayout->addWidget(m_pages, 1);
    centreLayout->addWidget(bar);

    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setObjectName(QStringLiteral("SplitterMain"));
    m_pmPanel = new QWidget;
    m_pmPanel->setObjectName(QStringLiteral("PanelPM"));
    m_splitter->addWidget(m_pmPanel);
    m_splitter->addWidget(centre);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setChildrenCollapsible(false);
    setCentralWidget(m_splitter);
}

void TfrmMain::buildSidePanels()
{
    m_specificationPanel = new SpecificationPanel(m_dm->MemTableEhSpecification);
    m_specification = SidePanel{m_specificationPanel, m_actions->ActionSpecification, 2};
    m_pm = SidePanel{m_pmPanel, m_actions->ActionProjectManagement, 0};
    connect(m_specificationPanel, &SpecificationPanel::refreshRequested, m_dm, &TDM::RefreshSpecification);
    m_splitter->addWidget(m_specificationPanel);
    m_splitter->setStretchFactor(2, 0);
    connect(m_actions->ActionSpecification, &QAction::triggered, this, [this] { toggleSpecificationPanel(); });
    connect(m_actions->ActionProjectManagement, &QAction::triggered, this, [this] { togglePmPanel(); });
    resize(1200, 760);
}

static void setPanelWidth(QSplitter* splitter, int index, int width)
{
    QList<int> sizes = splitter->sizes();
    if (index < sizes.size() && width > 0) {
        const int delta = width - sizes[index];
        sizes[index] = width;
        sizes[1] = std::max(100, sizes[1] - delta);
        splitter->setSizes(sizes);
    }
}

void TfrmMain::toggle(SidePanel& panel)
{
    if (panel.visible && panel.widget->isVisible() && panel.widget->width() > 0)
        panel.width = panel.widget->width();
    panel.visible = !panel.visible;
    panel.widget->setVisible(panel.visible);
    panel.action->setChecked(panel.visible);
    if (panel.visible)
        setPanelWidth(m_splitter, panel.splitterIndex, panel.width);
}

void TfrmMain::toggleSpecificationPanel()
{
    toggle(m_specification);
}

void TfrmMain::togglePmPanel()
{
    toggle(m_pm);
}

MainWindowOptions TfrmMain::currentOptions() const
{
    MainWindowOptions o;
    // A shown panel reports its width on screen; a hidden one keeps the width it had.
    const QList<int> sizes = m_splitter->sizes();
    auto width = [&](const SidePanel& p) {
        const int onScreen = sizes.value(p.splitterIndex);
        return (p.visible && isVisible() && onScreen > 0) ? onScreen : p.width;
    };
    o.specificationPanelVisible = m_specification.visible;
    o.specificationPanelWidth = width(m_specification);
    o.pmPanelVisible = m_pm.visible;
    o.pmPanelWidth = width(m_pm);
    return o;
}

void TfrmMain::applyProductKind(bool controlStation)
{
    m_dinRailsPage->setTitle(m_state.legendLabel(controlStation ? 7 : 8));
    m_dinRailsInner->setCurrentIndex(controlStation ? 1 : 0);
    m_actions->ActionPEandScreenBars->setVisible(!controlStation);
    m_orientationPanel->setVisible(!controlStation);
}

void TfrmMain::showBoxState(int state)
{
    for (int i = 0; i < 4; ++i) {
        const bool chosen = i + 1 == state;
        m_orientationFrames[i]->setFrameShape(chosen ? QFrame::Panel : QFrame::NoFrame);
        m_orientationFrames[i]->setFrameShadow(chosen ? QFrame::Sunken : QFrame::Plain);
        m_orientationFrames[i]->setLineWidth(chosen ? 2 : 0);
    }
}

void TfrmMain::showPage(MainController::Page page)
{
    if (page == MainController::Page::Drawing && !m_controller->mayEnterDrawingPage()) {
        warn(tr("Choosen box is not compatible with choosen glands."), tr("Warning!"));
        page = MainController::Page::Enclosure;
    }
    const int index = int(page);
    m_actions->pageActions().at(index)->setChecked(true);
    m_pages->setCurrentIndex(index);
}

void TfrmMain::MainPageControlChange(int index)
{
    switch (MainController::Page(index)) {
    case MainController::Page::Enclosure:
        m_controller->enclosurePageShown();
        break;
    case MainController::Page::CableGlands:
        m_orientationPanel->setVisible(!m_state.ControlStationMode);
        break;
    case MainController::Page::Drawing:
    case MainController::Page::DinRails: {
        // One pixel wider and back: the embedded program and the canvas lay themselves out again.
        QWidget* page = m_pages->currentWidget();
        page->resize(page->width() + 1, page->height());
        page->resize(page->width() - 1, page->height());
        break;
    }
    default:
        break;
    }
}

bool TfrmMain::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    if (event->type() == QEvent::Show && !m_shownOnce) {
        m_shownOnce = true;
        // Some window systems never activate a window (offscreen, no window manager): the first
        // show counts as the first activation there.
        QTimer::singleShot(0, this, [this] {
            if (!m_closed)
                FormActivate();
        });
    }
    return QMainWindow::event(event);
}

void TfrmMain::FormActivate()
{
    if (m_state.DatabaseUnavailable && !m_closed)
        QTimer::singleShot(0, this, &QWidget::close);
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        m_closed = true;
        FormClose();
    }
    event->accept();
}

void TfrmMain::FormClose()
{
    IniFile options(m_env.paths.options());
    currentOptions().write(options);
    // A run that could not open the catalogue never touches the working set of the copy that has it.
    if (m_state.DatabaseUnavailable)
        return;
    m_dm->ClearWorkingSet();
    m_dm->MemTableEhChoosenTerminals->close();
}

void TfrmMain::warn(const QString& text, const QString& caption)
{
    m_env.messages->warning(text, caption);
}

void TfrmMain::fail(const QString& text, const QString& caption)
{
    m_env.messages->error(text, caption);
}

} // namespace boxcraft
