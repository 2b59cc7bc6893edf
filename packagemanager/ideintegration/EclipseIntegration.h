#pragma once

#include "core/packagemanager/manifest/ActionInstall.h"
#include "core/packagemanager/manifest/ActionRemove.h"

#include <QList>
#include <QString>

namespace BramoInstaller::PackageManager::IDEIntegration {

class EclipseInstance;

/// Eclipse plug-ins removed from and installed into one Eclipse installation through its p2 director.
/// The installation itself is never edited by us. Each function answers 0 for success and 1 for failure.
namespace Eclipse {

/// Removes, then installs, in the installation of the executable. A missing executable or one whose
/// director cannot list its roots changes nothing and counts as success.
int ExecuteActions(const QString& executablePath, const QList<DataModel::ActionRemove>& removals,
                   const QList<DataModel::ActionInstall>& installations);
int RemovePlugins(const EclipseInstance& instance, const QList<DataModel::ActionRemove>& removals);
int InstallPlugins(const EclipseInstance& instance, const QList<DataModel::ActionInstall>& installations);

/// The director's text for a repository folder or archive: a file URI, an archive (".zip") wrapped as a
/// "jar:" URI of its root.
QString RepositoryText(const QString& repositoryPath);

} // namespace Eclipse

} // namespace BramoInstaller::PackageManager::IDEIntegration
