#pragma once

#include "core/manifest/PreRequisiteId.h"
#include "core/prerequisites/ComponentNode.h"

#include <QList>
#include <QString>

namespace BramoInstaller::PreRequisiteManager {

/// The outcome of one prerequisite id. A null result (null id text, title and description, no components)
/// means the prerequisite is met; any other result is a failure to show, with the severity of its id and
/// the components whose prerequisites produced it.
class PreRequisiteResult
{
public:
    PreRequisiteResult() = default;
    PreRequisiteResult(const DataModel::PreRequisiteId& id, const QString& title, const QString& description);

    bool IsNull() const;
    /// Compares the id texts only.
    bool operator==(const PreRequisiteResult& other) const { return id == other.id; }
    bool operator!=(const PreRequisiteResult& other) const { return !(*this == other); }

    /// Appends the node (again, if it is already listed); ignored for a null node or a null result, so
    /// passing results never collect components.
    void PushBackComponentNode(ComponentNode* node);
    void ClearComponentNodes() { componentNodes.clear(); }

    QString GetId() const { return id.GetId(); }
    DataModel::PreRequisiteType GetType() const { return id.GetType(); }
    DataModel::PreRequisiteId GetPreRequisiteId() const { return id; }
    QString GetPreRequisiteTitle() const { return title; }
    QString GetPreRequisiteDescription() const { return description; }
    /// The nodes are owned by the component graph.
    QList<ComponentNode*> GetComponentNodes() const { return componentNodes; }

private:
    DataModel::PreRequisiteId id;
    QString title;
    QString description;
    QList<ComponentNode*> componentNodes;
};

/// Keeps the first result of each title and description (compared as the two texts joined), in order,
/// whatever the ids and types of the later ones.
QList<PreRequisiteResult> RemoveDuplicatedResults(const QList<PreRequisiteResult>& results);

} // namespace BramoInstaller::PreRequisiteManager
