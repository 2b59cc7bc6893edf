/*
 * Checks which exit code an exception in flight is turned into. A closure throws one exception
 * class, a helper catches it and asks ReportCurrentException for the code from inside the handler,
 * and a table pairs the classes with the codes they must give. Exceptions without a code of their
 * own, foreign ones included, are expected to fall back to ReturnCode::Error. A second test goes
 * through a base class reference, so that the code is shown to follow the dynamic type.
 */
#include "packagemanager/ExceptionExitCode.h"
#include "core/exception/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace BramoInstaller::PackageManager {
namespace {

using Core::ReturnCode;

// One row of the table. The name serves only to identify the row in a failure message.
struct ExitCodeCase
{
    const char* name;
    std::function<void()> raise;
    ReturnCode expected;
};

// The type is fixed at compile time, so the closure captures nothing and throws exactly T, not a
// copy cut down to a base class. T must be constructible from a QString.
template <typename T> std::function<void()> Raise()
{
    return [] {
        throw T(QStringLiteral("failure"));
    };
}

// ReportCurrentException takes no argument and learns of the exception only while a handler is
// active, so the call has to stay inside the catch block. Success means that raise returned
// without throwing; no row expects it, so a closure that fails to throw makes its row fail.
ReturnCode CodeOf(const std::function<void()>& raise)
{
    try {
        raise();
    } catch (...) {
        return ReportCurrentException();
    }
    return ReturnCode::Success;
}

TEST(ExceptionExitCodeTest, EveryClassGetsTheCodeOfItsOwnClassNotOfItsBase)
{
    using namespace Core;
    const ExitCodeCase cases[] = {
        {"sqlite", Raise<Database::SqliteException>(), ReturnCode::PackageManagerSqliteError},
        {"json", Raise<Json::JsonParseException>(), ReturnCode::PackageManagerJsonParseError},
        {"schema", Raise<ManifestSchemaException>(), ReturnCode::PackageManagerManifestSchemaError},
        {"db format", Raise<PackageManagerCommon::DB::DBFormatException>(),
         ReturnCode::PackageManagerDBFormatError},
        {"msi coexistence", Raise<MsiCoexistenceException>(), ReturnCode::PackageManagerMsiCoexistenceError},
        {"custom action prepare", Raise<CustomActionStepPrepareException>(),
         ReturnCode::PackageManagerCustomActionPrepareError},
        {"custom action", Raise<CustomActionStepException>(), ReturnCode::PackageManagerCustomActionError},
        {"dependency", Raise<DependencyValidationStepException>(),
         ReturnCode::PackageManagerDependencyValidationError},
        {"ide", Raise<IDEIntegrationErrorException>(), ReturnCode::PackageManagerIDEIntegrationError},
        {"incorrect path", Raise<InstallPathsVerificationStepIncorrectPathException>(),
         ReturnCode::PackageManagerInstallPathsVerificationIncorrectPathError},
        {"non-writable", Raise<InstallPathsVerificationStepNonWritableException>(),
         ReturnCode::PackageManagerInstallPathsVerificationNonWritableError},
        {"disk space", Raise<InstallPathsVerificationStepDiskSpaceException>(),
         ReturnCode::PackageManagerInstallPathsVerificationDiskSpaceError},
        {"install paths", Raise<InstallPathsVerificationStepException>(),
         ReturnCode::PackageManagerInstallPathsVerificationError},
        {"payload", Raise<PayloadValidationStepException>(),
         ReturnCode::PackageManagerPayloadValidationError},
        {"shortcut", Raise<ShortcutStepException>(), ReturnCode::PackageManagerShortcutError},
        {"unit argument", Raise<InstallUnitProcessingStepArgumentException>(),
         ReturnCode::PackageManagerInstallUnitProcessingArgumentError},
        {"unit io", Raise<InstallUnitProcessingStepIOException>(),
         ReturnCode::PackageManagerInstallUnitProcessingIOError},
        {"unit file not found", Raise<InstallUnitProcessingStepIOFileNotFoundException>(),
         ReturnCode::PackageManagerInstallUnitProcessingFileNotFoundError},
        {"unit data integrity", Raise<InstallUnitProcessingStepDataIntegrityViolationException>(),
         ReturnCode::PackageManagerInstallUnitProcessingDataIntegrityViolationError},
        {"unit malformed", Raise<InstallUnitProcessingStepMalformedPackageException>(),
         ReturnCode::PackageManagerInstallUnitProcessingMalformedPackageError},
        {"unit reboot", Raise<InstallUnitProcessingStepRebootRequiredException>(),
         ReturnCode::PackageManagerInstallUnitProcessingRebootRequiredError},
        {"unit", Raise<InstallUnitProcessingStepException>(),
         ReturnCode::PackageManagerInstallUnitProcessingError},
        {"plain package manager", Raise<PackageManagerException>(), ReturnCode::Error},
        {"io outside a step", Raise<IO::IOException>(), ReturnCode::Error},
        {"core", Raise<CoreException>(), ReturnCode::Error},
        {"foreign", [] { throw std::runtime_error("foreign"); }, ReturnCode::Error},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each wrong row by name.
    for (const ExitCodeCase& c : cases) {
        EXPECT_EQ(CodeOf(c.raise), c.expected) << c.name;
    }
}

TEST(ExceptionExitCodeTest, AClassRaisedThroughItsBaseReferenceKeepsItsCode)
{
    // Steps rethrow what they caught as the base class reference; the code must follow the real class.
    const Core::InstallPathsVerificationStepDiskSpaceException original(QStringLiteral("full"));
    // Writing "throw asBase" would copy by static type and slice the object to CoreException,
    // which the table above maps to ReturnCode::Error. The member raise() must therefore throw the
    // dynamic type for the disk space code to come out.
    const Core::CoreException& asBase = original;
    EXPECT_EQ(CodeOf([&] { asBase.raise(); }),
              ReturnCode::PackageManagerInstallPathsVerificationDiskSpaceError);
}

} // namespace
} // namespace BramoInstaller::PackageManager
