// Guards the configurator's start and end: settings, the catalogue held by another copy or
// damaged, the product kind switch and the page rules of the main window.
#include "support/ConfiguratorFixture.h"
#include "support/RecordingPorts.h"

#include "app/GeneralParametersPage.h"
#include "app/MainActions.h"
#include "app/PageFrame.h"
#include "app/PageRegistry.h"
#include "app/TfrmMain.h"
#include "common/IniFile.h"
#include "data/MemTable.h"
#include "data/TDM.h"
#include "enclosure/EnclosureController.h"
#include "interior/Buses.h"
#include "specification/ui/SpecificationPanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

using namespace boxcraft;

namespace {

// Fixture for the main-window tests: its SetUp runs the base set-up before writing the FirstStart
// value, start() builds the root and then the window, and ports is a recording set whose enclosure
// tests can hand to start and whose log they read.
class MainWindow : public test::RunningConfigurator
{
protected:
    void SetUp() override
    {
        RunningConfigurator::SetUp();
        // The registration form has been shown before: a shown window embeds it, and no modal
        // window waits for a user.
        store->writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0"));
    }
    // The window as the program makes it: its construction runs the root's start-up.
    std::unique_ptr<TfrmMain> start(SubsystemPorts given = {})
    {
        // build() gets the given ports first; a test that names none passes a default
        // SubsystemPorts.
        build(given);
        // The window is given the root and the message recorder, so a test that starts again
        // resets the window before the root, as the project manager test does.
        return std::make_unique<TfrmMain>(*root, messages);
    }
    // Each call makes a new IniFile for options.ini in the test folder, so reads after close() go
    // through a fresh object.
    IniFile options() const { return IniFile(folder() + QStringLiteral("/options.ini")); }

    test::RecordingPorts ports;
};

// Returns the combo's item texts in order, so a whole list is compared at once; an empty combo
// gives an empty list.
QStringList items(const QComboBox* combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

} // namespace

// Two working rows exist before start-up; afterwards no type-1 row is left, and only the
// start-up's own enclosure rows may remain.
TEST_F(MainWindow, StartsInJunctionBoxModeAndRemovesAKilledRunsRows)
{
    insertWorkingRow({{"N_ID", 1}, {"N_TYPE", 1}, {"N_COUNT", 3}, {"N_VALUE_3", 1}});
    // This type-27 row has no VEXO_CODE, so it is never counted by the BX5- check below.
    insertWorkingRow({{"N_ID", 2}, {"N_TYPE", 27}, {"N_COUNT", 1}});

    auto w = start();
    // Start-up must give no warning and no error; on failure the error texts are printed, one per
    // line.
    EXPECT_TRUE(messages.warnings.isEmpty() && messages.errors.isEmpty())
        << messages.errors.join(u'\n').toStdString();
    EXPECT_FALSE(w->root().state().DatabaseUnavailable);
    EXPECT_FALSE(w->root().state().ControlStationMode);
    // Rows of an earlier connection are not this run's; the start-up's own enclosure (the smallest aluminium
    // body of the list) comes with its type plates and manual.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 1")).toInt(), 0);
    // Anything left must be of type 27, 700, 801 or 802.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE NOT IN "
                                    "(27, 700, 801, 802)"))
                  .toInt(),
              0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 27 AND VEXO_CODE "
                                    "STARTING WITH 'BX5-'"))
                  .toInt(),
              1);
    // Junction box mode offers three Ex types; the control station test below narrows this list to
    // Ex ed alone.
    EXPECT_EQ(items(w->generalParametersPage()->cbExType), (QStringList{"Ex e", "Ex i", "Ex e i"}));
    EXPECT_EQ(w->MainPageControl()->currentIndex(), 0);
    EXPECT_TRUE(w->actions()->ActionGeneralParameters->isChecked());
    EXPECT_TRUE(w->actions()->ActionPEandScreenBars->isVisible());
    // The test folder has no pm file here; the project manager test creates one to make this
    // action show.
    EXPECT_FALSE(w->actions()->ActionProjectManagement->isVisible())
        << "no project manager program beside it";
    // This is the junction box title; after the switch to control station the same page reads
    // Control elements.
    EXPECT_EQ(w->dinRailsPage()->title(), QStringLiteral("Elements on DIN rail"));
}

// The working set belongs to its connection: a run that gets killed leaves nothing behind for
// the next start.
TEST_F(MainWindow, AKilledRunLeavesNoWorkingRowsForTheNextStart)
{
    // A separate program opens the same catalogue, so the working rows belong to another
    // connection than the window's.
    QProcess run;
    run.start(QStringLiteral(BOXCRAFT_WORKING_SET_WRITER), {cataloguePath()});
    ASSERT_TRUE(run.waitForStarted());
    // Waits up to 20 seconds for output; on timeout the writer's stderr is printed.
    ASSERT_TRUE(run.waitForReadyRead(20000)) << run.readAllStandardError().toStdString();
    // The kill comes only after the writer's ready line, never while it is still setting up.
    ASSERT_EQ(run.readAllStandardOutput().trimmed(), QByteArray("ready"));
    // QProcess::kill ends the process at once, so the writer cannot remove its own rows first.
    run.kill();
    ASSERT_TRUE(run.waitForFinished());

    // Checked before start(), so the window's start-up cannot be what removed the rows.
    EXPECT_EQ(workingRowCount(), 0);
    auto w = start();
    EXPECT_FALSE(w->root().state().DatabaseUnavailable);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE VEXO_CODE IN ('05.1808', "
                                    "'OM-1') OR VC_NAME IN ('EB 180', 'manual')"))
                  .toInt(),
              0);
}

TEST_F(MainWindow, SwitchToControlStationEmptiesTheWorkingSetAndLeavesOnlyExEd)
{
    // The recording enclosure is passed so that each exTypeChanged call lands in ports.log.
    auto w = start({.enclosure = &ports.enclosure});
    // Rows are added after start-up, so only the switch can be what empties the set.
    insertWorkingRow({{"N_ID", 1}, {"N_TYPE", 1}, {"N_COUNT", 3}, {"N_VALUE_3", 1}});
    insertWorkingRow({{"N_ID", 2}, {"N_TYPE", 1}, {"N_COUNT", 2}, {"N_VALUE_3", 2}});

    w->generalParametersPage()->sbtControlStation->click();
    EXPECT_TRUE(w->root().state().ControlStationMode);
    EXPECT_EQ(workingRowCount(), 0);
    EXPECT_EQ(items(w->generalParametersPage()->cbExType), QStringList{"Ex ed"});
    EXPECT_FALSE(w->actions()->ActionPEandScreenBars->isVisible());
    EXPECT_EQ(w->dinRailsPage()->title(), QStringLiteral("Control elements"));
    // The DIN rail area turns to its second inner page in control station mode.
    EXPECT_EQ(w->dinRailsInnerPages()->currentIndex(), 1);
    EXPECT_EQ(ports.log.count("enclosure.exTypeChanged"), 2) << "once at start-up, once now";

    // Pressing the same kind again changes nothing but still runs the common steps.
    insertWorkingRow({{"N_ID", 5}, {"N_TYPE", 110}, {"N_COUNT", 1}});
    // A second click on the current kind keeps the one row (count 1), calls exTypeChanged again (3
    // in all) and leaves the upper temperature at 60.
    w->generalParametersPage()->sbtControlStation->click();
    EXPECT_EQ(workingRowCount(), 1);
    EXPECT_EQ(ports.log.count("enclosure.exTypeChanged"), 3);
    EXPECT_EQ(w->generalParametersPage()->cbTempUp->currentText(), QStringLiteral("60"));
}

TEST_F(MainWindow, UpperTemperatureListFollowsTheExType)
{
    auto w = start();
    GeneralParametersPage* page = w->generalParametersPage();
    // With Ex i the list has exactly ten entries: the seven skipped by mid(7), then 60, 75 and 90.
    w->root().controller().selectExType(1); // Ex i
    EXPECT_EQ(items(page->cbTempUp).mid(7), (QStringList{"60", "75", "90"}));
    EXPECT_EQ(page->cbTempUp->currentText(), QStringLiteral("60"));
    // 75 is chosen through the parameter object, not by the combo box.
    w->root().parameters().tempUp.selectText(QStringLiteral("75"));
    // Back on Ex e the list has eight entries and the choice falls back to 60 rather than keeping
    // 75.
    w->root().controller().selectExType(0); // Ex e
    EXPECT_EQ(page->cbTempUp->count(), 8);
    EXPECT_EQ(page->cbTempUp->currentText(), QStringLiteral("60"));
}

TEST_F(MainWindow, MissingOptionsGiveHiddenPanelsAndTheFileIsWrittenAtClose)
{
    BOXCRAFT_EMBEDDED_ONLY();
    // Precondition: there is no options.ini, so every panel setting takes its default.
    ASSERT_FALSE(QFile::exists(options().path()));
    auto w = start();
    w->show();
    EXPECT_FALSE(w->root().state().SpecificationPanelVisible());
    EXPECT_FALSE(w->root().state().PmPanelVisible());
    EXPECT_FALSE(w->specificationPanel()->isVisible());
    // Without the file the specification panel width defaults to 100.
    EXPECT_EQ(w->root().state().specificationPanel.width, 100);
    w->actions()->ActionSpecification->trigger();
    EXPECT_TRUE(w->root().state().SpecificationPanelVisible());
    EXPECT_TRUE(w->specificationPanel()->isVisible());
    EXPECT_TRUE(w->actions()->ActionSpecification->isChecked());
    // Closing the window is what writes options.ini.
    w->close();

    EXPECT_TRUE(
        options().readBool(QStringLiteral("Options"), QStringLiteral("PanelSpecificationVisible"), false));
    // Booleans are stored as the words True and False; reading the raw text checks that form.
    EXPECT_EQ(options().readString(QStringLiteral("Options"), QStringLiteral("PanelPMVisible")),
              QStringLiteral("False"));
    // The project manager panel's width is written too, with the same default of 100, although
    // that panel stayed hidden.
    EXPECT_EQ(options().readInteger(QStringLiteral("Options"), QStringLiteral("PanelPMWidth"), -1), 100);
}

TEST_F(MainWindow, StoredPanelsComeBackAsTheyWere)
{
    IniFile o = options();
    o.writeString(QStringLiteral("Options"), QStringLiteral("PanelSpecificationVisible"),
                  QStringLiteral("True"));
    o.writeString(QStringLiteral("Options"), QStringLiteral("PanelSpecificationWidth"),
                  QStringLiteral("420"));
    // The version caption stored in options.ini ends the window title.
    o.writeString(QStringLiteral("confVersion"), QStringLiteral("Caption"), QStringLiteral("v 2.40.10"));
    auto w = start();
    // Room for the panel beside the widest page.
    w->resize(1500, 760);
    w->show();
    // Lets the layout run so the panel has its real width before it is measured.
    QApplication::processEvents();
    EXPECT_TRUE(w->root().state().SpecificationPanelVisible());
    EXPECT_TRUE(w->specificationPanel()->isVisible());
    // The layout may shift the stored 420 a little, so up to 10 pixels either way is accepted.
    EXPECT_NEAR(w->specificationPanel()->width(), 420, 10);
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("v 2.40.10"))) << w->windowTitle().toStdString();
}

TEST_F(MainWindow, SecondCopyReportsOnceClosesAndLeavesTheWorkingSetAlone)
{
    BOXCRAFT_EMBEDDED_ONLY();
    // The first copy: it holds the catalogue and has a configuration in progress.
    TDM first;
    // The first connection gets the same catalogue path as the window, so the window finds the
    // catalogue held by another copy.
    ConnectionSettings s;
    s.databasePath = cataloguePath();
    ASSERT_TRUE(first.connectCatalogue(s));
    ASSERT_TRUE(first.execute(
        QStringLiteral("INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT) VALUES (1, 1, 4)")));

    auto w = start();
    EXPECT_TRUE(w->root().state().DatabaseUnavailable);
    ASSERT_EQ(messages.warnings.size(), 1);
    // The single warning names the catalogue file VEXO2.FDB.
    EXPECT_TRUE(messages.warnings.first().contains(QStringLiteral("VEXO2.FDB")))
        << messages.warnings.first().toStdString();
    w->show();
    // Up to five event rounds for the window to close itself after show(); the loop stops as soon
    // as it is hidden.
    for (int i = 0; i < 5 && w->isVisible(); ++i)
        QApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    w.reset();
    // Destroying the window must not repeat the warning.
    EXPECT_EQ(messages.warnings.size(), 1);

    // The other copy still sees its one row, so the failed start removed nothing.
    EXPECT_EQ(first.column(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS")).value(0).toInt(), 1);
}

TEST_F(MainWindow, DamagedCatalogueIsReportedByNameAndTheWindowCloses)
{
    BOXCRAFT_EMBEDDED_ONLY();
    QFile f(cataloguePath());
    // The catalogue is overwritten with 32 KiB of one repeated byte, so it can no longer be read
    // as a database.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(32 * 1024, '\x5a'));
    f.close();
    auto w = start();
    EXPECT_TRUE(w->root().state().DatabaseUnavailable);
    ASSERT_EQ(messages.errors.size(), 1);
    // The error gives the full catalogue path, not only the file name.
    EXPECT_TRUE(messages.errors.first().contains(cataloguePath())) << messages.errors.first().toStdString();
    w->show();
    for (int i = 0; i < 5 && w->isVisible(); ++i)
        QApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MainWindow, EveryChangeOfPageObeysThePageRules)
{
    auto w = start({.enclosure = &ports.enclosure});
    // Start-up calls are cleared so the log holds only what the page changes cause.
    ports.log.clear();

    w->root().state().ContentsChanged = true;
    // With ContentsChanged set, entering Enclosure rebuilds the type code, then refilters by
    // material, in that order, and clears the flag.
    w->actions()->ActionEnclosure->trigger();
    EXPECT_EQ(w->pages()->currentPage(), Page::Enclosure);
    EXPECT_EQ(w->MainPageControl()->currentWidget(), w->pages()->widget(Page::Enclosure));
    EXPECT_EQ(ports.log, (QStringList{"enclosure.rebuildTypeCode", "enclosure.materialChanged"}));
    EXPECT_FALSE(w->root().state().ContentsChanged);
    w->actions()->ActionGeneralParameters->trigger();
    w->actions()->ActionEnclosure->trigger();
    // The second visit comes with no change, so materialChanged stays at 1.
    EXPECT_EQ(ports.log.count("enclosure.materialChanged"), 1) << "nothing changed since the last filter";

    // A bad enclosure keeps the user off the Drawing page, whichever way the page is asked for.
    ports.enclosure.bad = true;
    w->actions()->ActionGeneralParameters->trigger();
    // With a bad enclosure, asking for Drawing leaves the user on Enclosure, and the Enclosure
    // action stays checked.
    w->actions()->ActionDrawing->trigger();
    EXPECT_EQ(w->pages()->currentPage(), Page::Enclosure);
    EXPECT_TRUE(w->actions()->ActionEnclosure->isChecked());
    w->showPage(Page::TitleBlock);
    w->showPage(Page::Drawing);
    EXPECT_EQ(w->pages()->currentPage(), Page::Enclosure);
    // Two warnings by now, one for each of the two Drawing requests; the text joins Warning! and
    // the message with a bar.
    ASSERT_EQ(messages.warnings.size(), 2);
    EXPECT_EQ(messages.warnings.first(),
              QStringLiteral("Warning!|Choosen box is not compatible with choosen glands."));

    // Setting the box state marks the contents as changed, and boxState reads 4 back.
    w->root().controller().SetBoxState(4);
    EXPECT_TRUE(w->root().state().ContentsChanged);
    EXPECT_EQ(w->root().controller().boxState(), 4);
}

TEST_F(MainWindow, ProjectManagerActionsShowOnlyWithTheProgramAndTheHiddenActionsExist)
{
    auto w = start();
    MainActions* a = w->actions();
    for (QAction* pmOnly : {a->ActionProjectManagement, a->ActionProductionProjections})
        EXPECT_FALSE(pmOnly->isVisible()) << pmOnly->objectName().toStdString();
    // The passport is made without the project manager too.
    EXPECT_TRUE(a->ActionPassport->isVisible());
    // Every action in hiddenActions() is hidden, whether or not a project manager exists.
    for (QAction* hidden : a->hiddenActions())
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_EQ(a->ActionAddBox->objectName(), QStringLiteral("ActionAddBox"));
    // The window is reset before the root, and both are rebuilt, so the next start-up looks for pm
    // again.
    w.reset();
    root.reset();

    // An empty file named pm with owner execute permission is enough for the window to count the
    // program as present.
    QFile pm(folder() + QStringLiteral("/pm"));
    ASSERT_TRUE(pm.open(QIODevice::WriteOnly));
    pm.close();
    pm.setPermissions(pm.permissions() | QFileDevice::ExeOwner);
    w = start();
    for (QAction* pmOnly : {w->actions()->ActionProjectManagement, w->actions()->ActionProductionProjections,
                            w->actions()->ActionPassport})
        EXPECT_TRUE(pmOnly->isVisible()) << pmOnly->objectName().toStdString();
}

TEST_F(MainWindow, RussianStartShowsTheRussianTexts)
{
    // Language 1 in the settings store gives the Russian texts.
    store->writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"), QStringLiteral("1"));
    auto w = start();
    EXPECT_EQ(w->dinRailsPage()->title(), QStringLiteral("Элементы на DIN-рейке"));
    EXPECT_TRUE(w->windowTitle().contains(QStringLiteral("конфигуратор"))) << w->windowTitle().toStdString();
}

namespace boxcraft {
namespace {

TEST_F(MainWindow, EnclosurePageShowsTheListedEnclosuresAndTheirCode)
{
    auto w = start();
    w->show();
    w->showPage(Page::Enclosure);
    QCoreApplication::processEvents();
    // Widgets are found by object name, so renaming them breaks this test.
    auto* grid = w->findChild<QTableView*>(QStringLiteral("DBGridEhEnclosures"));
    auto* code = w->findChild<QLineEdit*>(QStringLiteral("edCode"));
    ASSERT_TRUE(grid && code);
    MemTable* list = w->root().enclosure().enclosureList();
    ASSERT_GT(list->count(), 0);
    // The grid shows one row per listed enclosure, and so does its vertical header.
    EXPECT_EQ(grid->model()->rowCount(), list->count());
    EXPECT_EQ(grid->verticalHeader()->count(), list->count());
    for (int row = 0; row < list->count(); ++row)
        EXPECT_EQ(grid->model()->index(row, 0).data().toString(),
                  list->value(row, QStringLiteral("VC_NAME")).toString());
    // The code field holds the codeName of the current enclosure's VC_NAME.
    EXPECT_TRUE(code->text().contains(
        enclosurefilter::codeName(list->value(list->currentRow(), QStringLiteral("VC_NAME")).toString())))
        << code->text().toStdString();
}

TEST_F(MainWindow, TheBusbarPagesMountingPlateBoxIsTheEnclosurePagesSetting)
{
    auto w = start();
    w->show();
    auto* busbarBox = w->findChild<QCheckBox*>(QStringLiteral("cbMountingPlate3"));
    auto* enclosureBox = w->findChild<QCheckBox*>(QStringLiteral("cbMountingPlate"));
    ASSERT_TRUE(busbarBox && enclosureBox);
    // At start the mounting plate is off.
    EXPECT_FALSE(busbarBox->isChecked());

    // Both boxes mirror options.mountingPlate: a click on either one sets the option and the other
    // box follows.
    busbarBox->click();
    EXPECT_TRUE(state().options.mountingPlate);
    EXPECT_TRUE(enclosureBox->isChecked());
    enclosureBox->click();
    EXPECT_FALSE(state().options.mountingPlate);
    EXPECT_FALSE(busbarBox->isChecked());

    // A bar parallel to side C stands on the plate: choosing it checks the box, and a click
    // cannot take the plate away while the bar is there.
    MemTable* bars = BusSlots::reader(dm().interior(), 5);
    // sync() must load at least one bar, or the test cannot go on.
    ASSERT_TRUE(bars->sync() && bars->count() > 0);
    w->root().buses().BusSlotChoose(5, bars->value(0, QStringLiteral("N_BUS_ID")));
    EXPECT_TRUE(busbarBox->isChecked());
    // While the bar is in place the click is refused: the option and both boxes stay checked.
    busbarBox->click();
    EXPECT_TRUE(state().options.mountingPlate);
    EXPECT_TRUE(busbarBox->isChecked());
    EXPECT_TRUE(enclosureBox->isChecked());
    // None of this may raise a warning or an error.
    EXPECT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
}

} // namespace
} // namespace boxcraft
