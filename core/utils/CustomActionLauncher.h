#pragma once

#include "core/manifest/Payload.h"
#include "core/types/CoreEnums.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace BramoInstaller::Core::Utils {

/// Runs the program or library function of a custom action after checking every payload file involved
/// against the package's checksums. Failures are reported on the standard error stream and in the log.
class CustomActionLauncher
{
public:
    /// Two hours: the longest a custom program may run before it is killed.
    static constexpr int DefaultTimeoutMs = 7200000;

    /// 0 when the program exited with code 0; 1 when it is missing, cannot be made executable, fails the
    /// integrity check, cannot start, crashes, exits with another code or outlives timeoutMs (it is then
    /// killed). The arguments are handed over as a list, never through a shell.
    static ReturnCode LaunchExecutable(const QString& fileName, const QStringList& arguments,
                                       const QString& workingDirectory, QString& output,
                                       const QString& payloadFolder,
                                       const QList<DataModel::Payload>& payloads,
                                       int timeoutMs = DefaultTimeoutMs);

    /// Calls the exported C function "int name(const char*)" with the parameters joined by blanks (UTF-8);
    /// its return value, or 1 when the call did not take place. The library stays loaded.
    static ReturnCode LaunchDynamicLibrary(const QString& fileName, const QString& functionName,
                                           const QStringList& parameters, const QString& payloadFolder,
                                           const QList<DataModel::Payload>& payloads);
};

} // namespace BramoInstaller::Core::Utils
