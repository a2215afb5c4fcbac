// Guards the desktop effects: the configurator is started as a process of its own, without arguments.
#include "updater/DesktopEffects.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace boxcraft::updater;

TEST(DesktopEffects, StartsTheConfiguratorDetachedWithoutArguments)
{
    // The script is written into a fresh temporary folder, so the arguments file can only come
    // from this run.
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("boxcraft"));
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Tells how many arguments it got, then ends.
        script.write("#!/bin/sh\necho \"$#\" > \"$(dirname \"$0\")/arguments.tmp\"\n"
                     "mv \"$(dirname \"$0\")/arguments.tmp\" \"$(dirname \"$0\")/arguments\"\n");
        // Owner-only permissions that include execute, so the script can be run as a program.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    DesktopEffects effects;
    ASSERT_TRUE(effects.startConfigurator(program));

    QFile arguments(dir.filePath(QStringLiteral("arguments")));
    // The script runs as a separate process, so its answer is polled every 20 ms for at most 10 s.
    // The rename inside the script makes the file appear only once the count is in it.
    const QDeadlineTimer bound(10000);
    while (!arguments.exists() && !bound.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    // "0" means the script was given no arguments.
    EXPECT_EQ(arguments.readAll().trimmed(), QByteArray("0"));
}

TEST(DesktopEffects, AMissingConfiguratorIsNoFailureOfTheUpdater)
{
    QTemporaryDir dir;
    DesktopEffects effects;
    // Nothing exists at this path, so the start reports false.
    EXPECT_FALSE(effects.startConfigurator(dir.filePath(QStringLiteral("boxcraft"))));
}
