#pragma once

#include "core/metavariables/VariableId.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace BramoInstaller::MetaVariables {

class MetaVariablesManager;

/// Base of every searcher: finds the values of a fixed set of variables on the machine when an environment
/// first needs one of them. The environment owns its searchers through its entries; a searcher only points
/// back at the environment it was made for (not owned, may be null).
class ISearcher
{
public:
    ISearcher(MetaVariablesManager* environment, const QString& name);
    virtual ~ISearcher();

    /// Finds the requested variable and answers name -> value pairs: the requested name, further names the
    /// search found on the way, or nothing when the variable stays undefined. Called only by the environment.
    virtual QHash<QString, QVariant> Execute(const QString& variableName) = 0;

    QString GetName() const { return name; }
    QList<VariableId> GetVariableIds() const { return variableIds; }

protected:
    /// Declares one variable per name, in order, none persistent; repeats are kept.
    void AddVariableIds(const QStringList& names, bool isRefreshable);
    /// The environment in which the searcher resolves markers in its own parameters.
    MetaVariablesManager* GetEnvironment() const { return environment; }

private:
    QString name;
    QList<VariableId> variableIds;
    MetaVariablesManager* environment = nullptr;
};

} // namespace BramoInstaller::MetaVariables
