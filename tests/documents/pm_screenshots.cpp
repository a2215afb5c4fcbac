// Not a test: the main window with pm embedded in its left panel, holding a project of three boxes
// (the sample configurations, sent by "Add the current box"), and the project's bill as XLSX.
//
//   pm_screenshots FOLDER [rus]      (under an X11 display, e.g. Xvfb)
#include "support/ScreenshotTools.h"

#include "ProjectBook.h"
#include "ProjectFiles.h"
#include "app/Configurator.h"
#include "app/TfrmMain.h"
#include "common/UserSettingsStore.h"
#include "documents/pmlink/ProjectManagerLink.h"
#include "enclosure/EnclosureController.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace boxcraft;
using namespace boxcraft::test;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: pm_screenshots FOLDER [rus]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const bool russian = argc > 2 && qstrcmp(argv[2], "rus") == 0;
    const QString suffix = russian ? QStringLiteral("-rus") : QString();
    QTemporaryDir dir;
    layOutProgramFolder(dir.path(), QStringLiteral(BOXCRAFT_TEST_CATALOGUE),
                        QStringLiteral(BOXCRAFT_TEST_RESOURCES));
    QFile::copy(QStringLiteral(BOXCRAFT_PM), dir.filePath(QStringLiteral("pm")));
    // pm keeps its book in the user's data folder: a fresh one.
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    UserSettingsStore store(dir.filePath(QStringLiteral("registry.ini")));
    store.writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"),
                      russian ? QStringLiteral("1") : QStringLiteral("2"));
    store.writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0"));
    IniFile(dir.filePath(QStringLiteral("options.ini")))
        .writeInteger(QStringLiteral("Options"), QStringLiteral("PanelPMWidth"), 430);
    PrintedMessages messages;
    Configurator root({AppPaths(dir.path()), &store, &messages});
    TfrmMain window(root, messages);
    window.resize(1560, 940);
    window.show();
    root.createWindowsAfterMainWindow();
    if (!root.state().pmPanel.visible)
        root.togglePmPanel();
    settle(800);
    if (!root.projectManager().running()) {
        std::fprintf(stderr, "pm did not start\n");
        return 1;
    }
    for (const char* name : {"junction-box.cfg", "control-station.cfg", "polyester-box.cfg"}) {
        if (!window.loadConfiguration(QStringLiteral(BOXCRAFT_EXAMPLES "/") + QLatin1String(name)))
            return 1;
        TitleBlock& t = root.state().titleBlock;
        t.projectName[1] = russian ? QStringLiteral("НПС-3") : QStringLiteral("PS-3");
        t.projectName[2] = QStringLiteral("2026");
        t.projectName[3] = russian ? QStringLiteral("Насосная станция") : QStringLiteral("Pump station");
        root.projectManager().ActionAddBoxExecute();
        settle(400);
    }
    settle(600);
    saveScreen(out + QStringLiteral("/pm-embedded%1.png").arg(suffix));
    // With PM_SCREENSHOTS_WAIT=seconds the window stays for pm's own buttons to be tried (e.g. with
    // xdotool), then the type code boxcraft shows is printed and the screen taken again.
    if (const int wait = qEnvironmentVariableIntValue("PM_SCREENSHOTS_WAIT"); wait > 0) {
        settle(wait * 1000);
        std::printf("type code: %s\n", qPrintable(root.enclosure().typeCode()));
        saveScreen(out + QStringLiteral("/pm-opened%1.png").arg(suffix));
    }

    // The project's bill, as "Project bill…" writes it.
    pm::ProjectBook book;
    if (!book.open(dir.filePath(QStringLiteral("data/VexoConfigurator/pm/projects.sqlite"))) ||
        book.projects().isEmpty())
        return 1;
    const QStringList groups =
        russian ? QStringList{"Оболочки",
                              "Элементы на DIN-рейке",
                              "Шины",
                              "Элементы управления",
                              "Кабельные вводы",
                              "Принадлежности вводов",
                              "Таблички и пластины",
                              "Прочее"}
                : QStringList{"Enclosures",   "DIN rail items",    "Busbars", "Control elements",
                              "Cable glands", "Gland accessories", "Plates",  "Other"};
    QString error;
    if (!writeBillFile(pm::projectBill(book, book.projects()[0].id, groups), BillColumns(), BillFormat::Xlsx,
                       out + QStringLiteral("/pm-project-bill%1.xlsx").arg(suffix), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    root.FormClose();
    return 0;
}
