#pragma once

#include "core/manifest/RoleDependentData.h"

#include <QString>

namespace BramoInstaller::InstallClient {

/// The per-machine value when the process runs with administrator rights, else the per-user value.
QString SelectAdminOrUserValue(const DataModel::RoleDependentData<QString>& pair);

} // namespace BramoInstaller::InstallClient
