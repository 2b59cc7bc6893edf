#pragma once

#include "core/metavariables/MetaVariableEntry.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace BramoInstaller::MetaVariables {

class ISearcher;

/// An environment of named variables ("metavariables"). A value comes from an assignment or, on first use,
/// from the searcher registered for the name, and then stays cached. A name the environment cannot answer
/// is looked up in the parent environment. Texts name variables as "[name]"; ResolveAllNames replaces the
/// markers by the values, which may hold markers themselves.
///
/// Always held through std::shared_ptr. Not safe for use by two threads at once.
class MetaVariablesManager
{
public:
    explicit MetaVariablesManager(std::shared_ptr<MetaVariablesManager> parent = {});

    void SetParent(std::shared_ptr<MetaVariablesManager> newParent);

    /// The value, searched or inherited when not yet known; null when nobody knows the name. With
    /// onlyLookup no searcher runs, here or in a parent. A searcher's exceptions pass through.
    QVariant GetValue(const QString& name, bool onlyLookup);
    /// Replaces the whole entry, searcher and flags included.
    void SetValue(const QString& name, const QVariant& value, std::shared_ptr<ISearcher> searcher = {},
                  bool isRefreshable = false, bool isPersistent = false);
    void UnsetValue(const QString& name);
    /// Registers the searcher for every variable it declares; the last registration for a name wins.
    void AddSearcher(std::shared_ptr<ISearcher> searcher);
    /// Forgets every refreshable value, so that its searcher runs again on the next request.
    void ResetValues();
    /// Name -> value text of every persistent variable.
    QHash<QString, QString> GetAllValues();

    /// Replaces every "[name]" marker. On an unknown name or a loop, ok is false and the input comes back
    /// unchanged, after warnings in the log.
    QString ResolveAllNames(const QString& text, bool& ok);
    /// Resolves each text; on the first failure answers the input list unchanged with ok false.
    QStringList ResolveAllNamesInList(const QStringList& texts, bool& ok);
    /// ResolveAllNames for callers that accept an unresolved text.
    QString ResolveAllNamesUnchecked(const QString& text);

private:
    QVariant RunSearcher(const QString& name, const MetaVariableEntry& entry);

    std::shared_ptr<MetaVariablesManager> parent;
    QHash<QString, MetaVariableEntry> variables;
    /// Searchers whose Execute is on the stack: a searcher that asks for its own variables again while it
    /// searches is refused instead of recursing without end.
    QSet<const ISearcher*> runningSearchers;
};

/// ResolveAllNames that throws CoreException "Variable resolution error in template '<text>'." when the
/// text cannot be resolved (or no environment is given).
QString ResolveTemplate(const QString& text, MetaVariablesManager* environment);

} // namespace BramoInstaller::MetaVariables
