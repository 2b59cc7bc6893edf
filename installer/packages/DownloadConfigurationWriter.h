#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/types/CoreEnums.h"

#include <QString>

namespace BramoInstaller::DataModel {
class PackageManifest;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::InstallClient {

/// Writes "downloadconfig.json" for a download-only run: the product of the graph, its display titles and
/// the selected components that the user sees, so a later installation from the download folder starts
/// with the same product and selection.
class DownloadConfigurationWriter
{
public:
    /// Nothing is owned; graph may be null (then only the header is written).
    DownloadConfigurationWriter(DataModel::PackageManifest& packageManifest, ComponentGraph* graph);

    /// The document writer's code: the file is replaced as a whole or left as it was.
    Core::ReturnCode Write(const QString& path);

private:
    DataModel::PackageManifest& packageManifest;
    ComponentGraph* graph;
};

} // namespace BramoInstaller::InstallClient
