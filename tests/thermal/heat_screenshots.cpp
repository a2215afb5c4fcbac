// Not a test: pictures of the Heat page for the documentation. Loads the sample junction box over
// a copy of the tests' catalogue, gives its three terminal groups 14, 8 and 16 A, and takes the
// Heat page and the Enclosure page with the list's heat column.
//
//   heat_screenshots FOLDER [rus]      (under a display, e.g. xvfb-run)
#include "support/ScreenshotTools.h"

#include "app/Configurator.h"
#include "app/TfrmMain.h"
#include "common/UserSettingsStore.h"
#include "thermal/ThermalController.h"

#include <QApplication>
#include <QTemporaryDir>

using namespace boxcraft;
using namespace boxcraft::test;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: heat_screenshots FOLDER [rus]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const bool russian = argc > 2 && qstrcmp(argv[2], "rus") == 0;
    QTemporaryDir dir;
    layOutProgramFolder(dir.path(), QStringLiteral(BOXCRAFT_TEST_CATALOGUE),
                        QStringLiteral(BOXCRAFT_TEST_RESOURCES));
    UserSettingsStore store(dir.filePath(QStringLiteral("registry.ini")));
    store.writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"),
                      russian ? QStringLiteral("1") : QStringLiteral("2"));
    store.writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0"));
    PrintedMessages messages;
    Configurator root({AppPaths(dir.path()), &store, &messages});
    TfrmMain window(root, messages);
    window.resize(1500, 950);
    window.show();
    root.createWindowsAfterMainWindow();
    settle(500);
    if (!window.loadConfiguration(QStringLiteral(BOXCRAFT_EXAMPLES "/junction-box.cfg")))
        return 1;
    window.showPage(Page::Heat);
    settle(200);
    const double currents[] = {14, 8, 16};
    int group = 0;
    for (const heat::Circuit& c : heat::Result(root.thermal().result()).circuits)
        if (c.entry.kind == HeatEntry::Kind::Terminal && group < 3) {
            HeatEntry e = c.entry;
            e.section.reset();
            e.length.reset();
            e.current = currents[group++];
            root.thermal().setEntry(e);
        }
    settle(300);
    const QString suffix = russian ? QStringLiteral("-ru") : QString();
    save(window.grab(), out + QStringLiteral("/heat-page%1.png").arg(suffix));
    window.showPage(Page::Enclosure);
    settle(300);
    save(window.grab(), out + QStringLiteral("/heat-enclosure-list%1.png").arg(suffix));
    return 0;
}
