/*
 * Turns a filter kind into a ready filter, filling in the arguments the action was built with. The
 * constructor stores them once, and CreateFilter picks from them by kind, passing the action's
 * mode to the filters that depend on it. Kinds it does not know go to the base class. A new filter
 * is made on each call and belongs to the caller.
 */
#include "installer/filters/ProductFilterAction.h"

#include "installer/filters/CoexistenceFilter.h"
#include "installer/filters/IDEIntegrationDataFilter.h"
#include "installer/filters/InstallationDirectoryFilter.h"
#include "installer/filters/InstalledFilter.h"
#include "installer/filters/LockInstallationDirectoryFilter.h"
#include "installer/filters/PreRequisitesFilter.h"
#include "installer/filters/SearcherFilter.h"
#include "installer/filters/SizeFilter.h"
#include "installer/packages/Package.h"

namespace BramoInstaller::InstallClient {

// The filters receive the same raw pointers that are stored here, so the objects behind them must
// outlive the action and the filters it has made.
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
        // Without a package there is no state manifest, and the filter is given null in its place.
        return std::make_unique<InstalledFilter>(graph, mode, cacheDatabase,
                                                 package != nullptr ? package->GetStateManifest() : nullptr);
    case FilterKind::LockInstallationDirectory:
        return std::make_unique<LockInstallationDirectoryFilter>(graph, cacheDatabase, metaVariablesManager);
    case FilterKind::Coexistence:
        return std::make_unique<CoexistenceFilter>(graph, cacheDatabase);
    case FilterKind::AfterLoadingPreRequisites:
        // This pass writes its results to the caller's hash, replacing what was there, and
        // includes the product-wide checks.
        return std::make_unique<PreRequisitesFilter>(
            graph, metaVariablesManager, mode,
            static_cast<int>(DataModel::PreRequisiteSequence::AfterLoading), commonPreRequisites,
            preRequisiteResults);
    case FilterKind::InstallConditions:
        // The same filter class in its condition pass. It skips the product-wide step, so it gets
        // empty prerequisites, and the null result pointer keeps it from overwriting the results
        // of the pass after loading.
        return std::make_unique<PreRequisitesFilter>(graph, metaVariablesManager, mode,
                                                     PreRequisitesFilter::InstallationConditions,
                                                     DataModel::PreRequisites(), nullptr);
    case FilterKind::IDEIntegrationData:
        return std::make_unique<IDEIntegrationDataFilter>(
            graph, mode, package,
            QList<DataModel::IDEType>{DataModel::IDEType::Eclipse, DataModel::IDEType::VisualStudio,
                                      DataModel::IDEType::VisualStudioBuildTools});
    case FilterKind::Size: {
        // Kept as a SizeFilter until the return, because the received files folder is set through
        // that type and not through the constructor. Without a package the paths are empty, the
        // manifest is null and the folder is not set.
        auto filter = std::make_unique<SizeFilter>(
            graph, mode, installerCachePath, packageCachePath, downloadPath,
            package != nullptr ? package->GetPath() : QString(),
            package != nullptr ? package->GetUnifiedPackagesPaths() : QStringList(),
            package != nullptr ? package->GetPackageManifest() : nullptr);
        if (package != nullptr) {
            filter->SetReceivedFilesFolder(package->GetReceivedFilesFolder());
        }
        return filter;
    }
    default:
        // Overriding actions can rely on this fallback for the kinds that need none of the product
        // arguments.
        return BaseFilterAction::CreateFilter(kind);
    }
}

} // namespace BramoInstaller::InstallClient
