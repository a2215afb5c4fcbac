// Pictures of the Passport page in the main window with the junction-box example loaded, in
// English and in Russian, after "Generate passport file", and the passports of the junction-box
// and control-station examples as .docx and PDF (run by hand under a display).
//
//   passport_screenshots OUTPUT_FOLDER
#include "app/ConfigurationFiles.h"
#include "app/Configurator.h"
#include "app/MainController.h"
#include "app/TfrmMain.h"
#include "common/UserSettingsStore.h"
#include "documents/ui/PassportPage.h"
#include "support/ScreenshotTools.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace boxcraft;
using namespace boxcraft::test;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("boxcraft"));
    // The output folder is the first argument, or the current directory when none is given; mkpath
    // also creates any missing parent folders.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);

    // The program folder is laid out in a temporary directory, which QTemporaryDir removes when
    // main returns, so nothing is written outside it except the pictures and passports in out.
    QTemporaryDir dir;
    layOutProgramFolder(dir.path(), QStringLiteral(BOXCRAFT_TEST_CATALOGUE),
                        QStringLiteral(BOXCRAFT_TEST_RESOURCES));
    QDir().mkpath(dir.filePath(QStringLiteral("templates")));
    for (const char* name : {"JB_template.docx", "CS_template.docx"})
        QFile::copy(QStringLiteral(BOXCRAFT_TEMPLATES "/") + QLatin1String(name),
                    dir.filePath(QStringLiteral("templates/")) + QLatin1String(name));
    // The language and first-start settings are written to the store before the Configurator is
    // built from it.
    UserSettingsStore store(dir.filePath(QStringLiteral("user/registry.ini")));
    store.writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"), QStringLiteral("2"));
    store.writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0"));
    PrintedMessages messages;

    Configurator root({AppPaths(dir.path()), &store, &messages, {}});
    TfrmMain window(root, messages);
    window.resize(1200, 700);
    window.move(0, 0);
    window.show();
    // Lets the shown window lay itself out before the first configuration is loaded into it.
    settle(300);
    if (!window.loadConfiguration(QStringLiteral(BOXCRAFT_EXAMPLES "/junction-box.cfg")))
        return 1;
    window.showPage(Page::Passport);
    PassportPage* page = window.passportPage();
    // The generated file goes to an opener that does nothing, so generating a passport opens
    // nothing.
    page->setOpener([](const QString&) {});
    root.state().passport.productionDate = QDate(2026, 12, 14);
    root.state().passport.serialNumbers = QStringLiteral("JB-2612-001 … JB-2612-004");
    root.state().passport.quantity = QStringLiteral("4");
    root.state().passport.article = QStringLiteral("VX-JB-330230-AL");
    // The passport fields were changed in the state directly, so the page is asked to show the
    // state again before it is generated and grabbed.
    page->showState();
    // This first passport goes to the temporary directory; only the picture of the page after
    // generating is kept.
    page->generateTo(dir.filePath(QStringLiteral("Passport.docx")));
    settle(400);
    save(window.grab(), out + QStringLiteral("/passport-page.png"));

    // The passports of the junction box and of the control station, as .docx and PDF.
    page->cbPassportPdf->setChecked(true);
    page->generateTo(out + QStringLiteral("/passport-junction-box.docx"));
    if (!window.loadConfiguration(QStringLiteral(BOXCRAFT_EXAMPLES "/control-station.cfg")))
        return 1;
    root.state().passport.serialNumbers = QStringLiteral("CS-2612-017");
    root.state().passport.quantity = QStringLiteral("1");
    root.state().passport.article = QStringLiteral("VX-CS-12E");
    page->showState();
    page->generateTo(out + QStringLiteral("/passport-control-station.docx"));
    // The PDF box is cleared again, so the Russian run below writes only a .docx.
    page->cbPassportPdf->setChecked(false);

    window.cbInterfaceLanguage()->setCurrentIndex(0);
    // setCurrentIndex on its own does not emit activated, which Qt emits only for user choices, so
    // the signal is emitted here by hand.
    emit window.cbInterfaceLanguage()->activated(0);
    settle(400);
    page->generateTo(dir.filePath(QStringLiteral("Паспорт.docx")));
    settle(400);
    save(window.grab(), out + QStringLiteral("/passport-page-ru.png"));
    window.close();
    return 0;
}
