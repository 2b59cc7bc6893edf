#include "core/platform/CrashSignals.h"

#include <atomic>
#include <csignal>

#include <signal.h>

namespace BramoInstaller::Platform {

namespace {

std::atomic<CrashSignals::LastWords> installedLastWords{nullptr};
std::atomic_flag spoken = ATOMIC_FLAG_INIT;

// The crashes, and the requests to end that a program does not handle itself.
constexpr int crashSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTERM, SIGINT, SIGHUP, SIGQUIT};

void OnCrash(int signal)
{
    // A second signal inside the last words (or on another thread at once) must not run them again.
    if (!spoken.test_and_set()) {
        if (const CrashSignals::LastWords lastWords = installedLastWords.load()) {
            lastWords();
        }
    }
    // The handler was installed with SA_RESETHAND: the default action ends the process now.
    ::raise(signal);
}

} // namespace

void CrashSignals::Install(LastWords lastWords)
{
    installedLastWords.store(lastWords);
    for (const int signal : crashSignals) {
        struct sigaction current = {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
            (current.sa_flags & SA_SIGINFO) != 0) {
            continue;
        }
        struct sigaction handler = {};
        handler.sa_handler = &OnCrash;
        sigemptyset(&handler.sa_mask);
        handler.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
        ::sigaction(signal, &handler, nullptr);
    }
}

} // namespace BramoInstaller::Platform
