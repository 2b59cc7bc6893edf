#include "installer/filters/RemoveFilterAction.h"

namespace BramoInstaller::InstallClient {

RemoveFilterAction::RemoveFilterAction(ComponentGraph* graph, Package* package,
                                       PackageManagerCommon::DB::CacheDatabase* cacheDatabase,
                                       const QString& installerCachePath, const QString& packageCachePath,
                                       const QString& downloadPath,
                                       const DataModel::PreRequisites& commonPreRequisites,
                                       PreRequisiteResults* preRequisiteResults,
                                       MetaVariables::MetaVariablesManager* metaVariablesManager)
    : ProductFilterAction(Core::InstallMode::Remove, graph, package, cacheDatabase, installerCachePath,
                          packageCachePath, downloadPath, commonPreRequisites, preRequisiteResults,
                          metaVariablesManager)
{
}

void RemoveFilterAction::Execute()
{
    RunFilters(QStringLiteral("remove"),
               {FilterKind::Reset, FilterKind::Searcher, FilterKind::InstallationDirectory,
                FilterKind::Installed, FilterKind::LockInstallationDirectory,
                FilterKind::AfterLoadingPreRequisites, FilterKind::IDEIntegrationData, FilterKind::Size});
}

} // namespace BramoInstaller::InstallClient
