/*
 * Stores named values and finds missing ones on demand. AddSearcher stores null entries that carry
 * a searcher; GetValue returns a stored value, runs the searcher or moves on to the parent, and
 * RunSearcher stores the answers for later requests. The resolving methods hand a text to a
 * NameResolver, which calls back into GetValue for each new name. A searcher may therefore
 * re-enter this object while it runs, and runningSearchers stops it from starting itself again.
 */
#include "core/metavariables/MetaVariablesManager.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/metavariables/ISearcher.h"
#include "core/metavariables/NameResolver.h"

namespace BramoInstaller::MetaVariables {

using Core::LogInfo;

namespace {

QString BoolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Keeps a searcher marked as running for the length of its Execute, exceptions included.
class RunningSearcherMark
{
public:
    // Inserts on construction and removes on destruction, so a searcher that throws does not stay
    // marked and can run again later. The set must outlive the mark.
    RunningSearcherMark(QSet<const ISearcher*>& running, const ISearcher* searcher)
        : running(running), searcher(searcher)
    {
        running.insert(searcher);
    }
    ~RunningSearcherMark() { running.remove(searcher); }
    RunningSearcherMark(const RunningSearcherMark&) = delete;
    RunningSearcherMark& operator=(const RunningSearcherMark&) = delete;

private:
    QSet<const ISearcher*>& running;
    const ISearcher* searcher;
};

} // namespace

MetaVariablesManager::MetaVariablesManager(std::shared_ptr<MetaVariablesManager> parent)
    : parent(std::move(parent))
{
}

void MetaVariablesManager::SetParent(std::shared_ptr<MetaVariablesManager> newParent)
{
    parent = std::move(newParent);
}

// A null entry counts as undefined. With onlyLookup it is passed over and the parent is asked in
// the same mode; otherwise its searcher runs, and only a name without a searcher goes to the
// parent.
QVariant MetaVariablesManager::GetValue(const QString& name, bool onlyLookup)
{
    LogInfo(QStringLiteral("<MetaVariablesManager> Requested value for '%1' (onlyLookup==%2).")
                .arg(name, BoolText(onlyLookup)));
    const auto found = variables.constFind(name);
    const bool present = found != variables.cend();
    if (present && !found->value.isNull()) {
        LogInfo(QStringLiteral("<MetaVariablesManager> Returning previously defined value '%1'")
                    .arg(found->value.toString()));
        return found->value;
    }
    if (onlyLookup) {
        LogInfo(QStringLiteral("<MetaVariablesManager> Value for '%1' variable is not defined.").arg(name));
        if (!parent) {
            return {};
        }
        LogInfo(QStringLiteral("<MetaVariablesManager> Moving to look for '%1' in the parent environment "
                               "(only lookup).")
                    .arg(name));
        return parent->GetValue(name, true);
    }
    if (present && found->searcher) {
        // The searcher's answer is final for this request: the parent is not asked, even when the
        // result is null.
        return RunSearcher(name, *found);
    }
    if (parent) {
        LogInfo(QStringLiteral("<MetaVariablesManager> Var '%1' is not defined, moving to look in the parent "
                               "environment")
                    .arg(name));
        return parent->GetValue(name, false);
    }
    LogInfo(
        QStringLiteral("<MetaVariablesManager> Var '%1' is not defined. Searcher is not set. Parent is not "
                       "set. Returning empty value.")
            .arg(name));
    return {};
}

// Runs the entry's searcher and stores every pair it answers, not just the requested one. The
// entry refers into the variables table, which the searcher can change through GetValue, so it
// must not be used once Execute has started.
QVariant MetaVariablesManager::RunSearcher(const QString& name, const MetaVariableEntry& entry)
{
    // The entry may be replaced while the searcher runs; keep what the answers are stored with.
    const std::shared_ptr<ISearcher> searcher = entry.searcher;
    const bool isRefreshable = entry.isRefreshable;
    const bool isPersistent = entry.isPersistent;
    // Example: a file searcher for "dir" whose pattern contains "[dir]" asks for "dir" during its
    // own Execute. It gets null here, and its pattern fails to resolve.
    if (runningSearchers.contains(searcher.get())) {
        Core::LogWarning(QStringLiteral("<MetaVariablesManager> Searcher '%1' asked for '%2' while it is "
                                        "searching; the variable is treated as undefined.")
                             .arg(searcher->GetName(), name));
        return {};
    }
    LogInfo(QStringLiteral("<MetaVariablesManager> Value is not defined, executing searcher '%1'")
                .arg(searcher->GetName()));
    QHash<QString, QVariant> answer;
    {
        // The inner block ends the mark before the answers are stored.
        const RunningSearcherMark mark(runningSearchers, searcher.get());
        answer = searcher->Execute(name);
    }
    for (auto it = answer.cbegin(); it != answer.cend(); ++it) {
        LogInfo(QStringLiteral("<MetaVariablesManager> Defining '%1' = '%2' returned by the searcher")
                    .arg(it.key(), it.value().toString()));
        // Extra names take over the searcher and flags of the requested entry, replacing whatever
        // was stored for them before.
        SetValue(it.key(), it.value(), searcher, isRefreshable, isPersistent);
    }
    // Read back from the table because the answer may lack the requested name; the result is then
    // the entry's old null value, or null if the entry is gone.
    return variables.value(name).value;
}

void MetaVariablesManager::SetValue(const QString& name, const QVariant& value,
                                    std::shared_ptr<ISearcher> searcher, bool isRefreshable,
                                    bool isPersistent)
{
    LogInfo(QStringLiteral("<MetaVariablesManager> Setting value '%1' for variable '%2'")
                .arg(value.toString(), name));
    // A null value together with a searcher is a declaration: the search waits until the first
    // GetValue.
    variables.insert(name, MetaVariableEntry{value, std::move(searcher), isRefreshable, isPersistent});
}

void MetaVariablesManager::UnsetValue(const QString& name)
{
    LogInfo(QStringLiteral("<MetaVariablesManager> Unsetting value for variable '%1'").arg(name));
    // The searcher goes with the entry, so later requests for the name fall through to the parent.
    variables.remove(name);
}

void MetaVariablesManager::AddSearcher(std::shared_ptr<ISearcher> searcher)
{
    if (!searcher) {
        return;
    }
    for (const VariableId& id : searcher->GetVariableIds()) {
        SetValue(id.name, QVariant(), searcher, id.isRefreshable, id.isPersistent);
    }
}

void MetaVariablesManager::ResetValues()
{
    for (MetaVariableEntry& entry : variables) {
        if (entry.isRefreshable) {
            // Only the value is cleared; the searcher and flags stay, which is what lets the next
            // request search again.
            entry.value = QVariant();
        }
    }
}

QHash<QString, QString> MetaVariablesManager::GetAllValues()
{
    // Only names stored in this environment are collected; persistent variables of a parent are
    // not included.
    QStringList persistentNames;
    for (auto it = variables.cbegin(); it != variables.cend(); ++it) {
        if (it->isPersistent) {
            persistentNames.append(it.key());
        }
    }
    // Asking may run searchers, which may add entries; so the names are collected first.
    QHash<QString, QString> values;
    for (const QString& name : persistentNames) {
        // A persistent variable that stays undefined is still listed, with an empty text.
        values.insert(name, GetValue(name, false).toString());
    }
    return values;
}

QString MetaVariablesManager::ResolveAllNames(const QString& text, bool& ok)
{
    LogInfo(QStringLiteral("<MetaVariablesManager> Resolving all names, Input text is '%1'").arg(text));
    QString result;
    // Each call gets a new resolver, so its remembered values last for one text only and later
    // changes to variables are seen by the next call.
    ok = NameResolver(*this).Resolve(text, result);
    if (!ok) {
        result = text;
    }
    LogInfo(QStringLiteral("<MetaVariablesManager> Resolving all names, Output text is '%1'").arg(result));
    return result;
}

QStringList MetaVariablesManager::ResolveAllNamesInList(const QStringList& texts, bool& ok)
{
    ok = true;
    QStringList resolved;
    resolved.reserve(texts.size());
    for (const QString& text : texts) {
        resolved.append(ResolveAllNames(text, ok));
        // Each call overwrites ok, so it has to be tested before the next text is resolved.
        if (!ok) {
            return texts;
        }
    }
    return resolved;
}

QString MetaVariablesManager::ResolveAllNamesUnchecked(const QString& text)
{
    bool ignored = false;
    return ResolveAllNames(text, ignored);
}

QString ResolveTemplate(const QString& text, MetaVariablesManager* environment)
{
    bool ok = false;
    // Without an environment ok stays false, so the missing environment ends in the same exception
    // as an unresolved name.
    const QString result = environment ? environment->ResolveAllNames(text, ok) : QString();
    if (!ok) {
        throw Core::CoreException(QStringLiteral("Variable resolution error in template '%1'.").arg(text));
    }
    return result;
}

} // namespace BramoInstaller::MetaVariables
