// A stand-in for a configurator run that gets killed: it adds rows to the working set of the
// catalogue named on the command line, says "ready" and waits to be killed.
#include "common/AppState.h"
#include "data/TDM.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    boxcraft::TDM dm;
    boxcraft::AppState state;
    dm.setAppState(&state);
    boxcraft::ConnectionSettings s;
    s.databasePath = QString::fromLocal8Bit(argv[1]);
    if (!dm.connectCatalogue(s)) {
        std::fprintf(stderr, "%s\n", qPrintable(dm.lastError()));
        return 1;
    }
    dm.AddOrReplaceItem({.name = "EB 180", .code = "05.1808", .type = 27, .replace = true, .sortKey = 1, .owner = 10000});
    dm.AddOrReplaceItem({.name = "manual", .code = "OM-1", .type = 700, .value5 = 7001});
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}
