/*
 * Runs a short filter sequence for a download: Execute names the kinds, and CreateFilter builds
 * the two that need this action's own arguments, leaving the rest to BaseFilterAction.
 */
#include "installer/filters/DownloadFilterAction.h"

#include "installer/filters/SearcherFilter.h"
#include "installer/filters/SizeFilter.h"

namespace BramoInstaller::InstallClient {

DownloadFilterAction::DownloadFilterAction(ComponentGraph* graph, const QString& packageCachePath,
                                           const QString& downloadPath,
                                           DataModel::PackageManifest* packageManifest)
    : BaseFilterAction(graph), packageCachePath(packageCachePath), downloadPath(downloadPath),
      packageManifest(packageManifest)
{
}

void DownloadFilterAction::Execute()
{
    RunFilters(QStringLiteral("download"),
               {FilterKind::Reset, FilterKind::Searcher, FilterKind::DefaultSelection, FilterKind::Size});
}

std::unique_ptr<BaseFilter> DownloadFilterAction::CreateFilter(FilterKind kind)
{
    switch (kind) {
    case FilterKind::Searcher:
        return std::make_unique<SearcherFilter>(graph, nullptr);
    case FilterKind::Size:
        // The two empty strings and the empty list stand for arguments this action holds no values
        // for; packageManifest is passed on as it is, null included.
        return std::make_unique<SizeFilter>(graph, Core::InstallMode::Download, QString(), packageCachePath,
                                            downloadPath, QString(), QStringList(), packageManifest);
    // Reset and DefaultSelection from the list in Execute are left to the base class.
    default:
        return BaseFilterAction::CreateFilter(kind);
    }
}

} // namespace BramoInstaller::InstallClient
