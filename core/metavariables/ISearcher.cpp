/*
 * Holds what all searchers share; a derived constructor calls AddVariableIds, and AddSearcher
 * later reads that list to register the searcher under each name.
 */
#include "core/metavariables/ISearcher.h"

namespace BramoInstaller::MetaVariables {

ISearcher::ISearcher(MetaVariablesManager* environment, const QString& name)
    : name(name), environment(environment)
{
}

ISearcher::~ISearcher() = default;

void ISearcher::AddVariableIds(const QStringList& names, bool isRefreshable)
{
    variableIds.reserve(variableIds.size() + names.size());
    for (const QString& variableName : names) {
        variableIds.append(VariableId{variableName, isRefreshable, false});
    }
}

} // namespace BramoInstaller::MetaVariables
