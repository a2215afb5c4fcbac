// Guards what the window shows and keeps of the user's files without a window: the title with the
// configuration's name and change mark, the recent files (order, limit, repeats, files that went
// away), the folder the file dialogs start in, and the window's place and panel widths kept per
// user.
#include "app/DocumentState.h"
#include "app/MainWindowOptions.h"
#include "app/RecentFiles.h"
#include "common/IniFile.h"
#include "common/UserSettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace boxcraft;

namespace {

struct TitleCase
{
    const char* what;
    std::function<void(DocumentState&)> steps;
    QString title;
    bool modified;
};

class UserFiles : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QString touch(const QString& name) const
    {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return QFileInfo(f).absoluteFilePath();
    }

    QTemporaryDir dir;
    UserSettingsStore store{QDir(dir.path()).filePath(QStringLiteral("user/registry.ini"))};
};

// Points the user's documents folder somewhere else for the life of the object.
class DocumentsFolder
{
public:
    explicit DocumentsFolder(const QString& documents) : m_saved(qgetenv("XDG_CONFIG_HOME"))
    {
        QDir().mkpath(m_config.path());
        QFile dirs(m_config.filePath(QStringLiteral("user-dirs.dirs")));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n");
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }
    ~DocumentsFolder() { qputenv("XDG_CONFIG_HOME", m_saved); }

private:
    QByteArray m_saved;
    QTemporaryDir m_config;
};

} // namespace

TEST(DocumentState, TitleShowsTheFileNameOrUntitledWithTheMarkBeforeTheCaption)
{
    const QString caption = QStringLiteral("boxcraft - enclosure configurator v 2.40");
    const TitleCase cases[] = {
        {"a new configuration", [](DocumentState&) {}, QStringLiteral("Untitled[*] - ") + caption, false},
        {"changed", [](DocumentState& d) { d.markModified(); }, QStringLiteral("Untitled[*] - ") + caption,
         true},
        {"saved",
         [](DocumentState& d) {
             d.markModified();
             d.markSaved(QStringLiteral("/home/u/Documents/line 4.cfg"));
         },
         QStringLiteral("line 4.cfg[*] - ") + caption, false},
        {"changed after the save",
         [](DocumentState& d) {
             d.markSaved(QStringLiteral("/tmp/a.cfg"));
             d.markModified();
         },
         QStringLiteral("a.cfg[*] - ") + caption, true},
        {"new after a file",
         [](DocumentState& d) {
             d.markSaved(QStringLiteral("/tmp/a.cfg"));
             d.markModified();
             d.markNew();
         },
         QStringLiteral("Untitled[*] - ") + caption, false},
    };
    for (const TitleCase& c : cases) {
        DocumentState document;
        c.steps(document);
        EXPECT_EQ(document.windowTitle(QStringLiteral("Untitled"), caption), c.title) << c.what;
        EXPECT_EQ(document.isModified(), c.modified) << c.what;
    }
    DocumentState document;
    EXPECT_EQ(document.windowTitle(QStringLiteral("Без имени"), QString()), QStringLiteral("Без имени[*]"));
}

TEST(DocumentState, TellsOnlyRealChanges)
{
    DocumentState document;
    QSignalSpy changed(&document, &DocumentState::changed);
    document.markNew(); // already new
    EXPECT_EQ(changed.count(), 0);
    document.markModified();
    document.markModified(); // every write of an action marks again
    EXPECT_EQ(changed.count(), 1);
    document.markSaved(QStringLiteral("/tmp/a.cfg"));
    document.markSaved(QStringLiteral("/tmp/b.cfg")); // saved under another name
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(document.filePath(), QStringLiteral("/tmp/b.cfg"));
}

TEST_F(UserFiles, RecentFilesAreMostRecentFirstOnceEachAndAtMostEight)
{
    RecentFiles recent(store);
    EXPECT_EQ(recent.files(), QStringList());
    QStringList added;
    for (int i = 1; i <= 10; ++i)
        added << touch(QStringLiteral("f%1.cfg").arg(i));
    for (const QString& f : added)
        recent.add(f);
    // The tenth first; the first two dropped off.
    QStringList expected;
    for (int i = 9; i >= 2; --i)
        expected << added[i];
    EXPECT_EQ(recent.files(), expected);

    // A file saved again moves to the top, also when it is named another way.
    recent.add(dir.path() + QStringLiteral("/sub/../f5.cfg"));
    expected.removeAll(added[4]);
    expected.prepend(added[4]);
    EXPECT_EQ(recent.files(), expected);

    // The store keeps the list for the next run (and for another copy of the same user).
    UserSettingsStore again(store.filePath());
    EXPECT_EQ(RecentFiles(again).files(), expected);
}

TEST_F(UserFiles, AFileThatWentAwayIsTakenOffTheListWhenChosen)
{
    RecentFiles recent(store);
    const QString kept = touch(QStringLiteral("kept.cfg"));
    const QString gone = touch(QStringLiteral("gone.cfg"));
    recent.add(kept);
    recent.add(gone);
    ASSERT_TRUE(QFile::remove(gone));

    EXPECT_TRUE(recent.stillThere(kept));
    EXPECT_EQ(recent.files(), (QStringList{gone, kept})) << "listed until chosen";
    EXPECT_FALSE(recent.stillThere(gone));
    EXPECT_EQ(recent.files(), QStringList{kept});
    // A folder of that name is no configuration file either.
    QDir().mkpath(gone);
    recent.add(gone);
    EXPECT_FALSE(recent.stillThere(gone));
    EXPECT_EQ(recent.files(), QStringList{kept});
}

TEST_F(UserFiles, DialogsStartInTheDocumentsFolderThenWhereTheUserLastWas)
{
    const QString documents = path(QStringLiteral("My documents"));
    const QString programFolder = QCoreApplication::applicationDirPath();
    RecentFiles recent(store);
    {
        // Documents not made yet: the home folder, never the program's.
        DocumentsFolder moved(documents);
        ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);
        EXPECT_EQ(recent.dialogFolder(), QDir::homePath());
        QDir().mkpath(documents);
        EXPECT_EQ(recent.dialogFolder(), documents);
        EXPECT_NE(QDir(recent.dialogFolder()), QDir(programFolder));

        // A file chosen elsewhere: the next dialog starts there, while that folder exists.
        const QString elsewhere = touch(QStringLiteral("projects/north/box.cfg"));
        recent.rememberFolder(elsewhere);
        EXPECT_EQ(recent.dialogFolder(), QFileInfo(elsewhere).absolutePath());
        EXPECT_EQ(RecentFiles(store).dialogFolder(), QFileInfo(elsewhere).absolutePath()) << "kept per user";
        ASSERT_TRUE(QDir(path(QStringLiteral("projects"))).removeRecursively());
        EXPECT_EQ(recent.dialogFolder(), documents);
    }
    // Documents that are the program's folder (a user who set them so) are no place to start.
    {
        DocumentsFolder moved(programFolder);
        EXPECT_EQ(RecentFiles(store).dialogFolder(), QDir::homePath());
    }
}

TEST_F(UserFiles, PanelWidthsAndGeometryOfTheUserWinOverTheSharedOptions)
{
    IniFile shared(path(QStringLiteral("options.ini")));
    shared.writeString(QStringLiteral("Options"), QStringLiteral("PanelSpecificationWidth"),
                       QStringLiteral("260"));
    shared.writeString(QStringLiteral("Options"), QStringLiteral("PanelPMWidth"), QStringLiteral("150"));

    // Nothing stored for the user: the shared widths.
    MainWindowOptions o = MainWindowOptions::read(shared);
    o.readUserWidths(store);
    EXPECT_EQ(o.specificationPanelWidth, 260);
    EXPECT_EQ(o.pmPanelWidth, 150);
    EXPECT_TRUE(MainWindowOptions::readGeometry(store).isEmpty());

    o.specificationPanelWidth = 420;
    ASSERT_TRUE(o.writeUserWidths(store));
    // A width no screen shows is not the user's.
    store.writeString(QStringLiteral("MainWindow"), QStringLiteral("PanelPMWidth"), QStringLiteral("-3"));
    MainWindowOptions back = MainWindowOptions::read(shared);
    back.readUserWidths(store);
    EXPECT_EQ(back.specificationPanelWidth, 420);
    EXPECT_EQ(back.pmPanelWidth, 150);

    const QByteArray geometry("\x01\xd9\xd0\xcb\x00\x03\x00\x00=\n[x]", 14);
    ASSERT_TRUE(MainWindowOptions::writeGeometry(store, geometry));
    EXPECT_EQ(MainWindowOptions::readGeometry(UserSettingsStore(store.filePath())), geometry);
}
