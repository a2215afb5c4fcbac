// Pictures of a control station's lid with a dozen elements in three rows, the library viewer
// beside it, in the real main window over a copy of the tests' catalogue.
//
//   control_elements_screenshots OUTPUT_FOLDER [LANGUAGE]      (run under a display, e.g. Xvfb)
#include "app/Configurator.h"
#include "app/TfrmMain.h"
#include "app/UserMessages.h"
#include "common/UserSettingsStore.h"
#include "common/cad/CadCanvas.h"
#include "configuration/AppState.h"
#include "data/TDM.h"
#include "interior/ControlElements.h"
#include "interior/InteriorController.h"
#include "interior/canvas/ControlElementsPage.h"
#include "interior/canvas/LayoutCanvasPanel.h"
#include "interior/canvas/LidElementsTool.h"
#include "interior/canvas/TLibShowFrm.h"
#include "support/ScreenshotTools.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>

#include <cstdio>

using namespace boxcraft;
using namespace boxcraft::test;

namespace {

void settle()
{
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: control_elements_screenshots OUTPUT_FOLDER [1|2]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString language = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("2");
    QTemporaryDir dir;
    layOutProgramFolder(dir.path(), QStringLiteral(BOXCRAFT_TEST_CATALOGUE),
                        QStringLiteral(BOXCRAFT_TEST_RESOURCES));
    UserSettingsStore store(dir.filePath(QStringLiteral("registry.ini")));
    store.writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"), language);
    store.writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0"));
    PrintedMessages messages;
    Configurator root({AppPaths(dir.path()), &store, &messages});
    TfrmMain window(root, messages);
    window.resize(1400, 900);
    window.show();
    root.createWindowsAfterMainWindow();
    settle();

    root.controller().switchProductKind(true);
    window.showPage(Page::DinRails);
    settle();

    ControlElementsPage* page = window.controlElementsPage();
    LayoutCanvasPanel* canvas = window.layoutCanvas();
    MemTable* families = root.dm().interior().MemTableEhRefCE;
    auto openFamily = [&](int id) {
        const int row = families->findRow(QStringLiteral("N_COMPONENT_ID"), id);
        page->chooseFamily(row);
        return page->LibShowFrm->mListView;
    };
    // Three rows of four, as an operator's panel would have them: start and stop buttons with
    // their lamps, a selector and a key switch, an ammeter and the emergency stop.
    struct Element
    {
        int family, member, row, column;
    };
    const Element lid[] = {
        {300003, 300301, 1, 1}, {300003, 300302, 1, 2}, {300003, 300303, 1, 3}, {300003, 300304, 1, 4},
        {300001, 300101, 2, 1}, {300001, 300102, 2, 2}, {300001, 300106, 2, 3}, {300001, 300107, 2, 4},
        {300004, 300401, 3, 1}, {300004, 300403, 3, 2}, {300005, 300502, 3, 3}, {300002, 300201, 3, 4},
    };
    for (const Element& e : lid) {
        LibListView* list = openFamily(e.family);
        if (!list) {
            std::fprintf(stderr, "family %d did not open\n", e.family);
            return 1;
        }
        for (const TNodeDetails& m : list->members)
            if (m.nId == e.member)
                canvas->lidTool()->dropElement(m, list->libraryFile(),
                                               QPointF(100.0 * e.column + 7, 120 + 150.0 * (e.row - 1) - 9));
    }
    openFamily(300001);
    settle();

    // The lid as the operator sees it: the cover layer alone.
    canvas->cbBoxLayer->setChecked(false);
    canvas->MyCAD1->SetZoom(0.62);
    canvas->MyCAD1->centerOn(270, 300);
    settle();
    window.grab().save(out + QStringLiteral("/control-station-lid.png"));

    // Behind the lid: the rails and the contact blocks.
    canvas->cbBoxLayer->setChecked(true);
    canvas->cbCoverLayer->setChecked(false);
    settle();
    canvas->MyCAD1->grab().save(out + QStringLiteral("/control-station-interior.png"));
    window.close();
    return 0;
}
