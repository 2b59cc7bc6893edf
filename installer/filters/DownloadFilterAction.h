#pragma once

#include "installer/filters/BaseFilterAction.h"

namespace BramoInstaller::DataModel {
class PackageManifest;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::InstallClient {

/// Marks a graph for a download-only run: the default selection and its sizes, with no installed state and
/// no database.
class DownloadFilterAction : public BaseFilterAction
{
public:
    /// packageManifest is not owned and may be null.
    DownloadFilterAction(ComponentGraph* graph, const QString& packageCachePath, const QString& downloadPath,
                         DataModel::PackageManifest* packageManifest);

    void Execute() override;

protected:
    std::unique_ptr<BaseFilter> CreateFilter(FilterKind kind) override;

    QString packageCachePath;
    QString downloadPath;
    DataModel::PackageManifest* packageManifest;
};

} // namespace BramoInstaller::InstallClient
