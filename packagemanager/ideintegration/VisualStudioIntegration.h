#pragma once

#include "core/packagemanager/manifest/VSActionInstall.h"
#include "core/packagemanager/manifest/VSActionRemove.h"
#include "core/utils/VisualStudioInstance.h"

#include <QList>
#include <QString>

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
}

namespace BramoInstaller::PackageManager::IDEIntegration {

/// Visual Studio extensions removed from and installed into every fitting Visual Studio instance of the
/// machine, one VSIX installer call per instance. Each function answers 0 for success and 1 for failure.
namespace VisualStudio {

/// Removes, then installs; the instances are detected again between the two. A machine without Visual
/// Studio counts as success. An installed version that is no valid version throws the version's error.
int ExecuteActions(const QList<DataModel::VSActionRemove>& removals,
                   const QList<DataModel::VSActionInstall>& installations,
                   MetaVariables::MetaVariablesManager* variables);
int RemoveExtensions(const QList<Core::Utils::VisualStudioInstance>& instances,
                     const QList<DataModel::VSActionRemove>& removals, const QString& sharedInstaller);
int InstallExtensions(const QList<Core::Utils::VisualStudioInstance>& instances,
                      const QList<DataModel::VSActionInstall>& installations, const QString& sharedInstaller);

/// The VSIX installer that the Visual Studio installer shares between instances, below the 32-bit
/// program files folder; empty when it is not there.
QString GetServiceHubInstallerPath(MetaVariables::MetaVariablesManager* variables);

} // namespace VisualStudio

} // namespace BramoInstaller::PackageManager::IDEIntegration
