#pragma once

#include "core/metavariables/ISearcher.h"

namespace BramoInstaller::MetaVariables {

/// Answers the process's current value of one environment variable, or a default while it is unset.
class EnvironmentSearcher : public ISearcher
{
public:
    EnvironmentSearcher(MetaVariablesManager* environment, const QStringList& ids,
                        const QString& variableName, const QString& defaultValue);
    ~EnvironmentSearcher() override;

    /// The value under the requested name; an unset variable without default gives an empty, defined text.
    QHash<QString, QVariant> Execute(const QString& variableName) override;

private:
    QString defaultValue;
    QString variableName;
};

} // namespace BramoInstaller::MetaVariables
