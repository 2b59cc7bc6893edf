#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/installclient/Index.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace BramoInstaller::InstallClient {

/// Carries the user's selection requests to the active product's graph: select one component with the
/// parents the user confirmed, select all, select by a list of ids, deselect, or first ask whether a
/// deselection would affect selected parents. The engine moves it to its worker thread and sends the
/// requests as queued calls; SelectAll in sync mode and SelectByList are also called directly. No slot
/// throws: broken graphs, missing nodes and failures of the selection rules are logged and end the request.
class ComponentSelector : public QObject
{
    Q_OBJECT

public:
    explicit ComponentSelector(QObject* parent = nullptr);

Q_SIGNALS:
    void ComponentsSelectionChanged();
    void ComponentsDeselectionTried(Index component, QList<Index> requiredParents,
                                    QList<Index> recommendedAndOptionalParents);

public Q_SLOTS:
    void Select(ComponentGraph* graph, Index nodeToSelect, QList<Index> parentsToSelect);
    void SelectAll(ComponentGraph* graph, bool syncMode = false);
    /// Answers false when the graph is broken or an id has no node (the ids go to notSelectedComponents);
    /// emits nothing and writes no statistics, its callers do.
    bool SelectByList(ComponentGraph* graph, QStringList nodesToSelect, QList<QString>& notSelectedComponents,
                      bool deselectRoot = true,
                      bool skipSelectionOfVisibleRecommendedDependenciesAndParents = false);
    void Deselect(ComponentGraph* graph, Index nodeToDeselect);
    /// Deselects at once unless selected visible parents depend on the node; then it only reports them.
    void TryToDeselect(ComponentGraph* graph, Index nodeToDeselect, QList<Index> parentsToIgnore);

private:
    static void SelectParents(ComponentGraph* graph, ComponentNode* node, const QList<Index>& parentsToSelect,
                              bool selectAllParents);
    static bool SelectByListUnguarded(ComponentGraph* graph, const QStringList& nodesToSelect,
                                      QList<QString>& notSelectedComponents, bool deselectRoot, bool skip);
};

} // namespace BramoInstaller::InstallClient
