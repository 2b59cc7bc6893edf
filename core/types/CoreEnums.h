#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace BramoInstaller {
namespace Core {
Q_NAMESPACE

/// Exit and result codes shared by the programs.
enum class ReturnCode : int
{
    Success = 0,
    Error = 1,
    Cancel = 2,
    InvalidCommandLine = 3,
    AdminRightsRequired = 4,
    PackageManagerMsiCoexistenceError = 5,
    PackageManagerCustomActionError = 6,
    PackageManagerDependencyValidationError = 7,
    PackageManagerIDEIntegrationError = 8,
    PackageManagerInstallPathsVerificationError = 9,
    PackageManagerPayloadValidationError = 10,
    PackageManagerShortcutError = 11,
    PackageManagerInstallUnitProcessingError = 12,
    PackageManagerCustomActionPrepareError = 13,
    PackageManagerInstallPathsVerificationIncorrectPathError = 14,
    PackageManagerInstallPathsVerificationNonWritableError = 15,
    PackageManagerInstallPathsVerificationDiskSpaceError = 16,
    PackageManagerInstallUnitProcessingArgumentError = 17,
    PackageManagerInstallUnitProcessingIOError = 18,
    PackageManagerInstallUnitProcessingFileNotFoundError = 19,
    PackageManagerInstallUnitProcessingDataIntegrityViolationError = 20,
    PackageManagerInstallUnitProcessingMalformedPackageError = 21,
    PackageManagerInstallUnitProcessingRebootRequiredError = 22,
    PackageManagerSqliteError = 23,
    PackageManagerJsonParseError = 24,
    PackageManagerManifestSchemaError = 25,
    PackageManagerDBFormatError = 26,
};
Q_ENUM_NS(ReturnCode)

/// The run mode; the command line's action words map to it.
enum class InstallMode : int
{
    None = 0,
    Install = 1,
    Modify = 2,
    Repair = 3,
    Remove = 4,
    Download = 5,
    ConsoleWriter = 6,
    Update = 7,
};
Q_ENUM_NS(InstallMode)

/// Process-wide table from each ReturnCode's name to its value, filled before main and never changed.
const QHash<QString, int>& ReturnCodeNames();
/// Process-wide table from each InstallMode's lower-camel text to its value.
const QHash<QString, int>& InstallModeNames();

/// The name of a value as its table holds it; empty when the table has none.
QString ReturnCodeToString(ReturnCode code);
QString InstallModeToString(InstallMode mode);

} // namespace Core
} // namespace BramoInstaller
