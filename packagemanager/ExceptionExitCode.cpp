/*
 * Turns the exception being handled into a process exit code: it is thrown again, matched by type,
 * reported to the user and the log, and answered with the code of the matching handler.
 * RunPackageManager calls it from its catch-all, so one list of handlers covers whatever escapes
 * the guarded part of a run. Types based on CoreException share one helper for the reporting,
 * while anything else gets a fixed text and the general error code.
 */
#include "packagemanager/ExceptionExitCode.h"

#include "core/exception/Exceptions.h"
#include "core/log/Log.h"

#include <iostream>

namespace BramoInstaller::PackageManager {

namespace {

// Takes the exception by its base reference, so the object is not sliced and one helper serves the
// handlers of all listed types. A type added to the list below has to derive from CoreException to
// be passed here.
Core::ReturnCode Report(const Core::CoreException& exception, Core::ReturnCode code)
{
    const QString text = QStringLiteral("Error: %1").arg(exception.GetMessage());
    // The byte array from toLocal8Bit is a temporary that lives until the end of this statement,
    // so the pointer from constData must not be kept beyond it.
    std::cerr << text.toLocal8Bit().constData() << std::endl;
    Core::LogError(text);
    return code;
}

} // namespace

Core::ReturnCode ReportCurrentException()
{
    using Core::ReturnCode;
    // The order matters: every class comes before its base.
    try {
        // A bare throw raises the current exception again with its full dynamic type, which is
        // what lets the handlers tell the classes apart. With no exception being handled it would
        // end the process through std::terminate. Handlers are tried from top to bottom and the
        // first match wins.
        throw;
    } catch (const Core::Database::SqliteException& e) {
        return Report(e, ReturnCode::PackageManagerSqliteError);
    } catch (const Core::Json::JsonParseException& e) {
        return Report(e, ReturnCode::PackageManagerJsonParseError);
    } catch (const ManifestSchemaException& e) {
        return Report(e, ReturnCode::PackageManagerManifestSchemaError);
    } catch (const PackageManagerCommon::DB::DBFormatException& e) {
        return Report(e, ReturnCode::PackageManagerDBFormatError);
    } catch (const Core::MsiCoexistenceException& e) {
        return Report(e, ReturnCode::PackageManagerMsiCoexistenceError);
    } catch (const Core::CustomActionStepPrepareException& e) {
        return Report(e, ReturnCode::PackageManagerCustomActionPrepareError);
    } catch (const Core::CustomActionStepException& e) {
        return Report(e, ReturnCode::PackageManagerCustomActionError);
    } catch (const Core::DependencyValidationStepException& e) {
        return Report(e, ReturnCode::PackageManagerDependencyValidationError);
    } catch (const Core::IDEIntegrationErrorException& e) {
        return Report(e, ReturnCode::PackageManagerIDEIntegrationError);
    } catch (const Core::InstallPathsVerificationStepIncorrectPathException& e) {
        return Report(e, ReturnCode::PackageManagerInstallPathsVerificationIncorrectPathError);
    } catch (const Core::InstallPathsVerificationStepNonWritableException& e) {
        return Report(e, ReturnCode::PackageManagerInstallPathsVerificationNonWritableError);
    } catch (const Core::InstallPathsVerificationStepDiskSpaceException& e) {
        return Report(e, ReturnCode::PackageManagerInstallPathsVerificationDiskSpaceError);
    } catch (const Core::InstallPathsVerificationStepException& e) {
        return Report(e, ReturnCode::PackageManagerInstallPathsVerificationError);
    } catch (const Core::PayloadValidationStepException& e) {
        return Report(e, ReturnCode::PackageManagerPayloadValidationError);
    } catch (const Core::ShortcutStepException& e) {
        return Report(e, ReturnCode::PackageManagerShortcutError);
    } catch (const Core::InstallUnitProcessingStepArgumentException& e) {
        return Report(e, ReturnCode::PackageManagerInstallUnitProcessingArgumentError);
    } catch (const Core::InstallUnitProcessingStepIOException& e) {
        return Report(e, ReturnCode::PackageManagerInstallUnitProcessingIOError);
    } catch (const Core::InstallUnitProcessingStepIOFileNotFoundException& e) {
        return Report(e, ReturnCode::PackageManagerInstallUnitProcessingFileNotFoundError);
    } catch (const Core::InstallUnitProcessingStepDataIntegrityViolationException& e) {
        return Report(e, ReturnCode::PackageManagerInstallUnitProcessingDataIntegrityViolationError);
    } catch (const Core::InstallUnitProcessingStepMalformedPackageException& e) {
        return Report(e, ReturnCode::PackageManagerInstallUnitProcessingMalformedPackageError);
    } catch (const Core::InstallUnitProcessingStepRebootRequiredException& e) {
        return Report(e, ReturnCode::PackageManagerInstallUnitProcessingRebootRequiredError);
    } catch (const Core::InstallUnitProcessingStepException& e) {
        return Report(e, ReturnCode::PackageManagerInstallUnitProcessingError);
    } catch (const Core::CoreException& e) {
        // Takes the CoreException types without a handler above, for example the plain one that
        // Finish throws when the shared manifest cannot be written. Its own message is still
        // reported.
        return Report(e, ReturnCode::Error);
    } catch (...) {
        // Reached by types outside the CoreException family, where no message accessor can be
        // relied on.
        const QString text = QStringLiteral("Caught an unknown exception.");
        std::cerr << text.toLocal8Bit().constData() << std::endl;
        Core::LogError(text);
        return ReturnCode::Error;
    }
}

} // namespace BramoInstaller::PackageManager
