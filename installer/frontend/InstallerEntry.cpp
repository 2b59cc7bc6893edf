#include "installer/frontend/InstallerEntry.h"

#include "core/console/ConsoleWriter.h"
#include "core/exception/CoreException.h"
#include "core/expression/ScriptEngine.h"
#include "core/log/Log.h"
#include "core/log/LogNamingPolicyUnified.h"
#include "core/platform/BrokenPipeSignal.h"
#include "core/statistics/StatisticsFields.h"
#include "core/utils/FileRemoval.h"
#include "core/utils/MessageHandlers.h"
#include "installer/frontend/InstallExecutor.h"
#include "installer/frontend/InstallExecutorFactory.h"
#include "installer/frontend/InstallerLogPolicy.h"
#include "installer/operations/InterruptTestHook.h"

#include <exception>
#include <memory>

namespace BramoInstaller::InstallClient {

namespace {

const QString FailureText = QStringLiteral("Installer failed with error %1");
const QString FinishedText = QStringLiteral("<Installer> >>> THE INSTALLER FINISHED WITH CODE {} <<<");

// A condition that a native call keeps busy past its time limit or an interrupt ends the run at once, on
// the thread that watches the conditions: the log keeps why. After the time limit the console names the
// condition; after an interrupt it has told the interrupt already.
void EndRunAtOnce(int exitCode, const QString& reason)
{
    if (exitCode == static_cast<int>(Core::ReturnCode::Cancel)) {
        Core::LogUserError(reason);
    } else {
        Core::Utils::PrintToConsole(reason, true);
    }
    Core::Log::Instance().WriteFormatted(Core::LogLevel::Info, false, FinishedText, exitCode);
    Core::Log::FlushLogMessages();
}

int Run(std::unique_ptr<InstallExecutor>& executor, int argc, char** argv)
{
    executor = CreateInstallExecutor(argc, argv);
    executor->Initialize();
    if (executor->NeedsElevation()) {
        // The elevated child does the real work; this process only passes its exit code on.
        return executor->RestartWithUAC(executor->GetApplicationFilePath(),
                                        executor->GetApplicationArguments(),
                                        executor->GetInstallerIntegrityData());
    }
    const int exitCode = executor->Execute();
    executor->Finalize();
    return exitCode;
}

} // namespace

int RunInstaller(int argc, char** argv)
{
    int exitCode = 1;
    // Output piped into a reader that has gone ends no run: the run's own code tells its outcome.
    Platform::BrokenPipeSignal::Disarm();
    Core::Log::UpdateLocation(InstallerLogNamingPolicy());
    Core::Log::OpenLogFile(QString(), false, false);
    Core::Log::SetDebugLogLevel(true);
    Core::LogInfo(QStringLiteral("<Installer> >>> THE INSTALLER IS LAUNCHED <<<"));
    Core::Stat::RegField({QStringLiteral("eulaShown"), QStringLiteral("0")});
    Core::Utils::WriteCachedQtMessages();
    // What an earlier run could not remove (its own running copy, say) goes now.
    Core::Utils::ProcessScheduledRemovals();
    Expression::ScriptEngine::SetRunEnd(&EndRunAtOnce);

    std::unique_ptr<InstallExecutor> executor;
    try {
        exitCode = Run(executor, argc, argv);
    } catch (const Core::CoreException& exception) {
        exitCode = exception.GetMessage() == QStringLiteral("CommandLineException") ? 3 : 1;
        Core::Utils::PrintToConsole(FailureText.arg(exception.GetMessage()), true);
    } catch (const std::exception& exception) {
        exitCode = 1;
        Core::Utils::PrintToConsole(FailureText.arg(QString::fromLocal8Bit(exception.what())), true);
    }
    Core::Log::Instance().WriteFormatted(Core::LogLevel::Info, false, FinishedText, exitCode);
    Core::Log::CloseUserLogFile();
    Core::Log::CloseLogFile(false);
    executor.reset();
    InterruptTestHook::Reach(QStringLiteral("end"));
    return exitCode;
}

} // namespace BramoInstaller::InstallClient
