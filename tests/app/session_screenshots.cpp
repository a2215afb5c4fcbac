// Not a test: pictures of a session in the main window, for the documentation. Loads the sample
// junction box over a copy of the tests' catalogue, picks an enclosure other than the first fit,
// visits every page and comes back to the Enclosure page (the pick stays), then opens the
// specification panel for the first time. Then a tour at 1600 x 1000 and at 1280 x 800: every page,
// every chooser open over its page, the marking dialog and the first-start registration form
// ("tour-WIDTH-NAME[-ru].png").
//
//   session_screenshots FOLDER [rus]      (under a display, e.g. xvfb-run)
#include "support/ScreenshotTools.h"

#include "app/Configurator.h"
#include "app/TfrmMain.h"
#include "common/UserSettingsStore.h"
#include "data/MemTable.h"
#include "data/TDM.h"
#include "drawing/DrawingController.h"

#include "app/TfrmRegistrationForm.h"
#include "common/Translation.h"
#include "configuration/RegistrationDetails.h"
#include "enclosure/EnclosureController.h"
#include "glands/ui/GlandsPage.h"
#include "glands/ui/TfrmGlandChoose.h"
#include "interior/canvas/LayoutCanvasPanel.h"
#include "interior/ui/TerminalGridsPanel.h"
#include "interior/ui/TfrmBridgesChoose.h"
#include "interior/ui/TfrmColorChoose.h"
#include "interior/ui/TfrmTerminalChoose.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScreen>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

using namespace boxcraft;
using namespace boxcraft::test;

namespace {

// Every page, chooser and dialog of the window at one size.
void tour(TfrmMain& window, Configurator& root, const QString& out, QSize size, const QString& suffix)
{
    window.resize(size);
    settle(300);
    const QString prefix = out + QStringLiteral("/tour-%1-").arg(size.width());
    auto shot = [&](const QString& name) {
        save(window.grab(), prefix + name + suffix + QStringLiteral(".png"));
    };
    auto screenShot = [&](const QString& name) {
        saveScreen(prefix + name + suffix + QStringLiteral(".png"));
    };
    const std::pair<Page, const char*> pages[] = {
        {Page::GeneralParameters, "general"}, {Page::DinRails, "din-rails"},
        {Page::CableGlands, "glands"},        {Page::PEandScreenBars, "busbars"},
        {Page::Enclosure, "enclosure"},       {Page::TitleBlock, "title-block"},
    };
    for (const auto& [page, name] : pages) {
        window.showPage(page);
        settle(250);
        shot(QLatin1String(name));
    }
    root.toggleSpecificationPanel();
    settle(300);
    shot(QStringLiteral("specification"));
    root.toggleSpecificationPanel();
    settle(200);

    // The choosers, open over their pages; each is cancelled once it has been taken.
    auto whenOpen = [](const std::function<void()>& step) { QTimer::singleShot(400, step); };
    TerminalGridsPanel* grids = window.terminalGrids();
    window.showPage(Page::DinRails);
    settle(250);
    whenOpen([&] {
        screenShot(QStringLiteral("terminal-chooser"));
        grids->terminalChooser()->cancelAction()->trigger();
    });
    ChosenTerminal terminal;
    grids->terminalChooser()->Execute(grids->terminalsGrid(), {}, &terminal);
    const MemTable* rows = root.dm().interior().MemTableEhChoosenTerminals;
    const int terminalId = rows->count() > 0 ? rows->value(0, QStringLiteral("N_ITEM_ID")).toInt() : 0;
    whenOpen([&] {
        screenShot(QStringLiteral("bridge-chooser"));
        grids->bridgesChooser()->cancelButton()->click();
    });
    grids->bridgesChooser()->Execute(grids->bridgesGrid(), {}, terminalId, nullptr);
    whenOpen([&] {
        screenShot(QStringLiteral("colour-chooser"));
        grids->colourChooser()->cancelAction()->trigger();
    });
    grids->colourChooser()->Execute(grids->terminalsGrid(), {}, nullptr);
    whenOpen([&] {
        screenShot(QStringLiteral("marking"));
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    window.layoutCanvas()->Marking();
    settle(200);
    shot(QStringLiteral("din-rails-after-marking"));

    window.showPage(Page::CableGlands);
    settle(250);
    TfrmGlandChoose* glands = window.glandsPage()->chooser();
    whenOpen([&] {
        screenShot(QStringLiteral("gland-chooser"));
        glands->cancelAction()->trigger();
    });
    QTableView* glandGrid = window.glandsPage()->grid();
    glands->Execute(glandGrid->viewport(), glandGrid->visualRect(glandGrid->model()->index(0, 0)), 60, -60,
                    nullptr);

    RegistrationDetails details;
    TfrmRegistrationForm form(details);
    TranslateForm(&form, root.paths().languageFile(root.state().CurrentLanguage),
                  QStringLiteral("frmRegistrationForm."));
    form.show();
    settle(300);
    save(form.grab(), prefix + QStringLiteral("registration") + suffix + QStringLiteral(".png"));
    form.hide();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: session_screenshots FOLDER [rus]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const bool russian = argc > 2 && qstrcmp(argv[2], "rus") == 0;
    QTemporaryDir dir;
    layOutProgramFolder(dir.path(), QStringLiteral(BOXCRAFT_TEST_CATALOGUE),
                        QStringLiteral(BOXCRAFT_TEST_RESOURCES));
    // The drawing program and its block libraries beside the program, as installed.
    QFile::copy(QStringLiteral(BOXCRAFT_DRW), dir.filePath(QStringLiteral("drw")));
    for (const QString& name : QDir(QStringLiteral(BOXCRAFT_DRW_LIBS)).entryList(QDir::Files))
        QFile::copy(QStringLiteral(BOXCRAFT_DRW_LIBS "/") + name,
                    dir.filePath(QStringLiteral("libs/")) + name);
    UserSettingsStore store(dir.filePath(QStringLiteral("registry.ini")));
    store.writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"),
                      russian ? QStringLiteral("1") : QStringLiteral("2"));
    store.writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0"));
    PrintedMessages messages;
    Configurator root({AppPaths(dir.path()), &store, &messages});
    TfrmMain window(root, messages);
    window.resize(1400, 900);
    window.show();
    root.createWindowsAfterMainWindow();
    settle(500);

    if (!window.loadConfiguration(QStringLiteral(BOXCRAFT_EXAMPLES "/junction-box.cfg")))
        return 1;
    window.showPage(Page::Enclosure);
    settle(300);
    // The user picks the last enclosure the glands fit, not the preselected one.
    const MemTable* list = root.enclosure().enclosureList();
    auto* grid = window.findChild<QTableView*>(QStringLiteral("DBGridEhEnclosures"));
    for (int row = list->count() - 1; grid && row > list->currentRow(); --row)
        if (!root.enclosure().KorobkaIsBad(list->value(row, QStringLiteral("VC_NAME")).toString())) {
            grid->setCurrentIndex(grid->model()->index(row, 0));
            break;
        }
    for (Page page : {Page::GeneralParameters, Page::DinRails, Page::CableGlands, Page::PEandScreenBars,
                      Page::TitleBlock, Page::Enclosure}) {
        window.showPage(page);
        settle(200);
    }
    const QString suffix = russian ? QStringLiteral("-ru") : QString();
    save(window.grab(), out + QStringLiteral("/enclosure-revisited%1.png").arg(suffix));
    for (QSize size : {QSize(1600, 1000), QSize(1280, 800)})
        tour(window, root, out, size, suffix);
    window.resize(1400, 900);
    window.showPage(Page::Enclosure);
    settle(300);
    root.toggleSpecificationPanel();
    settle(400);
    save(window.grab(), out + QStringLiteral("/specification-first-open%1.png").arg(suffix));
    // The main assembly sheet of the configuration, drawn by the embedded drawing program, and
    // the same saved as PDF.
    window.showPage(Page::Drawing);
    settle(300);
    root.drawing().CreateDrawing();
    settle(1500);
    // The drawing program's window is another process's: only the screen has it.
    save(window.screen()->grabWindow(window.winId()),
         out + QStringLiteral("/drawing-main-sheet%1.png").arg(suffix));
    root.drawing().SendDrawingCommand(SaveCommand,
                                      out + QStringLiteral("/drawing-main-sheet%1.pdf").arg(suffix));
    // Clearances the picked enclosure cannot give: the first fit replaces it and the user is told
    // (printed here, a message box in the program).
    root.state().spaces.up = 2000;
    root.state().ContentsChanged = true;
    window.showPage(Page::GeneralParameters);
    window.showPage(Page::Enclosure);
    settle(200);

    window.close();
    return 0;
}
