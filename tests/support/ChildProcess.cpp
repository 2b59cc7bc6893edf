/*
 * Starts child programs, waits for them or for a file they make, and turns the outcome into a
 * ProcessResult or a text. RunProcess starts a process and hands it to WaitForProcess, which
 * callers can also use on a process they started themselves.
 */
#include "tests/support/ChildProcess.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

namespace BramoInstaller::TestSupport {

ProcessResult RunProcess(const QString& program, const QStringList& arguments,
                         const QString& workingDirectory)
{
    QProcess process;
    if (!workingDirectory.isEmpty()) {
        process.setWorkingDirectory(workingDirectory);
    }
    process.start(program, arguments);
    return WaitForProcess(process);
}

ProcessResult WaitForProcess(QProcess& process, int timeoutMs)
{
    ProcessResult result;
    // Starting and finishing each get the full limit, so the two waits together can take up to
    // twice timeoutMs.
    if (!process.waitForStarted(timeoutMs) || !process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(PatientWaitMs);
        result.standardError = process.errorString().toUtf8();
        return result;
    }
    // A crashed process has no meaningful exit code, so it reads as -1, like one that never
    // started.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
}

void CloseOutputReaderAtStart(QProcess& process)
{
    // Between fork and exec, after the channels are in place: the pipe is the child's alone, so closing its
    // read end leaves no reader anywhere.
    process.setChildProcessModifier([] {
        int ends[2];
        // Both ends close themselves at exec, but the copy that dup2 puts on standard output does
        // not inherit O_CLOEXEC and stays open for the program.
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            ::_exit(127);
        }
        ::dup2(ends[1], STDOUT_FILENO);
        ::close(ends[0]);
        ::close(ends[1]);
    });
}

bool WaitForFileWhileRunning(const QString& path, QProcess& owner)
{
    QDeadlineTimer deadline(120000);
    while (!QFileInfo::exists(path)) {
        if (deadline.hasExpired() || owner.state() == QProcess::NotRunning) {
            return false;
        }
        // The short wait also lets QProcess notice that the child has ended, which keeps state()
        // current without an event loop.
        owner.waitForFinished(20);
    }
    return true;
}

std::string ResultReport(const ProcessResult& result)
{
    return "exit " + std::to_string(result.exitCode) + ":\n" + result.standardOutput.toStdString() +
           result.standardError.toStdString();
}

} // namespace BramoInstaller::TestSupport
