#pragma once

#include "core/manifest/RoleDependentData.h"

#include <QString>

namespace BramoInstaller::InstallClient {

/// The value of the role the process runs in: the per-machine value for an administrator, else the
/// per-user one.
QString ValueForCurrentRole(const DataModel::RoleDependentData<QString>& data);

/// Why a folder that a manifest or a state file names must not become a component's installation folder:
/// forbidden symbols in the text, a malicious link on the way to it or one that leads out of the system root,
/// or a system folder itself. Empty when the folder may be used.
QString RefusalOfInstallationFolder(const QString& path);

} // namespace BramoInstaller::InstallClient
