// pm: the project manager the configurator starts into its left panel. It keeps projects with
// their boxes and exchanges configurations with the configurator over the link; started by hand it
// is a project book of its own.
#include "PmSession.h"
#include "PmWindow.h"
#include "ProjectBook.h"

#include "common/AppPaths.h"
#include "common/link/LinkChannel.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>

#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pm"));
    QApplication::setOrganizationName(QStringLiteral("VexoConfigurator"));
    using namespace boxcraft;

    // The link's path and one-time token are read once and removed from the environment.
    const QString socketPath = qEnvironmentVariable(link::kSocketVariable);
    const QByteArray token = qgetenv(link::kTokenVariable);
    ::unsetenv(link::kSocketVariable);
    ::unsetenv(link::kTokenVariable);

    pm::ProjectBook book;
    if (!book.open(pm::ProjectBook::defaultPath())) {
        qWarning().noquote() << "pm: the project book cannot be opened:" << book.lastError();
        if (socketPath.isEmpty())
            QMessageBox::critical(nullptr, QStringLiteral("pm"), book.lastError());
        return 1;
    }
    pm::PmSession session(book);
    pm::PmWindow window(book, session, AppPaths().file(QStringLiteral("Lang")));
    const bool linked = !socketPath.isEmpty();
    // Only X11 windows can be embedded in another program's window.
    const bool embeddable = linked && QGuiApplication::platformName() == u"xcb";
    if (embeddable) {
        window.setAttribute(Qt::WA_NativeWindow);
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.move(-10000, -10000);
    }
    window.show();
    if (!linked) {
        window.setLanguage(2);
        return app.exec();
    }

    QString why;
    const auto channel =
        link::LinkChannel::connectTo(socketPath, token, embeddable ? quint64(window.winId()) : 0, &why);
    if (!channel) {
        qWarning().noquote() << "pm: no link to the configurator:" << why;
        return 1;
    }
    session.sender = [&channel](int code, const QByteArray& text) { return channel->send(code, text); };
    session.batchSender = [&channel](const QList<link::Message>& messages) {
        return channel->sendBatch(messages);
    };
    channel->setRequestHandler(
        [&session](qint32 code, const QByteArray& text) { return session.handle(code, text); });
    QObject::connect(&session, &pm::PmSession::panelResized, &window, [&window](QSize size) {
        if (size.isValid() && !size.isEmpty())
            window.resize(size);
    });
    window.setLinked(true);
    QObject::connect(channel.get(), &link::LinkChannel::closed, &app, &QCoreApplication::quit);
    channel->startServing();
    return app.exec();
}
