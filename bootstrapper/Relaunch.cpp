#include "bootstrapper/Relaunch.h"

#include "bootstrapper/ProgramIntegrity.h"
#include "core/commandline/CommandLineOptionNames.h"
#include "core/commandline/CredentialMasking.h"
#include "core/commandline/ProxyHandOverFile.h"
#include "core/exception/ArgumentException.h"
#include "core/log/Log.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/Process.h"
#include "core/utils/RunningProcesses.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace BramoInstaller::Bootstrapper {

namespace {

// A busy machine can take seconds to start a window program and reach the display; only a probe that
// hangs is given up, so that a slow start is never taken for a missing screen.
constexpr int ProbeStartMs = 10000;
constexpr int ProbeFinishMs = 20000;

const QString IntegrityError = QStringLiteral(
    "%1: bootstrapper is missing or corrupted.\nFailed to validate integrity of bootstrapper executable file "
    "%2, checksum is incorrect or file is missing.");

QString CurrentLogFolder()
{
    const QString logFile = Core::Log::GetLogFilePath(false);
    return logFile.isEmpty() ? QString() : QFileInfo(logFile).absolutePath();
}

bool ProgramFileIsIntact(const QString& executable, const QList<DataModel::CheckSum>& checksums)
{
    return Core::Utils::VerifyFileChecksum(executable, checksums) && ProgramIntegrity::Verify(executable);
}

} // namespace

bool VerifyProgramFile(const QString& executable, const QList<DataModel::CheckSum>& checksums,
                       const QString& caller)
{
    if (ProgramFileIsIntact(executable, checksums)) {
        return true;
    }
    Core::LogError(IntegrityError.arg(caller, executable));
    return false;
}

int RunRestartUACMode(QCoreApplication* application, const QList<DataModel::CheckSum>& checksums,
                      const QString& proxy)
{
    if (application == nullptr) {
        throw Core::ArgumentException(QStringLiteral("RunRestartUACMode: Null QCoreApplication provided"));
    }
    Core::LogInfo(QStringLiteral("Admin rights required! Restarting with UAC!"));
    const QString logFolder = CurrentLogFolder();
    const QString logFile = Core::Log::GetLogFilePath(false);
    Core::Log::CloseLogFile(false);

    QStringList arguments = Core::Utils::GetApplicationArguments();
    if (!arguments.isEmpty()) {
        arguments.removeFirst();
    }
    // The elevators clear the environment, and command lines are public: the proxy and its credentials
    // travel in a file that only the user can read, which the child takes and deletes.
    arguments = Core::CommandLine::RemoveProxyArguments(arguments);
    const QString logDirOption = QStringLiteral("--") + Core::CommandLine::OptionNames::LogDir;
    if (!arguments.contains(logDirOption) && !logFolder.isEmpty()) {
        arguments << logDirOption << logFolder;
    }
    const QString executable = QCoreApplication::applicationFilePath();
    int result = 1;
    QString heldError;
    const auto reopen = [&logFile] {
        Core::Log::OpenLogFile(logFile, false, true);
    };
    try {
        if (ProgramFileIsIntact(executable, checksums)) {
            const Core::CommandLine::ProxyHandOverFile handOver(proxy);
            QString output;
            result = Core::Utils::LaunchProcessRelayingInterrupts(
                executable, arguments + handOver.Arguments(), output, true);
        } else {
            heldError = IntegrityError.arg(QStringLiteral("GuiModeIsAvailable"), executable);
        }
    } catch (...) {
        reopen();
        throw;
    }
    reopen();
    if (!heldError.isEmpty()) {
        Core::LogError(heldError);
    }
    Core::Log::Instance().WriteFormatted(Core::LogLevel::Info, false,
                                         QStringLiteral("Process with UAC finished with code {}."), result);
    return result;
}

bool GuiModeIsAvailable(const QList<DataModel::CheckSum>& checksums)
{
    const QString executable = QCoreApplication::applicationFilePath();
    if (!VerifyProgramFile(executable, checksums, QStringLiteral("GuiModeIsAvailable"))) {
        return false;
    }
    const QStringList arguments = {QStringLiteral("--") + Core::CommandLine::OptionNames::DetectDisplay,
                                   QStringLiteral("--") + Core::CommandLine::OptionNames::LogDir,
                                   CurrentLogFolder()};
    const bool available =
        Core::Utils::ProbeProcessSucceeds(executable, arguments, ProbeStartMs, ProbeFinishMs);
    Core::LogInfo(available ? QStringLiteral("GuiModeIsAvailable: Gui mode is available")
                            : QStringLiteral("GuiModeIsAvailable: Gui mode is not available"));
    return available;
}

} // namespace BramoInstaller::Bootstrapper
