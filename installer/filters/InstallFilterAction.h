#pragma once

#include "installer/filters/ProductFilterAction.h"

namespace BramoInstaller::InstallClient {

/// Marks a graph for a new installation: the manifests' default selection, then what is installed already.
class InstallFilterAction : public ProductFilterAction
{
public:
    InstallFilterAction(ComponentGraph* graph, Package* package,
                        PackageManagerCommon::DB::CacheDatabase* cacheDatabase,
                        const QString& installerCachePath, const QString& packageCachePath,
                        const QString& downloadPath, const DataModel::PreRequisites& commonPreRequisites,
                        PreRequisiteResults* preRequisiteResults,
                        MetaVariables::MetaVariablesManager* metaVariablesManager);

    void Execute() override;
};

} // namespace BramoInstaller::InstallClient
