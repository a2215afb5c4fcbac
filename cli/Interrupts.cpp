#include "cli/Interrupts.h"

#include "common/RuntimeFolder.h"

#include <QFile>

#include <atomic>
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
pthread_t g_mainThread;
std::atomic<bool> g_mainParked{false};

// The main thread stops here while its run's files are removed: it would otherwise go on
// writing into the folder (settings, the working set) while the folder is taken apart.
void park(int)
{
    g_mainParked.store(true);
    for (;;)
        ::pause();
}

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
    ::pthread_kill(g_mainThread, SIGUSR1);
    for (int waited = 0; !g_mainParked.load() && waited < 2000; ++waited)
        ::usleep(1000);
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
    g_mainThread = ::pthread_self();
    struct sigaction parking
    {
    };
    parking.sa_handler = park;
    sigemptyset(&parking.sa_mask);
    ::sigaction(SIGUSR1, &parking, nullptr);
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
    // Never parked while it holds the lock the cleanup needs.
    sigset_t parking;
    sigemptyset(&parking);
    sigaddset(&parking, SIGUSR1);
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &parking, &before);
    {
        const std::lock_guard<std::mutex> hold(g_lock);
        g_folder = QFile::encodeName(folder).toStdString();
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

} // namespace boxcraft::cli
