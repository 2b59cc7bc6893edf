#include "installer/filters/DownloadFilterAction.h"

#include "installer/filters/SearcherFilter.h"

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
        // Not in the engine yet: the size filter (graph, download mode, no installer cache path,
        // packageCachePath, downloadPath, no package path or files, packageManifest).
        return nullptr;
    default:
        return BaseFilterAction::CreateFilter(kind);
    }
}

} // namespace BramoInstaller::InstallClient
