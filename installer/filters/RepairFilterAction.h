#pragma once

#include "installer/filters/ProductFilterAction.h"

namespace BramoInstaller::InstallClient {

/// Marks a graph for the repair of an installed product: the selection is what is installed.
class RepairFilterAction : public ProductFilterAction
{
public:
    RepairFilterAction(ComponentGraph* graph, Package* package,
                       PackageManagerCommon::DB::CacheDatabase* cacheDatabase,
                       const QString& installerCachePath, const QString& packageCachePath,
                       const QString& downloadPath, const DataModel::PreRequisites& commonPreRequisites,
                       PreRequisiteResults* preRequisiteResults,
                       MetaVariables::MetaVariablesManager* metaVariablesManager);

    void Execute() override;
};

} // namespace BramoInstaller::InstallClient
