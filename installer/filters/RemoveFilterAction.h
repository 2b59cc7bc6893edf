#pragma once

#include "installer/filters/ProductFilterAction.h"

namespace BramoInstaller::InstallClient {

/// Marks a graph for the removal of an installed product: no coexistence and no install conditions.
class RemoveFilterAction : public ProductFilterAction
{
public:
    RemoveFilterAction(ComponentGraph* graph, Package* package,
                       PackageManagerCommon::DB::CacheDatabase* cacheDatabase,
                       const QString& installerCachePath, const QString& packageCachePath,
                       const QString& downloadPath, const DataModel::PreRequisites& commonPreRequisites,
                       PreRequisiteResults* preRequisiteResults,
                       MetaVariables::MetaVariablesManager* metaVariablesManager);

    void Execute() override;
};

} // namespace BramoInstaller::InstallClient
