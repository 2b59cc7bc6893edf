#include "core/platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace BramoInstaller::Platform {

namespace {

constexpr std::array<int, 2> HandledSignals = {SIGINT, SIGTERM};

// The handler may only do what is safe in a signal handler: it writes the signal's number into the pipe
// and the notifier reads it on the owning thread.
std::atomic<int> handlerWriteEnd{-1};
std::array<struct sigaction, HandledSignals.size()> previousActions{};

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

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    int ends[2];
    if (handlerWriteEnd.load() >= 0 || ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    readEnd = ends[0];
    writeEnd = ends[1];
    handlerWriteEnd.store(writeEnd);
    notifier = std::make_unique<QSocketNotifier>(readEnd, QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::Drain);
    struct sigaction action = {};
    action.sa_handler = WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < HandledSignals.size(); ++i) {
        ::sigaction(HandledSignals[i], &action, &previousActions[i]);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (notifier == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < HandledSignals.size(); ++i) {
        ::sigaction(HandledSignals[i], &previousActions[i], nullptr);
    }
    handlerWriteEnd.store(-1);
    notifier.reset();
    ::close(readEnd);
    ::close(writeEnd);
}

void TerminationSignals::Drain()
{
    unsigned char number = 0;
    while (::read(readEnd, &number, 1) == 1) {
        Q_EMIT Received(number);
    }
}

} // namespace BramoInstaller::Platform
