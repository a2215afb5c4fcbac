#pragma once

#include "common/PointExtended.h"
#include "drawing/BlockFields.h"
#include "drawing/DrawObjectStore.h"
#include "drawing/DrawingCommands.h"
#include "drawing/DrawingPages.h"
#include "ports/DrawingPort.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace boxcraft {

class DrawingHost;
namespace link {
class CompanionProcess;
}

// A named rectangle of the drawing that a page choice shows (command 41).
struct DrawingView
{
    TPointExtended topLeft;
    TPointExtended bottomRight;
    int number = 0;
    QString name;
};

// The page choices of the Drawing page.
enum class DrawingPageChoice { FullView, Schema, Specification, AdditionalComponents };

// The link to the drawing program and the actions of the Drawing page. Every build runs in a
// freshly started drawing program; without the program (missing, not startable, gone) every
// action completes silently and commands go nowhere.
class DrawingController : public QObject, public DrawingPort
{
    Q_OBJECT
public:
    explicit DrawingController(QString programPath, QObject* parent = nullptr);
    ~DrawingController() override;

    void setHost(DrawingHost* host) { m_host = host; }
    DrawObjectStore& store() { return m_store; }
    // The sheets sent after the store sweep, in list order (the additional components, the
    // production sheets). The composition empties and fills the list and says what the pages sent
    // at their corner need: the block-field table for their title blocks' texts, the width their
    // title block is drawn at and the scale of its texts (the main sheet's).
    TarDrwPages& pages() { return m_pages; }
    struct PageSending
    {
        BlockFieldTable table;
        long double sheetWidth = 0;
        long double textScale = 1;
    };
    PageSending& pageSending() { return m_pageSending; }

    // DrawingPort. The sheets take their coordinates and the continuity plate's geometry from
    // the configuration when a drawing is built, so nothing is kept ahead of a build.
    void createComposerCoords() override {}
    void recomputeContinuityPlate() override {}
    void closeDrawingProgram() override { CloseDrawingProcess(); }

    // Starts the drawing program and shows its window in the host panel. Replaces the view list
    // with one holding "Full View" (number 1) over the panel's area from (left, top).
    void StartDrawingProcess(int left, int top);
    // The close message, then the program is ended if it does not end within a bound.
    void CloseDrawingProcess();
    bool drawingProgramRunning() const;
    // The running drawing program's process id; 0 when none runs.
    qint64 drawingProgramProcessId() const;
    // One command; the drawing program's result, -1 when it is absent or gone.
    qint32 SendDrawingCommand(int code, const QByteArray& text = {});
    qint32 SendDrawingCommand(int code, const QString& text)
    {
        return SendDrawingCommand(code, text.toUtf8());
    }

    // "Create Drawing": restart, composition, store sweep, pages, 30, 31, 32, 40, re-embed and
    // the host size twice (width + 1, then the exact width, so the program lays out again).
    void CreateDrawing();
    // The store sweep alone: every slot with nId > 0 that is not placed, in slot order, as
    // command 1. Returns how many objects were sent.
    int SendStoredObjects();
    // The pages in list order, each as its page type says, every object as command 1; then the
    // page sender, when there is one. A page list is sent once: sending places its objects.
    void SendPages();
    // A build without the drawing program (boxcraft-cli drawing): the composition, then every
    // object in the order "Create Drawing" sends them (the store sweep, then the pages), handed
    // to `draw` instead of a program; no program is started or told anything. Returns how many
    // objects were handed on.
    int ComposeWithoutProgram(const std::function<void(const TRecDrawObject&)>& draw);
    // "Open": restart at (0, 0), then command 110.
    void OpenDrawing();
    void SaveDrawing();
    void PrintDrawing();
    void ZoomExtents();
    void ShowPage(DrawingPageChoice choice);
    // The host panel's client area changed.
    void hostResized(int width, int height);

    // Where the glands' dimension chains start (the drawing tool bar's "Start point"): 0 the side
    // view's bottom centre, 1 its corner.
    int startMode() const { return m_startMode; }
    void setStartMode(int mode) { m_startMode = mode == 1 ? 1 : 0; }

    // Whether the last build made the sheet of additional components: its page choice is offered
    // only then.
    bool additionalComponentsPage() const { return m_additionalComponentsPage; }
    void setAdditionalComponentsPage(bool made)
    {
        m_additionalComponentsPage = made;
        emit additionalComponentsPageChanged(made);
    }

    // The view list: none before the first start of the program.
    std::optional<QList<DrawingView>>& views() { return m_views; }

    // Runs first on "Create Drawing": brings what the drawing shows up to date (the terminals'
    // arrangement, the enclosure list) when the configuration changed since.
    std::function<void()> beforeBuild;
    // The composition of one drawing (fills the store and the pages), and what is sent after the
    // pages, in the pages' place in the order. Without a composition a build sends what the store
    // and the pages hold.
    std::function<void(DrawingController&)> composition;
    std::function<void(DrawingController&)> pageSender;
    // Runs before "Save": the choice pop-ups of terminals and glands are hidden.
    std::function<void()> beforeSave;
    // Sees every command as it is sent, delivered or not (tests, logs).
    std::function<void(int code, const QByteArray& text)> commandObserver;

    // Objects of one synchronous round trip in the store sweep: the order and each object's
    // result stay as with single sends, with far fewer waits.
    static constexpr int kSweepBatch = 500;
    // How many objects one drawing may hold. The specification sheets take about eight texts a
    // bill line, twice (the bill, then the bill by groups): 3000 objects end at a bill of some
    // 150 lines, and a larger configuration lost its lines without a word.
    static constexpr int kStoreCapacity = 100000;

signals:
    void drawingProgramGone();
    void additionalComponentsPageChanged(bool made);

private:
    void sendHostSize(int widthExtra);
    void resetViews(int left, int top);

    QString m_programPath;
    DrawingHost* m_host = nullptr;
    DrawObjectStore m_store;
    TarDrwPages m_pages;
    PageSending m_pageSending;
    link::CompanionProcess* m_process = nullptr;
    std::optional<QList<DrawingView>> m_views;
    int m_startMode = 0;
    bool m_additionalComponentsPage = false;
    // While a build runs without the program: where its drawing commands go instead.
    std::function<void(const TRecDrawObject&)> m_drawInstead;
};

} // namespace boxcraft
