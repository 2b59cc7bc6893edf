#include "packagemanager/sequence/UnitFailure.h"

#include "core/exception/ArgumentException.h"
#include "core/exception/DataIntegrityViolationException.h"
#include "core/exception/FileNotFoundException.h"
#include "core/exception/IOException.h"
#include "core/exception/InstallUnitProcessingStepArgumentException.h"
#include "core/exception/InstallUnitProcessingStepDataIntegrityViolationException.h"
#include "core/exception/InstallUnitProcessingStepIOException.h"
#include "core/exception/InstallUnitProcessingStepIOFileNotFoundException.h"
#include "core/exception/InstallUnitProcessingStepMalformedPackageException.h"
#include "core/exception/InstallUnitProcessingStepRebootRequiredException.h"
#include "core/exception/MalformedPackageException.h"
#include "core/exception/RebootRequiredException.h"

namespace BramoInstaller::PackageManager::Sequence {

namespace {
template <typename Caught> bool Is(const Core::CoreException& failure)
{
    return dynamic_cast<const Caught*>(&failure) != nullptr;
}
} // namespace

void ThrowAsInstallUnitFailure(const Core::CoreException& failure)
{
    using namespace Core;
    const QString message = failure.GetMessage();
    // The file-not-found test comes before the IO test: it is a kind of IO failure with a code of its own.
    if (Is<ArgumentException>(failure)) {
        throw InstallUnitProcessingStepArgumentException(message);
    }
    if (Is<IO::FileNotFoundException>(failure)) {
        throw InstallUnitProcessingStepIOFileNotFoundException(message);
    }
    if (Is<IO::IOException>(failure)) {
        throw InstallUnitProcessingStepIOException(message);
    }
    if (Is<DataIntegrityViolationException>(failure)) {
        throw InstallUnitProcessingStepDataIntegrityViolationException(message);
    }
    if (Is<MalformedPackageException>(failure)) {
        throw InstallUnitProcessingStepMalformedPackageException(message);
    }
    if (Is<RebootRequiredException>(failure)) {
        throw InstallUnitProcessingStepRebootRequiredException(message);
    }
    throw InstallUnitProcessingStepException(message);
}

} // namespace BramoInstaller::PackageManager::Sequence
