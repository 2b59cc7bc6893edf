#include "packagemanager/PackageManagerEntry.h"

#include "core/log/Log.h"
#include "core/log/LogNamingPolicyUnified.h"
#include "core/packagemanager/commandline/PackageManagerCommandLineParser.h"
#include "core/platform/BrokenPipeSignal.h"
#include "core/platform/FileCreationMask.h"
#include "core/strings/TranslationFile.h"
#include "core/types/PackageManagerExitCode.h"
#include "core/utils/FileRemoval.h"
#include "core/utils/RunningProcesses.h"
#include "core/utils/SingleInstance.h"
#include "packagemanager/ExceptionExitCode.h"
#include "packagemanager/PackageProcessor.h"

#include <QCoreApplication>
#include <QLocale>

#include <csignal>
#include <iostream>
#include <memory>

namespace BramoInstaller::PackageManager {

const char* const LockFileName = ".packagemanager_lock_file";

namespace {

// Any proxy the installer put into the environment is overwritten once the operation is over, so that
// nothing started later by this process inherits the user's credentials.
const char* const ProxyPlaceholder = "11111111:11111111@1111111.11:1";

void LogFinished(int exitCode)
{
    Core::LogInfo(
        QStringLiteral("<PackageManager> >>> THE PACKAGE MANAGER FINISHED WITH CODE %1 <<<").arg(exitCode));
}

void PrintUsage(const Core::CommandLine::PackageManagerCommandLineParser& parser, const char* program)
{
    Core::LogInfo(QStringLiteral("Application usage help requested by user"));
    const QString help = parser.GetHelpText(QString::fromUtf8(program), false);
    std::cout << help.toLocal8Bit().constData() << std::endl;
}

bool IsUsageRequest(const QStringList& arguments)
{
    return arguments.size() < 2 || arguments.at(1) == QStringLiteral("/?");
}

// Returns the exit code of the guarded part of the run.
int RunGuarded(const QStringList& arguments, const char* program,
               Core::CommandLine::PackageManagerCommandLineParser& parser)
{
    auto& policy = LogPolicy();
    Core::TranslationFile translation;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    translation.Load(QStringLiteral("pm"), QLocale());

    if (IsUsageRequest(arguments)) {
        PrintUsage(parser, program);
        return static_cast<int>(Core::ReturnCode::Error);
    }
    if (!parser.Parse(arguments) || !parser.GetInvalidOptions().isEmpty()) {
        std::cerr << parser.GetRefusalText().toLocal8Bit().constData() << std::endl;
        return static_cast<int>(Core::ReturnCode::InvalidCommandLine);
    }

    bool logRelocated = false;
    if (parser.IsSet(QStringLiteral("log-dir"))) {
        policy.SetLogDirectory(parser.GetValue(QStringLiteral("log-dir")));
        logRelocated = Core::Log::UpdateLocation(policy);
        if (!logRelocated) {
            policy.SetLogDirectory(QString());
        }
    }
    if (parser.IsSet(QStringLiteral("help"))) {
        PrintUsage(parser, program);
        return static_cast<int>(Core::ReturnCode::Error);
    }

    QString validationError;
    if (!parser.Validate(validationError)) {
        const QString text =
            QStringLiteral("Command line arguments validation error: %1").arg(validationError);
        std::cerr << text.toLocal8Bit().constData() << std::endl;
        Core::LogError(text);
        return static_cast<int>(Core::ReturnCode::InvalidCommandLine);
    }

    PackageProcessor processor;
    processor.LoadPackageManagerManifest();
    processor.InitInstance(parser.GetValue(QStringLiteral("instance")));
    processor.LoadSharedManifest();
    processor.InitFromCommandLine(parser, !logRelocated);
    processor.Execute();
    processor.Finish();
    qputenv("http_proxy", ProxyPlaceholder);
    qputenv("https_proxy", ProxyPlaceholder);
    if (processor.IsRebootRequired()) {
        Core::LogWarning(
            QStringLiteral("The package operation is complete, but a restart is required to finish it."));
        return Core::PackageManagerRestartRequiredExitCode;
    }
    return static_cast<int>(Core::ReturnCode::Success);
}

} // namespace

Core::LogNamingPolicyUnified& LogPolicy()
{
    static Core::LogNamingPolicyUnified policy(QStringLiteral("pm"));
    return policy;
}

int RunPackageManager(int argc, char** argv)
{
    // Under a file-size limit (ulimit -f) the kernel would end the process with SIGXFSZ in the middle of
    // a write, before any rollback; ignored, the write fails with EFBIG like a full disk and is undone.
    std::signal(SIGXFSZ, SIG_IGN);
    // Ctrl-C in a terminal reaches the installer and this child alike, and a stop request or the closing
    // terminal's hang-up may reach the whole group: a package action cut off between its steps could
    // neither finish nor roll back. The action runs to its end and the installer, which handles the
    // signal, rolls the run back.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGTERM, SIG_IGN);
    std::signal(SIGHUP, SIG_IGN);
    // Nor does an output whose reader has gone end the action.
    Platform::BrokenPipeSignal::Disarm();
    Platform::FileCreationMask::UseInstallationDefault();
    Core::Log::UpdateLocation(LogPolicy());
    Core::Log::OpenLogFile(QString(), false, false);
    for (const QString& note : LogPolicy().TakeNotes()) {
        Core::LogWarning(note);
    }
    Core::Log::SetDebugLogLevel(true);

    int exitCode = static_cast<int>(Core::ReturnCode::Error);
    auto lock = std::make_unique<Core::Utils::SingleInstance>(QString::fromLatin1(LockFileName));
    if (!lock->TryLock()) {
        if (lock->IsLockFileUnavailable()) {
            // Without the lock file a second run could not be kept out, so this run does not start.
            const QString text =
                QStringLiteral("Cannot create the lock file '%1'. Exiting.").arg(lock->GetLockFilePath());
            std::cerr << text.toLocal8Bit().constData() << std::endl;
            Core::LogError(text);
        } else {
            Core::LogError(QStringLiteral("Another instance of package manager is running. Exiting."));
        }
        LogFinished(exitCode);
        return exitCode;
    }

    // What an earlier run could not remove goes now, one run at a time under the lock.
    Core::Utils::ProcessScheduledRemovals();
    {
        QCoreApplication application(argc, argv);
        const QStringList arguments = Core::Utils::GetApplicationArguments();
        Core::LogInfo(QStringLiteral("Starting package manager."));
        Core::CommandLine::PackageManagerCommandLineParser parser;
        try {
            exitCode = RunGuarded(arguments, argc > 0 ? argv[0] : "", parser);
        } catch (...) {
            exitCode = static_cast<int>(ReportCurrentException());
        }
        LogFinished(exitCode);
        Core::Log::CloseLogFile(false);
    }
    lock->Unlock();
    return exitCode;
}

} // namespace BramoInstaller::PackageManager
