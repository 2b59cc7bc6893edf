#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/types/CoreEnums.h"
#include "installer/packages/UnifiedObjectsPool.h"

#include <QString>

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
} // namespace BramoInstaller::MetaVariables

namespace BramoInstaller::DataModel {
class PackageManifest;
class PackageState;
class StateManifest;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::InstallClient {

using PackageStatesPool = UnifiedObjectsPool<DataModel::PackageState>;

/// Writes a package's "state.json": its persistent settings and one entry per component node. A node that
/// no product graph reached, or whose manifest cannot be read, keeps what the state loaded before recorded
/// for it, so a run never erases the installed state of components it did not look at.
class StateManifestWriter
{
public:
    /// Nothing is owned; everything must stay unchanged while Write runs. loaded may be null.
    StateManifestWriter(const DataModel::PackageManifest& packageManifest,
                        MetaVariables::MetaVariablesManager& environment, const ComponentNodePool& nodes,
                        const PackageStatesPool& recorded, const DataModel::StateManifest* loaded);

    /// The document writer's code: the file is replaced as a whole or left as it was.
    Core::ReturnCode Write(const QString& path);

private:
    const DataModel::PackageManifest& packageManifest;
    MetaVariables::MetaVariablesManager& environment;
    const ComponentNodePool& nodes;
    const PackageStatesPool& recorded;
    const DataModel::StateManifest* loaded;
};

} // namespace BramoInstaller::InstallClient
