#pragma once

#include "core/metavariables/ISearcher.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace BramoInstaller::TestSupport {

/// A searcher that answers from a fixed table and counts how often it was asked. By default a request is
/// answered with the whole table; an optional hook replaces the answer (for example to call back into the
/// environment while searching).
class TableSearcher : public MetaVariables::ISearcher
{
public:
    using Hook = std::function<QHash<QString, QVariant>(const QString& variableName)>;

    TableSearcher(MetaVariables::MetaVariablesManager* environment, const QStringList& ids,
                  bool isRefreshable, QHash<QString, QVariant> table);

    QHash<QString, QVariant> Execute(const QString& variableName) override;

    void SetHook(Hook newHook) { hook = std::move(newHook); }
    void SetTable(QHash<QString, QVariant> newTable) { table = std::move(newTable); }
    /// Requests per variable name.
    int Calls(const QString& variableName) const { return calls.value(variableName); }
    int TotalCalls() const;
    using ISearcher::GetEnvironment;

private:
    QHash<QString, QVariant> table;
    QHash<QString, int> calls;
    Hook hook;
};

} // namespace BramoInstaller::TestSupport
