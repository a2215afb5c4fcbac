#include "updater/DesktopEffects.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace boxcraft::updater {

bool DesktopEffects::startConfigurator(const QString& program)
{
    // No arguments and no working folder of its own: the configurator finds its files beside its
    // executable, and it outlives this program.
    return QProcess::startDetached(program, {});
}

void DesktopEffects::showInFileManager(const QString& file)
{
    // Desktops whose file manager implements org.freedesktop.FileManager1 open the folder with
    // the file selected; elsewhere the folder is opened by whatever handles folders.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(file).toString()} << QString();
        const QDBusMessage reply = bus.call(call, QDBus::Block, kFileManagerTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
}

} // namespace boxcraft::updater
