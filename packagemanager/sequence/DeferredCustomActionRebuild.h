#pragma once

#include "core/manifest/CustomAction.h"
#include "core/manifest/DeferredCustomAction.h"
#include "core/manifest/Payload.h"

#include <QList>

#include <memory>
#include <vector>

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
}

namespace BramoInstaller::PackageManagerCommon::DB {
class CacheDatabase;
}

namespace BramoInstaller::PackageManager {
class DataManager;
}

namespace BramoInstaller::PackageManager::Sequence {

/// A deferred custom action as the session stored it and as its signed package manifest declares it, with
/// that package's payloads and the variables to resolve it by.
struct RebuiltCustomAction
{
    DataModel::DeferredCustomAction stored;
    DataModel::CustomAction record;
    QList<DataModel::Payload> payloads;
    std::shared_ptr<MetaVariables::MetaVariablesManager> variables;
};

/// The session's deferred custom actions, in the session's order, each taken from the package manifest the
/// session names after that manifest passed its signature test. The session says which action of which
/// manifest and holds the parameters the deferring run resolved; what runs comes from the manifest alone.
/// "Payload" is the manifest's folder and "InstallDir" the package's recorded folder when the cache
/// database still knows the package. Throws SignatureException for a manifest that fails its test or is
/// not the package manifest the session recorded; an action the manifest no longer declares as deferred is
/// left out with a warning.
std::vector<RebuiltCustomAction>
RebuildDeferredCustomActions(DataManager* data, PackageManagerCommon::DB::CacheDatabase* database);

} // namespace BramoInstaller::PackageManager::Sequence
