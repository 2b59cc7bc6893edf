#include "core/log/SpdlogConfig.h"

#include "core/log/LogFlusher.h"

#include "core/log/BufferedFileSink.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <pthread.h>
#include <unistd.h>

namespace BramoInstaller::Core {

namespace {

constexpr std::chrono::seconds interval(1);

std::mutex stateMutex;
bool stopping = false;
// Owned by the process that started it; a forked child leaves it alone (its thread is not there).
std::thread* flusherThread = nullptr;
pid_t flusherProcess = 0;
// Held while the thread flushes, and across fork, so a child never inherits a flush in the middle.
std::mutex flushMutex;

// Never destroyed: the process-wide log, which stops the thread, may itself be destroyed late at exit.
std::condition_variable& Wake()
{
    static auto* wake = new std::condition_variable;
    return *wake;
}

void FlushAll()
{
    const std::lock_guard<std::mutex> lock(flushMutex);
    try {
        spdlog::apply_all([](const std::shared_ptr<spdlog::logger>& logger) { logger->flush(); });
    } catch (...) {
    }
}

void Run()
{
    std::unique_lock<std::mutex> lock(stateMutex);
    while (!stopping) {
        if (Wake().wait_for(lock, interval, [] { return stopping; })) {
            break;
        }
        lock.unlock();
        FlushAll();
        lock.lock();
    }
}

void BeforeFork()
{
    flushMutex.lock();
}

void AfterForkInParent()
{
    flushMutex.unlock();
}

void AfterForkInChild()
{
    flushMutex.unlock();
    BufferedFileSink::ForgetAllInChild();
}

} // namespace

void LogFlusher::Start()
{
    static std::once_flag registered;
    std::call_once(registered, [] { ::pthread_atfork(&BeforeFork, &AfterForkInParent, &AfterForkInChild); });
    const std::lock_guard<std::mutex> lock(stateMutex);
    if (flusherThread != nullptr && flusherProcess == ::getpid()) {
        return;
    }
    stopping = false;
    try {
        flusherThread = new std::thread(&Run);
        flusherProcess = ::getpid();
    } catch (...) {
        // Without the thread the lines still reach the file with the next warning and at the end.
        flusherThread = nullptr;
    }
}

void LogFlusher::Stop()
{
    std::thread* thread = nullptr;
    {
        const std::lock_guard<std::mutex> lock(stateMutex);
        if (flusherThread == nullptr || flusherProcess != ::getpid()) {
            return;
        }
        stopping = true;
        thread = flusherThread;
        flusherThread = nullptr;
    }
    Wake().notify_all();
    thread->join();
    delete thread;
}

} // namespace BramoInstaller::Core
