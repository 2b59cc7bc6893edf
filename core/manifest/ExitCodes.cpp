/*
 * Classifies an install unit's exit codes against two independent lists, so one code can be in
 * both; adding keeps each list free of repeats.
 */
#include "core/manifest/ExitCodes.h"

#include "core/log/Log.h"

namespace BramoInstaller::DataModel {

bool ExitCodes::IsItSuccessExitCode(int code) const
{
    // Listing any code switches the default off: with only 3 listed, 0 is no longer a success.
    return success.isEmpty() ? code == 0 : success.contains(code);
}

bool ExitCodes::IsItRebootRequiredExitCode(int code) const
{
    // There is no default here: with an empty list, no code asks for a restart.
    return rebootRequired.contains(code);
}

void ExitCodes::PushBackSuccessExitCode(const int& code)
{
    if (success.contains(code)) {
        Core::LogWarning(
            QStringLiteral(
                "<ExitCodes::PushBackSuccessExitCode> SuccessExitCode [%1] already exists in success vector")
                .arg(code));
        return;
    }
    success.append(code);
}

void ExitCodes::PushBackRebootRequiredExitCode(const int& code)
{
    if (rebootRequired.contains(code)) {
        Core::LogWarning(
            QStringLiteral("<ExitCodes::PushBackRebootRequiredExitCode> RebootRequired [%1] already "
                           "exists in rebootRequired vector")
                .arg(code));
        return;
    }
    rebootRequired.append(code);
}

} // namespace BramoInstaller::DataModel
