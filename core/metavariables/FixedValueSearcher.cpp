/*
 * Answers requests with the text given at construction, without looking at the machine. Markers in
 * the text are not resolved here; they are replaced when ResolveAllNames expands a text that names
 * the variable.
 */
#include "core/metavariables/FixedValueSearcher.h"

#include "core/log/Log.h"

namespace BramoInstaller::MetaVariables {

FixedValueSearcher::FixedValueSearcher(MetaVariablesManager* environment, const QStringList& ids,
                                       const QString& value)
    : ISearcher(environment, QStringLiteral("FixedValueSearcher")), value(value)
{
    AddVariableIds(ids, false);
}

FixedValueSearcher::~FixedValueSearcher() = default;

QHash<QString, QVariant> FixedValueSearcher::Execute(const QString& variableName)
{
    Core::LogInfo(
        QStringLiteral(
            "<MetaVariablesManager> Searcher '%1' is called for variable with name '%2', and value '%3'")
            .arg(GetName(), variableName, value));
    return {{variableName, QVariant(value)}};
}

} // namespace BramoInstaller::MetaVariables
