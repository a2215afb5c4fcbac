// Guards the installed layout: where the programs find their files, the user's copies made at first
// start, and a newer installed catalogue and language file taken over with the user's rail
// templates and added texts kept.
#include "support/CatalogueFixture.h"

#include "common/AppPaths.h"
#include "common/IniFile.h"
#include "common/UserDataFolder.h"
#include "data/CatalogueConnection.h"
#include "data/UserCatalogue.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace boxcraft;

namespace {

// A prefix as a package installs it (bin/, share/boxcraft/) and a user's data folder.
class InstalledLayout : public ::testing::Test
{
protected:
    // Builds a package-like prefix under a temporary root. The test catalogue and two language
    // files are copied into share and then made read-only. The user folder is not created, so
    // start() has to make it.
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir().mkpath(bin()));
        ASSERT_TRUE(QDir().mkpath(share() + QStringLiteral("/Lang")));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(BOXCRAFT_TEST_CATALOGUE), share() + QStringLiteral("/VEXO2.FDB")));
        writeText(share() + QStringLiteral("/Lang/lang_eng.ini"), "[Form]\nCaption=Configurator\n");
        writeText(share() + QStringLiteral("/Lang/lang_rus.ini"), "[Form]\nCaption=Konfigurator\n");
        // As a package leaves them: read-only.
        for (const QString& f : {QStringLiteral("/VEXO2.FDB"), QStringLiteral("/Lang/lang_eng.ini"),
                                 QStringLiteral("/Lang/lang_rus.ini")})
            QFile::setPermissions(share() + f,
                                  QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }

    QString bin() const { return m_root.path() + QStringLiteral("/usr/bin"); }
    QString share() const { return m_root.path() + QStringLiteral("/usr/share/boxcraft"); }
    QString user() const { return m_root.path() + QStringLiteral("/home/.local/share/boxcraft"); }
    // AppPaths is rebuilt from the bin folder and the user folder on each call.
    AppPaths paths() const { return AppPaths::forProgramFolder(bin(), user()); }

    // Owner read/write is set before opening, so files a package left read-only can be
    // overwritten. On a new file the permission call has nothing to change, and the open creates
    // the file. ASSERT here only returns from the helper.
    static void writeText(const QString& path, const QByteArray& text)
    {
        QFile f(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    // What a program does at its start.
    void start()
    {
        // Text files are prepared before the catalogue. A failure in either step stops the helper
        // and prints the error.
        QString error;
        ASSERT_TRUE(UserDataFolder(paths()).prepareTextFiles(&error)) << error.toStdString();
        ASSERT_TRUE(prepareUserCatalogue(paths(), &error)) << error.toStdString();
    }

    // A package installs a newer file: it is changed and its time is later than the copy's.
    void installNewer(const QString& relative, const std::function<void()>& change)
    {
        // Unlocks the read-only shipped file and lets the caller change it. Its modification time
        // is then set an hour ahead, so it is later than the user's copy.
        const QString path = share() + u'/' + relative;
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        change();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // setFileTime needs an open file, so the file is opened ReadWrite after the change.
        ASSERT_TRUE(
            f.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
    }

    // Runs statements on a catalogue file and returns the first column of the last one's rows.
    static QStringList sql(const QString& file, const QStringList& statements)
    {
        // A fresh UUID name per call keeps Qt's registry of named connections from clashing
        // between calls.
        const QString name = QUuid::createUuid().toString();
        QStringList rows;
        {
            ConnectionSettings settings;
            settings.databasePath = file;
            QString error;
            QSqlDatabase db = openCatalogue(settings, name, &error);
            EXPECT_TRUE(db.isOpen()) << error.toStdString();
            {
                // The statement ends before the connection: an open one keeps the file held.
                QSqlQuery q(db);
                for (const QString& s : statements)
                    EXPECT_TRUE(q.exec(s)) << q.lastError().text().toStdString() << " in " << s.toStdString();
                // Only the last statement's rows are read, because each exec replaces the query's
                // previous result. NULL values become the text "NULL".
                while (q.isSelect() && q.next())
                    rows << (q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString());
            }
            db.close();
        }
        // removeDatabase runs after db and the query have left scope, so no handle to the
        // connection is still alive.
        QSqlDatabase::removeDatabase(name);
        return rows;
    }
    static QString templates(const QString& file)
    {
        // Renders every template as "number:rail id", with a missing rail shown as 0, joined by
        // spaces. For example, templates 1 and 2 on rail 10 give "1:10 2:10".
        return sql(file, {QStringLiteral("SELECT N_DIN_RAIL_NO || ':' || COALESCE(N_DIN_RAIL_ID, 0) "
                                         "FROM DIN_RAILS_TEMPLATES ORDER BY N_DIN_RAIL_NO")})
            .join(u' ');
    }

    // All prefix and user paths hang off this temporary root, which is removed with the fixture.
    QTemporaryDir m_root;
};

TEST(AppPathsLayout, PortableWhenTheCatalogueLiesBesideTheExecutable)
{
    QTemporaryDir dir;
    // An empty file of that name beside the program is enough to choose the portable layout.
    QFile(dir.filePath(QStringLiteral("VEXO2.FDB"))).open(QIODevice::WriteOnly);
    const AppPaths p =
        AppPaths::forProgramFolder(dir.path(), QStringLiteral("/home/u/.local/share/boxcraft"));
    EXPECT_FALSE(p.installed());
    // In the portable layout every path resolves inside the program folder. That includes the
    // shipped catalogue, the user's catalogue and the options file.
    for (const QString& file : {p.catalogue(), p.shippedCatalogue(), p.options(), p.languageFile(2),
                                p.file(QStringLiteral("libs/components.lib")), p.drawingProgram()})
        EXPECT_TRUE(file.startsWith(dir.path() + u'/')) << file.toStdString();
    EXPECT_EQ(p.catalogue(), dir.filePath(QStringLiteral("VEXO2.FDB")));

    // Neither beside it nor installed: the program looks beside itself and says what is missing.
    QTemporaryDir empty;
    // With no catalogue beside the program and no share folder, the layout is still not installed.
    EXPECT_FALSE(AppPaths::forProgramFolder(empty.path(), QStringLiteral("/tmp/u")).installed());
}

TEST_F(InstalledLayout, ProgramsDataAndUserFilesEachHaveTheirFolder)
{
    const AppPaths p = paths();
    // The share folder beside bin makes the layout installed. Programs then resolve in bin,
    // shipped data in share, and the user's writable copies in the user folder.
    ASSERT_TRUE(p.installed());
    EXPECT_EQ(p.drawingProgram(), bin() + QStringLiteral("/drw"));
    EXPECT_EQ(p.program(QStringLiteral("boxcraft")), bin() + QStringLiteral("/boxcraft"));
    EXPECT_EQ(p.file(QStringLiteral("libs/components.lib")),
              share() + QStringLiteral("/libs/components.lib"));
    EXPECT_EQ(p.contactsPage(), share() + QStringLiteral("/templates/contacts/Vexo.html"));
    EXPECT_EQ(p.shippedCatalogue(), share() + QStringLiteral("/VEXO2.FDB"));
    EXPECT_EQ(p.catalogue(), user() + QStringLiteral("/VEXO2.FDB"));
    EXPECT_EQ(p.languageFile(2), user() + QStringLiteral("/Lang/lang_eng.ini"));
    EXPECT_EQ(p.languageFile(1), user() + QStringLiteral("/Lang/lang_rus.ini"));
    EXPECT_EQ(p.options(), user() + QStringLiteral("/options.ini"));
}

TEST_F(InstalledLayout, FirstStartCopiesTheFilesAUserChangesAndALaterStartKeepsTheChanges)
{
    // An options file in share is copied on the first start along with the catalogue and the
    // language files.
    writeText(share() + QStringLiteral("/options.ini"), "[Database]\nPassword=plumbhood\n");
    start();
    const AppPaths p = paths();
    // After the first start each copy exists and is writable, although the shipped files are
    // read-only.
    for (const QString& f : {p.catalogue(), p.languageFile(1), p.languageFile(2), p.options()}) {
        ASSERT_TRUE(QFileInfo::exists(f)) << f.toStdString();
        EXPECT_TRUE(QFileInfo(f).isWritable()) << f.toStdString();
    }
    QString why;
    EXPECT_TRUE(catalogueOpensExclusively(p.catalogue(), &why)) << why.toStdString();
    // The shipped templates 1 to 4 all point at rail 10.
    EXPECT_EQ(templates(p.catalogue()), QStringLiteral("1:10 2:10 3:10 4:10"));

    // The user edits a rail template, a window adds a text, the panels are saved.
    sql(p.catalogue(),
        {QStringLiteral("UPDATE DIN_RAILS_TEMPLATES SET N_DIN_RAIL_ID = 4 WHERE N_DIN_RAIL_NO = 2")});
    // These edits stand in for a rail template change, a text added by a window and saved panel
    // options.
    ASSERT_TRUE(IniFile(p.languageFile(2))
                    .writeString(QStringLiteral("Form"), QStringLiteral("Hint"), QStringLiteral("added")));
    ASSERT_TRUE(IniFile(p.options())
                    .writeString(QStringLiteral("Options"), QStringLiteral("Width"), QStringLiteral("300")));

    // A second start with nothing newer installed keeps all three edits and leaves no .bak file.
    start();
    EXPECT_EQ(templates(p.catalogue()), QStringLiteral("1:10 2:4 3:10 4:10"));
    EXPECT_EQ(IniFile(p.languageFile(2)).readString(QStringLiteral("Form"), QStringLiteral("Hint")),
              QStringLiteral("added"));
    EXPECT_EQ(IniFile(p.options()).readString(QStringLiteral("Options"), QStringLiteral("Width")),
              QStringLiteral("300"));
    EXPECT_FALSE(QFileInfo::exists(p.catalogue() + QStringLiteral(".bak")));
}

TEST_F(InstalledLayout, NewerInstalledCatalogueIsTakenOverWithTheUsersRailTemplates)
{
    start();
    const AppPaths p = paths();
    // The user points template 2 at rail 4 and template 3 at rail 6, and clears template 4.
    sql(p.catalogue(),
        {QStringLiteral("UPDATE DIN_RAILS_TEMPLATES SET N_DIN_RAIL_ID = 4 WHERE N_DIN_RAIL_NO = 2"),
         QStringLiteral("UPDATE DIN_RAILS_TEMPLATES SET N_DIN_RAIL_ID = 6 WHERE N_DIN_RAIL_NO = 3"),
         QStringLiteral("UPDATE DIN_RAILS_TEMPLATES SET N_DIN_RAIL_ID = NULL WHERE N_DIN_RAIL_NO = 4")});

    // The new catalogue has a rail more, drops rail 6 and ships other templates of its own.
    installNewer(QStringLiteral("VEXO2.FDB"), [&] {
        // The newer catalogue adds rail 99, moves all its own templates to it and removes rail 6.
        sql(share() + QStringLiteral("/VEXO2.FDB"),
            {QStringLiteral(
                 "INSERT INTO DIN_RAILS (N_ID, N_DIN_RAIL_TYPE_ID, VC_DIN_RAIL) VALUES (99, 1, 'new rail')"),
             QStringLiteral("UPDATE DIN_RAILS_TEMPLATES SET N_DIN_RAIL_ID = 99"),
             QStringLiteral("DELETE FROM DIN_RAILS WHERE N_ID = 6")});
    });
    // start() finds the shipped file newer and takes it over, keeping the user's choices rather
    // than the file's 99. Template 2 stays on 4, template 3 drops to 0 because rail 6 no longer
    // exists, and template 4 stays NULL, shown as 0.
    start();

    EXPECT_EQ(sql(p.catalogue(), {QStringLiteral("SELECT VC_DIN_RAIL FROM DIN_RAILS WHERE N_ID = 99")}),
              QStringList{QStringLiteral("new rail")});
    // The user's templates, with the rail the catalogue lost left empty.
    EXPECT_EQ(templates(p.catalogue()), QStringLiteral("1:10 2:4 3:0 4:0"));
    // The replaced copy is kept, and the taken-over one is the user's to write.
    EXPECT_EQ(templates(p.catalogue() + QStringLiteral(".bak")), QStringLiteral("1:10 2:4 3:6 4:0"));
    // The taken-over copy can be opened exclusively, so it is left neither read-only nor held.
    EXPECT_TRUE(catalogueOpensExclusively(p.catalogue()));

    // Taken over once: the user's next edit stays.
    sql(p.catalogue(),
        {QStringLiteral("UPDATE DIN_RAILS_TEMPLATES SET N_DIN_RAIL_ID = 99 WHERE N_DIN_RAIL_NO = 1")});
    // A further start does not take the shipped file over again, so the user's new edit to
    // template 1 stays.
    start();
    EXPECT_EQ(templates(p.catalogue()), QStringLiteral("1:99 2:4 3:0 4:0"));
}

TEST_F(InstalledLayout, CatalogueHeldByARunningCopyIsTakenOverAtTheNextStart)
{
    start();
    const AppPaths p = paths();
    sql(p.catalogue(),
        {QStringLiteral("UPDATE DIN_RAILS_TEMPLATES SET N_DIN_RAIL_ID = 4 WHERE N_DIN_RAIL_NO = 2")});
    // The newer shipped catalogue adds rail 99 and keeps its templates as they were.
    installNewer(QStringLiteral("VEXO2.FDB"), [&] {
        sql(share() + QStringLiteral("/VEXO2.FDB"),
            {QStringLiteral(
                "INSERT INTO DIN_RAILS (N_ID, N_DIN_RAIL_TYPE_ID, VC_DIN_RAIL) VALUES (99, 1, 'new rail')")});
    });
    const QString newRail = QStringLiteral("SELECT COUNT(*) FROM DIN_RAILS WHERE N_ID = 99");
    {
        // Another running copy holds the file as the engine does.
        const int fd = ::open(QFile::encodeName(p.catalogue()).constData(), O_RDWR);
        ASSERT_GE(fd, 0);
        // An exclusive non-blocking flock on the user's copy holds it while start() runs. The
        // takeover must leave the copy alone, yet start() still succeeds.
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        start();
        ::close(fd);
    }
    // The held copy was kept, so rail 99 is missing. The next start, with the lock released, takes
    // the newer file over and keeps template 2 on rail 4.
    EXPECT_EQ(sql(p.catalogue(), {newRail}), QStringList{QStringLiteral("0")});
    start();
    EXPECT_EQ(sql(p.catalogue(), {newRail}), QStringList{QStringLiteral("1")});
    EXPECT_EQ(templates(p.catalogue()), QStringLiteral("1:10 2:4 3:10 4:10"));
}

TEST_F(InstalledLayout, NewerInstalledLanguageFileWinsWhereBothHaveATextAndKeepsTheUsersAdditions)
{
    start();
    const AppPaths p = paths();
    // The same IniFile object is used for writing and, after the takeover, for reading the merged
    // file.
    IniFile own(p.languageFile(2));
    ASSERT_TRUE(own.writeString(QStringLiteral("Form"), QStringLiteral("Caption"),
                                QStringLiteral("changed by the user")));
    ASSERT_TRUE(
        own.writeString(QStringLiteral("Form"), QStringLiteral("Hint"), QStringLiteral("added by a window")));
    ASSERT_TRUE(
        own.writeString(QStringLiteral("NewWindow"), QStringLiteral("Caption"), QStringLiteral("added too")));

    // The newer English file changes Caption and adds Title.
    installNewer(QStringLiteral("Lang/lang_eng.ini"), [&] {
        writeText(share() + QStringLiteral("/Lang/lang_eng.ini"),
                  "[Form]\nCaption=Configurator 2\nTitle=New text\n");
    });
    // Where both files have a key, the shipped value wins, so the user's Caption is replaced. Keys
    // and sections only the user has are kept.
    start();
    EXPECT_EQ(own.readString(QStringLiteral("Form"), QStringLiteral("Caption")),
              QStringLiteral("Configurator 2"));
    EXPECT_EQ(own.readString(QStringLiteral("Form"), QStringLiteral("Title")), QStringLiteral("New text"));
    EXPECT_EQ(own.readString(QStringLiteral("Form"), QStringLiteral("Hint")),
              QStringLiteral("added by a window"));
    EXPECT_EQ(own.readString(QStringLiteral("NewWindow"), QStringLiteral("Caption")),
              QStringLiteral("added too"));
    // The Russian file was not newer: untouched.
    EXPECT_EQ(IniFile(p.languageFile(1)).readString(QStringLiteral("Form"), QStringLiteral("Caption")),
              QStringLiteral("Konfigurator"));
}

TEST_F(InstalledLayout, AUserFolderThatCannotBeMadeIsReported)
{
    // A file where the folder's parent should be: no user, root included, can make the folder.
    const QString parent = QFileInfo(user()).absolutePath();
    // Creates the grandparent folder and then a file where the user folder's parent should be, so
    // making the user folder fails.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(parent).absolutePath()));
    writeText(parent, "not a folder");
    QString error;
    // Each preparation step fails on its own, and each names the user folder in its error.
    EXPECT_FALSE(UserDataFolder(paths()).prepareTextFiles(&error));
    EXPECT_TRUE(error.contains(user())) << error.toStdString();
    error.clear();
    EXPECT_FALSE(prepareUserCatalogue(paths(), &error));
    EXPECT_TRUE(error.contains(user())) << error.toStdString();
}

TEST_F(InstalledLayout, ADamagedNewerCatalogueLeavesTheUsersAsItWas)
{
    start();
    const AppPaths p = paths();
    sql(p.catalogue(),
        {QStringLiteral("UPDATE DIN_RAILS_TEMPLATES SET N_DIN_RAIL_ID = 4 WHERE N_DIN_RAIL_NO = 2")});
    // The newer shipped catalogue is overwritten with 64 KiB of 'x', which is not a database.
    installNewer(QStringLiteral("VEXO2.FDB"),
                 [&] { writeText(share() + QStringLiteral("/VEXO2.FDB"), QByteArray(65536, 'x')); });

    QString error;
    // The takeover fails, and the error names the shipped file.
    EXPECT_FALSE(prepareUserCatalogue(p, &error));
    EXPECT_TRUE(error.contains(p.shippedCatalogue())) << error.toStdString();
    // The user's copy keeps its edited template, and no .bak or other VEXO2.FDB* file is left
    // beside it.
    EXPECT_EQ(templates(p.catalogue()), QStringLiteral("1:10 2:4 3:10 4:10"));
    EXPECT_EQ(QDir(user()).entryList({QStringLiteral("VEXO2.FDB*")}, QDir::Files),
              QStringList{QStringLiteral("VEXO2.FDB")});
}

} // namespace
