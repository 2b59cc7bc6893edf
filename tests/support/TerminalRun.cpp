/*
 * Starts a program on a pseudo-terminal and collects its output until the terminal closes or one
 * shared deadline passes. The parent then kills a program that is over time, reaps it and
 * translates its wait status into the result.
 */
#include "tests/support/TerminalRun.h"

#include <QDeadlineTimer>

#include <vector>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace BramoInstaller::TestSupport {

namespace {

// Reads until the program has closed its side of the terminal (read fails with EIO) or the time is up.
QByteArray ReadUntilClosed(int terminal, const QDeadlineTimer& deadline)
{
    QByteArray seen;
    while (!deadline.hasExpired()) {
        pollfd descriptor{terminal, POLLIN, 0};
        // Waiting in slices of 100 ms brings the loop back to the deadline check even when the
        // program stays silent. An interrupted poll is simply retried.
        if (poll(&descriptor, 1, 100) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t count = read(terminal, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        seen.append(buffer, count);
    }
    return seen;
}

} // namespace

ProcessResult RunInTerminal(const QString& program, const QStringList& arguments)
{
    // Built before the fork: the child only calls exec.
    QList<QByteArray> texts{program.toLocal8Bit()};
    for (const QString& argument : arguments) {
        texts.append(argument.toLocal8Bit());
    }
    // The pointers refer to the buffers in texts, which must stay alive and unchanged until exec.
    std::vector<char*> argv;
    for (QByteArray& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    ProcessResult result;
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child < 0) {
        result.standardError = "no pseudo-terminal could be opened";
        return result;
    }
    if (child == 0) {
        execv(argv.front(), argv.data());
        // Reached only if execv fails. Using _exit keeps the child from running the parent's exit
        // handlers or flushing its copied buffers; the caller sees exit code 127.
        _exit(127);
    }
    const QDeadlineTimer deadline(PatientWaitMs);
    // Replacing after all reads also catches a "\r\n" pair split between two of them.
    result.standardOutput = ReadUntilClosed(terminal, deadline).replace("\r\n", "\n");
    if (deadline.hasExpired()) {
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(terminal);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace BramoInstaller::TestSupport
