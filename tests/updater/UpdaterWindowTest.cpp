// Guards the updater's window: shown only with an offer, its height rule, its dictionary keys, and what "Yes"
// and "No" do.
#include "UpdaterFixture.h"
#include "updater/ui/TUPDfrmMain.h"

#include "common/IniFile.h"
#include "common/Translation.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace boxcraft;
using namespace boxcraft::test;
using namespace boxcraft::updater;

namespace {

// Finds a child by its object name. A missing child is recorded as a non-fatal failure that names
// it, and null is returned.
template <typename T> T* part(const QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

class UpdaterWindow : public UpdaterFixture
{
protected:
    // The Lang folder must exist before a test writes a dictionary into it or the window saves one
    // there.
    UpdaterWindow() { QDir().mkpath(programFolder() + QStringLiteral("/Lang")); }
    ~UpdaterWindow() override
    {
        // A window left by a test must not keep a message box or a pending close for the next.
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
    }

    // The controller and the window built from it share the fixture's effects, so every start and
    // every "show in file manager" is recorded.
    UpdateController controller{AppPaths(programFolder()), effects};
};

// The server's version equals the installed 2.4.0, so there is no offer. The configurator at
// bin/boxcraft is started instead.
TEST_F(UpdaterWindow, NothingToOfferShowsNoWindow)
{
    writeOptions({});
    publish("2.4.0", "boxcraft-2.4.0.zip");
    TUPDfrmMain window(controller);
    EXPECT_FALSE(window.showOffer());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(effects.started, QStringList{programFolder() + QStringLiteral("/boxcraft")});
}

TEST_F(UpdaterWindow, TheOfferEndsBelowTheNoButtonInTheChosenLanguage)
{
    // Language "2" makes the window read lang_eng.ini; this test writes two of its keys first.
    writeOptions({.language = QStringLiteral("2")});
    publish("2.5.0", "boxcraft-2.5.0.zip");
    IniFile english(programFolder() + QStringLiteral("/Lang/lang_eng.ini"));
    ASSERT_TRUE(english.writeString(QStringLiteral("UPDfrmMain"), QStringLiteral("Caption"),
                                    QStringLiteral("Updater EN")));
    ASSERT_TRUE(
        english.writeString(QStringLiteral("UPDbtYes"), QStringLiteral("Caption"), QStringLiteral("Yes EN")));

    TUPDfrmMain window(controller);
    auto* line1 = part<QLabel>(window, "UPDLabelTextLine1");
    EXPECT_FALSE(line1->isVisibleTo(&window)) << "hidden until the window is shown";
    ASSERT_TRUE(window.showOffer());
    EXPECT_TRUE(window.isVisible());

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Updater EN"));
    EXPECT_EQ(part<QPushButton>(window, "UPDbtYes")->text(), QStringLiteral("Yes EN"));
    EXPECT_EQ(part<QLineEdit>(window, "edconfVersion")->text(), QStringLiteral("2.4.0"));
    EXPECT_EQ(part<QLabel>(window, "UPDLabelLastestVersion")->text(), QStringLiteral("2.5.0"));
    EXPECT_TRUE(line1->isVisible());
    EXPECT_FALSE(part<QPlainTextEdit>(window, "Memo1")->isVisible());

    // The client area ends 5 pixels plus the progress bar below "No".
    auto* no = part<QPushButton>(window, "UPDbtNo");
    auto* bar = part<QProgressBar>(window, "ProgressBar");
    // bottom() is the last pixel row of "No", so +1 is the first row below it. The window then
    // ends after a 5-pixel gap and the whole progress bar, and the bar's last row is the window's
    // last row.
    EXPECT_EQ(window.height(), no->geometry().bottom() + 1 + 5 + bar->height());
    EXPECT_EQ(bar->geometry().bottom(), window.height() - 1);
    EXPECT_GE(bar->y(), no->geometry().bottom() + 1);
    EXPECT_TRUE(controller.logLines().contains(QStringLiteral("UPDfrmMain.ClientHeight = 378")));
    // Nothing was cut: the buttons are as wide as their texts need.
    EXPECT_GE(no->width(), no->sizeHint().width());
}

// When options.ini has no language, the window writes lang_rus.ini with a Caption under each
// component name. Labels that show data, such as the latest version, are left out, and no English
// file is created.
TEST_F(UpdaterWindow, TheDictionaryGetsTheWindowsKeysUnderTheComponentNames)
{
    writeOptions({}); // no confLanguage: Russian
    publish("2.5.0", "boxcraft-2.5.0.zip");
    TUPDfrmMain window(controller);
    const IniDocument russian = IniFile(programFolder() + QStringLiteral("/Lang/lang_rus.ini")).load();
    for (const char* section :
         {"UPDfrmMain", "UPDLabelTextLine1", "UPDLabelTextLine2", "UPDLabelTextLine3", "UPDLabelTextLine4",
          "UPDbtYes", "UPDbtNo", "UPDLabelDownloadFailed", "UPDLabelSaveFailed"})
        EXPECT_TRUE(russian.hasValue(QLatin1String(section), QStringLiteral("Caption"))) << section;
    // The server's text and the version are no texts of the window.
    EXPECT_FALSE(russian.hasValue(QStringLiteral("UPDLabelLastestVersion"), QStringLiteral("Caption")));
    EXPECT_FALSE(QFileInfo::exists(programFolder() + QStringLiteral("/Lang/lang_eng.ini")));
}

TEST_F(UpdaterWindow, YesSavesShowsTheFileAndCloses)
{
    writeOptions({});
    publish("2.5.0", "boxcraft-2.5.0.zip");
    // 250000 bytes make 2.5 units, which round to 2 under the half-to-even rule, so the progress
    // bar ends at 2 of 2.
    server.route("/PM/boxcraft-2.5.0.zip", {.body = QByteArray(250000, 'p')});
    TUPDfrmMain window(controller);
    ASSERT_TRUE(window.showOffer());
    part<QPushButton>(window, "UPDbtYes")->click();

    // The package is saved one level above bin, in parent.
    EXPECT_EQ(readBytes(parentFolder() + QStringLiteral("/boxcraft-2.5.0.zip")).size(), 250000);
    EXPECT_EQ(effects.shown, QStringList{parentFolder() + QStringLiteral("/boxcraft-2.5.0.zip")});
    auto* bar = part<QProgressBar>(window, "ProgressBar");
    EXPECT_EQ(bar->maximum(), 2);
    EXPECT_EQ(bar->value(), 2);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor ends with the transfer";
    // Waits up to 5000 ms, because the window is not yet hidden when the click returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000));
    EXPECT_TRUE(effects.started.isEmpty());
}

TEST_F(UpdaterWindow, AFailedSaveIsReportedAndTheOfferStays)
{
    writeOptions({.language = QStringLiteral("2")});
    publish("2.5.0", "boxcraft-2.5.0.zip");
    server.route("/PM/boxcraft-2.5.0.zip", {.body = QByteArray(1000, 'p')});
    // A folder with the package's name at the target path makes the save fail.
    ASSERT_TRUE(QDir().mkpath(parentFolder() + QStringLiteral("/boxcraft-2.5.0.zip")));
    TUPDfrmMain window(controller);
    ASSERT_TRUE(window.showOffer());
    part<QPushButton>(window, "UPDbtYes")->click();

    auto* box = window.findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    // The message names the full path that could not be written.
    EXPECT_TRUE(box->text().contains(parentFolder() + QStringLiteral("/boxcraft-2.5.0.zip")))
        << box->text().toStdString();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(part<QPushButton>(window, "UPDbtYes")->isEnabled());
    EXPECT_TRUE(part<QPushButton>(window, "UPDbtNo")->isEnabled());
    EXPECT_TRUE(effects.shown.isEmpty());
}

TEST_F(UpdaterWindow, AFailedDownloadIsReported)
{
    writeOptions({});
    publish("2.5.0", "boxcraft-2.5.0.zip");
    // CutHalfWay ends the body early, so the transfer fails and no partial file may remain.
    server.route("/PM/boxcraft-2.5.0.zip",
                 {.body = QByteArray(300000, 'p'), .length = LocalHttpServer::Length::CutHalfWay});
    TUPDfrmMain window(controller);
    ASSERT_TRUE(window.showOffer());
    part<QPushButton>(window, "UPDbtYes")->click();

    auto* box = window.findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), part<QLabel>(window, "UPDLabelDownloadFailed")->text());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(QFileInfo::exists(parentFolder() + QStringLiteral("/boxcraft-2.5.0.zip")));
}

TEST_F(UpdaterWindow, NoStartsTheConfiguratorAndCloses)
{
    writeOptions({});
    publish("2.5.0", "boxcraft-2.5.0.zip");
    TUPDfrmMain window(controller);
    ASSERT_TRUE(window.showOffer());
    part<QPushButton>(window, "UPDbtNo")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(effects.started, QStringList{programFolder() + QStringLiteral("/boxcraft")});
    EXPECT_TRUE(effects.shown.isEmpty());
}

TEST_F(UpdaterWindow, TheCloseBoxDuringTheDownloadGivesItUp)
{
    // The server would hold the download until the time-out; the close ends it before that.
    writeOptions({.timeoutMs = 10000});
    publish("2.5.0", "boxcraft-2.5.0.zip");
    server.route("/PM/boxcraft-2.5.0.zip", {.neverAnswer = true});
    TUPDfrmMain window(controller);
    ASSERT_TRUE(window.showOffer());
    // The close comes while "Yes" waits for the package, as a click on the close box would.
    QTimer::singleShot(0, &window, &QWidget::close);
    part<QPushButton>(window, "UPDbtYes")->click();

    EXPECT_FALSE(window.isVisible());
    // The cancelled transfer is logged exactly once.
    EXPECT_EQ(controller.logLines().filter(QStringLiteral("failed: cancelled")).size(), 1);
    EXPECT_EQ(window.findChild<QMessageBox*>(), nullptr) << "a closed window reports nothing";
    EXPECT_FALSE(QFileInfo::exists(parentFolder() + QStringLiteral("/boxcraft-2.5.0.zip")));
    EXPECT_TRUE(effects.started.isEmpty());
    EXPECT_TRUE(effects.shown.isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(UpdaterWindow, TheShippedLanguageFilesHoldEveryTextOfTheWindow)
{
    writeOptions({});
    publish("2.4.0", "boxcraft-2.4.0.zip");
    TUPDfrmMain window(controller);
    // The version labels show what the server and the settings say; they are filled after the
    // window is translated, so they are empty when it is.
    for (QLabel* data : window.findChildren<QLabel*>())
        if (data->objectName().endsWith(QLatin1String("Version")))
            data->clear();
    for (const char* file : {"lang_eng.ini", "lang_rus.ini"}) {
        IniDocument dictionary =
            IniFile(QStringLiteral(BOXCRAFT_SHIPPED_LANG "/") + QLatin1String(file)).load();
        // The dictionary's lines are taken before translation. ASSERT_GT makes sure the file
        // loaded with content.
        const QStringList before = dictionary.toText().split(u'\n');
        ASSERT_GT(before.size(), 1) << file;
        // TranslateForm adds a key for each text the dictionary lacks, so any line that was not
        // there before is a missing window text.
        TranslateForm(&window, dictionary, QString());
        QStringList added;
        for (const QString& line : dictionary.toText().split(u'\n'))
            if (!before.contains(line))
                added << line;
        EXPECT_TRUE(added.isEmpty()) << file << " lacks texts of the updater window: "
                                     << added.join(QStringLiteral(" | ")).toStdString();
    }
}

TEST_F(UpdaterWindow, ASilentServerShowsTheCheckingWindowAndIsGivenUpAfterTheAnswerBound)
{
    // The server accepts the connection and never answers; the whole time-out is long, the bound
    // for the beginning of an answer short.
    server.route("/PM/version", {.neverAnswer = true});
    writeOptions({.language = QStringLiteral("2"), .timeoutMs = 60000});
    // Options has no field for AnswerTimeoutMs, so it is written separately after writeOptions.
    IniFile(programFolder() + QStringLiteral("/options.ini"))
        .writeInteger(QStringLiteral("Update"), QStringLiteral("AnswerTimeoutMs"), 2500);
    IniFile english(programFolder() + QStringLiteral("/Lang/lang_eng.ini"));
    // The checking window's key is the section "UPDfrmChecking.UPDLabelChecking", combining the
    // form name and the label name.
    ASSERT_TRUE(english.writeString(QStringLiteral("UPDfrmChecking.UPDLabelChecking"),
                                    QStringLiteral("Caption"), QStringLiteral("Checking EN")));

    bool shownWhileWaiting = false;
    QString shownText;
    QTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("UPDfrmChecking") && w->isVisible()) {
                shownWhileWaiting = true;
                if (auto* label = w->findChild<QLabel*>(QStringLiteral("UPDLabelChecking")))
                    shownText = label->text();
            }
    });
    // The timer fires 700 ms after the checking window is due. The constructor blocks during the
    // check yet still handles events, so the timer fires while the check is running.
    look.start(TUPDfrmMain::kCheckingDelayMs + 700);
    QElapsedTimer clock;
    clock.start();
    TUPDfrmMain window(controller);
    const qint64 took = clock.elapsed();

    EXPECT_TRUE(shownWhileWaiting) << "the small window, a second into the wait";
    EXPECT_EQ(shownText, QStringLiteral("Checking EN"));
    EXPECT_FALSE(window.checkingWindow()->isVisible()) << "closed when the check ends";
    // With the whole timeout set to 60000 ms, a 30000 ms limit shows that the 2500 ms answer bound
    // is what ended the wait.
    EXPECT_LT(took, 30000) << "given up at the answer bound, not at the whole time-out";
    EXPECT_TRUE(controller.DownloadError());
    EXPECT_FALSE(window.showOffer());
    EXPECT_EQ(effects.started, QStringList{programFolder() + QStringLiteral("/boxcraft")});
    EXPECT_TRUE(controller.logLines().join(u'\n').contains(QStringLiteral("did not begin to answer")))
        << controller.logLines().join(u'\n').toStdString();
}

// An answer that arrives quickly, with the installed version, ends the check before the checking
// window is due, so that window stays hidden and nothing is offered.
TEST_F(UpdaterWindow, AQuickAnswerShowsNoCheckingWindow)
{
    writeOptions({});
    publish("2.4.0", "boxcraft-2.4.0.zip");
    TUPDfrmMain window(controller);
    EXPECT_FALSE(window.checkingWindow()->isVisible());
    EXPECT_FALSE(window.showOffer());
}
