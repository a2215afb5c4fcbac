/*
 * Runs one end of the link over a non-blocking Unix stream socket, with FrameDecoder buffering
 * incoming bytes. send() and sendBatch() write a request, then waitForReply() reads and handles
 * frames until the reply with their sequence number is stored in m_replies. Requests that arrive
 * meanwhile go through handleFrame() to the handler, which may send again; m_sendDepth counts
 * these nested sends, and the socket notifier stays disabled until the outermost one returns. Any
 * failure goes through markGone(), which closes the socket once and queues closed(); after that
 * m_fd is -1 and every send fails at once.
 */
#include "common/link/LinkChannel.h"

#include <QFile>
#include <QMetaObject>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace boxcraft::link {

namespace {

int remainingMs(const QDeadlineTimer& deadline)
{
    const qint64 ms = deadline.remainingTime();
    // A negative remaining time means no deadline and gives poll's -1 (wait forever); the cap at
    // 2^30 ms keeps a long deadline within int.
    return ms < 0 ? -1 : int(std::min<qint64>(ms, 1 << 30));
}

} // namespace

LinkChannel::LinkChannel(int fd, QObject* parent) : QObject(parent), m_fd(fd)
{
    // Non-blocking mode lets writeAll and readSome wait through poll with a deadline instead of
    // blocking inside send or recv.
    if (m_fd >= 0) {
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(m_fd, F_SETFD, FD_CLOEXEC);
    }
}

LinkChannel::~LinkChannel()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::unique_ptr<LinkChannel> LinkChannel::connectTo(const QString& socketPath, const QByteArray& token,
                                                    quint64 windowId, QString* error)
{
    auto refuse = [&](const QString& why) {
        if (error)
            *error = why;
        return nullptr;
    };
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= qsizetype(sizeof address.sun_path))
        return refuse(QStringLiteral("socket path missing or too long"));
    std::memcpy(address.sun_path, path.constData(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return refuse(why);
    }
    // The listening end must be this user's too: a socket of someone else is not our host.
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::getuid()) {
        ::close(fd);
        return refuse(QStringLiteral("the socket belongs to another user"));
    }
    // The channel owns fd from here, so a failed hello closes it when the channel is destroyed.
    auto channel = std::make_unique<LinkChannel>(fd);
    if (!channel->writeAll(encodeHello(token, windowId), QDeadlineTimer(kDefaultTimeoutMs)))
        return refuse(QStringLiteral("the host closed the link"));
    return channel;
}

void LinkChannel::startServing()
{
    if (m_fd < 0 || m_notifier)
        return;
    // The notifier is owned by this object; markGone disables and schedules its deletion.
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LinkChannel::onReadable);
}

void LinkChannel::markGone()
{
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    // The flag keeps closed() to one emission even though markGone runs on many failure paths.
    if (!m_goneSignalled) {
        m_goneSignalled = true;
        // Queued: whoever listens may delete this channel, which must not happen inside send().
        QMetaObject::invokeMethod(this, &LinkChannel::closed, Qt::QueuedConnection);
    }
}

bool LinkChannel::writeAll(const QByteArray& data, const QDeadlineTimer& deadline)
{
    qsizetype done = 0;
    while (done < data.size()) {
        if (m_fd < 0)
            return false;
        const ssize_t n = ::send(m_fd, data.constData() + done, data.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The peer's buffer is full. Keep reading what it sends meanwhile (buffered, handled
            // after this write), so two ends writing at once never block each other.
            pollfd p{m_fd, POLLOUT | POLLIN, 0};
            // A poll error such as EINTR (ready < 0) falls through to continue and retries the
            // send.
            const int ready = ::poll(&p, 1, remainingMs(deadline));
            // Zero means the deadline passed with the peer still not draining: the peer counts as
            // gone.
            if (ready == 0) {
                markGone();
                return false;
            }
            // Bytes read here are only fed to the decoder; the frames are handled later by
            // waitForReply or dispatchBuffered.
            if (ready > 0 && (p.revents & POLLIN) && !readSome(QDeadlineTimer(0)))
                return false;
            // An error or hangup without writability means the send can never finish.
            if (ready > 0 && (p.revents & (POLLERR | POLLHUP)) && !(p.revents & POLLOUT)) {
                markGone();
                return false;
            }
            continue;
        }
        // Reached on n == 0 or any error other than EINTR and EAGAIN, such as EPIPE, which
        // MSG_NOSIGNAL turns into an error instead of a signal.
        markGone();
        return false;
    }
    return true;
}

bool LinkChannel::readSome(const QDeadlineTimer& deadline)
{
    if (m_fd < 0)
        return false;
    pollfd p{m_fd, POLLIN, 0};
    int ready;
    // Only EINTR restarts the wait; each retry recomputes the time left.
    do
        ready = ::poll(&p, 1, remainingMs(deadline));
    while (ready < 0 && errno == EINTR);
    if (ready == 0)
        return true; // nothing yet; the caller watches its deadline
    if (ready < 0) {
        markGone();
        return false;
    }
    // A recv that fills the whole 64 KiB buffer may have left more behind, so the loop reads
    // again; a shorter read ends it without a further recv.
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            m_decoder.feed(buffer, n);
            // True while the decoder is intact; otherwise markGone runs and the comma expression
            // yields false.
            if (n < qsizetype(sizeof buffer))
                return !m_decoder.failed() || (markGone(), false);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return !m_decoder.failed() || (markGone(), false);
        markGone(); // end of stream or a socket error: the peer is gone
        return false;
    }
}

bool LinkChannel::handleFrame(Frame& frame)
{
    switch (frame.type) {
    case FrameType::Request: {
        const Message& m = frame.messages.first();
        // The handler may itself call send(), which nests inside the current send or dispatch.
        const qint32 result = m_handler ? m_handler(m.code, m.text) : 0;
        return writeAll(encodeReply(frame.sequence, result), QDeadlineTimer(kDefaultTimeoutMs));
    }
    case FrameType::Batch: {
        QList<qint32> results;
        results.reserve(frame.messages.size());
        for (const Message& m : frame.messages)
            results.append(m_handler ? m_handler(m.code, m.text) : 0);
        return writeAll(encodeBatchReply(frame.sequence, results), QDeadlineTimer(kDefaultTimeoutMs));
    }
    case FrameType::Reply:
    case FrameType::BatchReply:
        // Kept for the send that waits for it; a reply nobody waits for (its send timed out
        // and the link was given up) cannot arrive, as the link is closed then.
        m_replies.insert(frame.sequence, frame.results);
        return true;
    case FrameType::Close:
        emit closeRequested();
        markGone();
        return false;
    case FrameType::Hello:
        // A second hello is a protocol error.
        markGone();
        return false;
    }
    return false;
}

bool LinkChannel::waitForReply(quint32 sequence, const QDeadlineTimer& deadline)
{
    for (;;) {
        // Frames already read are handled first: a peer may answer and close at once.
        while (auto frame = m_decoder.next()) {
            // Handling may answer nested requests, and any error in it closes the link, which the
            // m_fd check below then sees.
            handleFrame(*frame);
            if (m_replies.contains(sequence))
                return true;
        }
        if (m_decoder.failed()) {
            markGone();
            return false;
        }
        if (m_fd < 0)
            return false;
        if (deadline.hasExpired()) {
            markGone(); // a peer that does not answer within the bound is gone
            return false;
        }
        // Its result is ignored: a gone peer shows as m_fd < 0 or a failed decoder on the next
        // pass.
        readSome(deadline);
    }
}

qint32 LinkChannel::send(qint32 code, const QByteArray& text, int timeoutMs)
{
    const QList<qint32> results = sendBatch({Message{code, text}}, timeoutMs);
    // sendBatch returns one entry for a one-message list, so -1 here means the send failed.
    return results.isEmpty() ? -1 : results.first();
}

QList<qint32> LinkChannel::sendBatch(const QList<Message>& messages, int timeoutMs)
{
    // Preset so that every failure path returns one -1 per message.
    QList<qint32> failed(messages.size(), -1);
    if (m_fd < 0 || messages.isEmpty())
        return failed;
    const QDeadlineTimer deadline(timeoutMs);
    // Each top-level or nested send takes its own number, so replies to nested sends never match
    // an outer wait.
    const quint32 sequence = m_nextSequence++;
    // A single message travels as a Request, whose Reply has one result, keeping results.size() ==
    // 1.
    const QByteArray frame = messages.size() == 1
                                 ? encodeRequest(sequence, messages.first().code, messages.first().text)
                                 : encodeBatch(sequence, messages);
    ++m_sendDepth;
    // Disabled so the event loop cannot enter onReadable while this send reads the socket itself.
    if (m_notifier)
        m_notifier->setEnabled(false);
    const bool ok = writeAll(frame, deadline) && waitForReply(sequence, deadline);
    --m_sendDepth;
    // Only the outermost send turns the notifier back on; a nested one leaves it off for the send
    // it runs inside.
    if (m_notifier && m_sendDepth == 0) {
        m_notifier->setEnabled(true);
        // Frames read together with the reply wait in the buffer; the notifier will not
        // announce them again.
        if (m_decoder.hasBufferedBytes())
            QMetaObject::invokeMethod(this, &LinkChannel::dispatchBuffered, Qt::QueuedConnection);
    }
    if (!ok)
        return failed;
    QList<qint32> results = m_replies.take(sequence);
    // For example, a three-message batch answered with two results is treated as a protocol error
    // and returns three -1s.
    if (results.size() != messages.size()) {
        markGone(); // a reply that does not match its request
        return failed;
    }
    return results;
}

void LinkChannel::sendClose()
{
    if (m_fd < 0)
        return;
    // A short bound, and the link is closed whether or not the Close frame got out.
    writeAll(encodeClose(), QDeadlineTimer(1000));
    markGone();
}

void LinkChannel::dispatchBuffered()
{
    // During a send, waitForReply handles the frames itself.
    if (m_sendDepth > 0)
        return;
    while (auto frame = m_decoder.next())
        handleFrame(*frame);
    if (m_decoder.failed())
        markGone();
}

bool LinkChannel::serveFor(int timeoutMs)
{
    // readSome returns true on a timeout with nothing read, so the connection state is taken from
    // m_fd instead.
    readSome(QDeadlineTimer(timeoutMs));
    dispatchBuffered();
    return isConnected();
}

void LinkChannel::onReadable()
{
    // The notifier is disabled during a send, but an activation queued before that may still
    // arrive.
    if (m_sendDepth > 0)
        return;
    readSome(QDeadlineTimer(0));
    dispatchBuffered();
}

} // namespace boxcraft::link
