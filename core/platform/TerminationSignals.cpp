#include "core/platform/TerminationSignals.h"

#include <QMetaMethod>
#include <QPointer>
#include <QSocketNotifier>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace BramoInstaller::Platform {

namespace {

constexpr std::array<int, 3> HandledSignals = {SIGINT, SIGTERM, SIGHUP};

// The handler may only do what is safe in a signal handler: it writes the signal's number into a pipe that
// every object shares, and the newest object's notifier reads it on the owning thread.
std::atomic<int> handlerWriteEnd{-1};

struct SharedState
{
    std::mutex mutex;
    std::vector<TerminationSignals*> objects; // oldest first
    int readEnd = -1;
    int writeEnd = -1;
    std::array<struct sigaction, HandledSignals.size()> previousActions{};
    bool ignoreAfterLast = false;
};

SharedState& Shared()
{
    static SharedState state;
    return state;
}

extern "C" void WriteSignalNumber(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    const int fd = handlerWriteEnd.load();
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
    }
    errno = savedErrno;
}

bool OpenSharedPipe(SharedState& state)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    state.readEnd = ends[0];
    state.writeEnd = ends[1];
    handlerWriteEnd.store(state.writeEnd);
    struct sigaction action = {};
    action.sa_handler = WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < HandledSignals.size(); ++i) {
        ::sigaction(HandledSignals[i], &action, &state.previousActions[i]);
    }
    return true;
}

void IgnoreHandledSignals()
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (const int number : HandledSignals) {
        ::sigaction(number, &ignore, nullptr);
    }
}

void CloseSharedPipe(SharedState& state)
{
    if (state.ignoreAfterLast) {
        IgnoreHandledSignals();
    } else {
        for (std::size_t i = 0; i < HandledSignals.size(); ++i) {
            ::sigaction(HandledSignals[i], &state.previousActions[i], nullptr);
        }
    }
    handlerWriteEnd.store(-1);
    ::close(state.readEnd);
    ::close(state.writeEnd);
    state.readEnd = -1;
    state.writeEnd = -1;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    SharedState& state = Shared();
    const std::lock_guard<std::mutex> guard(state.mutex);
    if (state.objects.empty() && !OpenSharedPipe(state)) {
        return;
    }
    if (!state.objects.empty()) {
        state.objects.back()->notifier->setEnabled(false);
    }
    notifier = std::make_unique<QSocketNotifier>(state.readEnd, QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::Drain);
    state.objects.push_back(this);
}

TerminationSignals::~TerminationSignals()
{
    if (notifier == nullptr) {
        return;
    }
    SharedState& state = Shared();
    const std::lock_guard<std::mutex> guard(state.mutex);
    notifier.reset();
    const bool newest = state.objects.back() == this;
    state.objects.erase(std::find(state.objects.begin(), state.objects.end(), this));
    if (state.objects.empty()) {
        CloseSharedPipe(state);
    } else if (newest) {
        state.objects.back()->notifier->setEnabled(true);
    }
}

QList<int> TerminationSignals::TakeReceived()
{
    QList<int> received;
    if (notifier == nullptr) {
        return received;
    }
    unsigned char number = 0;
    while (::read(static_cast<int>(notifier->socket()), &number, 1) == 1) {
        received.append(number);
    }
    return received;
}

void TerminationSignals::IgnoreUntilExit()
{
    SharedState& state = Shared();
    const std::lock_guard<std::mutex> guard(state.mutex);
    state.ignoreAfterLast = true;
    if (state.objects.empty()) {
        IgnoreHandledSignals();
    }
}

void TerminationSignals::connectNotify(const QMetaMethod& signal)
{
    if (notifier == nullptr || signal != QMetaMethod::fromSignal(&TerminationSignals::Received)) {
        return;
    }
    // What waited while nobody listened reaches the new receiver, when this object is the one that receives.
    SharedState& state = Shared();
    const std::lock_guard<std::mutex> guard(state.mutex);
    if (state.objects.back() == this) {
        notifier->setEnabled(true);
    }
}

void TerminationSignals::Drain()
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&TerminationSignals::Received))) {
        // Nobody listens: the signals wait for TakeReceived, or for the object made next.
        notifier->setEnabled(false);
        return;
    }
    // A receiver may end the object that reports to it.
    const QPointer<TerminationSignals> self(this);
    for (const int number : TakeReceived()) {
        if (self == nullptr) {
            return;
        }
        Q_EMIT Received(number);
    }
}

} // namespace BramoInstaller::Platform
