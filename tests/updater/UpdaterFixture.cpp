/*
 * Builds a throwaway installation for updater tests under a temporary root. The constructor
 * creates the program folder. writeOptions fills options.ini, and publish sets the local server's
 * version and file-name answers; the tests call both before a controller or window is built. check
 * makes a controller that shares the recording effects and runs FormCreate. filesWritten lists
 * every file under the root, so a test can see any file written outside the expected folders.
 */
#include "UpdaterFixture.h"

#include "common/IniFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace boxcraft::test {

UpdaterFixture::UpdaterFixture()
{
    // mkpath creates outer, parent and bin in one call; QTemporaryDir creates only the root.
    QDir().mkpath(programFolder());
}

void UpdaterFixture::writeOptions(const Options& options)
{
    // Each ASSERT_TRUE in this void helper returns only from writeOptions, not from the calling
    // test.
    IniFile file(programFolder() + QStringLiteral("/options.ini"));
    ASSERT_TRUE(file.writeString(QStringLiteral("confVersion"), QStringLiteral("Caption"), options.version));
    // The language key is written only when it is set, so a test can leave it out and get the
    // default language.
    if (options.language) {
        ASSERT_TRUE(
            file.writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"), *options.language));
    }
    // Unless a test gives its own address, the base points at the local server.
    ASSERT_TRUE(file.writeString(QStringLiteral("Update"), QStringLiteral("BaseUrl"),
                                 options.baseUrl.value_or(server.base()).toString()));
    ASSERT_TRUE(file.writeInteger(QStringLiteral("Update"), QStringLiteral("TimeoutMs"), options.timeoutMs));
    ASSERT_TRUE(
        file.writeInteger(QStringLiteral("Update"), QStringLiteral("MaxDownloadMB"), options.maxDownloadMB));
    ASSERT_TRUE(file.writeInteger(QStringLiteral("Update"), QStringLiteral("DownloadTimeoutS"),
                                  options.downloadTimeoutS));
}

void UpdaterFixture::publish(const QByteArray& version, const QByteArray& fileName)
{
    server.route("/PM/version", {.body = version});
    server.route("/PM/filename", {.body = fileName});
}

std::unique_ptr<updater::UpdateController> UpdaterFixture::check(QString* dictionaryPath)
{
    auto controller = std::make_unique<updater::UpdateController>(AppPaths(programFolder()), effects);
    // A null pointer means the dictionary path is dropped.
    controller->FormCreate([dictionaryPath](const QString& path) {
        if (dictionaryPath)
            *dictionaryPath = path;
    });
    return controller;
}

QStringList UpdaterFixture::filesWritten() const
{
    QStringList files;
    // Hidden and system files are included, and subfolders are searched, so no written file is
    // missed. The list is sorted, so comparisons do not depend on the order in which files are
    // found.
    QDirIterator it(m_root.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(m_root.path()).relativeFilePath(it.next());
    files.sort();
    return files;
}

QByteArray UpdaterFixture::readBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void UpdaterFixture::writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace boxcraft::test
