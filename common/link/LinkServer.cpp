#include "common/link/LinkServer.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace boxcraft::link {

namespace {

QByteArray randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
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
    server->m_path = QStringLiteral("%1/link-%2-%3.sock")
                         .arg(folder)
                         .arg(::getpid())
                         .arg(QString::fromLatin1(randomHex(8)));
    const QByteArray path = QFile::encodeName(server->m_path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return refuse(QStringLiteral("socket path too long: %1").arg(server->m_path));
    std::memcpy(address.sun_path, path.constData(), path.size());
    server->m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (server->m_fd < 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    if (::bind(server->m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(server->m_fd, 4) != 0)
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
    const QDeadlineTimer deadline(timeoutMs);
    while (m_fd >= 0) {
        if (deadline.hasExpired())
            return fail(QStringLiteral("no companion said hello in time"));
        if (stillWaiting && !stillWaiting())
            return fail(QStringLiteral("the companion ended before it said hello"));
        pollfd p{m_fd, POLLIN, 0};
        const int ready =
            ::poll(&p, 1, int(std::min<qint64>(50, std::max<qint64>(0, deadline.remainingTime()))));
        if (ready <= 0)
            continue;
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        ucred peer{};
        socklen_t length = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != m_expectedUid) {
            ++m_refused; // another user's process: never a peer
            ::close(fd);
            continue;
        }
        // The hello, within what is left of the bound; anything else than the right token
        // closes that connection and the wait goes on.
        auto channel = std::make_unique<LinkChannel>(fd);
        // Exactly the hello's bytes are read: whatever the companion sends after it belongs
        // to the channel.
        constexpr qsizetype helloSize = 4 + 1 + kTokenLength + 8;
        char buffer[helloSize];
        qsizetype got = 0;
        while (got < helloSize && !deadline.hasExpired()) {
            pollfd c{fd, POLLIN, 0};
            if (::poll(&c, 1, int(std::max<qint64>(0, deadline.remainingTime()))) <= 0)
                break;
            const ssize_t n = ::recv(fd, buffer + got, helloSize - got, 0);
            if (n <= 0)
                break;
            got += n;
        }
        FrameDecoder decoder;
        decoder.feed(buffer, got);
        const std::optional<Frame> hello = got == helloSize ? decoder.next() : std::nullopt;
        if (!hello || hello->type != FrameType::Hello || !sameToken(hello->token, m_token)) {
            ++m_refused;
            continue; // the channel closes its socket
        }
        channel->setPeerWindowId(hello->windowId);
        stopListening(); // one-time: nobody else can connect with this token
        return channel;
    }
    return fail(QStringLiteral("the link is no longer listening"));
}

} // namespace boxcraft::link
