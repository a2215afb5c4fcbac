// Guards the normal close on a termination signal (log-out, shutdown, kill): the signal becomes a
// request the main window answers by closing, instead of ending the process in the middle.
#include "app/TerminationSignals.h"

#include <QSignalSpy>
#include <csignal>
#include <gtest/gtest.h>

using namespace boxcraft;

TEST(TerminationSignals, EachSignalBecomesACloseRequest)
{
    TerminationSignals termination;
    QSignalSpy requests(&termination, &TerminationSignals::terminationRequested);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) {
        ::raise(s);
        ASSERT_TRUE(requests.wait(2000)) << "signal " << s;
    }
    EXPECT_EQ(requests.count(), 3);
}
