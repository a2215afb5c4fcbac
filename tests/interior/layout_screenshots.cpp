// Pictures of the arranged layout canvas and of the marking dialog with a plugged bridge, in the
// real main window over a copy of the tests' catalogue.
//
//   interior_layout_screenshots OUTPUT_FOLDER      (run under a display, e.g. Xvfb)
#include "app/Configurator.h"
#include "app/TfrmMain.h"
#include "app/UserMessages.h"
#include "common/UserSettingsStore.h"
#include "common/cad/CadCanvas.h"
#include "configuration/AppState.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "interior/InteriorController.h"
#include "interior/canvas/LayoutCanvasPanel.h"
#include "interior/canvas/TfrmTerminalsMarking.h"
#include "support/ScreenshotTools.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

using namespace boxcraft;
using namespace boxcraft::test;

namespace {

// Lets queued events run for about 400 ms (20 passes of 20 ms), so the window can lay out and
// paint before a grab.
void settle()
{
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
}

// A terminal of the catalogue on the given rail, as the chooser writes it.
void addTerminal(TDM& dm, int terminalId, int rail, int count)
{
    // The catalogue fields are read by position, in the order the SELECT lists them.
    const QSqlRecord catalogue =
        dm.records(QStringLiteral("SELECT VC_NAME_ENG, N_WIDTH, N_CROSS_SECTION, "
                                  "N_TERMINAL_TYPE_ID, N_MANUFACTURER_ID, VC_MANUFACTURER_CODE "
                                  "FROM ITEMS_TERMINALS WHERE N_TERMINAL_ID = :ID"),
                   {{QStringLiteral("ID"), terminalId}})
            .value(0);
    // Rows go into the full chosen-terminals table and are filled field by field, as the chooser
    // writes them.
    MemTable* t = dm.interior().MemTableEhChoosenTerminalsFull;
    QSqlRecord r = t->newRecord();
    // Each row gets a fresh global id.
    r.setValue(wt::N_ID, dm.GetGLobalId());
    r.setValue(wt::N_TYPE, 1);
    r.setValue(wt::N_ITEM_ID, terminalId);
    r.setValue(wt::N_COUNT, count);
    r.setValue(wt::N_VALUE_3, rail);
    r.setValue(wt::VC_NAME, catalogue.value(0));
    r.setValue(wt::N_WIDTH, catalogue.value(1));
    r.setValue(wt::N_SECTION, catalogue.value(2));
    r.setValue(wt::N_VALUE_2, catalogue.value(3));
    // The manufacturer id goes into both N_VALUE_1 and N_OWNER_ID.
    r.setValue(wt::N_VALUE_1, catalogue.value(4));
    r.setValue(wt::N_OWNER_ID, catalogue.value(4));
    r.setValue(wt::VEXO_CODE, catalogue.value(5));
    // The colour index comes from the rail and the count. For rail 1 with a count of 12, it is 1*3
    // + 12%7 = 3 + 5 = 8.
    r.setValue(wt::N_COLOR, InteriorController::terminalColour(rail * 3 + count % 7));
    t->appendRecord(r);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Without an output folder, the program prints its usage and exits with 2.
    if (argc < 2) {
        std::fprintf(stderr, "usage: interior_layout_screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir dir;
    layOutProgramFolder(dir.path(), QStringLiteral(BOXCRAFT_TEST_CATALOGUE),
                        QStringLiteral(BOXCRAFT_TEST_RESOURCES));
    UserSettingsStore store(dir.filePath(QStringLiteral("registry.ini")));
    store.writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"), QStringLiteral("2"));
    store.writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0"));
    PrintedMessages messages;
    Configurator root({AppPaths(dir.path()), &store, &messages});
    TfrmMain window(root, messages);
    window.resize(1320, 860);
    window.show();
    root.createWindowsAfterMainWindow();
    settle();

    TDM& dm = root.dm();
    // Terminals are taken narrowest first, so indexes 0, 1 and 2 and the last one give rows of
    // differing widths.
    const QList<QVariant> grey =
        dm.column(QStringLiteral("SELECT N_TERMINAL_ID FROM ITEMS_TERMINALS WHERE "
                                 "N_TERMINAL_TYPE_ID = 1 AND N_DIN_TYPE_ID = 1 AND N_WIDTH > 0 "
                                 "ORDER BY N_WIDTH, N_TERMINAL_ID"));
    const QList<QVariant> earth =
        dm.column(QStringLiteral("SELECT N_TERMINAL_ID FROM ITEMS_TERMINALS WHERE "
                                 "N_TERMINAL_TYPE_ID IN (1000, 4000) AND N_DIN_TYPE_ID = 1 "
                                 "AND N_WIDTH > 0 ORDER BY N_TERMINAL_ID"));
    // The rows below use plain indexes 0 to 2 and one earth terminal. The program exits with 1
    // when the catalogue has fewer.
    if (grey.size() < 3 || earth.isEmpty()) {
        std::fprintf(stderr, "the catalogue lacks terminals for the picture\n");
        return 1;
    }
    // Rail 1 and rail 2 get three rows each, with the same earth terminal on both.
    addTerminal(dm, grey[0].toInt(), 1, 12);
    addTerminal(dm, earth[0].toInt(), 1, 4);
    addTerminal(dm, grey[2].toInt(), 1, 8);
    addTerminal(dm, grey[1].toInt(), 2, 10);
    addTerminal(dm, earth[0].toInt(), 2, 3);
    addTerminal(dm, grey[grey.size() - 1].toInt(), 2, 6);

    window.showPage(Page::DinRails);
    LayoutCanvasPanel* canvas = window.layoutCanvas();
    // The canvas is arranged before zooming, so the view centres on placed terminals.
    canvas->Arrange();
    canvas->MyCAD1->SetZoom(0.85);
    canvas->MyCAD1->centerOn(520, 200);
    settle();
    window.grab().save(out + QStringLiteral("/layout-canvas.png"));

    // The dialog works on the state's DIN rails, which the arrangement above filled.
    TfrmTerminalsMarking marking(*root.state().gDinRails, dm, &window);
    if (TMarkingGrid* grid = marking.grid(1)) {
        // The item id of group 1 on rail 1 selects the bridges that fit it.
        const int terminal = root.state().gDinRails->rail(1)->group(1)->nItemId;
        const QList<AvailableBridge> bridges = availableBridges(dm, terminal);
        if (!bridges.isEmpty()) {
            // The first fitting bridge is plugged with its positions, then the grid reloads from
            // its marking so the bridge shows in the picture.
            grid->marking().plug(2, 1, bridges.first().id, bridges.first().positions);
            grid->load(grid->marking());
        }
    }
    marking.show();
    settle();
    marking.grab().save(out + QStringLiteral("/marking-dialog.png"));
    marking.close();
    window.close();
    return 0;
}
