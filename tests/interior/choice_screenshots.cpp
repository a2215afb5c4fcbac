// Pictures of the terminal chooser open over the terminal grid and of the busbar page with two
// sides filled, in the real main window over a copy of the tests' catalogue; and the dictionary
// entries the interior's new windows and controls bring to each shipped language file.
//
//   interior_choice_screenshots OUTPUT_FOLDER      (run under a display, e.g. Xvfb)
#include "app/Configurator.h"
#include "app/MainController.h"
#include "app/PageFrame.h"
#include "app/PageRegistry.h"
#include "app/TfrmMain.h"
#include "app/UserMessages.h"
#include "common/IniFile.h"
#include "common/Translation.h"
#include "common/UserSettingsStore.h"
#include "data/TDM.h"
#include "interior/Buses.h"
#include "interior/TerminalChoice.h"
#include "interior/ui/BusbarPage.h"
#include "interior/ui/TerminalGridsPanel.h"
#include "interior/ui/TfrmBridgesChoose.h"
#include "interior/ui/TfrmColorChoose.h"
#include "interior/ui/TfrmTerminalChoose.h"
#include "support/ScreenshotTools.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QSet>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <cstdio>

using namespace boxcraft;
using namespace boxcraft::test;

namespace {} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("boxcraft"));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);

    QTemporaryDir dir;
    const QString catalogue = dir.filePath(QStringLiteral("VEXO2.FDB"));
    if (!QFile::copy(QStringLiteral(BOXCRAFT_TEST_CATALOGUE), catalogue))
        return 1;
    QFile::setPermissions(catalogue, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDir().mkpath(dir.filePath(QStringLiteral("Lang")));
    for (const char* name : {"lang_rus.ini", "lang_eng.ini"})
        QFile::copy(QStringLiteral(BOXCRAFT_TEST_RESOURCES "/Lang/") + QLatin1String(name),
                    dir.filePath(QStringLiteral("Lang/")) + QLatin1String(name));
    UserSettingsStore store(dir.filePath(QStringLiteral("user/registry.ini")));
    store.writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"), QStringLiteral("2"));
    store.writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0"));
    PrintedMessages messages;

    Configurator root({AppPaths(dir.path()), &store, &messages, {}});
    TfrmMain window(root, messages);

    // The interior's pieces as the composition root and the main window will hold them.
    TerminalChoice choice(root.dm(), root.state(), *root.ports().enclosure);
    BusSlots buses(root.dm(), root.state(), *root.ports().plates);
    buses.clearAll();
    auto* panel = new TerminalGridsPanel(root.dm(), root.state(), choice, root.paths());
    QWidget* railsPage = window.dinRailsInnerPages()->widget(0);
    auto* railsLayout = new QVBoxLayout(railsPage);
    railsLayout->setContentsMargins(0, 0, 0, 0);
    railsLayout->addWidget(panel);
    auto* busFrame = qobject_cast<PageFrame*>(window.pages()->widget(Page::PEandScreenBars));
    busFrame->contentLayout()->addWidget(new BusbarPage(buses, root.dm().interior()));
    busFrame->contentLayout()->addStretch(1);

    window.resize(1280, 780);
    window.move(40, 30);
    window.show();
    settle(300);

    // Terminals on rail 1, then the chooser open on the second row.
    window.showPage(Page::DinRails);
    const InteriorDataSets& sets = root.dm().interior();
    choice.openTerminalCatalogue();
    MemTable* terminals = sets.MemTableEhRefTerminals;
    int written = 0;
    for (int r = 0; r < terminals->count() && written < 4; ++r) {
        const QSqlRecord row = terminals->record(r);
        if (!takesOnDoubleClick(row) || row.value(QStringLiteral("N_DIN_RAIL_TYPE_ID")).toInt() != 1)
            continue;
        if (choice.writeTerminal(terminalFromCatalogue(row), TerminalPlace::Append) == ChoiceResult::Written)
            ++written;
    }
    sets.MemTableEhChoosenTerminals->setCurrentRow(0);
    choice.openBridgesFor(choice.currentTerminalItemId());
    if (sets.ZQueryBridges->count() > 0)
        choice.writeBridge(bridgeFromCatalogue(sets.ZQueryBridges->record(0)), true);
    settle(300);
    QTimer::singleShot(600, [&] {
        TfrmTerminalChoose* chooser = panel->terminalChooser();
        chooser->grid()->setFocus();
        settle(200);
        saveScreen(out + QStringLiteral("/terminal-chooser.png"));
        chooser->cancelAction()->trigger();
    });
    panel->chooseTerminalForRow(1);

    // Two sides with bars: a PE bar of own make on side A, a modular screen bar of 12 on side B.
    window.showPage(Page::PEandScreenBars);
    buses.BusSlotChoose(1, 2);
    buses.BusSlotChoose(4, 20);
    buses.BusCountChange(4, 12);
    settle(500);
    saveScreen(out + QStringLiteral("/busbars.png"));
    int bar = 0;
    printToolBars(&window, bar);
    // Last: the look-ups translate the window they walk.
    for (const char* file : {"lang_eng.ini", "lang_rus.ini"}) {
        const QString path = QStringLiteral(BOXCRAFT_TEST_RESOURCES "/Lang/") + QLatin1String(file);
        printMissing(path, [&](IniDocument& d) { TranslateForm(&window, d, QString()); });
        printMissing(path, [&](IniDocument& d) {
            TranslateForm(panel->terminalChooser(), d, QStringLiteral("frmTerminalChoose."));
        });
        printMissing(path, [&](IniDocument& d) {
            TranslateForm(panel->bridgesChooser(), d, QStringLiteral("frmBridgesChoose."));
        });
        printMissing(path, [&](IniDocument& d) {
            TranslateForm(panel->colourChooser(), d, QStringLiteral("frmColorChoose."));
        });
    }

    window.close();
    return 0;
}
