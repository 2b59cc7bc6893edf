#pragma once

#include "core/packagemanager/manifest/ActionInstall.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>

namespace BramoInstaller::PackageManager::IDEIntegration {

/// The dependency depths of the plug-ins of one installation run. A dependency is provided by the first
/// plug-in of the run with its id whose version lies in the dependency's range; a plug-in's depth is 0
/// without provided dependencies, else one more than the deepest of its providers. Each depth is computed
/// once. A dependency that leads back into a chain still being computed (a cycle) is reported once and
/// left out of the depth, so the plug-ins of a cycle still get an order instead of an endless recursion.
class DependencyDepths
{
public:
    /// The actions are not owned and must outlive the object; the ids of dependencies that no action
    /// provides are added to externalIds (each once).
    DependencyDepths(QList<const DataModel::ActionInstall*> actions, QStringList* externalIds);

    /// The depth of the action at the index of the list.
    int At(int index);
    /// The depth of an action measured against the list (the action itself need not be in it).
    int Of(const DataModel::ActionInstall& action);

private:
    int ProviderOf(const DataModel::PluginDependency& dependency) const;
    int DeepestProvider(const DataModel::ActionInstall& action);
    void ReportCycle(int index) const;

    QList<const DataModel::ActionInstall*> actions;
    QStringList* externalIds;
    QVector<int> depths;
    QVector<int> chain;
};

/// The depth of the action against the list; adds the unprovided dependency ids to externalIds.
template <typename Action>
int GetDependencyDepth(const Action& action, const QList<Action>& list, QStringList& externalIds)
{
    QList<const DataModel::ActionInstall*> actions;
    for (const Action& each : list) {
        actions.append(&each);
    }
    return DependencyDepths(actions, &externalIds).Of(action);
}

/// A copy of the list in ascending dependency depth, equal depths in their given order; adds the ids of
/// dependencies that no action of the list provides to externalIds.
template <typename Action>
QList<Action> SortByDependencyDepth(const QList<Action>& list, QStringList& externalIds)
{
    QList<const DataModel::ActionInstall*> actions;
    for (const Action& each : list) {
        actions.append(&each);
    }
    DependencyDepths depths(actions, &externalIds);
    QVector<int> order(list.size());
    QVector<int> depthOf(list.size());
    for (int index = 0; index < list.size(); ++index) {
        order[index] = index;
        depthOf[index] = depths.At(index);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&depthOf](int a, int b) { return depthOf[a] < depthOf[b]; });
    QList<Action> sorted;
    for (int index : order) {
        sorted.append(list.at(index));
    }
    return sorted;
}

} // namespace BramoInstaller::PackageManager::IDEIntegration
