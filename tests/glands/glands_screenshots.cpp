// Pictures of the Cable gland page with glands on every side, of the gland chooser open over it
// (the catalogue tree, glands outside the required temperatures in red), and of the four side
// previews of an enclosure with an excluded strip and an earth bolt, in the real main window over
// a copy of the tests' catalogue; and the dictionary entries the gland windows bring to each
// shipped language file.
//
//   glands_screenshots OUTPUT_FOLDER [rus]      (run under a display, e.g. Xvfb)
#include "app/Configurator.h"
#include "app/MainController.h"
#include "app/TfrmMain.h"
#include "app/UserMessages.h"
#include "common/IniFile.h"
#include "common/Translation.h"
#include "common/UserSettingsStore.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "glands/GlandsController.h"
#include "glands/ui/GlandSidePreviews.h"
#include "glands/ui/GlandsPage.h"
#include "glands/ui/TfrmGlandChoose.h"
#include "support/ScreenshotTools.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <cstdio>

using namespace boxcraft;
using namespace boxcraft::test;

namespace {} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("boxcraft"));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const bool russian = argc > 2 && QLatin1String(argv[2]) == QLatin1String("rus");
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
    store.writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"),
                      russian ? QStringLiteral("1") : QStringLiteral("2"));
    store.writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0"));
    PrintedMessages messages;

    Configurator root({AppPaths(dir.path()), &store, &messages, {}});
    TfrmMain window(root, messages);
    window.resize(1280, 780);
    window.move(40, 30);
    window.show();
    settle(300);

    // Glands of several sizes on every side, one supplied loose, an earth bolt on side A.
    GlandsController& glands = root.glands();
    GlandChoice& choice = glands.choice();
    choice.openGlandCatalogue();
    MemTable* glandCatalogue = root.dm().glands().MemTableEhRefGlands;
    MemTable* chosen = root.dm().glands().MemTableEhChoosenGlands;
    auto add = [&](int id, const QString& side, int count) {
        const int row = glandCatalogue->findRow(QStringLiteral("N_ID"), id);
        if (row < 0 ||
            choice.writeGland(-1, glandFromCatalogue(glandCatalogue->record(row))) != GlandEdit::Written)
            return;
        const int at = chosen->currentRow();
        choice.setSide(at, side);
        if (count > 1)
            choice.setCount(at, count);
    };
    add(400011, sides::kA, 3);
    add(400013, sides::kA, 1);
    add(400101, sides::kA, 1);
    add(400017, sides::kB, 1);
    add(400012, sides::kB, 2);
    add(400018, sides::kC, 2);
    add(400074, sides::kC, 1);
    add(400010, sides::kD, 4);
    add(400050, sides::kWithoutMounting, 2);
    choice.setFlag(0, wt::B_VALUE_1, true);
    choice.setFlag(0, wt::B_VALUE_3, true);
    choice.setFlag(3, wt::B_VALUE_4, true);
    root.parameters().tempDown.selectText(QStringLiteral("-60"));

    window.showPage(Page::CableGlands);
    settle(400);
    save(window.grab(), out + QStringLiteral("/cable-gland-page.png"));

    QTimer::singleShot(700, [&] {
        TfrmGlandChoose* chooser = window.glandsPage()->chooser();
        chooser->grid()->setFocus();
        settle(300);
        saveScreen(out + QStringLiteral("/gland-chooser.png"));
        chooser->cancelAction()->trigger();
    });
    window.glandsPage()->chooseGlandForRow(1);

    // The four sides of a 300 x 400 x 150 enclosure: sides A and B have a strip from 180 to 220.
    MemTable* enclosures = root.dm().enclosure().ZQueryEnclosures;
    enclosures->close();
    enclosures->setSelectSql(QStringLiteral(
        "SELECT K.*, K.N_ID AS N_ENCLOSURE_ID FROM V_KOROBKI K WHERE K.VC_NAME_INT = 'BX1-300400150'"));
    enclosures->open();
    enclosures->setCurrentRow(0);
    root.state().selectedEnclosureId = enclosures->value(0, QStringLiteral("N_ENCLOSURE_ID")).toInt();
    root.state().ContentsChanged = false;
    GlandSidePreviews previews(glands);
    TranslateForm(&previews, root.paths().languageFile(root.state().CurrentLanguage), QString());
    previews.resize(1180, 240);
    previews.move(60, 560);
    previews.show();
    glands.resetDefaultSideSchemas();
    settle(500);
    save(previews.grab(), out + QStringLiteral("/side-previews.png"));

    int bar = 0;
    printToolBars(&window, bar);
    // Last: the look-ups translate the windows they walk.
    for (const char* file : {"lang_eng.ini", "lang_rus.ini"}) {
        const QString path = QStringLiteral(BOXCRAFT_TEST_RESOURCES "/Lang/") + QLatin1String(file);
        printMissing(path, [&](IniDocument& d) { TranslateForm(&window, d, QString()); });
        printMissing(path, [&](IniDocument& d) {
            TranslateForm(window.glandsPage()->chooser(), d, QStringLiteral("frmGlandChoose."));
        });
        printMissing(path, [&](IniDocument& d) { TranslateForm(&previews, d, QString()); });
    }

    previews.close();
    window.close();
    return 0;
}
