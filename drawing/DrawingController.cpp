/*
 * Starts the external drawing program as a companion process, embeds its window in the host panel
 * and sends it numbered commands with text. CreateDrawing restarts the program and runs the
 * composition hook, which fills the store and the pages. It then sweeps the store in batches,
 * sends the pages, closes the build, zooms and sends the host size. ComposeWithoutProgram runs the
 * same composition with no program: m_drawInstead parses each draw command back into a record and
 * hands it to a callback. Each start resets the view list that ShowPage reads.
 */
#include "drawing/DrawingController.h"

#include "common/CursorGuard.h"
#include "common/link/CompanionProcess.h"
#include "drawing/DrawingHost.h"

#include <QDebug>

namespace boxcraft {

DrawingController::DrawingController(QString programPath, QObject* parent)
    : QObject(parent), m_programPath(std::move(programPath)), m_store(kStoreCapacity)
{}

DrawingController::~DrawingController()
{
    CloseDrawingProcess();
}

bool DrawingController::drawingProgramRunning() const
{
    return m_process && m_process->isRunning();
}

qint64 DrawingController::drawingProgramProcessId() const
{
    return m_process ? m_process->processId() : 0;
}

void DrawingController::resetViews(int left, int top)
{
    // A program starts with no pages; the composition makes them.
    m_pages.clear();
    // One view covering the host's client area from (left, top); without a host its size is empty.
    const QSize size = m_host ? m_host->clientSize() : QSize();
    m_views = QList<DrawingView>{
        DrawingView{.topLeft = {(long double)left, (long double)top},
                    .bottomRight = {(long double)(left + size.width()), (long double)(top + size.height())},
                    .number = 1,
                    .name = QStringLiteral("Full View")}};
}

void DrawingController::StartDrawingProcess(int left, int top)
{
    resetViews(left, top);
    CloseDrawingProcess();
    m_process = new link::CompanionProcess(this);
    QString why;
    if (!m_process->start(m_programPath, link::kDefaultTimeoutMs, &why)) {
        // Without the program the drawing panel stays empty; the user is not troubled.
        qInfo().noquote() << "Drawing program not started:" << why;
        delete m_process;
        m_process = nullptr;
        return;
    }
    // Only an exit not asked for reaches this, since CloseDrawingProcess disconnects first.
    connect(m_process, &link::CompanionProcess::gone, this, [this] {
        if (m_host)
            m_host->releaseWindow();
        emit drawingProgramGone();
    });
    if (m_host && m_process->windowId() != 0)
        m_host->embedWindow(m_process->windowId());
}

void DrawingController::CloseDrawingProcess()
{
    if (!m_process)
        return;
    if (m_host)
        m_host->releaseWindow();
    // Disconnecting before close keeps the gone handler from releasing the window again and
    // signalling an exit that was asked for.
    m_process->disconnect(this);
    m_process->close();
    delete m_process;
    m_process = nullptr;
}

qint32 DrawingController::SendDrawingCommand(int code, const QByteArray& text)
{
    if (commandObserver)
        commandObserver(code, text);
    if (m_drawInstead) {
        // The object as the program reads it; anything else is for a program, and there is none.
        if (code != DrawObjectCommand)
            return -1;
        const DrawObjectParse parsed = TextToDrawObject(QByteArrayView(text));
        if (parsed.error != 0)
            return 0;
        m_drawInstead(parsed.record);
        return 1;
    }
    if (!m_process || !m_process->channel())
        return -1;
    return m_process->channel()->send(code, text);
}

int DrawingController::SendStoredObjects()
{
    QList<link::Message> batch;
    batch.reserve(kSweepBatch);
    int sent = 0;
    auto flush = [&] {
        // Without a channel the batch is dropped, yet its objects stay in the returned count.
        if (batch.isEmpty())
            return;
        if (m_process && m_process->channel())
            m_process->channel()->sendBatch(batch);
        batch.clear();
    };
    m_store.forEachToSend([&](const TRecDrawObject& r) {
        QByteArray text = DrawObjectToUtf8(r, 0);
        if (commandObserver)
            commandObserver(DrawObjectCommand, text);
        batch.append(link::Message{DrawObjectCommand, std::move(text)});
        ++sent;
        // Full batches go out as they fill; the remainder goes after the sweep.
        if (batch.size() == kSweepBatch)
            flush();
    });
    flush();
    return sent;
}

void DrawingController::SendPages()
{
    // Each page object goes through SendDrawingCommand, so the observer sees it and m_drawInstead
    // can divert it.
    m_pages.sendPages(m_pageSending.table, m_pageSending.sheetWidth, m_pageSending.textScale,
                      [this](const TRecDrawObject& r) {
                          return SendDrawingCommand(DrawObjectCommand, DrawObjectToUtf8(r, 0));
                      });
    if (pageSender)
        pageSender(*this);
}

int DrawingController::ComposeWithoutProgram(const std::function<void(const TRecDrawObject&)>& draw)
{
    // The view list a freshly started program would leave for the composition to replace.
    resetViews(m_host ? m_host->left() : 0, m_host ? m_host->top() : 0);
    if (composition)
        composition(*this);
    // Stored objects are handed first, then the pages' objects through the diverted commands.
    int handed = 0;
    m_store.forEachToSend([&](const TRecDrawObject& r) {
        draw(r);
        ++handed;
    });
    // The pages are sent as commands; each object reaches `draw` as the program would read it.
    m_drawInstead = [&](const TRecDrawObject& r) {
        draw(r);
        ++handed;
    };
    SendPages();
    m_drawInstead = nullptr;
    return handed;
}

void DrawingController::sendHostSize(int widthExtra)
{
    const QSize size = m_host ? m_host->clientSize() : QSize();
    // Example: a client area 800 wide and 600 high with widthExtra 1 sends "0|0|600|801".
    SendDrawingCommand(HostSizeCommand, FourIntsToText(0, 0, size.height(), size.width() + widthExtra));
}

void DrawingController::CreateDrawing()
{
    const CursorGuard busy;
    if (beforeBuild)
        beforeBuild();
    CloseDrawingProcess();
    StartDrawingProcess(m_host ? m_host->left() : 0, m_host ? m_host->top() : 0);
    if (composition)
        composition(*this);
    // Store first, then pages, then the closing sequence, so the program holds every object before
    // the build ends.
    SendStoredObjects();
    SendPages();
    SendDrawingCommand(BuildEnd1Command);
    SendDrawingCommand(BuildEnd2Command);
    SendDrawingCommand(BuildEnd3Command);
    SendDrawingCommand(ZoomExtentsCommand);
    if (m_host && drawingProgramRunning() && m_process->windowId() != 0)
        m_host->embedWindow(m_process->windowId());
    // Width + 1 first, then the exact width: the program sees a change and lays out again.
    sendHostSize(1);
    sendHostSize(0);
}

void DrawingController::OpenDrawing()
{
    CloseDrawingProcess();
    StartDrawingProcess(0, 0);
    SendDrawingCommand(OpenCommand);
}

void DrawingController::SaveDrawing()
{
    if (beforeSave)
        beforeSave();
    SendDrawingCommand(SaveCommand);
}

void DrawingController::PrintDrawing()
{
    SendDrawingCommand(PrintCommand);
}

void DrawingController::ZoomExtents()
{
    SendDrawingCommand(ZoomExtentsCommand);
}

void DrawingController::ShowPage(DrawingPageChoice choice)
{
    if (choice == DrawingPageChoice::FullView) {
        ZoomExtents();
        return;
    }
    // Views 0, 1, 2 of the list: "Schema view", "Specification view", "Additional components
    // view", as the composition creates them at the start of every build.
    const int index = choice == DrawingPageChoice::Schema          ? 0
                      : choice == DrawingPageChoice::Specification ? 1
                                                                   : 2;
    // Nothing is sent while the list is missing or too short, as with the single view resetViews
    // leaves.
    if (!m_views || index >= m_views->size())
        return;
    TRecDrawObject window;
    // A reset record carries only the two corners set next, which the window command reads.
    ResetDrawObject(window);
    window.cPoint = (*m_views)[index].topLeft;
    window.cPoint1 = (*m_views)[index].bottomRight;
    SendDrawingCommand(ZoomWindowCommand, DrawObjectToUtf8(window, 0));
}

void DrawingController::hostResized(int width, int height)
{
    SendDrawingCommand(HostSizeCommand, FourIntsToText(0, 0, height, width));
}

} // namespace boxcraft
