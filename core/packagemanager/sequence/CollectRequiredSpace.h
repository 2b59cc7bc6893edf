#pragma once

#include "core/manifest/UnifiedPackageManifest.h"

#include <QHash>
#include <QString>

namespace BramoInstaller::PackageManager::Sequence {

/// Adds the bytes the package needs to the table, location by location (the installation directory under
/// "[InstallDir]", further locations as the manifest writes them; entries already there are added to),
/// and answers the package's total.
qint64 CollectRequiredSpace(const DataModel::UnifiedPackageManifest& manifest, QHash<QString, qint64>& space);

} // namespace BramoInstaller::PackageManager::Sequence
