// Guards pm's project book: its schema version, whole transactions, boxes kept as received, the
// project's bill times each box's quantity, a project as configuration files and back, pm's window
// in both languages, and pm itself started over the link storing what boxcraft sends.
#include "support/ConfiguratorFixture.h"

#include "PmSession.h"
#include "PmWindow.h"
#include "ProjectBook.h"
#include "ProjectFiles.h"
#include "app/ConfigurationFiles.h"
#include "documents/pmlink/ProjectManagerLink.h"
#include "documents/pmlink/ProjectManagerRecords.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace boxcraft;
using namespace boxcraft::pm;

namespace {

// Exercises pm's ProjectBook through an SQLite file in a temporary folder, with pm's session and
// window alongside it. The Book fixture opens a fresh book for each test and adds one project,
// whose id the tests pass to storeBox, projectBill and deleteProject. rowText builds a row as the
// link's record text, with the type, the count, the name in strValue[0] and the code in
// strValue[3]. The PmWithConfigurator tests need a running configurator. One fills a book from the
// configurator's current configuration and passes it through exportProjectFolder and
// importProjectFolder. The other starts the real pm program and then reads the book it left
// behind.
QByteArray rowText(int type, int count, const QString& code, const QString& name)
{
    TRecDrawObject r;
    ResetDrawObject(r);
    r.nType = type;
    r.nCount = count;
    r.strValue[0] = name;
    r.strValue[3] = code;
    return pmrecords::recordText(r);
}

// Each test gets its own book file. dir is declared before book, so book is destroyed before the
// temporary folder is removed.
class Book : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(book.open(path())) << book.lastError().toStdString();
        Project p;
        p.name[0] = QStringLiteral("Plant");
        project = book.addProject(p);
        ASSERT_NE(project, 0);
    }
    QString path() const { return dir.filePath(QStringLiteral("projects.sqlite")); }
    QTemporaryDir dir;
    ProjectBook book;
    qint64 project = 0;
};

} // namespace

TEST_F(Book, BoxesAreKeptAsReceivedAndAReplacedBoxKeepsItsName)
{
    BoxContents c{QByteArrayLiteral("0|1|header"),
                  {rowText(1, 4, "T-1", "Terminal"), rowText(25, 1, "E-1", "Box")}};
    // Id 0 asks for a new box. A nonzero id means success, and the header and rows read back byte
    // for byte.
    const qint64 id = book.storeBox(project, 0, QStringLiteral("JB-1"), QStringLiteral("CODE"), 2, c);
    ASSERT_NE(id, 0);
    EXPECT_EQ(book.contents(id).header, c.header);
    EXPECT_EQ(book.contents(id).rows, c.rows);
    c.rows.removeLast();
    // Storing under an existing id with an empty name replaces the type code, quantity and rows
    // but keeps the name JB-1. The same id is returned.
    EXPECT_EQ(book.storeBox(project, id, QString(), QStringLiteral("CODE2"), 3, c), id);
    EXPECT_EQ(book.box(id).name, QStringLiteral("JB-1"));
    EXPECT_EQ(book.box(id).typeCode, QStringLiteral("CODE2"));
    EXPECT_EQ(book.contents(id).rows.size(), 1);
    const qint64 copy = book.duplicateBox(id, QStringLiteral("JB-2"));
    EXPECT_EQ(book.contents(copy).rows, c.rows);
    EXPECT_TRUE(book.deleteProject(project));
    EXPECT_TRUE(book.contents(copy).header.isEmpty()) << "a project's boxes go with it";
}

TEST_F(Book, AFailedStoreChangesNothingAndALaterSchemaIsRefused)
{
    BoxContents c{QByteArrayLiteral("h"), {rowText(1, 1, "T", "T")}};
    const qint64 id = book.storeBox(project, 0, QStringLiteral("A"), {}, 1, c);
    // The store fails and returns 0. The checks below show that neither the new header h2 nor the
    // emptied row list was kept, so the store is undone whole.
    EXPECT_FALSE(book.storeBox(project, id, {}, {}, -5, {QByteArrayLiteral("h2"), {}}))
        << "a negative quantity breaks the check mid-way";
    EXPECT_EQ(book.contents(id).header, c.header);
    EXPECT_EQ(book.contents(id).rows.size(), 1) << "the rows were not removed";
    {
        // A second, separately named connection to the same file writes schema version 99, which
        // is higher than the book accepts.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("later"));
        db.setDatabaseName(path());
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 99"));
        db.close();
    }
    // The connection is removed only after db has left its scope, because Qt expects no handle to
    // be in use when its connection is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("later"));
    ProjectBook later;
    EXPECT_FALSE(later.open(path()));
    EXPECT_TRUE(later.lastError().contains(QStringLiteral("99")));
}

TEST_F(Book, TheProjectBillTotalsEveryBoxTimesItsQuantity)
{
    book.storeBox(project, 0, QStringLiteral("A"), {}, 3,
                  {QByteArrayLiteral("h"), {rowText(1, 4, "T-1", "Terminal"), rowText(25, 1, "E-1", "Box")}});
    book.storeBox(
        project, 0, QStringLiteral("B"), {}, 2,
        {QByteArrayLiteral("h"), {rowText(1, 5, "T-1", "Terminal"), rowText(30, 2, "G-1", "Gland")}});
    const QStringList groups{"Enc", "Rail", "Bus", "El", "Gl", "Acc", "Pl", "Oth"};
    const QVector<BillLine> bill = projectBill(book, project, groups);
    // There are three lines because T-1 from both boxes merges into one. Enclosure: 1×3 = 3.
    // Terminals: 4×3 + 5×2 = 22. Glands: 2×2 = 4, under the group names given at those positions.
    ASSERT_EQ(bill.size(), 3);
    EXPECT_EQ(bill[0].group, QStringLiteral("Enc"));
    EXPECT_EQ(bill[0].quantity, 3);
    EXPECT_EQ(bill[1].article, QStringLiteral("T-1"));
    EXPECT_EQ(bill[1].quantity, 4 * 3 + 5 * 2);
    EXPECT_EQ(bill[2].group, QStringLiteral("Gl"));
    EXPECT_EQ(bill[2].quantity, 4);
}

namespace {
class PmWithConfigurator : public test::RunningConfigurator
{
};
} // namespace

TEST_F(PmWithConfigurator, AProjectGoesOutAsConfigurationFilesAndComesBack)
{
    start();
    QTemporaryDir dir;
    ProjectBook book;
    ASSERT_TRUE(book.open(dir.filePath(QStringLiteral("b.sqlite"))));
    const qint64 project = book.addProject({});
    // Two boxes as boxcraft sends them, one named so that it needs a safe file name.
    const ConfigurationData current = root->files().currentConfiguration();
    BoxContents c;
    c.header = pmrecords::recordText(pmrecords::transferHeader(state(), 0, QStringLiteral("CODE")));
    for (const ConfigurationRow& row : current.rows)
        c.rows.append(pmrecords::recordText(pmrecords::rowRecord(row, 0)));
    // Both boxes share the name JB/1. The slash becomes an underscore in the file name, and the
    // second file gets a " (2)" suffix, so two distinct files come out.
    book.storeBox(project, 0, QStringLiteral("JB/1"), {}, 1, c);
    book.storeBox(project, 0, QStringLiteral("JB/1"), {}, 1, c);
    const QString folder = dir.filePath(QStringLiteral("out"));
    QString error;
    ASSERT_TRUE(exportProjectFolder(book, project, folder, &error)) << error.toStdString();
    // entryList sorts by name, and a space sorts before a dot, so "JB_1 (2).cfg" is listed first.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.cfg")}),
              (QStringList{QStringLiteral("JB_1 (2).cfg"), QStringLiteral("JB_1.cfg")}));
    // Each file loads in boxcraft as the configuration it came from.
    const LoadOutcome loaded = root->loadConfiguration(folder + QStringLiteral("/JB_1.cfg"));
    ASSERT_TRUE(loaded.loaded()) << loaded.error.toStdString();
    EXPECT_EQ(root->files().currentConfiguration().rows.size(), current.rows.size());

    const qint64 back = book.addProject({});
    QStringList skipped;
    // A .cfg file that is not XML is reported as skipped; it does not fail the whole import.
    QFile junk(folder + QStringLiteral("/junk.cfg"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not xml");
    junk.close();
    EXPECT_EQ(importProjectFolder(book, back, folder, &skipped), 2);
    EXPECT_EQ(skipped.size(), 1);
    const QList<StoredBox> boxes = book.boxes(back);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(book.contents(boxes[0].id).rows.size(), c.rows.size());
}

TEST_F(PmWithConfigurator, ThePmProgramStartedOverTheLinkStoresTheBox)
{
    QTemporaryDir data;
    // XDG_DATA_HOME is pointed at a temporary folder so that pm writes its book there. The old
    // value is kept so it can be restored.
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    // pm is copied into the configurator's folder so that start() finds it and sets
    // PmProgramPresent.
    ASSERT_TRUE(QFile::copy(QStringLiteral(BOXCRAFT_PM), folder() + QStringLiteral("/pm")));
    start();
    ASSERT_TRUE(state().PmProgramPresent);
    ProjectManagerLink& link = root->projectManager();
    ASSERT_TRUE(link.running());
    state().titleBlock.projectName[1] = QStringLiteral("Линия 2");
    const int rows = int(root->files().currentConfiguration().rows.size());
    link.ActionAddBoxExecute();
    EXPECT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
    root->FormClose();
    EXPECT_FALSE(link.running());
    // If the variable was unset before, it is unset again rather than left empty.
    if (before.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", before);

    ProjectBook book;
    ASSERT_TRUE(book.open(data.path() + QStringLiteral("/VexoConfigurator/pm/projects.sqlite")));
    const QList<Project> projects = book.projects();
    ASSERT_EQ(projects.size(), 1);
    EXPECT_EQ(projects[0].name[0], QStringLiteral("Линия 2")) << "texts travel as UTF-8";
    const QList<StoredBox> boxes = book.boxes(projects[0].id);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(book.contents(boxes[0].id).rows.size(), rows);
    EXPECT_EQ(boxes[0].quantity, 1);
}

TEST(PmWindowLanguage, TheWindowFollowsTheLanguageMessageAndEveryTextIsInBothFiles)
{
    QTemporaryDir dir;
    // The language files are copied so the window can write into the copies without touching the
    // test resources.
    for (const char* name : {"lang_rus.ini", "lang_eng.ini"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(BOXCRAFT_TEST_RESOURCES "/Lang/") + QLatin1String(name),
                                dir.filePath(QLatin1String(name))));
    ProjectBook book;
    ASSERT_TRUE(book.open(dir.filePath(QStringLiteral("b.sqlite"))));
    PmSession session(book);
    PmWindow window(book, session, dir.path());
    TRecDrawObject r;
    ResetDrawObject(r);
    // Message 10050 with nType 1 switches to Russian and with nType 2 to English. The button text
    // and the session's language follow each switch.
    for (auto [language, text] :
         {std::pair{1, "Добавить текущую оболочку"}, std::pair{2, "Add the current box"}}) {
        r.nType = language;
        EXPECT_EQ(session.handle(10050, pmrecords::recordText(r)), 0);
        EXPECT_EQ(window.btAddBox->text(), QString::fromUtf8(text));
        EXPECT_EQ(session.language(), language);
    }
    EXPECT_EQ(session.newBoxName, QStringLiteral("Box %1"));
    // Nothing was missing: a dictionary that lacks a text gets it written in.
    for (const char* name : {"lang_rus.ini", "lang_eng.ini"}) {
        QFile copy(dir.filePath(QLatin1String(name)));
        QFile shipped(QStringLiteral(BOXCRAFT_TEST_RESOURCES "/Lang/") + QLatin1String(name));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && shipped.open(QIODevice::ReadOnly));
        // Each copy must still equal its shipped file byte for byte, which means no text had to be
        // added.
        EXPECT_EQ(copy.readAll(), shipped.readAll()) << name;
    }
}
