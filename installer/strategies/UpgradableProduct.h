#pragma once

#include "core/installclient/ComponentGraph.h"

#include <QString>

#include <memory>

namespace BramoInstaller::InstallClient {

class Package;

/// An installed product of which the run replaces components: its graph, loaded from the package in the
/// installer cache, and the folders of that installation.
struct UpgradableProduct
{
    std::unique_ptr<ComponentGraph> graph;
    QString installerCacheFolder;
    QString downloadCacheFolder;
    /// Lives in the sequence creator's pool of cached packages.
    Package* package = nullptr;
};

} // namespace BramoInstaller::InstallClient
