// A stand-in for a configurator run that gets killed: it adds rows to the working set of the
// catalogue named on the command line, says "ready" and waits to be killed. It never outlives
// the test that started it: it dies with its parent, and gives up after a minute in any case.
#include "data/TDM.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() == 1)
        return 3;
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    boxcraft::TDM dm;
    boxcraft::ConnectionSettings s;
    s.databasePath = QString::fromLocal8Bit(argv[1]);
    if (!dm.connectCatalogue(s)) {
        std::fprintf(stderr, "%s\n", qPrintable(dm.lastError()));
        return 1;
    }
    dm.AddOrReplaceItem(
        {.name = "EB 180", .code = "05.1808", .type = 27, .replace = true, .sortKey = 1, .owner = 10000});
    dm.AddOrReplaceItem({.name = "manual", .code = "OM-1", .type = 700, .value5 = 7001});
    std::printf("ready\n");
    std::fflush(stdout);
    for (int second = 0; second < 60; ++second)
        QThread::sleep(1);
    return 4;
}
