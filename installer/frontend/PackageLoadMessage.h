#pragma once

#include <QString>

namespace BramoInstaller::InstallClient {

/// What the console says when the package named on the command line could not be loaded: that it could
/// not, and on the next line why: the path names no folder, the folder holds no package manifest, the
/// manifest fails its signature, or (anything else) the package is damaged.
QString PackageLoadMessage(const QString& path);

} // namespace BramoInstaller::InstallClient
