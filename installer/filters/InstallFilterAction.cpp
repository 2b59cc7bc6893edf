#include "installer/filters/InstallFilterAction.h"

namespace BramoInstaller::InstallClient {

InstallFilterAction::InstallFilterAction(ComponentGraph* graph, Package* package,
                                         PackageManagerCommon::DB::CacheDatabase* cacheDatabase,
                                         const QString& installerCachePath, const QString& packageCachePath,
                                         const QString& downloadPath,
                                         const DataModel::PreRequisites& commonPreRequisites,
                                         PreRequisiteResults* preRequisiteResults,
                                         MetaVariables::MetaVariablesManager* metaVariablesManager)
    : ProductFilterAction(Core::InstallMode::Install, graph, package, cacheDatabase, installerCachePath,
                          packageCachePath, downloadPath, commonPreRequisites, preRequisiteResults,
                          metaVariablesManager)
{
}

void InstallFilterAction::Execute()
{
    RunFilters(QStringLiteral("install"),
               {FilterKind::Reset, FilterKind::Searcher, FilterKind::DefaultSelection,
                FilterKind::InstallationDirectory, FilterKind::Installed,
                FilterKind::LockInstallationDirectory, FilterKind::Coexistence,
                FilterKind::AfterLoadingPreRequisites, FilterKind::IDEIntegrationData,
                FilterKind::InstallConditions, FilterKind::Size});
}

} // namespace BramoInstaller::InstallClient
