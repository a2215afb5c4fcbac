// Guards the private runtime folder: made 0700, an own folder narrowed to 0700, and a link or
// another user's folder refused.
#include <gtest/gtest.h>

#include "common/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace boxcraft;

namespace {
// lstat reports on a link itself rather than on its target. Its result is not checked, and the
// zero-filled struct makes a failed call give 0.
unsigned modeOf(const QString& path)
{
    struct stat info
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}
} // namespace

// The order is: a new folder, an own folder opened to 0777, a link to the new folder, a plain
// file, and, only when running as root, a folder with another owner.
TEST(RuntimeFolder, OwnFoldersArePrivateOthersAndLinksAreRefused)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    QString error;

    const QString fresh = base.filePath(QStringLiteral("fresh"));
    ASSERT_TRUE(preparePrivateFolder(fresh, &error)) << error.toStdString();
    EXPECT_EQ(modeOf(fresh), 0700u);

    const QString wide = base.filePath(QStringLiteral("wide"));
    // mkdir's mode is reduced by the umask, so the chmod afterwards is what makes the folder 0777.
    ASSERT_EQ(::mkdir(QFile::encodeName(wide).constData(), 0777), 0);
    ::chmod(QFile::encodeName(wide).constData(), 0777);
    ASSERT_TRUE(preparePrivateFolder(wide, &error)) << error.toStdString();
    EXPECT_EQ(modeOf(wide), 0700u);

    const QString link = base.filePath(QStringLiteral("link"));
    // The link points at a folder that passes, so refusing the link shows that the path itself is
    // judged and not its target.
    ASSERT_TRUE(QFile::link(fresh, link));
    EXPECT_FALSE(preparePrivateFolder(link, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("not a folder"))) << error.toStdString();

    const QString file = base.filePath(QStringLiteral("file"));
    // A plain file at the path must be refused as well.
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_FALSE(preparePrivateFolder(file, &error));

    // chown to another owner needs root. The earlier checks have already run by the time the test
    // skips.
    if (::getuid() != 0)
        GTEST_SKIP() << "handing a folder to another user needs root";
    const QString foreign = base.filePath(QStringLiteral("foreign"));
    ASSERT_EQ(::mkdir(QFile::encodeName(foreign).constData(), 0777), 0);
    // Hands the folder to a uid and gid other than the runner's.
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    EXPECT_FALSE(preparePrivateFolder(foreign, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("another user"))) << error.toStdString();
}

TEST(RuntimeFolder, WithoutARuntimeDirectoryTheFolderHasARandomNameNobodyCanTakeFirst)
{
    QTemporaryDir tmp;
    // Saved so that the lambda at the end can put each variable back.
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTmp = qgetenv("TMPDIR");
    const QByteArray savedTold = qgetenv(kRuntimeFolderVariable);
    // With neither variable set, the folder has to come from TMPDIR, which is pointed at the
    // temporary folder.
    qunsetenv("XDG_RUNTIME_DIR");
    qunsetenv(kRuntimeFolderVariable);
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    // Another user got there first with the name a fixed scheme would use.
    const QString squatted = tmp.path() + QStringLiteral("/boxcraft-") + QString::number(::getuid());
    // A plain file now sits at the fixed name, so the folder must be made under some other name.
    QFile squatter(squatted);
    ASSERT_TRUE(squatter.open(QIODevice::WriteOnly));
    squatter.close();

    QString error;
    const QString folder = privateRuntimeFolder(&error);
    EXPECT_FALSE(folder.isEmpty()) << error.toStdString();
    // The chosen folder has a different name, yet it sits directly inside TMPDIR.
    EXPECT_NE(folder, squatted);
    EXPECT_EQ(QFileInfo(folder).absolutePath(), QFileInfo(tmp.path()).absoluteFilePath());
    EXPECT_EQ(modeOf(folder), 0700u);
    // The same folder for the rest of the run, and for the companions it starts (they inherit
    // the name).
    EXPECT_EQ(qEnvironmentVariable(kRuntimeFolderVariable), folder);
    // A second call returns the same folder, found through the variable.
    EXPECT_EQ(privateRuntimeFolder(&error), folder);

    // A folder that is named but not private is refused, not used.
    const QString open = tmp.path() + QStringLiteral("/open");
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(open).constData(),
                        QFile::encodeName(open + QStringLiteral("-link")).constData()),
              0);
    // The variable now names a link to a folder open to everyone, so the call must return empty
    // rather than narrow or use that folder.
    qputenv(kRuntimeFolderVariable, QFile::encodeName(open + QStringLiteral("-link")));
    EXPECT_TRUE(privateRuntimeFolder(&error).isEmpty());

    // qgetenv gives a null array for an unset variable, so such a variable is unset again rather
    // than set to empty.
    auto restore = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("XDG_RUNTIME_DIR", savedRuntime);
    restore("TMPDIR", savedTmp);
    restore(kRuntimeFolderVariable, savedTold);
}
