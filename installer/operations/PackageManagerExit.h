#pragma once

#include <QProcess>
#include <QString>

namespace BramoInstaller::InstallClient::Operations {

/// What one ended run of the package manager means for the operation that started it.
struct PackageManagerExit
{
    /// A crash, a signal or any exit code other than 0 and Core::PackageManagerRestartRequiredExitCode.
    bool failed = false;
    /// The package manager finished the work and asks for a restart to complete it.
    bool restartRequired = false;
    /// "PackageManagerCrashed", else the exit code's return-code name, else its decimal text; empty on
    /// success.
    QString failureReason;

    /// Logs the conversion failure of a code without a name, and the reason of a failure.
    static PackageManagerExit From(int exitCode, QProcess::ExitStatus exitStatus);
};

} // namespace BramoInstaller::InstallClient::Operations
