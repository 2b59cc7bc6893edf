/*
 * Turns a recorded type code and message back into an exception of the matching class. The code
 * indexes a table of function pointers, each of which throws one class, so the table's order must
 * agree with the code that each class returns from GetType. What a class holds beyond its message
 * is not restored.
 */
#include "core/exception/ThrowByType.h"

#include "core/exception/Exceptions.h"

#include <vector>

namespace BramoInstaller::Core {

namespace {

// Gives every class a function of the same signature, so that one table can hold them all. T needs
// a constructor that takes the message alone.
template <typename T> [[noreturn]] void ThrowAs(const QString& message)
{
    throw T(message);
}

using Thrower = void (*)(const QString&);

// Indexed by type code; the order is the stable code table.
const std::vector<Thrower>& Throwers()
{
    // Entry 0 is the root and entry 35 the last. A new class goes at the end with code 36;
    // inserting or removing one in between would shift all later codes and make recorded failures
    // come back as the wrong class.
    static const std::vector<Thrower> throwers = {
        &ThrowAs<CoreException>,
        &ThrowAs<ArgumentException>,
        &ThrowAs<InvalidOperationException>,
        &ThrowAs<RebootRequiredException>,
        &ThrowAs<LogicErrorException>,
        &ThrowAs<IndexOutOfRangeException>,
        &ThrowAs<IDEIntegrationErrorException>,
        &ThrowAs<MalformedPackageException>,
        &ThrowAs<UnsatisfiedDependencyException>,
        &ThrowAs<DataIntegrityViolationException>,
        &ThrowAs<SignatureException>,
        &ThrowAs<ChecksumException>,
        &ThrowAs<PackageManagerCommon::DB::DBFormatException>,
        &ThrowAs<IO::IOException>,
        &ThrowAs<IO::FileNotFoundException>,
        &ThrowAs<Database::SqliteException>,
        &ThrowAs<Json::JsonParseException>,
        &ThrowAs<ManifestSchemaException>,
        &ThrowAs<PackageManagerException>,
        &ThrowAs<MsiCoexistenceException>,
        &ThrowAs<CustomActionStepException>,
        &ThrowAs<CustomActionStepPrepareException>,
        &ThrowAs<DependencyValidationStepException>,
        &ThrowAs<InstallPathsVerificationStepException>,
        &ThrowAs<InstallPathsVerificationStepIncorrectPathException>,
        &ThrowAs<InstallPathsVerificationStepNonWritableException>,
        &ThrowAs<InstallPathsVerificationStepDiskSpaceException>,
        &ThrowAs<PayloadValidationStepException>,
        &ThrowAs<ShortcutStepException>,
        &ThrowAs<InstallUnitProcessingStepException>,
        &ThrowAs<InstallUnitProcessingStepArgumentException>,
        &ThrowAs<InstallUnitProcessingStepIOException>,
        &ThrowAs<InstallUnitProcessingStepIOFileNotFoundException>,
        &ThrowAs<InstallUnitProcessingStepDataIntegrityViolationException>,
        &ThrowAs<InstallUnitProcessingStepMalformedPackageException>,
        &ThrowAs<InstallUnitProcessingStepRebootRequiredException>,
    };
    return throwers;
}

} // namespace

void ThrowByType(ExceptionType type, const QString& message)
{
    const auto& throwers = Throwers();
    // With 36 entries, both -1 and 36 are refused here, before the index is used.
    if (type < 0 || static_cast<size_t>(type) >= throwers.size()) {
        // The original message is not included in this exception.
        throw CoreException(QStringLiteral("Unknown exception type: %1").arg(type));
    }
    // Type 14, for example, throws a FileNotFoundException with an empty path, and 15 a
    // SqliteException with error code 0.
    throwers[static_cast<size_t>(type)](message);
    throw CoreException(message); // not reached: every thrower throws
}

} // namespace BramoInstaller::Core
