// Guards the user's work: what marks the configuration changed (and what must not), the question
// before a load, a new configuration, a product kind switch or the close would lose changes, what
// each answer does, the title, the keys, the recent files in the window, the window's place and
// panel widths across runs, and the width the specification panel opens at.
#include "support/ConfiguratorFixture.h"

#include "app/ConfigurationFiles.h"
#include "app/DocumentState.h"
#include "app/GeneralParametersPage.h"
#include "app/MainActions.h"
#include "app/MainWindowOptions.h"
#include "app/PageRegistry.h"
#include "app/RecentFiles.h"
#include "app/TfrmMain.h"
#include "app/TitleBlockPage.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "enclosure/EnclosureController.h"
#include "interior/Buses.h"
#include "specification/PlatesController.h"
#include "specification/ui/SpecificationPanel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>

using namespace boxcraft;

namespace {

// The configuration as a file would hold it, the working rows without their ids (a new set
// numbers them anew).
QStringList contents(ConfigurationFiles& files)
{
    // The result is compared whole between two moments. Each title entry becomes one key=value
    // line, and each row becomes its cells joined by ';' without N_ID and N_OWNER_ID. Sorting
    // makes the comparison ignore the order of title keys and of rows.
    const ConfigurationData data = files.currentConfiguration();
    QStringList out;
    for (auto it = data.title.cbegin(); it != data.title.cend(); ++it)
        out << it.key() + u'=' + it.value().toString();
    for (const ConfigurationRow& row : data.rows) {
        QStringList cells;
        for (auto it = row.values.cbegin(); it != row.values.cend(); ++it)
            if (it.key() != wt::N_ID && it.key() != wt::N_OWNER_ID)
                cells << it.key() + u'=' + it.value().toString();
        out << cells.join(u';');
    }
    out.sort();
    return out;
}

// Each test gets a fresh folder and store from RunningConfigurator. The main window is made only
// when a test calls window().
class UnsavedChanges : public test::RunningConfigurator
{
protected:
    void SetUp() override
    {
        // The base SetUp has to run first, so that store exists before it is written.
        RunningConfigurator::SetUp();
        // The registration form has been shown before: no modal window waits for a user.
        store->writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0"));
    }
    // Calls build() and then makes the main window on that root. The test fails if building or the
    // window's construction raised any message, so later message checks see only what the test
    // itself caused.
    std::unique_ptr<TfrmMain> window()
    {
        build();
        auto w = std::make_unique<TfrmMain>(*root, messages);
        EXPECT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
        return w;
    }
    DocumentState& document() { return root->document(); }
    QString path(const QString& name) const { return folder() + u'/' + name; }
    QString example(const char* name) const
    {
        return QStringLiteral(BOXCRAFT_EXAMPLES "/") + QLatin1String(name);
    }
    // A change a user makes: a lower temperature limit.
    void change() { root->controller().selectLowerTemperature(2); }
    // Reads the working rows straight from the catalogue. The tests expect 1 after one
    // AddOrReplaceItem of a wt::Terminal row and 0 after a load or a product switch clears the
    // rows.
    int terminalRows()
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 1")).toInt();
    }
};

} // namespace

// Has two halves: browsing must leave the mark clear, and every listed kind of change must set
// both the document's mark and the window's.
TEST_F(UnsavedChanges, EveryKindOfChangeMarksTheConfigurationAndNothingElseDoes)
{
    auto w = window();
    w->show();
    // Lets any work the start-up left for the event loop run before the first check, so a late
    // mark would still be caught.
    QApplication::processEvents();
    EXPECT_FALSE(document().isModified()) << "what the start-up made is nobody's work";

    // Looking around changes nothing: every page, the side panel, the other language and back.
    for (QAction* page : w->actions()->pageActions())
        if (page->isVisible())
            page->trigger();
    w->actions()->ActionSpecification->trigger();
    for (int language : {0, 1}) {
        w->cbInterfaceLanguage()->setCurrentIndex(language);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice,
        // so the signal is emitted by hand to reach the language switch.
        emit w->cbInterfaceLanguage()->activated(language);
    }
    QApplication::processEvents();
    EXPECT_FALSE(document().isModified());
    EXPECT_FALSE(w->isWindowModified());

    PlatesController& plates = root->plates();
    // Each entry pairs a label, used in the failure text, with one user change. Both plate entries
    // go through PlatesController, the terminal row through TDM, and the last two through the
    // title block widgets.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"Ex type", [&] { root->controller().selectExType(1); }},
        {"upper temperature", [&] { root->controller().selectUpperTemperature(2); }},
        {"lower temperature", [&] { root->controller().selectLowerTemperature(3); }},
        {"material", [&] { root->enclosure().cbMaterialChange(3); }},
        {"tag plate", [&] { plates.tagPlateClicked(1, true); }},
        {"tag plate height, nothing written yet",
         [&] { plates.tagPlateHeightEdited(2, QStringLiteral("30")); }},
        {"painting", [&] { plates.paintingClicked(true); }},
        {"a terminal row",
         [&] { dm().AddOrReplaceItem({.name = QStringLiteral("t"), .count = 2, .type = wt::Terminal}); }},
        {"title block text",
         [&] {
             QLineEdit* e = w->titleBlockPage()->edTitleProjectName[0];
             e->setFocus();
             // Focus and typed keys act as a user would, so the mark has to come from the edit's
             // own handlers and not from a programmatic setText.
             QTest::keyClicks(e, QStringLiteral("North"));
         }},
        {"drawing note",
         [&] { w->titleBlockPage()->MemoTitleDrawingNote->setPlainText(QStringLiteral("n")); }},
    };
    for (const auto& [what, makeChange] : changes) {
        // Clears the mark before each change, so each entry is judged alone and a mark set by the
        // entry before it cannot hide a change that marks nothing.
        document().markNew();
        makeChange();
        EXPECT_TRUE(document().isModified()) << what;
        EXPECT_TRUE(w->isWindowModified()) << what;
    }
    EXPECT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
}

TEST_F(UnsavedChanges, CloseAsksOnlyAfterAChangeAndEachAnswerDoesWhatItSays)
{
    // One close scenario. answer and fileChosen script the question and the save dialog; closes
    // and saved are the expected outcome. An empty fileChosen means the save dialog is cancelled.
    struct Case
    {
        const char* what;
        bool changed;
        SaveAnswer answer;
        QString fileChosen; // in the save dialog
        bool closes;
        bool saved;
    };
    const QString file = path(QStringLiteral("closing.cfg"));
    const Case cases[] = {
        {"unchanged", false, SaveAnswer::Cancel, {}, true, false},
        {"cancel", true, SaveAnswer::Cancel, file, false, false},
        {"discard", true, SaveAnswer::Discard, file, true, false},
        {"save, a file chosen", true, SaveAnswer::Save, file, true, true},
        {"save, the dialog cancelled", true, SaveAnswer::Save, {}, false, false},
    };
    for (const Case& c : cases) {
        // Removed first, so the file's existence afterwards shows whether this case wrote it.
        QFile::remove(file);
        messages.questions.clear();
        messages.answer = c.answer;
        messages.fileAnswer = c.fileChosen;
        // A new window for each case, because the root and window of the case before were reset at
        // the end of its loop.
        auto w = window();
        QSignalSpy closed(w.get(), &TfrmMain::closed);
        w->show();
        dm().AddOrReplaceItem({.name = QStringLiteral("t"), .count = 2, .type = wt::Terminal});
        // The row is still present, but the mark is cleared, so the close sees unsaved rows
        // without an unsaved change.
        if (!c.changed)
            document().markNew();

        w->close();
        EXPECT_EQ(messages.questions.size(), c.changed ? 1 : 0) << c.what;
        EXPECT_EQ(closed.count(), c.closes ? 1 : 0) << c.what;
        // A refused close leaves the window shown. With "cancel" and with a cancelled save dialog,
        // closed stays at 0.
        EXPECT_EQ(w->isVisible(), !c.closes) << c.what;
        EXPECT_EQ(QFile::exists(file), c.saved) << c.what;
        if (!c.closes) {
            // Nothing of the close ran: the work is all there, still unsaved.
            EXPECT_EQ(terminalRows(), 1) << c.what;
            EXPECT_TRUE(w->isWindowModified()) << c.what;
        }
        if (c.changed) {
            EXPECT_EQ(messages.questions.first().text, QStringLiteral("Save changes to the configuration?"));
            // The configuration has never been saved, so the question names it "Untitled".
            EXPECT_EQ(messages.questions.first().detail, QStringLiteral("Untitled"));
        }
        // Ends every case with a window closed and no question. Where the close already went
        // through, closed stays at 1, so a closed window does not emit again.
        w->closeForTermination();
        EXPECT_EQ(closed.count(), 1) << c.what;
        // The window is destroyed before the root it was built on, and the root is then dropped so
        // the next case's window() builds from scratch.
        w.reset();
        root.reset();
    }
}

TEST_F(UnsavedChanges, LoadNewAndAnotherProductAskFirstAndCancelLeavesEverythingAsItWas)
{
    auto w = window();
    // A saved configuration to load, then unsaved work on top of it.
    ASSERT_TRUE(w->saveConfiguration(path(QStringLiteral("saved.cfg"))));
    dm().AddOrReplaceItem({.name = QStringLiteral("t"), .count = 2, .type = wt::Terminal});
    change();
    // Taken after the row and the change, so it holds exactly the unsaved work that each Cancel
    // must keep.
    const QStringList before = contents(root->files());

    messages.answer = SaveAnswer::Cancel;
    // A file answer is ready in case a dialog opens, so an empty fileQuestions proves no dialog
    // opened and not merely that one found no answer.
    messages.fileAnswer = path(QStringLiteral("saved.cfg"));
    GeneralParametersPage* page = w->generalParametersPage();
    // Each command returns whether it went ahead, and false is expected after Cancel. For the
    // control station button that is the mode flag, so false means the product kind did not
    // switch.
    const std::pair<const char*, std::function<bool()>> commands[] = {
        {"load", [&] { return w->btLoadEnclosureClick(); }},
        {"recent file", [&] { return w->openRecentFile(path(QStringLiteral("saved.cfg"))); }},
        {"new", [&] { return w->newConfiguration(); }},
        {"control station",
         [&] {
             page->sbtControlStation->click();
             return state().ControlStationMode;
         }},
    };
    for (const auto& [what, command] : commands) {
        messages.questions.clear();
        EXPECT_FALSE(command()) << what;
        EXPECT_EQ(messages.questions.size(), 1) << what;
        EXPECT_TRUE(messages.fileQuestions.isEmpty()) << what << ": no dialog after Cancel";
        EXPECT_EQ(contents(root->files()), before) << what;
        EXPECT_TRUE(document().isModified()) << what;
        EXPECT_EQ(document().filePath(), path(QStringLiteral("saved.cfg"))) << what;
    }
    // The click that was cancelled must not leave the control station button checked while the
    // junction box kind stays active.
    EXPECT_TRUE(page->sbtJunctionBox->isChecked()) << "the buttons show the kind that stayed";

    // Discard: the command goes ahead.
    messages.answer = SaveAnswer::Discard;
    // With Discard, the load reads saved.cfg from fileAnswer.
    ASSERT_TRUE(w->btLoadEnclosureClick());
    EXPECT_FALSE(document().isModified());
    EXPECT_EQ(root->parameters().tempDown.index, 6) << "the file's lower limit";
    EXPECT_EQ(terminalRows(), 0) << "the file's rows";
    dm().AddOrReplaceItem({.name = QStringLiteral("t"), .count = 2, .type = wt::Terminal});
    // The Discard answer still stands, so the switch clears the terminal row just added and drops
    // the file path.
    page->sbtControlStation->click();
    EXPECT_TRUE(state().ControlStationMode);
    EXPECT_EQ(terminalRows(), 0);
    EXPECT_FALSE(document().isModified());
    EXPECT_TRUE(document().filePath().isEmpty()) << "another product is not the file's";
    // The same kind again asks nothing: nothing is set aside.
    messages.questions.clear();
    change();
    // Clicking the kind already active sets nothing aside, so the change from the line above
    // raises no question.
    page->sbtControlStation->click();
    EXPECT_TRUE(messages.questions.isEmpty());
    EXPECT_TRUE(messages.none()) << (messages.errors + messages.warnings).join(u'\n').toStdString();
}

TEST_F(UnsavedChanges, SaveWritesTheFileItHasAsksForOneWithoutAndClearsTheMark)
{
    auto w = window();
    change();
    // Without a file: the dialog, started where the user keeps files, never in the program's folder.
    const QString startFolder = root->recentFiles().dialogFolder();
    messages.fileAnswer = path(QStringLiteral("first.cfg"));
    ASSERT_TRUE(w->btSaveEnclosureClick());
    ASSERT_EQ(messages.fileQuestions.size(), 1);
    const FileQuestion asked = messages.fileQuestions.first();
    EXPECT_TRUE(asked.saving);
    EXPECT_EQ(asked.folder, startFolder);
    EXPECT_NE(QDir(asked.folder), QDir(QCoreApplication::applicationDirPath()));
    EXPECT_EQ(asked.suffix, QStringLiteral("cfg"));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("first.cfg"))));
    EXPECT_FALSE(document().isModified());
    EXPECT_EQ(document().filePath(), path(QStringLiteral("first.cfg")));
    // [*] is Qt's placeholder where a '*' shows while the window is modified. After a save the
    // title reads, for example, first.cfg[*] - followed by the caption.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("first.cfg[*] - ") + root->caption());
    EXPECT_FALSE(w->isWindowModified());

    // With a file: written again without a dialog; the next dialog starts where the file is.
    change();
    EXPECT_TRUE(w->isWindowModified());
    // The file is deleted so that its return proves a second write. fileQuestions staying at 1
    // proves that no dialog opened.
    QFile::remove(path(QStringLiteral("first.cfg")));
    ASSERT_TRUE(w->btSaveEnclosureClick());
    EXPECT_EQ(messages.fileQuestions.size(), 1);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("first.cfg"))));
    EXPECT_FALSE(document().isModified());

    // Save as: always asks, offering the file's name, and the new file is the document's.
    messages.fileAnswer = path(QStringLiteral("second.cfg"));
    ASSERT_TRUE(w->saveConfigurationAs());
    ASSERT_EQ(messages.fileQuestions.size(), 2);
    // The save-as dialog opens in the current file's folder with its name, so the count reaches 2
    // and the second question names first.cfg.
    EXPECT_EQ(messages.fileQuestions[1].folder, folder());
    EXPECT_EQ(messages.fileQuestions[1].name, QStringLiteral("first.cfg"));
    EXPECT_EQ(document().filePath(), path(QStringLiteral("second.cfg")));

    // A write that fails keeps the mark and the file.
    change();
    // A folder that does not exist makes the write fail. The document keeps its mark and
    // second.cfg as its path, and exactly one error is shown.
    EXPECT_FALSE(w->saveConfiguration(folder() + QStringLiteral("/no/such/folder/x.cfg")));
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(document().filePath(), path(QStringLiteral("second.cfg")));
    EXPECT_EQ(messages.errors.size(), 1);
}

TEST_F(UnsavedChanges, ALoadNamesTheFileAndARefusedOneChangesNothing)
{
    auto w = window();
    ASSERT_TRUE(w->loadConfiguration(example("junction-box.cfg")));
    QApplication::processEvents(); // the re-reads a load leaves for the event loop
    EXPECT_FALSE(document().isModified());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("junction-box.cfg[*] - ") + root->caption());

    change();
    QFile bad(path(QStringLiteral("bad.cfg")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Text that cannot be read as a configuration, so the load is refused after it has started
    // reading.
    bad.write("<not a configuration");
    bad.close();
    EXPECT_FALSE(w->loadConfiguration(bad.fileName()));
    EXPECT_TRUE(document().isModified());
    // A refused load keeps the name of the file loaded before, and the unsaved change stays
    // marked.
    EXPECT_TRUE(document().filePath().endsWith(QStringLiteral("junction-box.cfg")));
    // Only the junction-box.cfg load counts, so the list holds 1 entry.
    EXPECT_EQ(root->recentFiles().files().size(), 1) << "a refused file is nobody's recent file";
}

TEST_F(UnsavedChanges, ANewConfigurationIsWhatTheStartShows)
{
    auto w = window();
    // The start-up state is the reference; each example must be able to return to it.
    const QStringList started = contents(root->files());
    const QString startedCode = root->enclosure().typeCode();
    ASSERT_FALSE(started.isEmpty());
    // Three example files of different kinds, so a reset that misses part of one product kind's
    // state would show up in one of them.
    for (const char* file : {"junction-box.cfg", "control-station.cfg", "polyester-box.cfg"}) {
        ASSERT_TRUE(w->loadConfiguration(example(file))) << file;
        change();
        // setText leaves text that a new configuration has to clear, checked below with the
        // field's text.
        w->titleBlockPage()->edTitleProjectName[0]->setText(QStringLiteral("typed"));
        // The change above makes new ask a question, and Discard lets it go ahead.
        messages.answer = SaveAnswer::Discard;
        ASSERT_TRUE(w->newConfiguration()) << file;
        EXPECT_EQ(contents(root->files()), started) << file;
        EXPECT_EQ(root->enclosure().typeCode(), startedCode) << file;
        EXPECT_FALSE(state().ControlStationMode) << file;
        EXPECT_TRUE(w->generalParametersPage()->sbtJunctionBox->isChecked()) << file;
        EXPECT_TRUE(w->titleBlockPage()->edTitleProjectName[0]->text().isEmpty()) << file;
        // A new configuration also returns the window to the general parameters page.
        EXPECT_EQ(w->pages()->currentPage(), Page::GeneralParameters) << file;
        EXPECT_FALSE(document().isModified()) << file;
        EXPECT_TRUE(document().filePath().isEmpty()) << file;
    }
    EXPECT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
}

TEST_F(UnsavedChanges, TheKeysReachTheCommandsFromAnyPage)
{
    auto w = window();
    w->show();
    // Qt delivers window shortcuts only to the active window, so it is made active before the keys
    // are sent.
    QApplication::setActiveWindow(w.get());
    // The keys are sent from the title block page, a page other than the start page.
    w->showPage(Page::TitleBlock);
    const std::pair<const char*, QAction*> keys[] = {
        {"Ctrl+N", w->actions()->ActionNewConfiguration},
        {"Ctrl+S", w->actions()->ActionSaveConfiguration},
        {"Ctrl+Shift+S", w->actions()->ActionSaveConfigurationAs},
        {"Ctrl+O", w->actions()->ActionLoadConfiguration},
    };
    for (const auto& [key, action] : keys) {
        // Each action must be added to the window itself, so its shortcut works on every page and
        // not only where a toolbar or menu shows it.
        EXPECT_TRUE(w->QWidget::actions().contains(action)) << action->objectName().toStdString();
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keySequence(w.get(), QKeySequence(QLatin1String(key)));
        EXPECT_EQ(triggered.count(), 1) << key;
    }
    // Ctrl+S without a file asked where; the others found nothing to ask about.
    EXPECT_EQ(messages.fileQuestions.size(), 3) << "save, save as, load";
}

TEST_F(UnsavedChanges, TheRecentFilesMenuOpensTheFilesAndDropsOneThatWentAway)
{
    auto w = window();
    const QString a = path(QStringLiteral("a.cfg"));
    const QString b = path(QStringLiteral("b.cfg"));
    // a is saved first and b second, so the newer b must come first in the menu.
    ASSERT_TRUE(w->saveConfiguration(a));
    ASSERT_TRUE(w->saveConfiguration(b));
    QMenu* menu = w->generalParametersPage()->recentMenu;
    // The menu's actions are read right after aboutToShow is emitted, as if the menu were opened,
    // without showing it.
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 2);
    // The tooltips show each full path with native separators, and the most recent file comes
    // first.
    EXPECT_EQ(menu->actions()[0]->toolTip(), QDir::toNativeSeparators(b));
    EXPECT_EQ(menu->actions()[1]->toolTip(), QDir::toNativeSeparators(a));

    // Chosen: loaded, and first in the list again.
    change();
    menu->actions()[1]->trigger();
    // The change above makes opening a file ask once before loading.
    EXPECT_EQ(messages.questions.size(), 1);
    EXPECT_EQ(document().filePath(), a);
    EXPECT_FALSE(document().isModified());
    // Opening a moves it to the front, so the list becomes a then b.
    EXPECT_EQ(root->recentFiles().files(), (QStringList{a, b}));

    // A file that went away: said, taken off, and the configuration stays as it is.
    ASSERT_TRUE(QFile::remove(b));
    change();
    messages.questions.clear();
    EXPECT_FALSE(w->openRecentFile(b));
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings.first().contains(QDir::toNativeSeparators(b)));
    // The missing file is found before any question is asked, so nothing is set aside and the
    // unsaved change stays.
    EXPECT_TRUE(messages.questions.isEmpty()) << "nothing to set aside for a file that is not there";
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(root->recentFiles().files(), QStringList{a});
    // Dropping b from the list also removes it from the menu, which now holds one entry.
    EXPECT_EQ(menu->actions().size(), 1);
}

TEST_F(UnsavedChanges, TheWindowsPlaceAndPanelWidthsComeBackInTheNextRun)
{
    QRect placed;
    {
        auto w = window();
        w->show();
        // A size and place set by the test, so only a restore can give the same geometry in the
        // next run.
        w->setGeometry(40, 50, 1400, 700);
        w->actions()->ActionSpecification->trigger();
        QSplitter* split = w->findChild<QSplitter*>(QStringLiteral("SplitterMain"));
        ASSERT_TRUE(split);
        QList<int> sizes = split->sizes();
        // Widens the last pane to 400 and takes the difference from the middle pane, so the total
        // stays the same. With sizes {200, 800, 100}, sizes[1] becomes 800 - 300 = 500 and
        // sizes[2] becomes 400, and the total stays 1100.
        sizes[1] -= 400 - sizes[2];
        sizes[2] = 400;
        split->setSizes(sizes);
        QApplication::processEvents();
        // Read after the events have run, so placed is the geometry the window really took.
        placed = w->geometry();
        w->close();
        ASSERT_FALSE(w->isVisible());
    }
    // Dropping the root makes the next window() start again from what the store holds, as the next
    // run would.
    root.reset();
    EXPECT_FALSE(MainWindowOptions::readGeometry(*store).isEmpty());
    auto w = window();
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->geometry(), placed);
    EXPECT_TRUE(w->specificationPanel()->isVisible());
    // Splitter handles and rounding may move the width by a few pixels, so 10 pixels either way
    // are allowed.
    EXPECT_NEAR(w->specificationPanel()->width(), 400, 10);
}

TEST_F(UnsavedChanges, TheSpecificationOpensWideEnoughToReadAndToExport)
{
    // The same check runs for two interface languages, because the panel's text, and so the width
    // it needs, differs between them.
    for (int language : {2, 1}) {
        store->writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"),
                           QString::number(language));
        // Nothing stored, as at a first start: options.ini's default width of 100.
        QFile::remove(folder() + QStringLiteral("/options.ini"));
        store->writeString(QStringLiteral("MainWindow"), QStringLiteral("PanelSpecificationWidth"),
                           QString());
        store->writeString(QStringLiteral("MainWindow"), QStringLiteral("Geometry"), QString());
        auto w = window();
        w->show();
        QApplication::processEvents();
        w->actions()->ActionSpecification->trigger();
        QApplication::processEvents();
        SpecificationPanel* panel = w->specificationPanel();
        // Even with the default stored width of 100, the panel must open at least 320 wide.
        EXPECT_GE(panel->width(), 320) << "language " << language;
        QWidget* exportButton = panel->toolBar()->widgetForAction(panel->exportAction());
        ASSERT_TRUE(exportButton);
        EXPECT_TRUE(exportButton->isVisible()) << "language " << language;
        // The export button must be shown inside the toolbar's contents rectangle, not hidden or
        // cut off at its right edge.
        EXPECT_LE(exportButton->geometry().right(), panel->toolBar()->contentsRect().right())
            << "language " << language;
        w->closeForTermination();
        w.reset();
        // The window and root are dropped, so the next language is read when everything is built
        // again.
        root.reset();
    }
}
