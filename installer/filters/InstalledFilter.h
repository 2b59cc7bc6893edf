#pragma once

#include "core/types/CoreEnums.h"
#include "core/version/Version.h"
#include "installer/filters/BaseFilter.h"

#include <QMap>
#include <QPair>
#include <QString>

namespace BramoInstaller::DataModel {
class StateManifest;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::PackageManagerCommon::DB {
class CacheDatabase;
} // namespace BramoInstaller::PackageManagerCommon::DB

namespace BramoInstaller::InstallClient {

/// Tells each component of a product's graph whether it is installed already and where: the cache
/// database first, the product's state file second. An installed component takes its folder (locked) and
/// is selected; in an install run the folders of other installations of a component are remembered. In a
/// modify, repair or remove run only the records of this product count.
class InstalledFilter : public BaseFilter
{
public:
    /// database and stateManifest are not owned and may be null; a missing source is not consulted.
    InstalledFilter(ComponentGraph* graph, Core::InstallMode installMode,
                    PackageManagerCommon::DB::CacheDatabase* cacheDatabase,
                    DataModel::StateManifest* stateManifest);

    /// Throws CoreException when the graph's root is not a product.
    void Execute() override;

private:
    void Examine(ComponentNode* node, bool existing);
    void CheckDatabase(ComponentNode* node, bool existing);
    void CheckStateManifest(ComponentNode* node);

    Core::InstallMode installMode;
    DataModel::StateManifest* stateManifest;
    PackageManagerCommon::DB::CacheDatabase* cacheDatabase;
    /// Id -> version -> language -> (install state, folder) of the state file's packages.
    QMap<QString, QMap<Core::Version, QMap<QString, QPair<int, QString>>>> installedPackages;
};

} // namespace BramoInstaller::InstallClient
