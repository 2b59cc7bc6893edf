#include "tests/support/XvfbDisplay.h"
#include "tests/support/EventWait.h"

#include <QByteArray>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace BramoInstaller::TestSupport {

namespace {

// Xvfb needs a moment to start; under a loaded machine more than a moment.
constexpr int StartTimeoutMs = PatientWaitMs;

} // namespace

XvfbDisplay::XvfbDisplay(int width, int height)
{
    const QByteArray screen = QByteArray::number(width) + 'x' + QByteArray::number(height) + "x24";
    int channel[2];
    if (::pipe(channel) != 0) {
        error = QStringLiteral("pipe failed");
        return;
    }
    const QByteArray descriptor = QByteArray::number(channel[1]);
    pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        // The child of a test: only exec and _exit are safe here.
        // A test that dies must not leave its display running (nor holding the test's output open).
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Xvfb reports each display number it finds taken; the test needs none of that.
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
        }
        ::execlp("Xvfb", "Xvfb", "-displayfd", descriptor.constData(), "-nolisten", "tcp", "-screen", "0",
                 screen.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(channel[1]);
    if (pid < 0) {
        ::close(channel[0]);
        error = QStringLiteral("fork failed");
        return;
    }
    // Xvfb writes the display number and a line feed once it accepts clients.
    QByteArray number;
    pollfd wait{channel[0], POLLIN, 0};
    while (!number.endsWith('\n') && ::poll(&wait, 1, StartTimeoutMs) > 0) {
        char buffer[16];
        const ssize_t read = ::read(channel[0], buffer, sizeof buffer);
        if (read <= 0) {
            break;
        }
        number.append(buffer, read);
    }
    ::close(channel[0]);
    if (!number.endsWith('\n')) {
        error = QStringLiteral("Xvfb did not start (is the xvfb package installed?)");
        return;
    }
    name = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
}

XvfbDisplay::~XvfbDisplay()
{
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
}

} // namespace BramoInstaller::TestSupport
