#pragma once

#include "common/link/LinkChannel.h"

#include <QObject>
#include <QString>

#include <memory>

class QProcess;

namespace boxcraft::link {

// Whether an X11 window id names a window of the given process (its _NET_WM_PID): a companion's
// hello may name only a window of its own, never one of this program's (which would vanish
// into the panel) nor another program's. False wherever there is no X11 connection.
bool isWindowOfProcess(quint64 windowId, qint64 processId);

// A companion program (the drawing program, the project manager) started as a child with its
// link. The child gets the socket path and the one-time token in its environment and dies with
// this process (PR_SET_PDEATHSIG), so no companion ever outlives the program that started it.
class CompanionProcess : public QObject
{
    Q_OBJECT
public:
    explicit CompanionProcess(QObject* parent = nullptr);
    ~CompanionProcess() override;

    // Starts the program and waits (at most the bound) for its hello, which only the started
    // process may say. False when the program is missing, cannot start, ends or stays silent:
    // then nothing runs. A window id in the hello that is not the program's own is dropped
    // (windowId() is 0): the program then keeps its own window.
    bool start(const QString& program, int timeoutMs = kDefaultTimeoutMs, QString* error = nullptr);

    bool isRunning() const;
    LinkChannel* channel() const { return m_channel.get(); }
    quint64 windowId() const { return m_channel ? m_channel->peerWindowId() : 0; }
    qint64 processId() const;

    // The close message, then up to graceMs for the program to end; after that it is terminated,
    // and killed if it still does not end.
    void close(int graceMs = 3000);

signals:
    // The companion ended or its link broke.
    void gone();

private:
    QProcess* m_process = nullptr;
    std::unique_ptr<LinkChannel> m_channel;
};

} // namespace boxcraft::link
