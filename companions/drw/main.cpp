// drw: the drawing program the configurator starts. It draws the draw objects it is sent over
// the link and shows, prints and saves the drawing; started by hand it opens empty.
#include "DrwWindow.h"

#include "common/AppPaths.h"
#include "common/link/LinkChannel.h"

#include <QApplication>
#include <QDebug>

#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("drw"));
    using namespace boxcraft;

    // The link's path and one-time token are read once and removed from the environment, so
    // nothing this program starts can see them.
    const QString socketPath = qEnvironmentVariable(link::kSocketVariable);
    const QByteArray token = qgetenv(link::kTokenVariable);
    ::unsetenv(link::kSocketVariable);
    ::unsetenv(link::kTokenVariable);

    drw::DrwWindow window(AppPaths().file(QStringLiteral("libs")));
    const bool linked = !socketPath.isEmpty();
    // Only X11 windows can be embedded in another program's window; elsewhere (offscreen,
    // Wayland) the window stays a window of its own.
    const bool embeddable = linked && QGuiApplication::platformName() == u"xcb";
    if (embeddable) {
        // Out of sight until the host has taken it into its panel.
        window.setAttribute(Qt::WA_NativeWindow);
        window.move(-10000, -10000);
        window.setEmbedded(true);
    }
    window.show();
    if (!linked)
        return app.exec();

    QString why;
    const auto channel =
        link::LinkChannel::connectTo(socketPath, token, embeddable ? quint64(window.winId()) : 0, &why);
    if (!channel) {
        qWarning().noquote() << "drw: no link to the configurator:" << why;
        return 1;
    }
    channel->setRequestHandler(
        [&window](qint32 code, const QByteArray& text) { return window.command(code, text); });
    // Without its host the program has nothing to do: it ends with the link.
    QObject::connect(channel.get(), &link::LinkChannel::closed, &app, &QCoreApplication::quit);
    channel->startServing();
    return app.exec();
}
