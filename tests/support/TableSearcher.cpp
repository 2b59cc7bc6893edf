/*
 * Registers the given ids with the base searcher, then answers each request from the hook if one
 * is set, or else from the table.
 */
#include "tests/support/TableSearcher.h"

namespace BramoInstaller::TestSupport {

TableSearcher::TableSearcher(MetaVariables::MetaVariablesManager* environment, const QStringList& ids,
                             bool isRefreshable, QHash<QString, QVariant> table)
    : ISearcher(environment, QStringLiteral("TableSearcher")), table(std::move(table))
{
    AddVariableIds(ids, isRefreshable);
}

QHash<QString, QVariant> TableSearcher::Execute(const QString& variableName)
{
    // Counted before the hook runs, so a hook that leads back into this searcher finds its own
    // request already included.
    ++calls[variableName];
    return hook ? hook(variableName) : table;
}

int TableSearcher::TotalCalls() const
{
    int total = 0;
    for (const int count : calls) {
        total += count;
    }
    return total;
}

} // namespace BramoInstaller::TestSupport
