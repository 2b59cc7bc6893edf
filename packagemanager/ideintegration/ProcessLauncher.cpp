#include "packagemanager/ideintegration/ProcessLauncher.h"

#include "core/log/Log.h"
#include "core/utils/Process.h"
#include "core/utils/ProcessTermination.h"
#include "core/utils/StandardErrorWriter.h"

#include <QFileInfo>

namespace BramoInstaller::PackageManager::IDEIntegration {

namespace {

void EndBlockingProcesses(const LaunchRecord& record, const KillLists* killLists)
{
    if (killLists == nullptr) {
        return;
    }
    const auto folders = killLists->constFind(record.executable);
    if (folders == killLists->cend()) {
        return;
    }
    for (const QString& folder : *folders) {
        Core::Utils::KillProcessesByName(folder);
    }
}

/// A process reports only the low eight bits of its exit code here, so an installer's 1001 arrives as 233.
bool IsAccepted(int exitCode, const QList<int>& acceptedExitCodes)
{
    for (int accepted : acceptedExitCodes) {
        if (accepted == exitCode || (exitCode >= 0 && exitCode <= 0xFF && (accepted & 0xFF) == exitCode)) {
            return true;
        }
    }
    return false;
}

bool Launch(const LaunchRecord& record, const KillLists* killLists, int attempts,
            const QList<int>& acceptedExitCodes)
{
    const QString workingDirectory = QFileInfo(record.executable).absolutePath();
    Core::LogInfo(
        QStringLiteral("Launch process. Executable: %1, command line arguments: %2, working directory: %3")
            .arg(record.executable, record.arguments.join(QLatin1Char(' ')), workingDirectory));
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        EndBlockingProcesses(record, killLists);
        QString output;
        int exitCode = 0;
        const int ran = Core::Utils::RunProcess(record.executable, record.arguments, workingDirectory, output,
                                                exitCode, -1);
        if (ran == 0 && IsAccepted(exitCode, acceptedExitCodes)) {
            Core::LogInfo(
                QStringLiteral(
                    "Attempt %1 of %2 successful. Execution of %3 finished with exit code %4, output: \n%5")
                    .arg(QString::number(attempt), QString::number(attempts), record.executable,
                         QString::number(exitCode), output));
            return true;
        }
        Core::Utils::WriteToStandardError(
            QStringLiteral("Attempt %1 of %2 failed. Execution of %3 failed with exit code %4, output: \n%5")
                .arg(QString::number(attempt), QString::number(attempts), record.executable,
                     QString::number(exitCode), output));
    }
    return false;
}

} // namespace

int LaunchProcesses(const QList<LaunchRecord>& records, const KillLists* killLists, int attempts,
                    const QList<int>& acceptedExitCodes)
{
    if (records.isEmpty()) {
        Core::LogInfo(QStringLiteral("No executables to launch"));
        return 0;
    }
    bool failed = false;
    for (const LaunchRecord& record : records) {
        if (!Launch(record, killLists, attempts, acceptedExitCodes)) {
            failed = true;
        }
    }
    return failed ? 1 : 0;
}

} // namespace BramoInstaller::PackageManager::IDEIntegration
