#include "app/SplashWindow.h"
#include "app/TfrmMain.h"
#include "common/UserSettingsStore.h"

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
    boxcraft::MainWindowEnvironment environment{boxcraft::AppPaths(), &userStore, nullptr};
    boxcraft::TfrmMain window(environment);
    window.show();
    return app.exec();
}
