// boxcraft-cli: a configuration file read without a window, on the configurator's own logic.
#include "cli/CliProgram.h"
#include "cli/Interrupts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

QtMessageHandler g_qtMessages = nullptr;

// The platform layer names the runtime folder as it starts and warns when the environment has
// none, as under cron or a bare ssh: the drawing needs no such folder, and a batch run no noise.
void withoutRuntimeFolderWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        g_qtMessages(type, context, message);
}

} // namespace

int main(int argc, char* argv[])
{
    boxcraft::cli::installInterruptHandling();
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    const boxcraft::cli::CliArguments arguments = boxcraft::cli::parseArguments(given);
    std::unique_ptr<QCoreApplication> app;
    if (boxcraft::cli::usesGui(arguments)) {
        // A drawing needs fonts, which come with the platform layer; it never opens a window, so
        // it needs no display either: the offscreen platform, whatever the environment names.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        g_qtMessages = qInstallMessageHandler(withoutRuntimeFolderWarning);
        app = std::make_unique<QGuiApplication>(argc, argv);
        qInstallMessageHandler(g_qtMessages);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("boxcraft-cli"));
    QCoreApplication::setOrganizationName(QStringLiteral("VexoConfigurator"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = boxcraft::cli::run(arguments, boxcraft::AppPaths(), out, err);
    out.flush();
    err.flush();
    return status;
}
