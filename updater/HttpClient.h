#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkReply;

namespace boxcraft::updater {

// The progress of a transfer, as the HTTP client reports it: the start once the server has
// answered with success (expected byte count, -1 when the server sends none), the bytes received
// so far after every piece, and the end once a started transfer is over, whether it succeeded
// or not.
class TransferEvents
{
public:
    virtual ~TransferEvents() = default;
    virtual void IdHTTPWorkBegin(qint64 expectedBytes) = 0;
    virtual void IdHTTPWork(qint64 bytesSoFar) = 0;
    virtual void IdHTTPWorkEnd() = 0;
};

// GET requests that block the caller: the request runs in a local event loop, so the window is
// still painted and the progress events arrive while the caller waits. One client is used for a
// whole run, so the cookies a server sets are sent back with the later requests. No proxy.
// Only a 2xx status is a success; every other status, a refused or broken connection, a body
// over the size limit and a time-out are failures.
class HttpClient
{
public:
    enum class Failure {
        None,
        BadAddress,  // not an http or https address
        Network,     // unreachable, refused, broken off, an error status
        TimedOut,    // no answer within the bound
        TooLarge,    // the body is larger than allowed
        SinkRefused, // the receiver could not keep a piece (a full disk)
        Cancelled,   // cancel() or the application quit
    };
    struct Result
    {
        Failure failure = Failure::None;
        QString reason; // for the diagnostic log
        bool ok() const { return failure == Failure::None; }
    };
    // How long a request may go without receiving anything. A short text answer gets the whole
    // time once; a download may take longer as long as bytes keep coming.
    enum class Deadline { Whole, BetweenPieces };
    struct Limits
    {
        int timeoutMs = 15000;
        Deadline deadline = Deadline::Whole;
        qint64 maxBytes = 64 * 1024;
        // With BetweenPieces: the bound of the whole transfer, so that a server that drips a byte
        // now and then cannot keep it going for ever. 0: none.
        qint64 totalMs = 0;
        // How long the server may take to begin its answer (connect, then the first bytes): a
        // server that accepts and never answers is given up after this, whatever the time-out
        // above. 0: no bound of its own.
        int answerMs = 0;
    };
    // Takes each received piece of a successful answer; false stops the transfer.
    using Sink = std::function<bool(const QByteArray& piece)>;

    HttpClient();

    Result get(const QUrl& url, const Limits& limits, const Sink& sink, TransferEvents* events);
    // The body of a short text answer (at most kMaxTextBytes), empty on failure; *result tells
    // which.
    QByteArray getText(const QUrl& url, int timeoutMs, Result* result, TransferEvents* events,
                       int answerMs = 0);

    // Gives up the running request (the window was closed during the download).
    void cancel();

    static const QByteArray kAccept;
    static const QByteArray kUserAgent;
    // The answers to the version and file-name requests are a line of text.
    static constexpr qint64 kMaxTextBytes = 64 * 1024;

private:
    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_running;
    bool m_cancelled = false;
};

} // namespace boxcraft::updater
