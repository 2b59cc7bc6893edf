/*
 * Checks, without writing anything, that the package's target locations can be used and that their
 * volumes have enough room. Execute collects the bytes needed per location, resolves each location
 * to an existing writable directory, and adds the sizes up per root path. Free space is compared
 * only after all locations have been added. The first problem found ends the step with an
 * exception of a type that tells its kind.
 */
#include "packagemanager/sequence/InstallPathsVerificationStep.h"

#include "core/exception/InstallPathsVerificationStepDiskSpaceException.h"
#include "core/exception/InstallPathsVerificationStepIncorrectPathException.h"
#include "core/exception/InstallPathsVerificationStepNonWritableException.h"
#include "core/log/Log.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/packagemanager/sequence/CollectRequiredSpace.h"
#include "core/utils/FileQueries.h"
#include "core/utils/FormatSize.h"
#include "packagemanager/DataManager.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>

#include <algorithm>

namespace BramoInstaller::PackageManager::Sequence {

InstallPathsVerificationStep::InstallPathsVerificationStep(DataManager* data, const QString& name)
    : BaseSequenceStep(data, name)
{
}

void InstallPathsVerificationStep::Execute()
{
    const auto manifest = data->GetUnifiedPackageManifest();
    if (!manifest) {
        return;
    }
    QHash<QString, qint64> sizes;
    // The keys are location strings with their variables still unresolved, so two different keys
    // can lead to the same directory.
    CollectRequiredSpace(*manifest, sizes);
    // Sorted, so that the same package always meets its first fault at the same location.
    QStringList locations = sizes.keys();
    std::sort(locations.begin(), locations.end());

    QMap<QString, qint64> requiredPerRoot;
    for (const QString& location : locations) {
        bool resolved = false;
        const QString path = data->GetPackageVariables()->ResolveAllNames(location, resolved);
        if (!resolved) {
            throw Core::InstallPathsVerificationStepException(
                QStringLiteral("Cannot resolve variables in the string '%1'").arg(location));
        }
        // The target itself may not exist yet; the nearest existing directory above it is where
        // new folders would be created, so that one is tested for write access.
        const QString directory = Core::Utils::GetLastExistingDirectory(path);
        if (directory.isEmpty()) {
            throw Core::InstallPathsVerificationStepIncorrectPathException(
                QStringLiteral("Failed to get last existing directory in the path '%1'").arg(path));
        }
        if (!QFileInfo(directory).isWritable()) {
            throw Core::InstallPathsVerificationStepNonWritableException(
                QStringLiteral("Directory '%1' is not writable").arg(directory));
        }
        // Sizes are summed because locations on one root share its free space: with 600 bytes
        // free, needs of 300 and 500 each fit alone, but their sum of 800 doesn't.
        requiredPerRoot[Core::Utils::GetRootPath(directory)] += sizes.value(location);
    }
    for (auto it = requiredPerRoot.cbegin(); it != requiredPerRoot.cend(); ++it) {
        const qint64 available = Core::Utils::GetFreeDiskSpace(it.key());
        // Exactly as much space as required is enough.
        if (available < it.value()) {
            throw Core::InstallPathsVerificationStepDiskSpaceException(
                QStringLiteral("There is no space in '%1'. Required: %2 bytes. Available: %3 bytes.")
                    .arg(it.key(), Core::Utils::FormatSize(it.value()), Core::Utils::FormatSize(available)));
        }
    }
}

void InstallPathsVerificationStep::Rollback()
{
    LogNothingToRollBack();
}

} // namespace BramoInstaller::PackageManager::Sequence
