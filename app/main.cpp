#include "app/Configurator.h"
#include "app/LoginDialog.h"
#include "app/MessageBoxes.h"
#include "app/SplashWindow.h"
#include "app/TerminationSignals.h"
#include "app/TfrmMain.h"
#include "common/UserDataFolder.h"
#include "common/UserSettingsStore.h"
#include "data/PasswordStore.h"
#include "data/UserCatalogue.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("boxcraft"));
    QApplication::setOrganizationName(QStringLiteral("VexoConfigurator"));

    auto* splash = new boxcraft::SplashWindow;
    splash->show();
    QApplication::processEvents();

    boxcraft::UserSettingsStore userStore;
    boxcraft::MessageBoxes messages;
    // Installed, the files the user changes are the user's copies, made or brought up to date here
    // before anything reads them. A failure is reported; the program runs on what is there.
    const boxcraft::AppPaths paths;
    QString why;
    if (!boxcraft::UserDataFolder(paths).prepareTextFiles(&why) ||
        !boxcraft::prepareUserCatalogue(paths, &why))
        messages.warning(why, QStringLiteral("boxcraft"));
    // The server login, when the settings name a server, is asked before the main window exists.
    boxcraft::DialogLoginPrompt login;
    boxcraft::KeychainPasswordStore passwords;
    boxcraft::Configurator configurator({paths, &userStore, &messages, {}, &login, &passwords});
    boxcraft::TfrmMain window(configurator, messages);
    messages.setOwner(&window);
    configurator.createWindowsAfterMainWindow();

    boxcraft::TerminationSignals termination;
    // The system is ending the program: the window closes without a question nobody may be there
    // to answer.
    QObject::connect(&termination, &boxcraft::TerminationSignals::terminationRequested, &window, [&window] {
        window.closeForTermination();
        QApplication::quit();
    });
    // The embedded drawing program's window would keep the event loop alive after the main window
    // closed, holding the catalogue so that the next start is refused.
    QObject::connect(&window, &boxcraft::TfrmMain::closed, &app, &QApplication::quit, Qt::QueuedConnection);
    window.show();
    const int status = app.exec();
    // A start that could not open the catalogue is a failed start, whatever the event loop said.
    return configurator.state().DatabaseUnavailable ? 1 : status;
}
