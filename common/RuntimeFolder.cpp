/*
 * Finds or makes this user's runtime folder and checks that it is private. privateRuntimeFolder
 * tries $XDG_RUNTIME_DIR/boxcraft first, then the folder a starting program named in the
 * environment, and only then makes a folder with a random name through mkdtemp. The first two pass
 * through preparePrivateFolder. The made one is recorded in g_madeFolder, so that
 * removeMadeRuntimeFolder can delete it at exit or when called directly.
 */
#include "common/RuntimeFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace boxcraft {

bool preparePrivateFolder(const QString& path, QString* error)
{
    auto refuse = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    const QByteArray native = QFile::encodeName(path);
    // EEXIST is let through: a folder that already stands there is then checked by the same tests,
    // since the mode given to mkdir says nothing about a folder it did not create.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info
    {
    };
    // lstat rather than stat, so that a link to a folder fails the S_ISDIR test and is refused
    // instead of followed.
    if (::lstat(native.constData(), &info) != 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISDIR(info.st_mode))
        return refuse(QStringLiteral("not a folder"));
    if (info.st_uid != ::getuid())
        return refuse(QStringLiteral("the folder belongs to another user"));
    // Only the permission bits are compared: mode 0755 is narrowed to 0700, while 0700 is left as
    // it is.
    if ((info.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    return true;
}

namespace {

std::string g_madeFolder; // removed at exit

} // namespace

void removeMadeRuntimeFolder()
{
    if (g_madeFolder.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(g_madeFolder, ignored); // never follows a link
}

QString privateRuntimeFolder(QString* error)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const QString folder = runtime + QStringLiteral("/boxcraft");
        return preparePrivateFolder(folder, error) ? folder : QString();
    }
    const QString told = qEnvironmentVariable(kRuntimeFolderVariable);
    if (!told.isEmpty())
        return preparePrivateFolder(told, error) ? told : QString();
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/boxcraft-XXXXXX"));
    if (!::mkdtemp(pattern.data())) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(QDir::tempPath()),
                                                  QString::fromLocal8Bit(std::strerror(errno)));
        return {};
    }
    const QString folder = QFile::decodeName(pattern);
    // The companions this program starts inherit the name, and so use the same folder.
    qputenv(kRuntimeFolderVariable, pattern);
    // The exit handler is registered only when no folder was recorded before, so it runs once.
    if (g_madeFolder.empty())
        std::atexit(removeMadeRuntimeFolder);
    g_madeFolder = pattern.toStdString();
    return folder;
}

} // namespace boxcraft
