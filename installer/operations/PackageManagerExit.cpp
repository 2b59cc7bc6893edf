/*
 * Sorts the end of a package-manager run into success, success pending a restart, or failure. The
 * two good outcomes are tested first, and whatever they let through counts as failed.
 */
#include "installer/operations/PackageManagerExit.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/types/CoreEnums.h"
#include "core/types/PackageManagerExitCode.h"
#include "installer/operations/ConvertEnumToString.h"
#include "installer/operations/RestartRequirement.h"

namespace BramoInstaller::InstallClient::Operations {

namespace {

// A code that has no name makes the conversion throw; the exception ends here, so the caller still
// gets a usable reason, such as "4242" for an unnamed 4242.
QString ExitCodeName(int exitCode)
{
    try {
        return ConvertEnumToString(exitCode, Core::ReturnCodeNames());
    } catch (const Core::CoreException& exception) {
        Core::LogError(QStringLiteral("Exception occurred during conversion of error code to string: %1")
                           .arg(exception.GetMessage()));
        return QString::number(exitCode);
    }
}

} // namespace

PackageManagerExit PackageManagerExit::From(int exitCode, QProcess::ExitStatus exitStatus)
{
    PackageManagerExit result;
    // The exit code means something only after a normal exit, so a crashed run that carries code 0
    // does not pass as success.
    if (exitStatus == QProcess::NormalExit && exitCode == 0) {
        return result;
    }
    // Not PackageManagerInstallUnitProcessingRebootRequiredError: after that one the package was rolled back,
    // and it fails like every other code.
    if (exitStatus == QProcess::NormalExit && exitCode == Core::PackageManagerRestartRequiredExitCode) {
        result.restartRequired = true;
        Core::LogWarning(QStringLiteral("The package manager completed the operation and requires a restart "
                                        "of the machine to finish it."));
        RestartRequirement::Set();
        return result;
    }
    result.failed = true;
    // The crash is tested before the code is looked up, since a crashed process leaves no
    // meaningful code to name.
    result.failureReason =
        exitStatus == QProcess::CrashExit ? QStringLiteral("PackageManagerCrashed") : ExitCodeName(exitCode);
    Core::LogError(QStringLiteral("failureReason is %1 .").arg(result.failureReason));
    return result;
}

} // namespace BramoInstaller::InstallClient::Operations
