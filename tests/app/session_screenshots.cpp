// Not a test: pictures of a session in the main window, for the documentation. Loads the sample
// junction box over a copy of the tests' catalogue, picks an enclosure other than the first fit,
// visits every page and comes back to the Enclosure page (the pick stays), then opens the
// specification panel for the first time.
//
//   session_screenshots FOLDER [rus]      (under a display, e.g. xvfb-run)
#include "support/ScreenshotTools.h"

#include "app/Configurator.h"
#include "app/TfrmMain.h"
#include "common/UserSettingsStore.h"
#include "data/MemTable.h"
#include "drawing/DrawingController.h"

#include "enclosure/EnclosureController.h"
#include <QScreen>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

using namespace boxcraft;
using namespace boxcraft::test;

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
