#pragma once

#include "core/log/Log.h"
#include "core/metavariables/ISearcher.h"

namespace BramoInstaller::MetaVariables {

/// The line every searcher writes when the environment asks it for a variable.
inline void LogSearcherCall(const ISearcher& searcher, const QString& variableName)
{
    Core::LogInfo(QStringLiteral("<MetaVariablesManager> Searcher '%1' is called for var '%2'")
                      .arg(searcher.GetName(), variableName));
}

/// Whether the searcher declared the name (compared exactly).
inline bool IsDeclared(const ISearcher& searcher, const QString& variableName)
{
    for (const VariableId& id : searcher.GetVariableIds()) {
        if (id.name == variableName) {
            return true;
        }
    }
    return false;
}

} // namespace BramoInstaller::MetaVariables
