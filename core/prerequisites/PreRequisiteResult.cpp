/*
 * Implements the result value that prerequisite checks hand back, together with a filter that
 * drops results repeating an earlier message.
 */
#include "core/prerequisites/PreRequisiteResult.h"

#include "core/prerequisites/PreRequisiteMetaTypes.h"

#include <QSet>

namespace BramoInstaller::PreRequisiteManager {

namespace {

// Whoever holds results may send them through queued signals; registering here ties it to their use.
const bool metaTypesRegistered = (RegisterPreRequisiteMetaTypes(), true);

} // namespace

PreRequisiteResult::PreRequisiteResult(const DataModel::PreRequisiteId& id, const QString& title,
                                       const QString& description)
    : id(id), title(title), description(description)
{
}

bool PreRequisiteResult::IsNull() const
{
    // QString tells null from empty: a title that is empty but not null already makes the result
    // count as a failure.
    return id.GetId().isNull() && title.isNull() && description.isNull() && componentNodes.isEmpty();
}

void PreRequisiteResult::PushBackComponentNode(ComponentNode* node)
{
    if (node && !IsNull()) {
        componentNodes.append(node);
    }
}

QList<PreRequisiteResult> RemoveDuplicatedResults(const QList<PreRequisiteResult>& results)
{
    QList<PreRequisiteResult> unique;
    // The set only answers whether a text was seen, while the list keeps the input order: results
    // with texts A, B, A come out as A, B.
    QSet<QString> seen;
    for (const PreRequisiteResult& result : results) {
        const QString key = result.GetPreRequisiteTitle() + result.GetPreRequisiteDescription();
        if (!seen.contains(key)) {
            seen.insert(key);
            unique.append(result);
        }
    }
    return unique;
}

} // namespace BramoInstaller::PreRequisiteManager
