#include "updater/HttpClient.h"

#include "updater/UpdateSettings.h"

#include <QEventLoop>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <limits>
#include <memory>

namespace boxcraft::updater {

const QByteArray HttpClient::kAccept = QByteArrayLiteral("text/html, */*");
// The update server may tell clients apart by this; it is the one the Windows program sent.
const QByteArray HttpClient::kUserAgent =
    QByteArrayLiteral("Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0");

namespace {

bool isSuccess(const QNetworkReply* reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

} // namespace

HttpClient::HttpClient()
{
    m_manager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    // The jar keeps the cookies of this run only; nothing is written to disk.
    m_manager.setCookieJar(new QNetworkCookieJar(&m_manager));
}

void HttpClient::cancel()
{
    m_cancelled = true;
    if (m_running)
        m_running->abort();
}

QByteArray HttpClient::getText(const QUrl& url, int timeoutMs, Result* result, TransferEvents* events,
                               int answerMs)
{
    QByteArray body;
    const Limits limits{
        .timeoutMs = timeoutMs, .deadline = Deadline::Whole, .maxBytes = kMaxTextBytes, .answerMs = answerMs};
    *result = get(
        url, limits,
        [&body](const QByteArray& piece) {
            body += piece;
            return true;
        },
        events);
    return result->ok() ? body : QByteArray();
}

HttpClient::Result HttpClient::get(const QUrl& url, const Limits& limits, const Sink& sink,
                                   TransferEvents* events)
{
    if (!isServerAddress(url))
        return {Failure::BadAddress, QStringLiteral("not an http or https address: ") + url.toString()};
    m_cancelled = false;

    QNetworkRequest request(url);
    request.setRawHeader("Accept", kAccept);
    request.setHeader(QNetworkRequest::UserAgentHeader, kUserAgent);
    // The body comes as the server keeps it, so its length can be checked against the announced
    // one and counts for the progress and the size limit as it is saved.
    request.setRawHeader("Accept-Encoding", "identity");
    // Redirects are followed, but never from https to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

    std::unique_ptr<QNetworkReply> reply(m_manager.get(request));
    m_running = reply.get();

    Result result;
    auto fail = [&](Failure failure, const QString& reason) {
        if (result.failure == Failure::None)
            result = {failure, reason};
        reply->abort();
    };

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setInterval(limits.timeoutMs);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        fail(Failure::TimedOut, QStringLiteral("no answer within %1 ms").arg(limits.timeoutMs));
    });
    QTimer overall;
    overall.setSingleShot(true);
    QObject::connect(&overall, &QTimer::timeout, &loop, [&] {
        fail(Failure::TimedOut, QStringLiteral("not complete within %1 ms").arg(limits.totalMs));
    });
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, &loop, [&] {
        fail(Failure::TimedOut,
             QStringLiteral("the server did not begin to answer within %1 ms").arg(limits.answerMs));
    });
    auto pieceArrived = [&] {
        answer.stop();
        if (limits.deadline == Deadline::BetweenPieces)
            deadline.start();
    };

    bool begun = false;
    qint64 expected = -1;
    qint64 received = 0;
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        pieceArrived();
        // A redirect's or an error's answer is no part of the transfer.
        if (begun || !isSuccess(reply.get()))
            return;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        expected = length.isValid() ? length.toLongLong() : -1;
        if (expected > limits.maxBytes) {
            fail(Failure::TooLarge,
                 QStringLiteral("%1 bytes announced, at most %2 allowed").arg(expected).arg(limits.maxBytes));
            return;
        }
        begun = true;
        if (events)
            events->IdHTTPWorkBegin(expected);
    });
    auto takePiece = [&] {
        const QByteArray piece = reply->readAll();
        if (!begun || result.failure != Failure::None)
            return;
        received += piece.size();
        if (received > limits.maxBytes) {
            fail(Failure::TooLarge, QStringLiteral("more than %1 bytes").arg(limits.maxBytes));
            return;
        }
        if (!sink(piece)) {
            fail(Failure::SinkRefused, QStringLiteral("the received data could not be kept"));
            return;
        }
        if (events)
            events->IdHTTPWork(received);
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        pieceArrived();
        takePiece();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);

    deadline.start();
    if (limits.answerMs > 0 && limits.answerMs < limits.timeoutMs)
        answer.start(limits.answerMs);
    if (limits.deadline == Deadline::BetweenPieces && limits.totalMs > 0)
        overall.start(int(std::min<qint64>(limits.totalMs, std::numeric_limits<int>::max())));
    if (!reply->isFinished() && !m_cancelled)
        loop.exec();
    deadline.stop();
    overall.stop();
    answer.stop();
    m_running.clear();

    // The loop also ends when the application quits; what has not come by then never will.
    if (!reply->isFinished() || m_cancelled)
        fail(Failure::Cancelled, QStringLiteral("cancelled"));
    if (result.failure == Failure::None && reply->bytesAvailable() > 0)
        takePiece();
    if (result.failure == Failure::None) {
        if (reply->error() != QNetworkReply::NoError)
            result = {Failure::Network, reply->errorString()};
        else if (!isSuccess(reply.get()))
            result = {Failure::Network,
                      QStringLiteral("HTTP status %1")
                          .arg(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())};
        // Qt may end a reply whose connection closed early without an error: a body shorter
        // than announced is a broken transfer, never a complete one.
        else if (expected >= 0 && received != expected)
            result = {Failure::Network,
                      QStringLiteral("the transfer ended after %1 of %2 bytes").arg(received).arg(expected)};
    }
    if (begun && events)
        events->IdHTTPWorkEnd();
    return result;
}

} // namespace boxcraft::updater
