#pragma once

#include <QObject>

// The engine's enumerations, known to the meta-object system by name so that queued signals, QML and the
// logs can carry them. Values are stored (state and consent files, statistics), so they never change.
namespace BramoInstaller {
namespace InstallClient {
Q_NAMESPACE

/// How a run, an operation or an update ended.
enum class ExecutionStatus : int
{
    Unknown = 0,
    Success = 1,
    Rollback = 2,
    Fail = 3,
    SuccessWithFail = 4,
    Cancel = 5,
};
Q_ENUM_NS(ExecutionStatus)

/// The user's answer to the usage-data question.
enum class UlvenorConsentStatus : int
{
    Unknown = 0,
    Yes = 1,
    No = 2,
};
Q_ENUM_NS(UlvenorConsentStatus)

/// Which proxy the downloads and the child processes use.
enum class ProxyConfiguration : int
{
    SystemProxy = 0,
    NoProxy = 1,
    CustomProxy = 2,
};
Q_ENUM_NS(ProxyConfiguration)

/// The answer to a request for a new installation or download location.
enum class SetLocationStatus : int
{
    Changed = 0,
    Skipped = 1,
    FailedInternalError = 2,
    FailedDirectoryLocked = 3,
    FailedInsufficientPermissions = 4,
    FailedNoDirectory = 5,
    NotAllowedSymbolsInPath = 6,
    FailedDirectoryOccupied = 7,
};
Q_ENUM_NS(SetLocationStatus)

} // namespace InstallClient
} // namespace BramoInstaller
