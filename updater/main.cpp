#include "common/AppPaths.h"
#include "updater/DesktopEffects.h"
#include "updater/UpdateController.h"
#include "updater/ui/TUPDfrmMain.h"

#include <QApplication>

// verfetch: asks the update server for the latest version, offers it when it differs from the
// installed one, and otherwise starts the configurator at once. It takes no arguments.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("verfetch"));
    QApplication::setOrganizationName(QStringLiteral("VexoConfigurator"));

    boxcraft::updater::DesktopEffects effects;
    boxcraft::updater::UpdateController controller(boxcraft::AppPaths(), effects);
    boxcraft::updater::TUPDfrmMain window(controller);
    if (!window.showOffer())
        return 0;
    return app.exec();
}
