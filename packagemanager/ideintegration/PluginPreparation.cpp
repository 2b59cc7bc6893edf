#include "packagemanager/ideintegration/PluginPreparation.h"

#include "core/manifest/IDEPlugin.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/packagemanager/condition/ConditionHandler.h"
#include "core/packagemanager/manifest/ActionInstall.h"

namespace BramoInstaller::PackageManager::IDEIntegration {

Core::VersionRange AnyVersionRange()
{
    return Core::VersionRange(Core::Version(), Core::VersionRange::MaximalVersion(), true, true);
}

bool PluginConditionHolds(const DataModel::Condition& condition,
                          MetaVariables::MetaVariablesManager& variables)
{
    PackageManagerCommon::ConditionHandler handler(variables, condition);
    return handler.Evaluate() != PackageManagerCommon::ConditionResult::False;
}

bool FillInstallAction(const DataModel::IDEPlugin& plugin, MetaVariables::MetaVariablesManager& variables,
                       DataModel::ActionInstall& action)
{
    bool resolved = false;
    const QString fileName = variables.ResolveAllNames(plugin.GetFileName(), resolved);
    if (!resolved) {
        return false;
    }
    action.SetId(plugin.GetId());
    action.SetFileName(fileName);
    action.SetVersionValue(plugin.GetVersion());
    for (const DataModel::PluginDependency& dependency : plugin.GetDependencies()) {
        action.PushBackPluginDependency(dependency);
    }
    return true;
}

} // namespace BramoInstaller::PackageManager::IDEIntegration
