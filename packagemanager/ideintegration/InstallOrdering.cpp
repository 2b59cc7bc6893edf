#include "packagemanager/ideintegration/InstallOrdering.h"

#include "core/log/Log.h"

namespace BramoInstaller::PackageManager::IDEIntegration {

namespace {

constexpr int Unknown = -1;
constexpr int InProgress = -2;

} // namespace

DependencyDepths::DependencyDepths(QList<const DataModel::ActionInstall*> actions, QStringList* externalIds)
    : actions(std::move(actions)), externalIds(externalIds), depths(this->actions.size(), Unknown)
{
}

int DependencyDepths::ProviderOf(const DataModel::PluginDependency& dependency) const
{
    for (int index = 0; index < actions.size(); ++index) {
        const DataModel::ActionInstall& candidate = *actions.at(index);
        if (candidate.GetId() == dependency.GetId() &&
            dependency.GetVersion().MatchRange(candidate.GetVersion())) {
            return index;
        }
    }
    return -1;
}

int DependencyDepths::DeepestProvider(const DataModel::ActionInstall& action)
{
    int depth = 0;
    for (const DataModel::PluginDependency& dependency : action.GetDependencies()) {
        const int provider = ProviderOf(dependency);
        if (provider < 0) {
            if (!externalIds->contains(dependency.GetId())) {
                externalIds->append(dependency.GetId());
            }
            continue;
        }
        if (depths.at(provider) == InProgress) {
            ReportCycle(provider);
            continue;
        }
        depth = qMax(depth, At(provider) + 1);
    }
    return depth;
}

int DependencyDepths::At(int index)
{
    if (depths.at(index) >= 0) {
        return depths.at(index);
    }
    depths[index] = InProgress;
    chain.append(index);
    const int depth = DeepestProvider(*actions.at(index));
    chain.removeLast();
    depths[index] = depth;
    return depth;
}

int DependencyDepths::Of(const DataModel::ActionInstall& action)
{
    for (int index = 0; index < actions.size(); ++index) {
        if (actions.at(index) == &action) {
            return At(index);
        }
    }
    return DeepestProvider(action);
}

void DependencyDepths::ReportCycle(int index) const
{
    QStringList ids;
    for (int position = static_cast<int>(chain.indexOf(index)); position < chain.size(); ++position) {
        ids.append(actions.at(chain.at(position))->GetId());
    }
    ids.append(actions.at(index)->GetId());
    Core::LogWarning(QStringLiteral("<IDEIntegration>: Dependency cycle among the plug-ins to install: %1. "
                                    "The dependency of %2 on %3 is not used for their order")
                         .arg(ids.join(QStringLiteral(" -> ")), ids.at(ids.size() - 2), ids.last()));
}

} // namespace BramoInstaller::PackageManager::IDEIntegration
