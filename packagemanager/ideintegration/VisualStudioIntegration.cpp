#include "packagemanager/ideintegration/VisualStudioIntegration.h"

#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/StandardErrorWriter.h"
#include "core/utils/VisualStudioDetector.h"
#include "packagemanager/ideintegration/InstallOrdering.h"
#include "packagemanager/ideintegration/ProcessLauncher.h"
#include "packagemanager/ideintegration/VisualStudioTarget.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace BramoInstaller::PackageManager::IDEIntegration::VisualStudio {

namespace {

using Core::Utils::VisualStudioInstance;

const QString Area = QStringLiteral("<IDEIntegration><VisualStudio>: ");

/// The files or "/u:" ids that one instance's call ends with; empty when nothing was scheduled for it.
using Scheduler = std::function<QStringList(const VisualStudioInstance& instance, const Core::Version& year)>;

int LaunchPerInstance(const QList<VisualStudioInstance>& instances, const QString& sharedInstaller,
                      const QList<int>& acceptedExitCodes, const Scheduler& schedule)
{
    QList<LaunchRecord> records;
    KillLists killLists;
    for (const VisualStudioInstance& instance : instances) {
        Core::LogDebug(Area + QStringLiteral("Processing VS instance %1").arg(instance.GetInstanceId()));
        const QString edition = GetEdition(instance.GetProductId());
        if (!instance.IsComplete() || edition.isEmpty()) {
            continue;
        }
        const std::optional<Core::Version> year = GetYear(instance.GetInstallationVersion());
        if (!year) {
            Core::LogWarning(Area + QStringLiteral("Could not obtain version of VS instance %1, skip it")
                                        .arg(instance.GetInstanceId()));
            continue;
        }
        const QStringList scheduled = schedule(instance, *year);
        if (scheduled.isEmpty()) {
            continue;
        }
        const QString installer = InstallerFor(instance, sharedInstaller);
        if (!QFileInfo::exists(installer)) {
            Core::LogError(
                Area + QStringLiteral("There is no vsix installer for VS instance with id %1, it is skipped")
                           .arg(instance.GetInstanceId()));
            continue;
        }
        records.append({installer, InstanceArguments(instance, edition) + scheduled});
        killLists[installer].append(instance.GetInstallationPath());
    }
    return LaunchProcesses(records, &killLists, 2, acceptedExitCodes);
}

/// The common first tests of an action in an instance: a non-empty id of an action meant for the year.
bool Concerns(const QString& id, const QList<Core::Version>& vsVersions, const VisualStudioInstance& instance,
              const Core::Version& year)
{
    if (id.isEmpty()) {
        Core::LogWarning(Area + QStringLiteral("<Id> is empty. Continue"));
        return false;
    }
    Core::LogDebug(Area + QStringLiteral("Processing VS action %1.").arg(id));
    if (!ServesYear(vsVersions, year)) {
        Core::LogWarning(Area + QStringLiteral("Package %1 should not be modified in VS instance %2")
                                    .arg(id, instance.GetInstanceId()));
        return false;
    }
    return true;
}

bool IsRemovable(const DataModel::VSActionRemove& removal, const VisualStudioInstance& instance,
                 const QStringList& scheduled)
{
    const QString id = removal.GetId();
    const QString instanceId = instance.GetInstanceId();
    if (!instance.HasPackage(id)) {
        Core::LogWarning(Area +
                         QStringLiteral("Package %1 is not installed in VS instance %2, cannot be removed")
                             .arg(id, instanceId));
        return false;
    }
    const QString installed = instance.GetPackageVersion(id);
    if (!installed.isEmpty() && !removal.GetVersion().MatchRange(Core::Version(installed))) {
        Core::LogWarning(Area +
                         QStringLiteral("Version %1 of package %2 installed in VS instance %3 does not match "
                                        "version range for removal %4")
                             .arg(installed, id, instanceId, removal.GetVersion().ToString()));
        return false;
    }
    if (scheduled.contains(id)) {
        Core::LogWarning(Area +
                         QStringLiteral("Package %1 is already scheduled for removal in VS instance %2")
                             .arg(id, instanceId));
        return false;
    }
    return true;
}

QString UnmetExternalDependency(const DataModel::VSActionInstall& installation,
                                const VisualStudioInstance& instance, const QStringList& externalIds)
{
    for (const DataModel::PluginDependency& dependency : installation.GetDependencies()) {
        if (!externalIds.contains(dependency.GetId())) {
            continue;
        }
        const QString installed = instance.GetPackageVersion(dependency.GetId());
        if (!instance.HasPackage(dependency.GetId()) || installed.isEmpty() ||
            !dependency.GetVersion().MatchRange(Core::Version(installed))) {
            return dependency.GetId();
        }
    }
    return QString();
}

bool IsInstallable(const DataModel::VSActionInstall& installation, const VisualStudioInstance& instance,
                   QStringList& externalIds, const QStringList& scheduled)
{
    const QString id = installation.GetId();
    const QString instanceId = instance.GetInstanceId();
    if (instance.HasPackage(id)) {
        Core::LogWarning(Area +
                         QStringLiteral("VSIX package %1 is still installed in VS instance %2, but should be "
                                        "removed before. Nothing will be done with the package.")
                             .arg(id, instanceId));
        return false;
    }
    const QString unmet = UnmetExternalDependency(installation, instance, externalIds);
    if (!unmet.isEmpty()) {
        // Held back in every instance from now on, and so are the extensions that depend on it.
        externalIds.append(id);
        Core::LogWarning(Area + QStringLiteral("Dependency with id %1 was not found. Package %2 will not be "
                                               "installed in VS instance %3")
                                    .arg(unmet, id, instanceId));
        return false;
    }
    if (scheduled.contains(id)) {
        Core::LogWarning(Area +
                         QStringLiteral("Package %1 is already scheduled for installation in VS instance %2")
                             .arg(id, instanceId));
        return false;
    }
    return true;
}

} // namespace

int RemoveExtensions(const QList<VisualStudioInstance>& instances,
                     const QList<DataModel::VSActionRemove>& removals, const QString& sharedInstaller)
{
    Core::LogDebug(Area + QStringLiteral("Processing remove actions"));
    if (removals.isEmpty()) {
        Core::LogInfo(Area + QStringLiteral("There are no remove actions to perform for Visual Studio IDE"));
        return 0;
    }
    const auto schedule = [&removals](const VisualStudioInstance& instance, const Core::Version& year) {
        QStringList ids;
        for (const DataModel::VSActionRemove& removal : removals) {
            if (Concerns(removal.GetId(), removal.GetVSVersions(), instance, year) &&
                IsRemovable(removal, instance, ids)) {
                ids.append(removal.GetId());
            }
        }
        QStringList arguments;
        for (const QString& id : ids) {
            arguments.append(QStringLiteral("/u:") + id);
        }
        return arguments;
    };
    return LaunchPerInstance(instances, sharedInstaller, {0, 1002}, schedule);
}

int InstallExtensions(const QList<VisualStudioInstance>& instances,
                      const QList<DataModel::VSActionInstall>& installations, const QString& sharedInstaller)
{
    Core::LogDebug(Area + QStringLiteral("Processing install actions"));
    if (installations.isEmpty()) {
        Core::LogInfo(Area + QStringLiteral("There are no install actions to perform for Visual Studio IDE"));
        return 0;
    }
    QStringList externalIds;
    const QList<DataModel::VSActionInstall> ordered = SortByDependencyDepth(installations, externalIds);
    bool missedOnDisk = false;
    const auto schedule = [&](const VisualStudioInstance& instance, const Core::Version& year) {
        QStringList ids;
        QStringList files;
        for (const DataModel::VSActionInstall& installation : ordered) {
            if (!Concerns(installation.GetId(), installation.GetVSVersions(), instance, year) ||
                !IsInstallable(installation, instance, externalIds, ids)) {
                continue;
            }
            const QString file = QDir::toNativeSeparators(installation.GetFileName());
            if (QFileInfo::exists(file)) {
                files.append(file);
                ids.append(installation.GetId());
            } else {
                Core::Utils::WriteToStandardError(
                    QStringLiteral("VSIX file %1 is not found, package %2 will be skipped for integration")
                        .arg(file, installation.GetId()));
                missedOnDisk = true;
            }
        }
        return files;
    };
    int result = LaunchPerInstance(instances, sharedInstaller, {0, 1001}, schedule);
    if (missedOnDisk) {
        Core::LogWarning(Area +
                         QStringLiteral("Status of operation is changed to 'Fail' because not all plugins "
                                        "were integrated (missed on disk)"));
        result = 1;
    }
    return result;
}

QString GetServiceHubInstallerPath(MetaVariables::MetaVariablesManager* variables)
{
    const QVariant folder = variables != nullptr
                                ? variables->GetValue(QStringLiteral("ProgramFiles32Folder"), false)
                                : QVariant();
    const QString path = QDir::toNativeSeparators(
        (folder.isValid() ? folder.toString() : QString()) +
        QStringLiteral("/Microsoft Visual Studio/Installer/resources/app/ServiceHub/Services/"
                       "Microsoft.VisualStudio.Setup.Service/VSIXInstaller"));
    return QFileInfo::exists(path) ? path : QString();
}

int ExecuteActions(const QList<DataModel::VSActionRemove>& removals,
                   const QList<DataModel::VSActionInstall>& installations,
                   MetaVariables::MetaVariablesManager* variables)
{
    Core::LogDebug(Area + QStringLiteral("(Un)Integration - started"));
    Core::Utils::VisualStudioDetector detector;
    int result = 0;
    if (!detector.UpdateInstances()) {
        Core::LogInfo(Area + QStringLiteral("There are no Visual Studio instances detected"));
    } else {
        const QString sharedInstaller = GetServiceHubInstallerPath(variables);
        int removed = 0;
        int installed = 0;
        if (!removals.isEmpty()) {
            removed = RemoveExtensions(detector.GetInstances(), removals, sharedInstaller);
        }
        if (!installations.isEmpty()) {
            if (!detector.UpdateInstances()) {
                Core::LogWarning(
                    Area +
                    QStringLiteral("There are no Visual Studio instances detected after VSIX removal"));
                installed = 1;
            } else {
                installed = InstallExtensions(detector.GetInstances(), installations, sharedInstaller);
            }
        }
        result = (removed == 1 || installed == 1) ? 1 : 0;
    }
    Core::LogDebug(Area + QStringLiteral("(Un)Integration - finished"));
    return result;
}

} // namespace BramoInstaller::PackageManager::IDEIntegration::VisualStudio
