#include "tests/support/ChildProcess.h"

#include <QProcess>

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
    if (!process.waitForStarted(timeoutMs) || !process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(PatientWaitMs);
        result.standardError = process.errorString().toUtf8();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
}

} // namespace BramoInstaller::TestSupport
