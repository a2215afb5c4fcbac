// Guards the writing of a user's files: a file is replaced whole or not at all, whatever fails.
#include "common/UserFile.h"
#include "common/IniFile.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace boxcraft;

namespace {

using test::readBytes;
using test::writeBytes;

// A language file of many entries, as the translation writes it back.
IniDocument largeDictionary()
{
    // Each of the 400 values carries at least 30 bytes of two-byte UTF-8 letters, so the saved
    // dictionary needs more than 12,000 bytes, well past the 4096-byte limit used below.
    IniDocument doc;
    for (int i = 0; i < 400; ++i)
        doc.setValue(QStringLiteral("frmMain.Label%1").arg(i), QStringLiteral("Caption"),
                     QStringLiteral("Текст метки номер %1").arg(i));
    return doc;
}

} // namespace

TEST(UserFile, AFullDiskLeavesTheOldFileAndNothingBesideIt)
{
    // One way of writing a user file; all three ways are run under the same full-disk conditions
    // and must fail the same way.
    struct Case
    {
        const char* what;
        std::function<bool(const QString& path, QString* error)> write;
    };
    // Each payload is 64 * 1024 bytes, sixteen times the 4096-byte limit, so the write cannot
    // finish.
    const Case cases[] = {
        {"bytes", [](const QString& path,
                     QString* error) { return writeUserFile(path, QByteArray(64 * 1024, 'x'), error); }},
        {"a device writer",
         [](const QString& path, QString* error) {
             // The device writer reports success only when all 64 * 1024 bytes were accepted, so a
             // short write counts as a failure.
             return writeUserFile(
                 path, [](QIODevice& out) { return out.write(QByteArray(64 * 1024, 'y')) == 64 * 1024; },
                 error);
         }},
        {"a language file",
         [](const QString& path, QString*) { return IniFile(path).save(largeDictionary()); }},
    };
    // A fresh temporary folder per case keeps one case's leftovers out of the next case's folder
    // listing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lang_rus.ini"));
        const QByteArray old = "[frmMain]\nCaption=old\n";
        // The old file is written before the limit applies; at 22 bytes it would fit under it
        // anyway.
        writeBytes(path, old);
        QString error;
        bool written = true;
        {
            // The limit lives only for this block, so it is gone before the checks read and list
            // the files; the assertion makes the case fail rather than pass without a limit in
            // force.
            const test::FileSizeLimit fullDisk(4096);
            ASSERT_TRUE(fullDisk.active());
            written = c.write(path, &error);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(readBytes(path), old);
        // QDir::Hidden is included so that a dot-named temporary file left behind would also show
        // up here.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("lang_rus.ini")})
            << "nothing half-written is left beside it";
        // The language-file writer ignores the error string, so only the other two cases are
        // expected to name the file in it.
        if (std::string(c.what) != "a language file") {
            EXPECT_TRUE(error.contains(QStringLiteral("lang_rus.ini"))) << error.toStdString();
        }
    }
}

TEST(UserFile, ReplacesTheFileAndKeepsItsPermissionsAndItsLink)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("order.cfg"));
    writeBytes(real, "old");
    // The target gets mode 0640, so a replacement that came back with different permission bits
    // would show in the check below.
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    const QString link = dir.filePath(QStringLiteral("link.cfg"));
    // The write below goes through the link's path, not the real file's.
    ASSERT_TRUE(QFile::link(real, link));

    QString error;
    ASSERT_TRUE(writeUserFile(link, QByteArray("new"), &error)) << error.toStdString();
    EXPECT_EQ(readBytes(real), "new");
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link stays a link";
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &info), 0);
    // Only the permission bits are compared; the file-type bits of st_mode are masked off.
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    // A writer that fails leaves the file as it was; so does a folder that is not there.
    EXPECT_FALSE(writeUserFile(
        real, [](QIODevice&) { return false; }, &error));
    // The contents are still those of the last successful write, not those of the failed one.
    EXPECT_EQ(readBytes(real), "new");
    EXPECT_FALSE(writeUserFile(dir.filePath(QStringLiteral("none/x.cfg")), QByteArray("x"), &error));
    EXPECT_FALSE(error.isEmpty());
    // The folder holds exactly order.cfg and link.cfg; a temporary left by either failed write
    // would raise the count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(UserFile, AMemoryFileGivesBackWhatWasWrittenToItsName)
{
    const MemoryFile file;
    ASSERT_TRUE(file.isValid());
    // The file is opened a second time through its name alone, separately from the MemoryFile
    // object.
    QFile named(QFile::decodeName(file.name()));
    ASSERT_TRUE(named.open(QIODevice::WriteOnly));
    const QByteArray bytes(200'000, 'z');
    ASSERT_EQ(named.write(bytes), bytes.size());
    // Closing flushes the written bytes before bytes() is asked for them.
    named.close();
    EXPECT_EQ(file.bytes(), bytes);
}
