/*
 * Connects boxcraft to the project manager program over a companion process link, in both
 * directions. Outgoing, it sends the panel size, language and main window id, and on AddBox it
 * exports the current configuration as a box in a fixed message order. Incoming, messages from the
 * program are answered at once. Header and row records are gathered into m_staged. Anything that
 * touches the configurator or asks the user goes into m_queue, which runs in arrival order only
 * while the configurator reports no action under way. beginBusy and endBusy keep AppState::PmBusy
 * and a single wait cursor in step for the length of an incoming transfer.
 */
#include "documents/pmlink/ProjectManagerLink.h"

#include "common/link/CompanionProcess.h"
#include "configuration/AppState.h"
#include "data/WorkingTable.h"
#include "documents/pmlink/ProjectManagerCommands.h"
#include "documents/pmlink/ProjectManagerRecords.h"
#include "drawing/DrawObject.h"

#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QSet>
#include <QTimer>

#include <algorithm>

namespace boxcraft {

namespace {

// True only when the application object is a QGuiApplication, so the cursor calls below are
// skipped in console runs.
bool hasGui()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// While an action is under way, queued work looks again after this long.
constexpr int kQueueRetryMs = 20;

} // namespace

// Only references to the state and configurator are kept, so both must outlive the link.
ProjectManagerLink::ProjectManagerLink(QString programPath, AppState& state,
                                       ProjectManagerConfigurator& configurator, QObject* parent)
    : QObject(parent), m_programPath(std::move(programPath)), m_state(state), m_configurator(configurator)
{}

ProjectManagerLink::~ProjectManagerLink()
{
    // Clears PmBusy and restores the cursor even when a transfer is still open at shutdown.
    endBusy();
    CloseProjectManagerProcess();
}

void ProjectManagerLink::setPanel(ProjectManagerPanel* panel)
{
    m_panel = panel;
    // If the program is already running, its window is embedded now; otherwise
    // StartProjectManagerProcess embeds it once it starts.
    if (m_panel && running() && m_process->windowId() != 0)
        m_panel->embedWindow(m_process->windowId());
}

bool ProjectManagerLink::running() const
{
    // All four must hold: a process object, a live process, a channel, and a connected channel.
    return m_process && m_process->isRunning() && m_process->channel() && m_process->channel()->isConnected();
}

qint64 ProjectManagerLink::processId() const
{
    return m_process ? m_process->processId() : 0;
}

void ProjectManagerLink::StartProjectManagerProcess()
{
    // A second start while a process object exists does nothing.
    if (m_process)
        return;
    m_process = new link::CompanionProcess(this);
    QString why;
    if (!m_process->start(m_programPath, link::kDefaultTimeoutMs, &why)) {
        // The panel stays empty; the user is not troubled.
        qInfo().noquote() << "Project manager not started:" << why;
        // On failure m_process goes back to null, so send later returns -1 and each export stops
        // at its first message.
        delete m_process;
        m_process = nullptr;
        return;
    }
    // The handler is set before serving starts, so the first incoming request already has
    // somewhere to go.
    m_process->channel()->setRequestHandler(
        [this](qint32 code, const QByteArray& text) { return HandleCopyData(code, text); });
    m_process->channel()->startServing();
    connect(m_process, &link::CompanionProcess::gone, this, [this] {
        if (m_panel)
            m_panel->releaseWindow();
        // A transfer the program could not finish ends here: the cursor and the flag come back.
        m_staged = {};
        endBusy();
        emit projectManagerGone();
    });
    if (m_panel && m_process->windowId() != 0)
        m_panel->embedWindow(m_process->windowId());
    if (m_panel) {
        const QSize size = m_panel->clientSize();
        // The program is told the panel size straight away, not only on the next resize.
        PanelPMResize(size.width(), size.height());
    }
}

void ProjectManagerLink::CloseProjectManagerProcess()
{
    if (!m_process)
        return;
    if (m_panel)
        m_panel->releaseWindow();
    // Disconnecting first keeps every signal of the process, gone included, from reaching this
    // object while it closes.
    m_process->disconnect(this);
    m_process->close();
    delete m_process;
    m_process = nullptr;
}

qint32 ProjectManagerLink::send(int code, const QByteArray& text)
{
    // When the test hook is set, every message goes to it, even while a process runs.
    if (sender)
        return sender(code, text);
    // -1 means no link; gone() treats the same value as the program having ended.
    if (!m_process || !m_process->channel())
        return -1;
    return m_process->channel()->send(code, text);
}

void ProjectManagerLink::PanelPMResize(int width, int height)
{
    // The two zeros come first, then height before width.
    send(pm::PanelSize, FourIntsToText(0, 0, height, width).toUtf8());
}

void ProjectManagerLink::sendMainWindowHandle()
{
    TRecDrawObject r;
    ResetDrawObject(r);
    // Informational: the program answers on the link, not to a window.
    r.nId = int(mainWindowId & 0x7fffffff);
    send(pm::MainWindow, pmrecords::recordText(r));
}

void ProjectManagerLink::languageChanged(int language)
{
    TRecDrawObject r;
    ResetDrawObject(r);
    r.nType = language;
    send(pm::Language, pmrecords::recordText(r));
}

void ProjectManagerLink::beginBusy()
{
    m_state.PmBusy = true;
    // m_cursorShown makes a repeated TransferBegins push only one override, so the single restore
    // in endBusy balances it.
    if (!m_cursorShown && hasGui()) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorShown = true;
    }
}

void ProjectManagerLink::endBusy()
{
    m_state.PmBusy = false;
    if (m_cursorShown && hasGui())
        QGuiApplication::restoreOverrideCursor();
    m_cursorShown = false;
}

// The returned value is the reply the program receives; nonzero replies here are a parse error, a
// bad date field number or the status id.
qint32 ProjectManagerLink::HandleCopyData(qint32 code, const QByteArray& text)
{
    switch (code) {
    case pm::TransferBegins:
        beginBusy();
        return 0;
    case pm::TransferEnds:
        // After whatever of the transfer still waits; a transfer that never asked for its refresh
        // is applied now, so that nothing received is dropped.
        queue([this] {
            // Empty when RefreshAfterLoad already applied the transfer, because applyStaged resets
            // m_staged.
            if (m_staged.any)
                applyStaged();
            endBusy();
        });
        return 0;
    case pm::NewConfiguration:
        // Starts a fresh stage that replaces the open configuration, with the option flags preset
        // by stageNewConfiguration.
        m_staged = {};
        m_staged.any = true;
        m_staged.newConfiguration = true;
        pmrecords::stageNewConfiguration(m_staged.data.title);
        return 0;
    case pm::Header: {
        const DrawObjectParse parsed = pmrecords::readRecord(QByteArrayView(text));
        if (parsed.error != 0)
            return parsed.error;
        // Checked whole before anything of it is taken: a bad date refuses the whole header.
        if (const int bad = pmrecords::badDateField(parsed.record)) {
            // badDateField returns kFirstDateField plus the field's offset, so this recovers
            // strValue 10, 11 or 12, the offending text.
            const QString date = parsed.record.strValue[bad - pmrecords::kFirstDateField + 10];
            queue([this, date] {
                m_configurator.showProblem("LabelPmBadDate",
                                           tr("The project manager sent \"%1\", which is not a date: its "
                                              "project data were not taken."),
                                           date);
            });
            return bad;
        }
        pmrecords::stageHeader(parsed.record, &m_state, m_staged.data.title);
        if (const auto note = pmrecords::specificationNote(parsed.record))
            m_staged.specificationNote = note;
        m_staged.any = true;
        return 0;
    }
    case pm::Row: {
        const DrawObjectParse parsed = pmrecords::readRecord(QByteArrayView(text));
        if (parsed.error != 0)
            return parsed.error;
        pmrecords::stageRowOptions(parsed.record, m_staged.data.title);
        m_staged.data.rows.append(pmrecords::rowFromRecord(parsed.record));
        m_staged.any = true;
        return 0;
    }
    case pm::ShowStatus: {
        // The reply is the id itself.
        const int id = pmrecords::readRecord(QByteArrayView(text)).record.nId;
        queue([this, id] { m_configurator.showStatus(id); });
        return id;
    }
    case pm::AddBox:
        // Answered at once: the export asks the user and sends to the program, which waits for
        // nothing meanwhile.
        queue([this] { ActionAddBoxExecute(); });
        return 0;
    case pm::RefreshAfterLoad:
        // Unlike TransferEnds, this leaves PmBusy and the cursor as they are.
        queue([this] {
            if (m_staged.any)
                applyStaged();
        });
        return 0;
    default:
        return 0;
    }
}

void ProjectManagerLink::queue(std::function<void()> work)
{
    // Appended behind anything already waiting, which keeps the work in arrival order.
    m_queue.append(std::move(work));
    scheduleQueue();
}

void ProjectManagerLink::scheduleQueue()
{
    // Without an application object no timer can run, so the work waits until runQueued is called
    // directly.
    if (m_queueScheduled || !QCoreApplication::instance())
        return;
    m_queueScheduled = true;
    // While an action is under way the timer waits kQueueRetryMs; otherwise it fires on the next
    // event loop pass.
    QTimer::singleShot(m_configurator.actionUnderWay() ? kQueueRetryMs : 0, this, [this] {
        m_queueScheduled = false;
        runQueued();
    });
}

void ProjectManagerLink::runQueued()
{
    while (!m_queue.isEmpty()) {
        // Rechecked before each item, because an item may itself start an action.
        if (m_configurator.actionUnderWay()) {
            scheduleQueue();
            return;
        }
        // The item leaves the queue before it runs, so work it queues lands behind the rest.
        const std::function<void()> work = m_queue.takeFirst();
        work();
    }
}

void ProjectManagerLink::applyStaged()
{
    // m_staged is reset before applyReceived runs, so messages arriving meanwhile start a new
    // stage.
    Staged staged = std::exchange(m_staged, {});
    ConfigurationData& data = staged.data;
    QList<ConfigurationRow> rows = std::move(data.rows);
    data.rows.clear();
    // Rows added to the open configuration come after its own.
    if (!staged.newConfiguration && !rows.isEmpty())
        data.rows = m_configurator.currentConfiguration().rows;
    // A received row keeps the id it had when it was sent, so that the rows that belong to it
    // still do; one that would clash with a row already there gets a new id, and so do its own.
    QSet<int> used;
    int next = 1;
    for (const ConfigurationRow& r : data.rows) {
        const int id = r.values.value(wt::N_ID).toInt();
        used.insert(id);
        next = std::max(next, id + 1);
    }
    // Example: open rows with ids 1,2,3 and received ids 2,5 give next = 6. Received 2 clashes and
    // becomes 6 (renamed 2→6), 5 stays 5, and a received row whose parent is 2 gets parent 6.
    for (const ConfigurationRow& r : rows)
        next = std::max(next, r.values.value(wt::N_ID).toInt() + 1);
    QHash<int, int> renamed;
    for (ConfigurationRow& r : rows) {
        const int sent = r.values.value(wt::N_ID).toInt();
        int id = sent;
        // Ids of zero or below, or missing ones, always get a fresh number.
        if (id <= 0 || used.contains(id))
            id = next++;
        if (sent > 0 && id != sent)
            renamed.insert(sent, id);
        used.insert(id);
        r.values.insert(wt::N_ID, id);
    }
    for (ConfigurationRow& r : rows) {
        const int parent = r.values.value(wt::N_PARENT_ID).toInt();
        if (renamed.contains(parent))
            r.values.insert(wt::N_PARENT_ID, renamed.value(parent));
    }
    data.rows += rows;
    // Row numbers are renumbered 1..n over the merged list.
    for (int i = 0; i < data.rows.size(); ++i)
        data.rows[i].number = i + 1;
    // A new configuration replaces the rows, also when it brings none.
    data.detailCount =
        staged.newConfiguration ? std::max<int>(1, int(data.rows.size())) : int(data.rows.size());
    m_configurator.applyReceived(data, staged.specificationNote, staged.newConfiguration);
}

void ProjectManagerLink::ActionAddBoxExecute()
{
    // A call made while an export is running returns at once; the rollback clears the flag on
    // every return.
    if (m_exporting)
        return;
    const QScopedValueRollback<bool> exporting(m_exporting, true);
    // The quantity is checked before anything is sent: a box is stored whole or not at all.
    const QString quantityText = m_configurator.passportQuantity().trimmed();
    bool whole = false;
    const int quantity = quantityText.toInt(&whole);
    if (!whole) {
        m_configurator.showProblem("LabelPmQuantityNotWhole",
                                   tr("The passport quantity \"%1\" is not a whole number: the box was not "
                                      "sent to the project manager."),
                                   quantityText);
        return;
    }
    // This local cursor is separate from m_cursorShown, which belongs to incoming transfers.
    bool cursor = hasGui();
    if (cursor)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    auto restoreCursor = [&cursor] {
        if (cursor)
            QGuiApplication::restoreOverrideCursor();
        cursor = false;
    };
    // The program ended part-way: nothing more is sent, and the user is told.
    auto stopped = [&] {
        restoreCursor();
        m_configurator.showProblem("LabelPmGone", tr("The project manager program has ended: the box was not "
                                                     "stored in the project."));
    };
    if (gone(send(pm::TransferBegins, {})))
        return stopped();
    const TRecDrawObject question = pmrecords::questionHeader(m_state);
    qint32 box = send(pm::AskBoxId, pmrecords::recordText(question));
    if (gone(box))
        return stopped();
    // A positive reply means the box already exists. The cursor is lifted while the user is asked.
    if (box > 0) {
        const TitleBlock& t = m_state.titleBlock;
        restoreCursor();
        const auto answer = m_configurator.askToReplaceBox(t.projectName[1] + u'.' + t.projectName[2] + u' ' +
                                                           t.projectName[3]);
        if (answer == ProjectManagerConfigurator::Answer::Cancel) {
            // Cancel closes the transfer that TransferBegins opened.
            send(pm::TransferEnds, {});
            return;
        }
        if (answer == ProjectManagerConfigurator::Answer::No)
            box = 0;
        cursor = hasGui();
        if (cursor)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    TRecDrawObject record = pmrecords::transferHeader(m_state, box, m_configurator.typeCode());
    const QByteArray header = pmrecords::recordText(record);
    const qint32 stored = send(pm::Header, header);
    if (gone(stored))
        return stopped();
    // A positive stored id is followed by NewConfiguration carrying the same header text.
    if (stored > 0 && gone(send(pm::NewConfiguration, header)))
        return stopped();

    ResetDrawObject(record);
    const ConfigurationData configuration = m_configurator.currentConfiguration();
    QList<link::Message> rows;
    rows.reserve(configuration.rows.size());
    for (const ConfigurationRow& row : configuration.rows) {
        // Each row record carries the stored id in nId.
        record = pmrecords::rowRecord(row, stored);
        rows.append({pm::Row, pmrecords::recordText(record)});
    }
    // The test hook or a missing channel sends rows one by one; otherwise a single batch is used.
    if (sender || !m_process || !m_process->channel()) {
        for (const link::Message& m : rows)
            if (gone(send(m.code, m.text)))
                return stopped();
    } else if (!rows.isEmpty()) {
        // One round trip for all rows; each is handled as if sent alone.
        const QList<qint32> results = m_process->channel()->sendBatch(rows);
        // Any -1 in the batch means the program ended, so the remaining messages are not sent.
        if (std::any_of(results.begin(), results.end(), [](qint32 r) { return r == -1; }))
            return stopped();
    }
    if (gone(send(pm::TransferEnds, {})))
        return stopped();
    // The box-end messages carry the stored id in nId; the quantity messages then also carry the
    // checked quantity in nCount.
    record.nId = stored;
    for (int code : {pm::BoxEnds1, pm::BoxEnds2})
        if (gone(send(code, pmrecords::recordText(record))))
            return stopped();
    record.nCount = quantity;
    for (int code : {pm::Quantity1, pm::Quantity2, pm::BoxStored})
        if (gone(send(code, pmrecords::recordText(record))))
            return stopped();
    restoreCursor();
}

} // namespace boxcraft
