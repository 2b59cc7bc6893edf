#include "installer/operations/InterruptTestHook.h"

#include "core/log/Log.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <signal.h>
#include <unistd.h>

namespace BramoInstaller::InstallClient {

namespace {

constexpr std::chrono::seconds AnswerWait{60};

struct HookState
{
    std::mutex mutex;
    std::condition_variable answeredChanged;
    int answered = 0;
    int reached = 0;
    bool fired = false;
};

HookState& State()
{
    static HookState state;
    return state;
}

// The step and the time it must come to fire, read once.
struct Target
{
    QString step;
    int occurrence = 1;
};

const Target& TargetStep()
{
    static const Target target = [] {
        Target read;
        const QString value = qEnvironmentVariable("BRAMO_TEST_INTERRUPT_AT");
        const qsizetype at = value.lastIndexOf(QLatin1Char('@'));
        bool ok = false;
        const int occurrence = at > 0 ? value.mid(at + 1).toInt(&ok) : 0;
        read.step = ok ? value.left(at) : value;
        read.occurrence = ok && occurrence > 0 ? occurrence : 1;
        return read;
    }();
    return target;
}

} // namespace

void InterruptTestHook::Reach(const QString& step)
{
    const Target& target = TargetStep();
    if (target.step.isEmpty() || step != target.step) {
        return;
    }
    HookState& state = State();
    std::unique_lock<std::mutex> lock(state.mutex);
    if (state.fired || ++state.reached != target.occurrence) {
        return;
    }
    state.fired = true;
    const int answeredBefore = state.answered;
    Core::LogInfo(QStringLiteral("<InterruptTestHook> Interrupting the run at '%1'").arg(step));
    ::kill(::getpid(), SIGINT);
    // The front end's own thread answers once this step has returned to its event loop.
    const QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() == application->thread()) {
        return;
    }
    state.answeredChanged.wait_for(lock, AnswerWait, [&] { return state.answered != answeredBefore; });
}

void InterruptTestHook::Answered()
{
    if (TargetStep().step.isEmpty()) {
        return;
    }
    HookState& state = State();
    {
        const std::lock_guard<std::mutex> lock(state.mutex);
        ++state.answered;
    }
    state.answeredChanged.notify_all();
}

} // namespace BramoInstaller::InstallClient
