/*
 * Translates the Eclipse block of a manifest into removal and installation actions, leaving out
 * plug-ins whose condition is false. With a session, the actions are only stored there, and
 * CompleteSession carries them out later; without one, they run at once through ExecuteActions.
 * Both entry points share this ending, so a return of 0 with a session means that the actions were
 * recorded, not that Eclipse was changed.
 */
#include "packagemanager/ideintegration/EclipsePreparation.h"

#include "core/log/Log.h"
#include "core/manifest/Eclipse.h"
#include "core/packagemanager/session/Session.h"
#include "packagemanager/ideintegration/EclipseIntegration.h"
#include "packagemanager/ideintegration/PluginPreparation.h"

namespace BramoInstaller::PackageManager::IDEIntegration::Eclipse {

namespace {

const QString Tag = QStringLiteral("<IDEIntegration><Eclipse>: ");

DataModel::ActionRemove Removal(const QString& id, const Core::VersionRange& range)
{
    DataModel::ActionRemove removal;
    removal.SetId(id);
    removal.SetVersionRange(range);
    return removal;
}

// Also logs the warning, so callers simply return 0 when it answers true.
bool HasNoPlugins(const DataModel::Eclipse& block)
{
    if (!block.GetPackages().isEmpty()) {
        return false;
    }
    Core::LogWarning(Tag + QStringLiteral("There are no packages to integrate in Eclipse"));
    return true;
}

} // namespace

int PrepareIntegration(const DataModel::Eclipse& block, const QString& eclipsePath,
                       PackageManagerCommon::Session* session, MetaVariables::MetaVariablesManager& variables)
{
    if (HasNoPlugins(block)) {
        return 0;
    }
    Core::LogDebug(Tag + QStringLiteral("Preparing data for integration - started"));
    QList<DataModel::ActionRemove> removals;
    QList<DataModel::ActionInstall> installations;
    for (const DataModel::EclipsePackage& plugin : block.GetPackages()) {
        // A false condition drops the plug-in altogether: neither it nor its deprecated packages
        // are queued for removal, so what is installed stays.
        if (!PluginConditionHolds(plugin.GetInstallCondition(), variables)) {
            Core::LogInfo(Tag +
                          QStringLiteral("Package %1 is skipped because of false installation condition")
                              .arg(plugin.GetId()));
            continue;
        }
        // Deprecated packages go only within their stated version range, while the plug-in itself
        // goes in any version. A plug-in P that deprecates D gives the removals D, P and the
        // installation P.
        for (const DataModel::PluginDependency& deprecated : plugin.GetDeprecatedPackages()) {
            removals.append(Removal(deprecated.GetId(), deprecated.GetVersion()));
        }
        // Whatever version is present goes before the new one is installed.
        removals.append(Removal(plugin.GetId(), AnyVersionRange()));
        DataModel::ActionInstall installation;
        if (FillInstallAction(plugin, variables, installation)) {
            installations.append(installation);
        }
    }
    Core::LogDebug(Tag + QStringLiteral("Preparing data for integration - finished"));
    // Installations and removals are kept as separate lists in the session, so the order of these
    // two Add calls does not matter: ExecuteActions takes the removals first in any case.
    if (session) {
        Core::LogDebug(Tag + QStringLiteral("Storing data for integration to session manifest"));
        session->SetEclipsePath(eclipsePath);
        session->AddEclipseActionsInstall(installations);
        session->AddEclipseActionsRemove(removals);
        return 0;
    }
    return ExecuteActions(eclipsePath, removals, installations);
}

// The counterpart for removal tests the remove condition instead of the install condition and
// queues just the plug-ins themselves, not their deprecated packages.
int PrepareUnintegration(const DataModel::Eclipse& block, const QString& eclipsePath,
                         PackageManagerCommon::Session* session,
                         MetaVariables::MetaVariablesManager& variables)
{
    if (HasNoPlugins(block)) {
        return 0;
    }
    Core::LogDebug(Tag + QStringLiteral("Preparing data for unintegration - started"));
    QList<DataModel::ActionRemove> removals;
    for (const DataModel::EclipsePackage& plugin : block.GetPackages()) {
        if (!PluginConditionHolds(plugin.GetRemoveCondition(), variables)) {
            Core::LogInfo(Tag + QStringLiteral("Package %1 is skipped because of false removal condition")
                                    .arg(plugin.GetId()));
            continue;
        }
        removals.append(Removal(plugin.GetId(), AnyVersionRange()));
    }
    Core::LogDebug(Tag + QStringLiteral("Preparing data for unintegration - finished"));
    if (session) {
        Core::LogDebug(Tag + QStringLiteral("Storing data for unintegration to session manifest"));
        session->SetEclipsePath(eclipsePath);
        session->AddEclipseActionsRemove(removals);
        return 0;
    }
    // The empty installation list makes ExecuteActions stop after the removals.
    return ExecuteActions(eclipsePath, removals, {});
}

} // namespace BramoInstaller::PackageManager::IDEIntegration::Eclipse
