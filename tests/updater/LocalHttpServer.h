#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace boxcraft::test {

// A scripted HTTP server on 127.0.0.1 for the updater's tests, served by the test's own thread:
// the updater's blocking requests run a local event loop, which serves this server as well.
// Everything it holds (the listening socket and every connection) ends with it.
class LocalHttpServer : public QObject
{
    Q_OBJECT
public:
    enum class Length {
        Sent,       // Content-Length is sent and the whole body follows
        Omitted,    // no length: the body ends when the connection closes
        CutHalfWay, // the full length is announced, half the body is sent, the connection closes
    };
    struct Route
    {
        int status = 200;
        QByteArray body;
        Length length = Length::Sent;
        bool neverAnswer = false; // the request is read and the connection kept, without a reply
        QByteArray setCookie;
        int dripMs = 0; // not 0: the body is sent one byte at a time, this far apart
    };
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };

    LocalHttpServer();

    void route(const QByteArray& path, const Route& route) { m_routes.insert(path, route); }
    // "http://127.0.0.1:<port>/"; an unknown path is answered 404.
    QUrl base() const;
    const QList<Request>& requests() const { return m_requests; }
    int requestCount(const QByteArray& path) const;

    // An address where nothing listens: every connection is refused.
    static QUrl refusingBase();

private:
    void accept();
    void serve(QTcpSocket* socket);

    QTcpServer m_server;
    QHash<QByteArray, Route> m_routes;
    QList<Request> m_requests;
};

} // namespace boxcraft::test
