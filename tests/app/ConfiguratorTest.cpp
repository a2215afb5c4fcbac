// Guards the composition root: the start-up, activation and close orders as the subsystems see
// them, the first-start rule, the enclosure list's reaction, and what close writes and reports.
#include "support/ConfiguratorFixture.h"
#include "support/RecordingPorts.h"

#include "data/MemTable.h"
#include "data/TDM.h"
#include "enclosure/EnclosureController.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace boxcraft;

namespace {

// Adds two helpers to the running configurator fixture: a reader for the stored first-start value
// and a way to put a program named pm in the program folder. The tests compare ports.log against
// whole expected call sequences.
class ConfiguratorRoot : public test::RunningConfigurator
{
protected:
    QString firstStartStored() const
    {
        return store->readString(QStringLiteral("FirstStart"), QStringLiteral("Caption"),
                                 QStringLiteral("<none>"));
    }
    // ASSERT_TRUE inside this void helper returns only from the helper, so a failed open leaves
    // the test running without the program file.
    void addProjectManagerProgram()
    {
        QFile pm(folder() + QStringLiteral("/pm"));
        ASSERT_TRUE(pm.open(QIODevice::WriteOnly));
        pm.write("#!/bin/sh\n");
        pm.close();
        // Adds the owner-execute bit to whatever permissions the new file got, so the file counts
        // as a runnable program.
        pm.setPermissions(pm.permissions() | QFileDevice::ExeOwner);
    }

    // Handed to the root through all(); its log records each subsystem call as "subsystem.method"
    // text in call order.
    test::RecordingPorts ports;
};

} // namespace

TEST_F(ConfiguratorRoot, StartUpActivationAndCloseReachTheSubsystemsInOrder)
{
    build(ports.all());
    // Pointers let one statement set both name fields before FormCreate, so the later check can
    // see that creation emptied them.
    for (QString* name : {&state().titleBlock.designed[1], &state().titleBlock.approved[0]})
        *name = QStringLiteral("Petrov");
    root->FormCreate();
    root->createWindowsAfterMainWindow();
    EXPECT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
    EXPECT_TRUE(state().titleBlock.designed[1].isEmpty() && state().titleBlock.approved[0].isEmpty())
        << "without the project manager the person names are emptied";
    const QStringList startUp{
        "interior.createLayout", // 1
        "plates.initTypePlates",
        "drawing.createComposerCoords", // 4
        "enclosure.computeExMarking",
        "glands.createFormationWindow", // 7
        "plates.setupTagPlates",          "interior.drawCanvasPlaces", "plates.initialStartPositions",
        "interior.clearCanvas", // junction box mode
        "glands.resetDefaultSideSchemas", "enclosure.exTypeChanged",   "interior.ensureCanvasLayers(0)",
        "registration.translate", // 11: the language
        "interior.createChooserWindows"};
    // The whole list is compared, so an extra, missing or reordered call fails the test, not just
    // a missing one.
    EXPECT_EQ(ports.log, startUp);

    ports.log.clear();
    root->FormActivate();
    root->FormActivate();
    EXPECT_EQ(ports.log, (QStringList{"registration.showModal", "registration.embed"}))
        << "modal on the first start, embedded right after it, once per run";
    // "0" is the same value the next test stores beforehand to stand for a start after the first
    // one.
    EXPECT_EQ(firstStartStored(), QStringLiteral("0"));

    ports.log.clear();
    root->FormClose();
    root->FormDestroy();
    // The drawing-program and pm closes each appear twice across FormClose and FormDestroy. The
    // list is matched exactly, so dropping either repeat fails.
    EXPECT_EQ(ports.log,
              (QStringList{"interior.closeChoosers", "glands.closeChooser", "drawing.closeDrawingProgram",
                           "pm.close", "drawing.closeDrawingProgram", "pm.close"}));
}

TEST_F(ConfiguratorRoot, WithTheProjectManagerItIsStartedAndLearnsTheWindow)
{
    // The program file and the stored "0" must both exist before build(), so the root sees a pm
    // and a later start when it is created.
    addProjectManagerProgram();
    store->writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0"));
    build(ports.all());
    state().titleBlock.designed[0] = QStringLiteral("Ivanov");
    root->FormCreate();
    EXPECT_TRUE(state().PmProgramPresent);
    // indexOf gives -1 when "pm.start" is absent, hence the ASSERT_GE guard. value() returns an
    // empty string past the end, so a trailing "pm.start" fails the next check rather than
    // crashing.
    const int started = int(ports.log.indexOf("pm.start"));
    ASSERT_GE(started, 0);
    EXPECT_EQ(ports.log.value(started + 1), QStringLiteral("pm.sendMainWindowHandle"));
    EXPECT_EQ(state().titleBlock.designed[0], QStringLiteral("Ivanov"))
        << "the project manager fills the names";

    ports.log.clear();
    root->FormActivate();
    EXPECT_EQ(ports.log, QStringList{"registration.embed"})
        << "a later start embeds the form without showing it";
    // "2" marks a later start, against "1" for a first start still pending in the next test.
    EXPECT_EQ(state().hidden.edFirstStart(), QStringLiteral("2"));
}

TEST_F(ConfiguratorRoot, WithoutARegistrationFormTheFirstStartStaysPending)
{
    start();
    root->FormActivate();
    EXPECT_EQ(state().hidden.edFirstStart(), QStringLiteral("1"));
    EXPECT_EQ(firstStartStored(), QStringLiteral("<none>"));
}

TEST_F(ConfiguratorRoot, StoredLanguagesOtherThanEnglishMeanRussianAndStayStored)
{
    // One unknown code and one empty value are tried. Each must give language 1 and the Russian
    // texts, and must come back unchanged after close.
    for (const QString& stored : {QStringLiteral("7"), QStringLiteral("")}) {
        store->writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"), stored);
        start();
        EXPECT_EQ(state().CurrentLanguage, 1) << stored.toStdString();
        EXPECT_EQ(state().legendLabel(8), QStringLiteral("Элементы на DIN-рейке"))
            << "texts from the Russian file";
        EXPECT_TRUE(root->caption().contains(QStringLiteral("конфигуратор")))
            << root->caption().toStdString();
        root->FormClose();
        // The root is destroyed before the store is read, so the check sees whatever close wrote
        // and proves the stored value was not replaced by 1.
        root.reset();
        EXPECT_EQ(store->readString(QStringLiteral("confLanguage"), QStringLiteral("Caption"), {}), stored);
    }
}

TEST_F(ConfiguratorRoot, AMoveInTheEnclosureListOutsideFillingIsTheUsersChoice)
{
    start(ports.all());
    // The filter must succeed and leave at least two rows, so that moving to row 1 is a real move
    // away from the filter's own choice.
    ASSERT_TRUE(root->enclosure().FilterForKorobka());
    MemTable* list = root->enclosure().enclosureList();
    ASSERT_GT(list->count(), 1);
    EXPECT_FALSE(state().enclosureChosenByUser) << "the filter's own choice is not the user's";
    ports.log.clear();
    state().ContentsChanged = true;
    // A row change flagged as happening during filling clears ContentsChanged and must reach no
    // port.
    root->enclosure().enclosureRowChanged(true);
    EXPECT_FALSE(state().ContentsChanged);
    EXPECT_TRUE(ports.log.isEmpty());

    // A move made by the user resets the side schemas before rewriting the enclosure item. It
    // takes the row's N_ENCLOSURE_ID as the selection.
    list->setCurrentRow(1);
    EXPECT_EQ(ports.log, (QStringList{"glands.resetDefaultSideSchemas", "plates.rewriteEnclosureItem"}));
    EXPECT_EQ(state().selectedEnclosureId, list->value(1, QStringLiteral("N_ENCLOSURE_ID")).toInt());
    EXPECT_TRUE(state().enclosureChosenByUser);
    EXPECT_EQ(root->enclosure().selectedEnclosureRow(), 1);
}

TEST_F(ConfiguratorRoot, ASettingsFileThatCannotBeWrittenIsReportedOnceAtClose)
{
    BOXCRAFT_EMBEDDED_ONLY();
    // A folder where the settings file should be: nothing can replace it.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("options.ini")));
    start();
    ASSERT_TRUE(messages.none());
    root->FormClose();
    // Closing twice but expecting exactly one warning checks that the second close does not report
    // the failed write again.
    root->FormClose();
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings.first().contains(QStringLiteral("options.ini")))
        << messages.warnings.first().toStdString();
    EXPECT_EQ(workingRowCount(), 0) << "the working set is emptied all the same";
}

TEST_F(ConfiguratorRoot, ADamagedCatalogueIsRefusedUntouchedInTheInterfacesLanguage)
{
    BOXCRAFT_EMBEDDED_ONLY();
    QByteArray pristine;
    {
        QFile f(cataloguePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        pristine = f.readAll();
    }
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    // For a 200000-byte catalogue, "cut short" keeps 101000 bytes; "not a database" is 65536 bytes
    // of 'x'; "empty" is zero bytes.
    const Case cases[] = {
        {"cut short", pristine.left(pristine.size() / 2 + 1000)},
        {"not a database", QByteArray(64 * 1024, 'x')},
        {"empty", QByteArray()},
    };
    for (const char* language : {"1", "2"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " " + language);
            {
                QFile f(cataloguePath());
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(c.bytes);
            }
            // The time is taken after the damaged bytes are written, so any later write by start()
            // or teardown would change it.
            const QDateTime before = QFileInfo(cataloguePath()).lastModified();
            store->writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"),
                               QLatin1String(language));
            // Cleared every round, so the single expected error belongs to this start alone.
            messages.errors.clear();
            messages.warnings.clear();
            start();
            EXPECT_TRUE(state().DatabaseUnavailable);
            root.reset();

            QFile f(cataloguePath());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), c.bytes) << "not a byte written";
            EXPECT_EQ(QFileInfo(cataloguePath()).lastModified(), before);
            ASSERT_EQ(messages.errors.size(), 1) << messages.warnings.join(u'\n').toStdString();
            // section(u'|', 1) keeps everything after the first '|'; "Caption|Text" gives "Text".
            const QString text = messages.errors.first().section(u'|', 1); // the text, not its caption
            EXPECT_TRUE(text.contains(QDir::toNativeSeparators(cataloguePath()))) << text.toStdString();
            const bool cyrillic = text.contains(QRegularExpression(QStringLiteral("[А-Яа-я]")));
            EXPECT_EQ(cyrillic, std::string(language) == "1") << text.toStdString();
        }
    }
}

TEST_F(ConfiguratorRoot, ASecondCopyIsRefusedTheCatalogueEvenWithALockFolderOfItsOwn)
{
    BOXCRAFT_EMBEDDED_ONLY();
    // The other copy's engine keeps its locks in another folder, as two runs without a runtime
    // directory do (each makes its own): the refusal keys on the catalogue file itself.
    QTemporaryDir otherLocks;
    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), otherLocks.path());
    other.setProcessEnvironment(environment);
    // A second process opens the same catalogue while keeping its locks in a temporary folder of
    // its own.
    other.start(QStringLiteral(BOXCRAFT_WORKING_SET_WRITER), {cataloguePath()});
    ASSERT_TRUE(other.waitForStarted());
    // Waits up to 20 seconds for output and then requires exactly "ready", so the other copy holds
    // the catalogue before start() runs.
    ASSERT_TRUE(other.waitForReadyRead(20000)) << other.readAllStandardError().toStdString();
    ASSERT_EQ(other.readAllStandardOutput().trimmed(), QByteArray("ready"));

    start();
    // The variable was set only in the child's environment and must not have reached this process.
    EXPECT_NE(qgetenv("FIREBIRD_LOCK"), QFile::encodeName(otherLocks.path()));
    EXPECT_TRUE(state().DatabaseUnavailable);
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings.first().contains(QDir::toNativeSeparators(cataloguePath())));
    root.reset();
    // kill() followed by waitForFinished() ends the other copy and waits for it to exit before the
    // QProcess is destroyed.
    other.kill();
    other.waitForFinished();
}
