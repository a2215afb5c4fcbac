#include "cli/Interrupts.h"

#include "common/RuntimeFolder.h"

#include <QFile>

#include <csignal>
#include <filesystem>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace boxcraft::cli {

namespace {

std::mutex g_lock;
std::string g_folder;

sigset_t endingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

[[noreturn]] void endRun(int signal)
{
    {
        const std::lock_guard<std::mutex> hold(g_lock);
        std::error_code ignored;
        if (!g_folder.empty())
            std::filesystem::remove_all(g_folder, ignored);
    }
    removeMadeRuntimeFolder();
    static constexpr char kSaid[] = "boxcraft-cli: interrupted\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kSaid, sizeof kSaid - 1);
    // The engine is not shut down: the copy it had open is gone, and its shutdown under a running
    // command is what would crash.
    ::_exit(128 + signal);
}

} // namespace

void installInterruptHandling()
{
    const sigset_t set = endingSignals();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread([set] {
        int signal = 0;
        while (::sigwait(&set, &signal) != 0) {
        }
        endRun(signal);
    }).detach();
}

void removeOnInterrupt(const QString& folder)
{
    const std::lock_guard<std::mutex> hold(g_lock);
    g_folder = QFile::encodeName(folder).toStdString();
}

} // namespace boxcraft::cli
