#pragma once

#include "common/link/LinkChannel.h"

#include <QString>

#include <functional>
#include <memory>
#include <sys/types.h>

namespace boxcraft::link {

// The listening end for one companion: a socket in the private runtime folder and a random
// one-time token. The first connection that comes from this user (and, once set, from the
// companion's own process) and says hello with the token is the link; every other connection is
// refused and closed. Connections are served side by side, each with its own short bound for its
// hello, so one that stays silent or sends part of a hello holds nobody else up. Once accepted,
// the socket file is removed, so the token cannot be used again.
class LinkServer
{
public:
    // Null when the folder cannot hold a socket, with the reason in *error.
    static std::unique_ptr<LinkServer> listen(const QString& folder, QString* error = nullptr);
    ~LinkServer();

    const QString& socketPath() const { return m_path; }
    const QByteArray& token() const { return m_token; }

    // A connection has this long to say hello after it was made (never past the whole wait).
    static constexpr int kHelloTimeoutMs = 1000;

    // Waits for the companion's hello until the time-out. stillWaiting is asked between short
    // waits (a companion that died will never say hello). Null when nobody valid came, with the
    // reason in *error.
    std::unique_ptr<LinkChannel> accept(int timeoutMs = kDefaultTimeoutMs,
                                        const std::function<bool()>& stillWaiting = {},
                                        QString* error = nullptr);

    // The user whose peers are accepted: this process's user. Tests set another to see a
    // peer of a different user refused.
    void setExpectedUid(uid_t uid) { m_expectedUid = uid; }
    // The process whose hello is accepted (the companion that was started); 0: any process of
    // the user.
    void setExpectedPid(pid_t pid) { m_expectedPid = pid; }
    int refusedCount() const { return m_refused; }

private:
    LinkServer() = default;
    void stopListening();

    int m_fd = -1;
    QString m_path;
    QByteArray m_token;
    uid_t m_expectedUid = 0;
    pid_t m_expectedPid = 0;
    int m_refused = 0;
};

} // namespace boxcraft::link
