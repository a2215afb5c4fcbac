// Guards the configurator's start and end: settings, the catalogue held by another copy or
// damaged, the product kind switch and the page rules of the main window.
#include "support/CatalogueFixture.h"

#include "app/GeneralParametersPage.h"
#include "app/MainActions.h"
#include "app/PageFrame.h"
#include "app/TfrmMain.h"
#include "app/UserMessages.h"
#include "common/IniFile.h"
#include "common/UserSettingsStore.h"
#include "data/TDM.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QToolButton>

using namespace boxcraft;

namespace {

struct RecordedMessages : UserMessages
{
    QStringList warnings;
    QStringList errors;
    void warning(const QString& text, const QString& caption) override { warnings << caption + u'|' + text; }
    void error(const QString& text, const QString& caption) override { errors << caption + u'|' + text; }
};

struct RecordingHooks : ConfiguratorHooks
{
    bool bad = false;
    int materialChanges = 0;
    int exTypeChanges = 0;
    void materialChanged() override { ++materialChanges; }
    void exTypeChanged() override { ++exTypeChanges; }
    bool selectedEnclosureIsBad() const override { return bad; }
};

class MainWindow : public test::FreshCatalogue
{
protected:
    void SetUp() override
    {
        FreshCatalogue::SetUp();
        store = std::make_unique<UserSettingsStore>(folder() + QStringLiteral("/user/registry.ini"));
        store->writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"), QStringLiteral("2"));
    }
    void TearDown() override
    {
        store.reset();
        FreshCatalogue::TearDown();
    }

    std::unique_ptr<TfrmMain> start()
    {
        releaseDb(); // as a separate program, the test must not hold the catalogue while it starts
        MainWindowEnvironment env{AppPaths(folder()), store.get(), &messages};
        return std::make_unique<TfrmMain>(env);
    }
    IniFile options() const { return IniFile(folder() + QStringLiteral("/options.ini")); }

    std::unique_ptr<UserSettingsStore> store;
    RecordedMessages messages;
};

QStringList items(const QComboBox* combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

} // namespace

TEST_F(MainWindow, StartsInJunctionBoxModeAndRemovesAKilledRunsRows)
{
    insertWorkingRow({{"N_ID", 1}, {"N_TYPE", 1}, {"N_COUNT", 3}, {"N_VALUE_3", 1}});
    insertWorkingRow({{"N_ID", 2}, {"N_TYPE", 27}, {"N_COUNT", 1}});

    auto w = start();
    EXPECT_TRUE(messages.warnings.isEmpty() && messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
    EXPECT_FALSE(w->state().DatabaseUnavailable);
    EXPECT_FALSE(w->state().ControlStationMode);
    EXPECT_EQ(workingRowCount(), 0);
    EXPECT_EQ(items(w->generalParametersPage()->cbExType), (QStringList{"Ex e", "Ex i", "Ex e i"}));
    EXPECT_EQ(w->MainPageControl()->currentIndex(), 0);
    EXPECT_TRUE(w->actions()->ActionGeneralParameters->isChecked());
    EXPECT_TRUE(w->actions()->ActionPEandScreenBars->isVisible());
    EXPECT_FALSE(w->actions()->ActionProjectManagement->isVisible()) << "no project manager program beside it";
    EXPECT_EQ(w->dinRailsPage()->title(), QStringLiteral("Elements on dinrail"));
}

TEST_F(MainWindow, AKilledRunLeavesItsRowsAndTheNextStartRemovesThem)
{
    QProcess run;
    run.start(QStringLiteral(BOXCRAFT_WORKING_SET_WRITER), {cataloguePath()});
    ASSERT_TRUE(run.waitForStarted());
    ASSERT_TRUE(run.waitForReadyRead(20000)) << run.readAllStandardError().toStdString();
    ASSERT_EQ(run.readAllStandardOutput().trimmed(), QByteArray("ready"));
    run.kill();
    ASSERT_TRUE(run.waitForFinished());

    EXPECT_EQ(workingRowCount(), 2) << "the killed run's rows stay in the file";
    auto w = start();
    EXPECT_FALSE(w->state().DatabaseUnavailable);
    EXPECT_EQ(workingRowCount(), 0);
}

TEST_F(MainWindow, SwitchToControlStationEmptiesTheWorkingSetAndLeavesOnlyExEd)
{
    auto w = start();
    RecordingHooks hooks;
    w->controller()->setHooks(&hooks);
    insertWorkingRow({{"N_ID", 1}, {"N_TYPE", 1}, {"N_COUNT", 3}, {"N_VALUE_3", 1}});
    insertWorkingRow({{"N_ID", 2}, {"N_TYPE", 1}, {"N_COUNT", 2}, {"N_VALUE_3", 2}});

    w->generalParametersPage()->sbtControlStation->click();
    EXPECT_TRUE(w->state().ControlStationMode);
    EXPECT_EQ(workingRowCount(), 0);
    EXPECT_EQ(items(w->generalParametersPage()->cbExType), QStringList{"Ex ed"});
    EXPECT_FALSE(w->actions()->ActionPEandScreenBars->isVisible());
    EXPECT_EQ(w->dinRailsPage()->title(), QStringLiteral("Control elements"));
    EXPECT_EQ(w->dinRailsInnerPages()->currentIndex(), 1);
    EXPECT_EQ(hooks.exTypeChanges, 1);

    // Pressing the same kind again changes nothing but still runs the common steps.
    insertWorkingRow({{"N_ID", 5}, {"N_TYPE", 110}, {"N_COUNT", 1}});
    w->generalParametersPage()->sbtControlStation->click();
    EXPECT_EQ(workingRowCount(), 1);
    EXPECT_EQ(hooks.exTypeChanges, 2);
    EXPECT_EQ(w->generalParametersPage()->cbTempUp->currentText(), QStringLiteral("60"));
}

TEST_F(MainWindow, UpperTemperatureListFollowsTheExType)
{
    auto w = start();
    GeneralParametersPage* page = w->generalParametersPage();
    w->controller()->selectExType(1); // Ex i
    EXPECT_EQ(items(page->cbTempUp).mid(7), (QStringList{"60", "75", "90"}));
    EXPECT_EQ(page->cbTempUp->currentText(), QStringLiteral("60"));
    w->parameters().tempUp.selectText(QStringLiteral("75"));
    w->controller()->selectExType(0); // Ex e
    EXPECT_EQ(page->cbTempUp->count(), 8);
    EXPECT_EQ(page->cbTempUp->currentText(), QStringLiteral("60"));
}

TEST_F(MainWindow, MissingOptionsGiveHiddenPanelsAndTheFileIsWrittenAtClose)
{
    ASSERT_FALSE(QFile::exists(options().path()));
    auto w = start();
    w->show();
    EXPECT_FALSE(w->SpecificationPanelVisible());
    EXPECT_FALSE(w->PmPanelVisible());
    EXPECT_EQ(w->currentOptions().specificationPanelWidth, 100);
    w->actions()->ActionSpecification->trigger();
    EXPECT_TRUE(w->SpecificationPanelVisible());
    w->close();

    EXPECT_TRUE(options().readBool(QStringLiteral("Options"), QStringLiteral("PanelSpecificationVisible"), false));
    EXPECT_EQ(options().readString(QStringLiteral("Options"), QStringLiteral("PanelPMVisible")), QStringLiteral("False"));
    EXPECT_EQ(options().readInteger(QStringLiteral("Options"), QStringLiteral("PanelPMWidth"), -1), 100);
}

TEST_F(MainWindow, StoredPanelsComeBackAsTheyWere)
{
    IniFile o = options();
    o.writeString(QStringLiteral("Options"), QStringLiteral("PanelSpecificationVisible"), QStringLiteral("True"));
    o.writeString(QStringLiteral("Options"), QStringLiteral("PanelSpecificationWidth"), QStringLiteral("260"));
    o.writeString(QStringLiteral("confVersion"), QStringLiteral("Caption"), QStringLiteral("v 2.40.10"));
    auto w = start();
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(w->SpecificationPanelVisible());
    EXPECT_EQ(w->currentOptions().specificationPanelWidth, 260);
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("v 2.40.10"))) << w->windowTitle().toStdString();
}

TEST_F(MainWindow, SecondCopyReportsOnceClosesAndLeavesTheWorkingSetAlone)
{
    // The first copy: it holds the catalogue and has a configuration in progress.
    TDM first;
    ConnectionSettings s;
    s.databasePath = cataloguePath();
    ASSERT_TRUE(first.connectCatalogue(s));
    ASSERT_TRUE(first.execute(QStringLiteral("INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT) VALUES (1, 1, 4)")));

    auto w = start();
    EXPECT_TRUE(w->state().DatabaseUnavailable);
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings.first().contains(QStringLiteral("VEXO2.FDB"))) << messages.warnings.first().toStdString();
    w->show();
    for (int i = 0; i < 5 && w->isVisible(); ++i)
        QApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    w.reset();
    EXPECT_EQ(messages.warnings.size(), 1);

    QSqlQuery q(first.database());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST_F(MainWindow, DamagedCatalogueIsReportedByNameAndTheWindowCloses)
{
    QFile f(cataloguePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(32 * 1024, '\x5a'));
    f.close();
    auto w = start();
    EXPECT_TRUE(w->state().DatabaseUnavailable);
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors.first().contains(cataloguePath())) << messages.errors.first().toStdString();
    w->show();
    for (int i = 0; i < 5 && w->isVisible(); ++i)
        QApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MainWindow, PagesApplyTheirRulesWhenEntered)
{
    auto w = start();
    RecordingHooks hooks;
    w->controller()->setHooks(&hooks);

    w->state().ContentsChanged = true;
    w->actions()->ActionEnclosure->trigger();
    EXPECT_EQ(w->MainPageControl()->currentIndex(), int(MainController::Page::Enclosure));
    EXPECT_EQ(hooks.materialChanges, 1);
    EXPECT_FALSE(w->state().ContentsChanged);
    w->actions()->ActionGeneralParameters->trigger();
    w->actions()->ActionEnclosure->trigger();
    EXPECT_EQ(hooks.materialChanges, 1) << "nothing changed since the last filter";

    hooks.bad = true;
    w->actions()->ActionDrawing->trigger();
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_EQ(messages.warnings.first(), QStringLiteral("Warning!|Choosen box is not compatible with choosen glands."));
    EXPECT_EQ(w->MainPageControl()->currentIndex(), int(MainController::Page::Enclosure));
    EXPECT_TRUE(w->actions()->ActionEnclosure->isChecked());

    w->controller()->SetBoxState(4);
    EXPECT_TRUE(w->state().ContentsChanged);
    EXPECT_EQ(w->controller()->boxState(), 4);
}
