/*
 * Starts a companion program as a child process and pairs it with its link connection, then shuts
 * both down. start first closes any earlier companion and listens in the private runtime folder.
 * The child receives the socket path and token in its environment; start then waits for the
 * process to start and to connect. A window id the companion names is checked against its X11
 * _NET_WM_PID through isWindowOfProcess. The process and channel are held until close, which both
 * the destructor and start call; gone fires when the channel closes or the process finishes.
 */
#include "common/link/CompanionProcess.h"

#include "common/RuntimeFolder.h"
#include "common/link/LinkServer.h"

#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <unistd.h>

namespace boxcraft::link {

bool isWindowOfProcess(quint64 windowId, qint64 processId)
{
    // Zero ids, non-positive pids and this process's own pid never match.
    if (windowId == 0 || processId <= 0 || processId == QCoreApplication::applicationPid())
        return false;
    for (QWindow* own : QGuiApplication::allWindows())
        if (own->handle() && quint64(own->winId()) == windowId)
            return false;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // Without an X11 connection, for example under another platform plugin, the answer is false.
    if (!connection)
        return false;
    static constexpr char kPidAtom[] = "_NET_WM_PID";
    // With only_if_exists set to 1, the atom is looked up but not created; NONE means no client
    // has defined it.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof kPidAtom - 1, kPidAtom), nullptr);
    if (!atom)
        return false;
    const xcb_atom_t pidAtom = atom->atom;
    // xcb replies are allocated with malloc, so they are released with free.
    std::free(atom);
    if (pidAtom == XCB_ATOM_NONE)
        return false;
    // Asks for one 32-bit CARDINAL value at offset 0.
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, xcb_window_t(windowId), pidAtom, XCB_ATOM_CARDINAL, 0, 1),
        nullptr);
    if (!property)
        return false; // no such window
    bool owned = false;
    // Only a single 32-bit value is compared; a property of any other size or format counts as not
    // owned.
    if (property->format == 32 && xcb_get_property_value_length(property) == 4)
        owned = qint64(*static_cast<const quint32*>(xcb_get_property_value(property))) == processId;
    std::free(property);
    return owned;
}

CompanionProcess::CompanionProcess(QObject* parent) : QObject(parent) {}

CompanionProcess::~CompanionProcess()
{
    // The destructor gives the companion one second to end on its own.
    close(1000);
}

bool CompanionProcess::start(const QString& program, int timeoutMs, QString* error)
{
    // Any earlier companion is closed first, so each object runs at most one.
    close(1000);
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        // A process that already started is killed and deleted, so a failed start leaves nothing
        // running.
        if (m_process) {
            m_process->kill();
            m_process->waitForFinished(1000);
            delete m_process;
            m_process = nullptr;
        }
        return false;
    };
    const QFileInfo file(program);
    if (!file.isFile() || !file.isExecutable())
        return fail(QStringLiteral("%1 is missing").arg(program));
    QString why;
    // The server lives only until start returns; the channel it accepts outlives it.
    const std::unique_ptr<LinkServer> server = LinkServer::listen(privateRuntimeFolder(&why), &why);
    if (!server)
        return fail(why);

    m_process = new QProcess(this);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kSocketVariable), server->socketPath());
    environment.insert(QString::fromLatin1(kTokenVariable), QString::fromLatin1(server->token()));
    m_process->setProcessEnvironment(environment);
    m_process->setProgram(program);
    // The child's output and input go straight through this process's terminal.
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    m_process->setInputChannelMode(QProcess::ForwardedInputChannel);
    // Taken before the fork so the child can compare it with its own parent pid.
    const pid_t parent = ::getpid();
    m_process->setChildProcessModifier([parent] {
        // The child is ended when this process ends, however it ends; if this process died
        // before the request took effect, the child ends at once.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If this process died before prctl ran, the child has a new parent and exits here.
        if (::getppid() != parent)
            ::_exit(1);
    });
    m_process->start();
    if (!m_process->waitForStarted(timeoutMs))
        return fail(QStringLiteral("%1 could not be started").arg(program));
    // The child's pid is handed to the server before any connection is accepted.
    server->setExpectedPid(pid_t(m_process->processId()));

    m_channel = server->accept(
        timeoutMs,
        [this] { return !m_process->waitForFinished(0) && m_process->state() != QProcess::NotRunning; },
        &why);
    if (!m_channel)
        return fail(why);
    // A window id that fails the check is reset to 0, so windowId() reports none.
    if (m_channel->peerWindowId() != 0 &&
        !isWindowOfProcess(m_channel->peerWindowId(), m_process->processId())) {
        qWarning().noquote() << program << "named a window that is not its own; it is not embedded";
        m_channel->setPeerWindowId(0);
    }
    // Connected only after every check passed, so a failed start never emits gone.
    connect(m_channel.get(), &LinkChannel::closed, this, &CompanionProcess::gone);
    connect(m_process, &QProcess::finished, this, &CompanionProcess::gone);
    return true;
}

bool CompanionProcess::isRunning() const
{
    // True only with a running process and a connected channel.
    return m_process && m_process->state() != QProcess::NotRunning && m_channel && m_channel->isConnected();
}

qint64 CompanionProcess::processId() const
{
    return m_process ? m_process->processId() : 0;
}

void CompanionProcess::close(int graceMs)
{
    if (m_channel) {
        // Disconnected first, so a close started from here does not emit gone.
        m_channel->disconnect(this);
        m_channel->sendClose();
        m_channel.reset();
    }
    if (!m_process)
        return;
    m_process->disconnect(this);
    // Waits graceMs, then terminates and waits up to one second, then kills and waits up to one
    // second more.
    if (m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(graceMs)) {
        m_process->terminate();
        if (!m_process->waitForFinished(1000)) {
            m_process->kill();
            m_process->waitForFinished(1000);
        }
    }
    delete m_process;
    m_process = nullptr;
}

} // namespace boxcraft::link
