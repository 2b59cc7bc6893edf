#pragma once

#include "installer/filters/ProductFilterAction.h"

namespace BramoInstaller::InstallClient {

/// Marks a graph for a change of an installed product: the selection is what is installed.
class ModifyFilterAction : public ProductFilterAction
{
public:
    ModifyFilterAction(ComponentGraph* graph, Package* package,
                       PackageManagerCommon::DB::CacheDatabase* cacheDatabase,
                       const QString& installerCachePath, const QString& packageCachePath,
                       const QString& downloadPath, const DataModel::PreRequisites& commonPreRequisites,
                       PreRequisiteResults* preRequisiteResults,
                       MetaVariables::MetaVariablesManager* metaVariablesManager);

    void Execute() override;
};

} // namespace BramoInstaller::InstallClient
