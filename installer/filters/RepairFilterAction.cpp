#include "installer/filters/RepairFilterAction.h"

namespace BramoInstaller::InstallClient {

RepairFilterAction::RepairFilterAction(ComponentGraph* graph, Package* package,
                                       PackageManagerCommon::DB::CacheDatabase* cacheDatabase,
                                       const QString& installerCachePath, const QString& packageCachePath,
                                       const QString& downloadPath,
                                       const DataModel::PreRequisites& commonPreRequisites,
                                       PreRequisiteResults* preRequisiteResults,
                                       MetaVariables::MetaVariablesManager* metaVariablesManager)
    : ProductFilterAction(Core::InstallMode::Repair, graph, package, cacheDatabase, installerCachePath,
                          packageCachePath, downloadPath, commonPreRequisites, preRequisiteResults,
                          metaVariablesManager)
{
}

void RepairFilterAction::Execute()
{
    RunFilters(QStringLiteral("repair"),
               {FilterKind::Reset, FilterKind::Searcher, FilterKind::InstallationDirectory,
                FilterKind::Installed, FilterKind::LockInstallationDirectory, FilterKind::Coexistence,
                FilterKind::AfterLoadingPreRequisites, FilterKind::IDEIntegrationData,
                FilterKind::InstallConditions, FilterKind::Size});
}

} // namespace BramoInstaller::InstallClient
