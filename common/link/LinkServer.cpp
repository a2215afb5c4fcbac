/*
 * Listens on a new socket for one companion and hands back the connected LinkChannel. listen()
 * makes a random 64-hex-digit token and a socket path named with the pid and random digits;
 * accept() polls the listening socket and every pending connection together, checks peer
 * credentials on arrival, reads exactly one hello's worth of bytes from each and compares its
 * token. The first match becomes the channel, and listening stops; refusals are counted in
 * m_refused.
 */
#include "common/link/LinkServer.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace boxcraft::link {

namespace {

QByteArray randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    // bytes / 4 words fill the buffer; the callers ask for 32 and 8 bytes, giving 64 and 16 hex
    // digits.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), bytes / 4);
    return raw.toHex();
}

// Compares without stopping at the first difference, so the time taken tells nothing of how
// much of a guessed token was right.
bool sameToken(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    // OR-ing every byte's difference takes the same loop whether the first or the last byte
    // differs.
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

std::unique_ptr<LinkServer> LinkServer::listen(const QString& folder, QString* error)
{
    auto refuse = [&](const QString& why) {
        if (error)
            *error = why;
        return nullptr;
    };
    if (folder.isEmpty())
        return refuse(QStringLiteral("no private runtime folder"));
    std::unique_ptr<LinkServer> server(new LinkServer);
    server->m_expectedUid = ::getuid();
    server->m_token = randomHex(kTokenLength / 2);
    // The pid and random digits keep paths of several servers in one folder distinct.
    server->m_path = QStringLiteral("%1/link-%2-%3.sock")
                         .arg(folder)
                         .arg(::getpid())
                         .arg(QString::fromLatin1(randomHex(8)));
    const QByteArray path = QFile::encodeName(server->m_path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path and its terminating zero must fit in sun_path.
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return refuse(QStringLiteral("socket path too long: %1").arg(server->m_path));
    std::memcpy(address.sun_path, path.constData(), path.size());
    // Non-blocking lets the accept loop drain every waiting connection and stop at EAGAIN.
    server->m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (server->m_fd < 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    if (::bind(server->m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(server->m_fd, 16) != 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    return server;
}

LinkServer::~LinkServer()
{
    stopListening();
}

void LinkServer::stopListening()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        ::unlink(QFile::encodeName(m_path).constData());
    }
}

std::unique_ptr<LinkChannel> LinkServer::accept(int timeoutMs, const std::function<bool()>& stillWaiting,
                                                QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return nullptr;
    };
    // A connection that has not yet said its whole hello. Exactly the hello's bytes are read:
    // whatever the companion sends after it belongs to the channel.
    constexpr qsizetype helloSize = 4 + 1 + kTokenLength + 8;
    struct Pending
    {
        int fd = -1;
        QDeadlineTimer bound;
        QByteArray bytes;
    };
    std::vector<Pending> pending;
    // Erasing keeps pending in step with the watched list built on the next pass.
    auto drop = [&](std::size_t i) {
        ++m_refused;
        ::close(pending[i].fd);
        pending.erase(pending.begin() + qsizetype(i));
    };
    // Closes whatever is still pending when accept() returns by any path; the accepted fd is
    // erased from the list before returning.
    struct CloseAll
    {
        std::vector<Pending>& list;
        ~CloseAll()
        {
            for (const Pending& p : list)
                ::close(p.fd);
        }
    } closeAll{pending};

    const QDeadlineTimer deadline(timeoutMs);
    while (m_fd >= 0) {
        if (deadline.hasExpired())
            return fail(QStringLiteral("no companion said hello in time"));
        if (stillWaiting && !stillWaiting())
            return fail(QStringLiteral("the companion ended before it said hello"));
        for (std::size_t i = pending.size(); i-- > 0;)
            if (pending[i].bound.hasExpired())
                drop(i); // silent, or a hello cut short: it holds nobody up

        std::vector<pollfd> watched{{m_fd, POLLIN, 0}};
        // Waits at most 50 ms so stillWaiting and the overall deadline are checked often, and no
        // longer than the nearest pending bound.
        qint64 wait = std::min<qint64>(50, std::max<qint64>(0, deadline.remainingTime()));
        for (const Pending& p : pending) {
            watched.push_back({p.fd, POLLIN, 0});
            wait = std::min<qint64>(wait, std::max<qint64>(0, p.bound.remainingTime()));
        }
        // A timeout or an interrupted poll goes back to the deadline and bound checks.
        if (::poll(watched.data(), watched.size(), int(wait)) <= 0)
            continue;

        for (std::size_t i = pending.size(); i-- > 0;) {
            // watched[0] is the listening socket, so pending[i] sits at i + 1; walking backwards
            // keeps indices below an erased entry valid.
            if (!watched[i + 1].revents)
                continue;
            Pending& p = pending[i];
            char buffer[helloSize];
            // Asks only for the bytes still missing from the hello, leaving anything after it in
            // the socket for the channel.
            const ssize_t n = ::recv(p.fd, buffer, std::size_t(helloSize - p.bytes.size()), MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            // Zero is an orderly close before a full hello; other errors also drop the connection.
            if (n <= 0) {
                drop(i);
                continue;
            }
            p.bytes.append(buffer, n);
            if (p.bytes.size() < helloSize)
                continue;
            // A length field that doesn't match the 77 bytes leaves the frame incomplete or
            // malformed, and next() returns nothing, so the connection is dropped.
            FrameDecoder decoder;
            decoder.feed(p.bytes.constData(), p.bytes.size());
            const std::optional<Frame> hello = decoder.next();
            if (!hello || hello->type != FrameType::Hello || !sameToken(hello->token, m_token)) {
                drop(i);
                continue;
            }
            auto channel = std::make_unique<LinkChannel>(p.fd);
            // Removed from pending so the closing guard leaves the channel's fd open.
            pending.erase(pending.begin() + qsizetype(i));
            channel->setPeerWindowId(hello->windowId);
            stopListening(); // one-time: nobody else can connect with this token
            return channel;
        }

        if (watched[0].revents) {
            for (;;) {
                // Takes every waiting connection until the non-blocking socket reports none.
                const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd < 0)
                    break;
                ucred peer{};
                socklen_t length = sizeof peer;
                // SO_PEERCRED gives the connecting process's uid and pid; the pid is checked only
                // when one was set.
                if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 ||
                    peer.uid != m_expectedUid || (m_expectedPid != 0 && peer.pid != m_expectedPid)) {
                    ++m_refused; // another user's process, or not the companion that was started
                    ::close(fd);
                    continue;
                }
                // A connection made near the end of the overall wait gets only the time left, not
                // a full second.
                const qint64 bound = std::min<qint64>(kHelloTimeoutMs, deadline.remainingTime());
                pending.push_back({fd, QDeadlineTimer(bound), {}});
            }
        }
    }
    return fail(QStringLiteral("the link is no longer listening"));
}

} // namespace boxcraft::link
