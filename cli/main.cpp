// boxcraft-cli: a configuration file read without a window, on the configurator's own logic.
#include "cli/CliProgram.h"
#include "cli/Interrupts.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    boxcraft::cli::installInterruptHandling();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("boxcraft-cli"));
    QCoreApplication::setOrganizationName(QStringLiteral("VexoConfigurator"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const boxcraft::cli::CliArguments arguments = boxcraft::cli::parseArguments(app.arguments().mid(1));
    const int status = boxcraft::cli::run(arguments, boxcraft::AppPaths(), out, err);
    out.flush();
    err.flush();
    return status;
}
