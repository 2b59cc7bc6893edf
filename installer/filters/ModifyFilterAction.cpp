#include "installer/filters/ModifyFilterAction.h"

namespace BramoInstaller::InstallClient {

ModifyFilterAction::ModifyFilterAction(ComponentGraph* graph, Package* package,
                                       PackageManagerCommon::DB::CacheDatabase* cacheDatabase,
                                       const QString& installerCachePath, const QString& packageCachePath,
                                       const QString& downloadPath,
                                       const DataModel::PreRequisites& commonPreRequisites,
                                       PreRequisiteResults* preRequisiteResults,
                                       MetaVariables::MetaVariablesManager* metaVariablesManager)
    : ProductFilterAction(Core::InstallMode::Modify, graph, package, cacheDatabase, installerCachePath,
                          packageCachePath, downloadPath, commonPreRequisites, preRequisiteResults,
                          metaVariablesManager)
{
}

void ModifyFilterAction::Execute()
{
    RunFilters(QStringLiteral("modify"),
               {FilterKind::Reset, FilterKind::Searcher, FilterKind::InstallationDirectory,
                FilterKind::Installed, FilterKind::LockInstallationDirectory, FilterKind::Coexistence,
                FilterKind::AfterLoadingPreRequisites, FilterKind::IDEIntegrationData,
                FilterKind::InstallConditions, FilterKind::Size});
}

} // namespace BramoInstaller::InstallClient
