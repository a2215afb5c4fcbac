// Guards the private runtime folder: made 0700, an own folder narrowed to 0700, and a link or
// another user's folder refused.
#include <gtest/gtest.h>

#include "common/RuntimeFolder.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace boxcraft;

namespace {
unsigned modeOf(const QString& path)
{
    struct stat info
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}
} // namespace

TEST(RuntimeFolder, OwnFoldersArePrivateOthersAndLinksAreRefused)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    QString error;

    const QString fresh = base.filePath(QStringLiteral("fresh"));
    ASSERT_TRUE(preparePrivateFolder(fresh, &error)) << error.toStdString();
    EXPECT_EQ(modeOf(fresh), 0700u);

    const QString wide = base.filePath(QStringLiteral("wide"));
    ASSERT_EQ(::mkdir(QFile::encodeName(wide).constData(), 0777), 0);
    ::chmod(QFile::encodeName(wide).constData(), 0777);
    ASSERT_TRUE(preparePrivateFolder(wide, &error)) << error.toStdString();
    EXPECT_EQ(modeOf(wide), 0700u);

    const QString link = base.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(fresh, link));
    EXPECT_FALSE(preparePrivateFolder(link, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("not a folder"))) << error.toStdString();

    const QString file = base.filePath(QStringLiteral("file"));
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_FALSE(preparePrivateFolder(file, &error));

    if (::getuid() != 0)
        GTEST_SKIP() << "handing a folder to another user needs root";
    const QString foreign = base.filePath(QStringLiteral("foreign"));
    ASSERT_EQ(::mkdir(QFile::encodeName(foreign).constData(), 0777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    EXPECT_FALSE(preparePrivateFolder(foreign, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("another user"))) << error.toStdString();
}

TEST(RuntimeFolder, WithoutARuntimeDirectoryTheFolderIsPerUserInTheTemporaryFolder)
{
    QTemporaryDir tmp;
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    QString error;
    const QString folder = privateRuntimeFolder(&error);
    EXPECT_EQ(folder, tmp.path() + QStringLiteral("/boxcraft-") + QString::number(::getuid()))
        << error.toStdString();
    EXPECT_EQ(modeOf(folder), 0700u);
    if (savedRuntime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
    if (savedTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTmp);
}
