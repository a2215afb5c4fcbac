#pragma once

#include "configuration/ConfigurationFile.h"
#include "ports/ProjectManagerPort.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace boxcraft {

struct AppState;
namespace link {
class CompanionProcess;
}

// The left panel (PanelPM) as the link needs it: its size, and the project manager's window shown
// inside it (X11 only; elsewhere the program keeps its own window).
class ProjectManagerPanel
{
public:
    virtual ~ProjectManagerPanel() = default;
    virtual QSize clientSize() const = 0;
    virtual void embedWindow(quint64 windowId) = 0;
    virtual void releaseWindow() = 0;
};

// What the link asks of the configurator: the configuration to send, a received one applied, and
// the user's answers. The composition root gives it.
class ProjectManagerConfigurator
{
public:
    virtual ~ProjectManagerConfigurator() = default;

    // Every setting and every working-set row as the export reads them.
    virtual ConfigurationData currentConfiguration() = 0;
    virtual QString typeCode() = 0;
    // The Passport page's quantity, as typed.
    virtual QString passportQuantity() = 0;
    // A user action or a load is under way: a transfer waits until it has ended.
    virtual bool actionUnderWay() const = 0;
    // A received configuration: applied as a load is, in one action, settled once. `newConfiguration`:
    // it replaces the open one (the General parameters page is shown). False when the catalogue
    // refused it (the configuration is then as it was, and the reason was reported).
    virtual bool applyReceived(const ConfigurationData& data, const std::optional<QString>& specificationNote,
                               bool newConfiguration) = 0;

    enum class Answer { Yes, No, Cancel };
    // The question before a box of the project is replaced: message 1 of the catalogue, with the
    // project's name.
    virtual Answer askToReplaceBox(const QString& projectName) = 0;
    virtual void showStatus(int status) = 0;
    // A message in the interface language (section, fallback) with %1 replaced.
    virtual void showProblem(const char* label, const QString& fallback, const QString& argument = {}) = 0;
};

// The link to the project manager program: started at start-up into the left panel, told the
// main window, the language and the panel's size; it stores the configuration when it asks
// (10503) and sends a stored one back (10090, 10110, 10150, 10151..., 10505, 10091). Without the
// program everything completes silently.
class ProjectManagerLink : public QObject, public ProjectManagerPort
{
    Q_OBJECT
public:
    ProjectManagerLink(QString programPath, AppState& state, ProjectManagerConfigurator& configurator,
                       QObject* parent = nullptr);
    ~ProjectManagerLink() override;

    void setPanel(ProjectManagerPanel* panel);

    // ProjectManagerPort
    void start() override { StartProjectManagerProcess(); }
    void sendMainWindowHandle() override;
    void languageChanged(int language) override;
    void close() override { CloseProjectManagerProcess(); }

    void StartProjectManagerProcess();
    void CloseProjectManagerProcess();
    bool running() const;
    qint64 processId() const;
    // The panel's client area changed: 10000.
    void PanelPMResize(int width, int height);

    // A message of the project manager; the value goes back to it. Anything that changes the
    // configuration or asks the user runs once the message has been answered and no action is
    // under way, in the order the messages came.
    qint32 HandleCopyData(qint32 code, const QByteArray& text);
    // The export of the configuration as a box of the project (10503).
    void ActionAddBoxExecute();

    // Tests: every message goes here instead of to a program.
    std::function<qint32(int code, const QByteArray& text)> sender;
    // Runs the work that waits for the end of an action now, when none is under way.
    void runQueued();
    bool hasQueued() const { return !m_queue.isEmpty(); }

    // The main window's id told with 10500.
    quint64 mainWindowId = 0;

signals:
    void projectManagerGone();

private:
    qint32 send(int code, const QByteArray& text);
    bool gone(qint32 result) const { return result == -1; }
    void queue(std::function<void()> work);
    void scheduleQueue();
    void beginBusy();
    void endBusy();
    void applyStaged();

    QString m_programPath;
    AppState& m_state;
    ProjectManagerConfigurator& m_configurator;
    ProjectManagerPanel* m_panel = nullptr;
    link::CompanionProcess* m_process = nullptr;
    bool m_cursorShown = false;

    // A transfer into the configurator, gathered until it is applied.
    struct Staged
    {
        bool any = false;
        bool newConfiguration = false;
        ConfigurationData data;
        std::optional<QString> specificationNote;
    };
    Staged m_staged;
    QList<std::function<void()>> m_queue;
    bool m_queueScheduled = false;
    bool m_exporting = false;
};

} // namespace boxcraft
