#pragma once

#include "common/link/LinkFrames.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace boxcraft::link {

// The environment variables that hand a companion its link: the socket path and the one-time
// token. The companion removes both from its environment once read.
inline constexpr char kSocketVariable[] = "BOXCRAFT_LINK_SOCKET";
inline constexpr char kTokenVariable[] = "BOXCRAFT_LINK_TOKEN";
// Bound on every wait of the link: a peer that does not answer within it counts as gone.
inline constexpr int kDefaultTimeoutMs = 10000;

// One end of a connected link. A message is (code, text) and gets an integer result. Sending is
// synchronous: send() writes the request and reads frames until its reply comes; requests that
// arrive meanwhile are handled at once and answered (nested), so two programs that send to each
// other never wait on each other. A peer that closes, breaks the protocol or does not answer
// within the bound is gone: the result is -1, and every later send returns -1 at once.
class LinkChannel : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<qint32(qint32 code, const QByteArray& text)>;

    // Takes a connected stream socket.
    explicit LinkChannel(int fd, QObject* parent = nullptr);
    ~LinkChannel() override;

    // The client end: connects to the socket, checks that its owner is this user, and says hello
    // with the token and the window id (0 when there is no window to embed). Null on failure,
    // with the reason in *error.
    static std::unique_ptr<LinkChannel> connectTo(const QString& socketPath, const QByteArray& token,
                                                  quint64 windowId, QString* error = nullptr);

    // What answers the peer's requests; without one every request gets 0.
    void setRequestHandler(Handler handler) { m_handler = std::move(handler); }
    // Serve requests from the event loop while no send() is waiting.
    void startServing();
    // Serve requests without an event loop: waits up to timeoutMs for frames and handles what
    // came. False once the peer is gone.
    bool serveFor(int timeoutMs);

    qint32 send(qint32 code, const QByteArray& text, int timeoutMs = kDefaultTimeoutMs);
    // Many messages in one round trip: the peer handles them in order, as many single sends
    // would be handled, and the results come back in that order. All -1 when the peer is gone.
    QList<qint32> sendBatch(const QList<Message>& messages, int timeoutMs = kDefaultTimeoutMs);
    // Tells the peer the link ends, then closes this end.
    void sendClose();

    bool isConnected() const { return m_fd >= 0; }
    // The peer's window id from its hello (set by the accepting server).
    quint64 peerWindowId() const { return m_peerWindowId; }
    void setPeerWindowId(quint64 id) { m_peerWindowId = id; }

signals:
    // The peer is gone (closed, broke the protocol or timed out). Emitted once.
    void closed();
    // The peer asked to close the link.
    void closeRequested();

private:
    bool writeAll(const QByteArray& data, const QDeadlineTimer& deadline);
    // Reads what is there, waiting at most until the deadline; false when the peer is gone.
    bool readSome(const QDeadlineTimer& deadline);
    // Handles every complete frame buffered; stops early when waitingFor's reply has come.
    void dispatchBuffered();
    bool handleFrame(Frame& frame);
    void markGone();
    void onReadable();
    bool waitForReply(quint32 sequence, const QDeadlineTimer& deadline);

    int m_fd = -1;
    quint32 m_nextSequence = 1;
    quint64 m_peerWindowId = 0;
    FrameDecoder m_decoder;
    Handler m_handler;
    QSocketNotifier* m_notifier = nullptr;
    int m_sendDepth = 0;
    // Replies that came while a nested send waited for its own.
    QHash<quint32, QList<qint32>> m_replies;
    bool m_goneSignalled = false;
};

} // namespace boxcraft::link
