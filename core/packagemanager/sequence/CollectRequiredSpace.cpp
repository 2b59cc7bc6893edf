/*
 * Sums a package's disk needs per location and overall.
 */
#include "core/packagemanager/sequence/CollectRequiredSpace.h"

namespace BramoInstaller::PackageManager::Sequence {

qint64 CollectRequiredSpace(const DataModel::UnifiedPackageManifest& manifest, QHash<QString, qint64>& space)
{
    const QString installDirKey = QStringLiteral("[InstallDir]");
    qint64 total = manifest.GetInstallationDirectorySize();
    space[installDirKey] += total;
    // With 100 for the installation directory and 20 and 5 for one further location, that location
    // grows by 25 and the answer is 125.
    for (const DataModel::InstallationSize& size : manifest.GetAdditionalDirectorySizes()) {
        space[size.GetLocation()] += size.GetSize();
        total += size.GetSize();
    }
    return total;
}

} // namespace BramoInstaller::PackageManager::Sequence
