/*
 * Turns lists of plug-in removals and installations into runs of the p2 director. ExecuteActions
 * opens the instance, removes, lists the roots again and then installs. Both passes filter their
 * requests against the instance's stored root list, then try one director call for all that is
 * left, and fall back to one call per plug-in if that fails. Neither pass refreshes the stored
 * list, so a caller that removes and installs by itself has to list the roots in between;
 * otherwise a plug-in just removed still looks installed and its new version is skipped.
 */
#include "packagemanager/ideintegration/EclipseIntegration.h"

#include "core/log/Log.h"
#include "core/utils/StandardErrorWriter.h"
#include "packagemanager/ideintegration/EclipseInstance.h"
#include "packagemanager/ideintegration/EclipseVersion.h"
#include "packagemanager/ideintegration/InstallOrdering.h"
#include "packagemanager/ideintegration/ProcessLauncher.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::PackageManager::IDEIntegration::Eclipse {

namespace {

const QString Area = QStringLiteral("<IDEIntegration><Eclipse>: ");

// Puts the arguments common to every director call in front of the given ones, so callers pass
// only what differs, such as "-u" and an id.
LaunchRecord DirectorCall(const EclipseInstance& instance, const QStringList& arguments)
{
    return {instance.GetExecutablePath(), P2DirectorArguments() + arguments};
}

int LaunchDirector(const QList<LaunchRecord>& records)
{
    return LaunchProcesses(records, nullptr, 1, {0});
}

// Decides whether one removal goes into the director call. A refusal is only logged as a warning
// and does not turn the result of the pass into a failure, so asking to remove a plug-in that was
// never there is harmless.
bool IsRemovable(const EclipseInstance& instance, const DataModel::ActionRemove& removal,
                 const QStringList& scheduled)
{
    const QString id = removal.GetId();
    const QString path = instance.GetExecutablePath();
    if (!instance.IsInstalled(id)) {
        Core::LogWarning(
            Area + QStringLiteral("Package %1 is not installed in Eclipse instance %2, cannot be removed")
                       .arg(id, path));
        return false;
    }
    const QString installed = instance.GetInstalledVersion(id);
    // The range belongs to the request and the version to the installation: with 2.1.0 installed
    // and a range that ends below 2.0, the plug-in stays.
    if (!installed.isEmpty() && !removal.GetVersion().MatchRange(ParseEclipseVersion(installed))) {
        Core::LogWarning(Area +
                         QStringLiteral("Version %1 of package %2 installed in Eclipse instance %3 does not "
                                        "match version range for removal %4")
                             .arg(installed, id, path, removal.GetVersion().ToString()));
        return false;
    }
    // The same id can be requested twice, for instance as a deprecated package of two plug-ins; it
    // is passed to the director once.
    if (scheduled.contains(id)) {
        Core::LogWarning(Area +
                         QStringLiteral("Package %1 is already scheduled for removal in Eclipse instance %2")
                             .arg(id, path));
        return false;
    }
    return true;
}

/// The first dependency on a plug-in outside the run that is not installed in a fitting version; empty
/// when every such dependency is met.
QString UnmetExternalDependency(const EclipseInstance& instance, const DataModel::ActionInstall& installation,
                                const QStringList& externalIds)
{
    // Dependencies on other plug-ins of the run are skipped here, since those are not expected to
    // be installed yet.
    for (const DataModel::PluginDependency& dependency : installation.GetDependencies()) {
        if (!externalIds.contains(dependency.GetId())) {
            continue;
        }
        const QString installed = instance.GetInstalledVersion(dependency.GetId());
        if (!instance.IsInstalled(dependency.GetId()) || installed.isEmpty() ||
            !dependency.GetVersion().MatchRange(ParseEclipseVersion(installed))) {
            return dependency.GetId();
        }
    }
    return QString();
}

// Decides whether one plug-in can be installed, and may add its id to externalIds. Suppose B needs
// A, and A needs an absent X from outside the run. A is refused and its id added; when B is
// examined, A counts as an external dependency that is not installed, so B is refused too. This
// works only if A is examined before B, which is why the caller passes the plug-ins in dependency
// order.
bool IsInstallable(const EclipseInstance& instance, const DataModel::ActionInstall& installation,
                   QStringList& externalIds, const QStringList& scheduled)
{
    const QString id = installation.GetId();
    const QString path = instance.GetExecutablePath();
    // An installed plug-in is not upgraded in place: whatever its version, it has to be removed
    // first.
    if (instance.IsInstalled(id)) {
        Core::LogWarning(Area +
                         QStringLiteral("Package %1 is still installed in Eclipse instance %2, but should be "
                                        "removed before. Nothing will be done with the package.")
                             .arg(id, path));
        return false;
    }
    const QString unmet = UnmetExternalDependency(instance, installation, externalIds);
    if (!unmet.isEmpty()) {
        // Plug-ins of the run that depend on this one are held back the same way.
        externalIds.append(id);
        Core::LogWarning(Area + QStringLiteral("Dependency with id %1 was not found. Package %2 will not be "
                                               "installed in Eclipse instance %3")
                                    .arg(unmet, id, path));
        return false;
    }
    if (scheduled.contains(id)) {
        Core::LogWarning(Area + QStringLiteral("Package %1 is already scheduled for installation in Eclipse "
                                               "instance %2")
                                    .arg(id, path));
        return false;
    }
    return true;
}

} // namespace

QString RepositoryText(const QString& repositoryPath)
{
    // An absolute path already begins with the separator that follows "file:/".
    QString path = QDir::toNativeSeparators(repositoryPath);
    if (path.startsWith(QLatin1Char('/'))) {
        path.remove(0, 1);
    }
    const QString text = QStringLiteral("file:/") + path;
    // For example "/opt/a.zip" becomes "jar:file:/opt/a.zip!/", while a folder keeps its plain
    // "file:/" form.
    return text.endsWith(QStringLiteral(".zip")) ? QStringLiteral("jar:%1!/").arg(text) : text;
}

int RemovePlugins(const EclipseInstance& instance, const QList<DataModel::ActionRemove>& removals)
{
    Core::LogDebug(Area + QStringLiteral("Processing remove actions"));
    if (removals.isEmpty()) {
        Core::LogInfo(Area + QStringLiteral("There are no remove actions to perform for Eclipse IDE"));
        return 0;
    }
    // Holds the accepted ids in request order; it feeds the director call and also serves
    // IsRemovable as the record of duplicates.
    QStringList scheduled;
    for (const DataModel::ActionRemove& removal : removals) {
        if (removal.GetId().isEmpty()) {
            Core::LogWarning(Area + QStringLiteral("<Id> is empty. Continue"));
            continue;
        }
        Core::LogDebug(Area + QStringLiteral("Processing Eclipse action %1.").arg(removal.GetId()));
        if (IsRemovable(instance, removal, scheduled)) {
            scheduled.append(removal.GetId());
        }
    }
    if (scheduled.isEmpty()) {
        return LaunchDirector({});
    }
    // All ids go into one call first: a and b give "-u a,b".
    if (LaunchDirector({DirectorCall(instance, {QStringLiteral("-u"), scheduled.join(QLatin1Char(','))})}) ==
        0) {
        return 0;
    }
    // The combined call failed, so each id gets a call of its own, "-u a" and then "-u b". Only
    // the result of this second round is returned.
    QList<LaunchRecord> single;
    for (const QString& id : scheduled) {
        single.append(DirectorCall(instance, {QStringLiteral("-u"), id}));
    }
    return LaunchDirector(single);
}

int InstallPlugins(const EclipseInstance& instance, const QList<DataModel::ActionInstall>& installations)
{
    Core::LogDebug(Area + QStringLiteral("Processing install actions"));
    if (installations.isEmpty()) {
        Core::LogInfo(Area + QStringLiteral("There are no install actions to perform for Eclipse IDE"));
        return 0;
    }
    QStringList externalIds;
    // The sort also fills externalIds, so it has to come before the first IsInstallable call.
    const QList<DataModel::ActionInstall> ordered = SortByDependencyDepth(installations, externalIds);
    // These two lists run in parallel: the repository at an index belongs to the id at the same
    // index. Append to both or to neither, because the fallback below pairs them by index.
    QStringList repositories;
    QStringList scheduled;
    bool missedOnDisk = false;
    for (const DataModel::ActionInstall& installation : ordered) {
        if (installation.GetId().isEmpty()) {
            Core::LogWarning(Area + QStringLiteral("<Id> is empty. Continue"));
            continue;
        }
        Core::LogDebug(Area + QStringLiteral("Processing Eclipse action %1.").arg(installation.GetId()));
        if (!IsInstallable(instance, installation, externalIds, scheduled)) {
            continue;
        }
        const QString file = QDir::toNativeSeparators(installation.GetFileName());
        if (QFileInfo::exists(file)) {
            repositories.append(RepositoryText(file));
            scheduled.append(installation.GetId());
        } else {
            Core::Utils::WriteToStandardError(
                QStringLiteral(
                    "Eclipse repo file %1 is not found, package %2 will be skipped for integration")
                    .arg(file, installation.GetId()));
            missedOnDisk = true;
        }
    }
    int result = 0;
    // With nothing to install, the result of the empty launch is not used and the result stays 0
    // unless a file was missing.
    if (repositories.isEmpty()) {
        LaunchDirector({});
    } else if (LaunchDirector({DirectorCall(
                   instance, {QStringLiteral("-repository"), repositories.join(QLatin1Char(',')),
                              QStringLiteral("-i"), scheduled.join(QLatin1Char(','))})}) != 0) {
        // As with removals, a failed combined call is followed by one call per plug-in, each with
        // only its own repository, and the result of this round replaces the first failure.
        QList<LaunchRecord> single;
        for (int index = 0; index < scheduled.size(); ++index) {
            single.append(DirectorCall(instance, {QStringLiteral("-repository"), repositories.at(index),
                                                  QStringLiteral("-i"), scheduled.at(index)}));
        }
        result = LaunchDirector(single);
    }
    // A missing file does not stop the others, but it does decide the answer: with three plug-ins
    // and one file missing, two can be installed and the function still returns 1.
    if (missedOnDisk) {
        Core::LogWarning(Area +
                         QStringLiteral("Status of operation is changed to 'Fail' because not all plugins "
                                        "were integrated (missed on disk)"));
        result = 1;
    }
    return result;
}

int ExecuteActions(const QString& executablePath, const QList<DataModel::ActionRemove>& removals,
                   const QList<DataModel::ActionInstall>& installations)
{
    Core::LogDebug(Area + QStringLiteral("(Un)Integration - started"));
    if (executablePath.isEmpty()) {
        Core::LogWarning(Area + QStringLiteral("Empty path to Eclipse is passed."));
        return 0;
    }
    EclipseInstance instance;
    if (!instance.Open(executablePath)) {
        Core::LogInfo(Area + QStringLiteral("Cannot get components information from %1").arg(executablePath));
        return 0;
    }
    if (!removals.isEmpty()) {
        // A failed removal ends the whole run with its result, before anything is installed.
        const int removed = RemovePlugins(instance, removals);
        if (removed != 0) {
            return removed;
        }
    }
    // A run that only removes ends here and saves another start of the director.
    if (installations.isEmpty()) {
        return 0;
    }
    // The removals just made must not count as installed plug-ins.
    if (!instance.ListInstalledRoots()) {
        Core::LogWarning(Area +
                         QStringLiteral("Cannot get components information from %1 after removal of plugins")
                             .arg(executablePath));
        // Unlike a failed Open, this is a failure: plug-ins may already have been removed, and
        // their replacements are not going to be installed.
        return 1;
    }
    return InstallPlugins(instance, installations);
}

} // namespace BramoInstaller::PackageManager::IDEIntegration::Eclipse
