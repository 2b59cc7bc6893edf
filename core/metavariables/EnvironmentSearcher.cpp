/*
 * Looks up one environment variable of the installer's process when a metavariable tied to it is
 * requested. The constructor declares the ids, and Execute answers under whichever name was asked
 * for, so several ids can share the same environment variable.
 */
#include "core/metavariables/EnvironmentSearcher.h"

#include "core/log/Log.h"

#include <QProcessEnvironment>

namespace BramoInstaller::MetaVariables {

EnvironmentSearcher::EnvironmentSearcher(MetaVariablesManager* environment, const QStringList& ids,
                                         const QString& variableName, const QString& defaultValue)
    : ISearcher(environment, QStringLiteral("EnvironmentSearcher")), defaultValue(defaultValue),
      variableName(variableName)
{
    // Not refreshable: once an answer is cached, ResetValues leaves it in place and the
    // environment variable is not read again.
    AddVariableIds(ids, false);
}

EnvironmentSearcher::~EnvironmentSearcher() = default;

QHash<QString, QVariant> EnvironmentSearcher::Execute(const QString& requested)
{
    Core::LogInfo(QStringLiteral("<MetaVariablesManager> Searcher '%1' is called for var '%2'")
                      .arg(GetName(), requested));
    // Read at each search, not at start-up: the installer may change its own environment before asking.
    QString value = QProcessEnvironment::systemEnvironment().value(variableName, defaultValue);
    if (value.isNull()) {
        value = QStringLiteral("");
    }
    return {{requested, QVariant(value)}};
}

} // namespace BramoInstaller::MetaVariables
