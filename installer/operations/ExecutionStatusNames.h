#pragma once

#include "installer/engine/InstallerEnums.h"

#include <QHash>
#include <QString>

namespace BramoInstaller::InstallClient {

/// Process-wide table from each ExecutionStatus's name to its value, filled before main and never changed.
const QHash<QString, int>& ExecutionStatusNames();

/// The status's name; throws Core::CoreException for a value the table lacks.
QString ExecutionStatusToString(ExecutionStatus status);

} // namespace BramoInstaller::InstallClient
