#include "installer/filters/ProductFilterAction.h"

#include "installer/filters/InstallationDirectoryFilter.h"
#include "installer/filters/InstalledFilter.h"
#include "installer/filters/LockInstallationDirectoryFilter.h"
#include "installer/filters/SearcherFilter.h"
#include "installer/packages/Package.h"

namespace BramoInstaller::InstallClient {

ProductFilterAction::ProductFilterAction(Core::InstallMode mode, ComponentGraph* graph, Package* package,
                                         PackageManagerCommon::DB::CacheDatabase* cacheDatabase,
                                         const QString& installerCachePath, const QString& packageCachePath,
                                         const QString& downloadPath,
                                         const DataModel::PreRequisites& commonPreRequisites,
                                         PreRequisiteResults* preRequisiteResults,
                                         MetaVariables::MetaVariablesManager* metaVariablesManager)
    : BaseFilterAction(graph), mode(mode), package(package), cacheDatabase(cacheDatabase),
      installerCachePath(installerCachePath), packageCachePath(packageCachePath), downloadPath(downloadPath),
      commonPreRequisites(commonPreRequisites), preRequisiteResults(preRequisiteResults),
      metaVariablesManager(metaVariablesManager)
{
}

ProductFilterAction::~ProductFilterAction() = default;

std::unique_ptr<BaseFilter> ProductFilterAction::CreateFilter(FilterKind kind)
{
    switch (kind) {
    case FilterKind::Searcher:
        return std::make_unique<SearcherFilter>(graph, cacheDatabase);
    case FilterKind::InstallationDirectory:
        return std::make_unique<InstallationDirectoryFilter>(graph);
    case FilterKind::Installed:
        return std::make_unique<InstalledFilter>(graph, mode, cacheDatabase,
                                                 package != nullptr ? package->GetStateManifest() : nullptr);
    case FilterKind::LockInstallationDirectory:
        return std::make_unique<LockInstallationDirectoryFilter>(graph, cacheDatabase, metaVariablesManager);
    case FilterKind::Coexistence:
    case FilterKind::AfterLoadingPreRequisites:
    case FilterKind::IDEIntegrationData:
    case FilterKind::InstallConditions:
    case FilterKind::Size:
        // Not in the engine yet: the coexistence filter (graph, cacheDatabase); the prerequisites filter
        // after loading (graph, metaVariablesManager, mode, sequence 0, commonPreRequisites,
        // preRequisiteResults) and for the install conditions (same with sequence 3, no prerequisites, no
        // results); the IDE-data filter (graph, mode, package, Eclipse, Visual Studio, Build Tools); the
        // size filter (graph, mode, the three paths, the package's path and content manifests, or empty
        // ones without a package).
        return nullptr;
    default:
        return BaseFilterAction::CreateFilter(kind);
    }
}

} // namespace BramoInstaller::InstallClient
