/*
 * Serves scripted HTTP answers from a local listening socket. accept takes each new connection,
 * parents it to the server and sends every readyRead to serve. serve gathers bytes until the head
 * ends, records the request and answers from the route table. Routes and recorded requests live in
 * the object: tests set routes before the updater asks, and read the requests afterwards. An
 * answer is written in one go, or byte by byte on a timer, and the connection is then closed.
 */
#include "LocalHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace boxcraft::test {

namespace {
// Property name under which a socket keeps the bytes of a request head that has not ended yet.
const char* kPending = "pendingRequest";
}

LocalHttpServer::LocalHttpServer()
{
    // Port 0 lets the system pick a free port, which base() reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
}

QUrl LocalHttpServer::base() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()));
}

int LocalHttpServer::requestCount(const QByteArray& path) const
{
    return int(std::count_if(m_requests.begin(), m_requests.end(),
                             [&](const Request& r) { return r.path == path; }));
}

QUrl LocalHttpServer::refusingBase()
{
    // The port is bound and released at once, so when this returns nothing listens there.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
}

void LocalHttpServer::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // The sockets are the server's children: they close when the test's server goes.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
    }
}

void LocalHttpServer::serve(QTcpSocket* socket)
{
    // A head may arrive over several readyRead signals. Earlier pieces are taken back from the
    // socket's property and joined until the blank line appears.
    QByteArray pending = socket->property(kPending).toByteArray() + socket->readAll();
    const qsizetype headEnd = pending.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        socket->setProperty(kPending, pending);
        return;
    }
    socket->setProperty(kPending, QByteArray());

    // Splitting on LF leaves each CR in place, and trimmed() removes it. Any body after the head
    // is not looked at.
    const QList<QByteArray> lines = pending.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    Request request{requestLine.value(0), requestLine.value(1), {}};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // colon > 0 skips lines without a header name. For example, "Accept: text/html" is stored
        // under "accept".
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    m_requests << request;

    const auto found = m_routes.constFind(request.path);
    // A path with no route gets 404 and the body "not here".
    const Route route = found != m_routes.constEnd() ? *found : Route{.status = 404, .body = "not here"};
    if (route.neverAnswer)
        return;

    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) +
                      (route.status < 400 ? " OK" : " Error") +
                      "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
    if (!route.setCookie.isEmpty())
        head += "Set-Cookie: " + route.setCookie + "\r\n";
    if (route.length != Length::Omitted)
        head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    head += "\r\n";
    socket->write(head);
    if (route.dripMs > 0) {
        auto* drip = new QTimer(socket);
        connect(drip, &QTimer::timeout, socket,
                [socket, drip, body = route.body, sent = qsizetype(0)]() mutable {
                    if (sent < body.size()) {
                        socket->write(body.mid(sent++, 1));
                        return;
                    }
                    drip->stop();
                    socket->disconnectFromHost();
                });
        drip->start(route.dripMs);
        return;
    }
    socket->write(route.length == Length::CutHalfWay ? route.body.left(route.body.size() / 2) : route.body);
    // Sends what is queued, then closes: the end of a body without a length, or a cut transfer.
    socket->disconnectFromHost();
}

} // namespace boxcraft::test
