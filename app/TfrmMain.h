#pragma once

#include "app/MainController.h"
#include "app/MainWindowOptions.h"
#include "common/AppPaths.h"
#include "common/AppState.h"
#include "common/IniFile.h"
#include "common/GeneralParameters.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QFrame;
class QLineEdit;
class QSplitter;
class QStackedWidget;
class QToolBar;
class QToolButton;

namespace boxcraft {

class GeneralParametersPage;
class MainActions;
class PageFrame;
class SpecificationPanel;
class TDM;
class UserMessages;
class UserSettingsStore;

// Where the main window finds its files and settings and how it talks to the user.
struct MainWindowEnvironment
{
    AppPaths paths;
    UserSettingsStore* userStore = nullptr; // the per-user store; required
    UserMessages* messages = nullptr;       // message boxes when null
};

// The configurator's main window: eight pages switched only by the tool bar, the project manager
// panel at the left and the specification panel at the right. Construction is the start-up
// sequence; closing writes the panel settings and empties the working set.
class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(const MainWindowEnvironment& environment, QWidget* parent = nullptr);
    ~TfrmMain() override;

    AppState& state() { return m_state; }
    GeneralParameters& parameters() { return m_parameters; }
    TDM* dm() const { return m_dm; }
    MainController* controller() const { return m_controller; }
    MainActions* actions() const { return m_actions; }
    QStackedWidget* MainPageControl() const { return m_pages; }
    GeneralParametersPage* generalParametersPage() const { return m_generalPage; }
    PageFrame* dinRailsPage() const { return m_dinRailsPage; }
    QStackedWidget* dinRailsInnerPages() const { return m_dinRailsInner; }
    QWidget* orientationPanel() const { return m_orientationPanel; }
    SpecificationPanel* specificationPanel() const { return m_specificationPanel; }
    QWidget* pmPanel() const { return m_pmPanel; }

    bool SpecificationPanelVisible() const { return m_specification.visible; }
    bool PmPanelVisible() const { return m_pm.visible; }
    void toggleSpecificationPanel();
    void togglePmPanel();
    MainWindowOptions currentOptions() const;

    // What the main window does on every activation; the first one closes the window when the
    // catalogue could not be opened.
    void FormActivate();
    void showPage(MainController::Page page);

    const QString& edConfVersion() const { return m_edConfVersion; }
    const QString& edConfLanguage() const { return m_edConfLanguage; }
    const QString& edFirstStart() const { return m_edFirstStart; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A side panel shown or hidden by its tool bar action, with the width it keeps while hidden.
    struct SidePanel
    {
        QWidget* widget = nullptr;
        QAction* action = nullptr;
        int splitterIndex = 0;
        bool visible = false;
        int width = 100;
    };
    void toggle(SidePanel& panel);
    void FormCreate();
    void FormClose();
    void buildPages();
    void buildSidePanels();
    void buildTypeCodeBar();
    void readStartupSettings();
    bool openCatalogue();
    void applyProductKind(bool controlStation);
    void MainPageControlChange(int index);
    void showBoxState(int state);
    QString languageText(const QString& section, const QString& key, const QString& fallback) const;
    void warn(const QString& text, const QString& caption);
    void fail(const QString& text, const QString& caption);

    MainWindowEnvironment m_env;
    AppState m_state;
    GeneralParameters m_parameters;
    TDM* m_dm = nullptr;
    MainController* m_controller = nullptr;
    MainActions* m_actions = nullptr;

    QString m_edConfVersion;
    QString m_edConfLanguage;
    QString m_edFirstStart;
    IniDocument m_language;
    bool m_closed = false;
    bool m_shownOnce = false;

    QSplitter* m_splitter = nullptr;
    QToolBar* m_mainBar = nullptr;
    QStackedWidget* m_pages = nullptr;
    GeneralParametersPage* m_generalPage = nullptr;
    PageFrame* m_dinRailsPage = nullptr;
    QStackedWidget* m_dinRailsInner = nullptr;
    PageFrame* m_glandsPage = nullptr;
    QWidget* m_orientationPanel = nullptr;
    QFrame* m_orientationFrames[4] = {};
    QLineEdit* m_typeCode = nullptr;
    SpecificationPanel* m_specificationPanel = nullptr;
    QWidget* m_pmPanel = nullptr;
    SidePanel m_specification;
    SidePanel m_pm;
};

} // namespace boxcraft
