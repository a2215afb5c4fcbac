#pragma once

#include "app/MainController.h"
#include "ports/MainWindowPort.h"

#include <QMainWindow>

#include <memory>

class QComboBox;
class QToolButton;
class QFrame;
class QLineEdit;
class QSplitter;
class QStackedWidget;
class QToolBar;

namespace boxcraft {

class Configurator;
class ConfiguratorPassport;
class EnclosureOptionsPanel;
class EnclosurePage;
class GeneralParametersPage;
class ControlElementsPage;
class GlandsPage;
class HeatPage;
class LayoutCanvasPanel;
class TerminalGridsPanel;
class MainActions;
class PageFrame;
class PageRegistry;
class PassportPage;
class RegistrationForms;
class SpecificationPanel;
class TitleBlockPage;
class UserMessages;

// The configurator's main window: eight pages switched only through the page registry, the
// project manager panel at the left and the specification panel at the right. It shows the
// composition root it is given; construction runs the root's start-up, closing its close order.
class TfrmMain : public QMainWindow, public MainWindowPort
{
    Q_OBJECT
public:
    TfrmMain(Configurator& root, UserMessages& messages, QWidget* parent = nullptr);
    ~TfrmMain() override;

    Configurator& root() { return m_root; }
    MainActions* actions() const { return m_actions; }
    PageRegistry* pages() const { return m_pages; }
    QStackedWidget* MainPageControl() const { return m_stack; }
    GeneralParametersPage* generalParametersPage() const { return m_generalPage; }
    PageFrame* dinRailsPage() const { return m_dinRailsPage; }
    GlandsPage* glandsPage() const { return m_glandsContent; }
    QStackedWidget* dinRailsInnerPages() const { return m_dinRailsInner; }
    QWidget* orientationPanel() const { return m_orientationPanel; }
    SpecificationPanel* specificationPanel() const { return m_specificationPanel; }
    QWidget* pmPanel() const { return m_pmPanel; }
    TitleBlockPage* titleBlockPage() const { return m_titleBlockPage; }
    PassportPage* passportPage() const { return m_passportPage; }
    LayoutCanvasPanel* layoutCanvas() const { return m_layoutCanvas; }
    ControlElementsPage* controlElementsPage() const { return m_elementsPage; }
    TerminalGridsPanel* terminalGrids() const { return m_terminalGrids; }
    RegistrationForms* registrationForms() const { return m_registration; }
    QComboBox* cbInterfaceLanguage() const { return m_language; }

    // MainWindowPort
    void translate(const QString& dictionaryPath) override;
    void realignToolBar() override;

    void showPage(Page page);

    // The configuration's commands (the General parameters page's buttons and the window's keys).
    // Save writes to the configuration's file, or asks for one when it has none; Save as always
    // asks. New and Load (from a dialog or the recent files) first ask what becomes of unsaved
    // changes. Each returns whether it went through.
    bool btSaveEnclosureClick();
    bool saveConfigurationAs();
    bool btLoadEnclosureClick();
    bool newConfiguration();
    bool openRecentFile(const QString& path);
    // Saving to and loading from a file already chosen. A failure is shown to the user; a load
    // that refuses the file leaves the configuration as it was.
    bool saveConfiguration(const QString& path);
    bool loadConfiguration(const QString& path);
    // Unsaved changes are saved (true when they were), discarded (true) or kept (false: the caller
    // stops). Without unsaved changes nothing is asked.
    bool maySetConfigurationAside();
    // Closes without asking about unsaved changes: the system is ending the program.
    void closeForTermination();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

signals:
    // The window was closed for good: the program ends, whatever other windows (an embedded
    // companion's among them) are still around.
    void closed();

private:
    void buildPages();
    void buildCentre();
    void buildSidePanels();
    void buildHiddenTexts();
    void buildLanguageChoice();
    void showState();
    void showSidePanels();
    void rememberPanelWidths();
    void applyProductKind(bool controlStation);
    void showBoxState(int state);
    void nudgeWidth(QWidget* page);
    void configurationLoaded(bool rowsReplaced);
    void productKindRequested(bool controlStation);
    void showTitle();
    void showRecentFiles();
    QString chooseConfigurationFile(bool saving);
    QString hiddenText(const char* name, const QString& fallback) const;

    Configurator& m_root;
    UserMessages& m_messages;
    MainActions* m_actions = nullptr;
    PageRegistry* m_pages = nullptr;
    bool m_closed = false;
    bool m_shownOnce = false;
    bool m_askBeforeClose = true;

    QSplitter* m_splitter = nullptr;
    QToolBar* m_mainBar = nullptr;
    QStackedWidget* m_stack = nullptr;
    GeneralParametersPage* m_generalPage = nullptr;
    PageFrame* m_dinRailsPage = nullptr;
    QStackedWidget* m_dinRailsInner = nullptr;
    PageFrame* m_glandsPage = nullptr;
    GlandsPage* m_glandsContent = nullptr;
    QWidget* m_orientationPanel = nullptr;
    QFrame* m_orientationFrames[4] = {};
    QToolButton* m_orientationButtons[4] = {};
    EnclosurePage* m_enclosurePage = nullptr;
    HeatPage* m_heatPage = nullptr;
    EnclosureOptionsPanel* m_optionsPanel = nullptr;
    SpecificationPanel* m_specificationPanel = nullptr;
    QWidget* m_pmPanel = nullptr;
    TitleBlockPage* m_titleBlockPage = nullptr;
    std::unique_ptr<ConfiguratorPassport> m_passport;
    PassportPage* m_passportPage = nullptr;
    LayoutCanvasPanel* m_layoutCanvas = nullptr;
    ControlElementsPage* m_elementsPage = nullptr;
    TerminalGridsPanel* m_terminalGrids = nullptr;
    RegistrationForms* m_registration = nullptr;
    QComboBox* m_language = nullptr;
};

} // namespace boxcraft
