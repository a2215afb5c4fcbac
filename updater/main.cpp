#include "common/AppPaths.h"
#include "common/UserDataFolder.h"
#include "updater/DesktopEffects.h"
#include "updater/UpdateController.h"
#include "updater/ui/TUPDfrmMain.h"

#include <QApplication>
#include <QDebug>

// verfetch: asks the update server for the latest version, offers it when it differs from the
// installed one, and otherwise starts the configurator at once. It takes no arguments.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("verfetch"));
    QApplication::setOrganizationName(QStringLiteral("VexoConfigurator"));

    // Installed, the first program a user starts may be this one: the language files and
    // options.ini it reads are the user's copies.
    const boxcraft::AppPaths paths;
    QString why;
    if (!boxcraft::UserDataFolder(paths).prepareTextFiles(&why))
        qWarning().noquote() << "verfetch:" << why;

    boxcraft::updater::DesktopEffects effects;
    boxcraft::updater::UpdateController controller(paths, effects);
    boxcraft::updater::TUPDfrmMain window(controller);
    if (!window.showOffer())
        return 0;
    return app.exec();
}
