/*
 * Turns a manifest's or a component's conditions into a map from prerequisite id to result. Both
 * public entry points build one check object per condition that is set and pass it to
 * RunPreRequisite, which takes over results the caller already holds and executes the check for
 * the rest. Each step runs inside Guarded, so one failing check does not stop those after it.
 * Nothing is kept between calls: reuse depends on the caller handing the earlier results back in.
 */
#include "core/prerequisites/PreRequisiteProcessor.h"

#include "core/constants/NameConstants.h"
#include "core/exception/CoreException.h"
#include "core/expression/Expression.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/prerequisites/FixedPreRequisite.h"
#include "core/prerequisites/PreRequisiteBlockingProcess.h"
#include "core/prerequisites/PreRequisiteCustom.h"
#include "core/prerequisites/PreRequisiteRequireAdminRights.h"
#include "core/prerequisites/PreRequisiteRequireNoOtherBramoInstall.h"
#include "core/prerequisites/PreRequisiteRequireNoOtherInstall.h"
#include "core/prerequisites/PreRequisiteRequireTempFolder.h"
#include "core/prerequisites/PreRequisiteSupportedHostArchitecture.h"
#include "core/prerequisites/PreRequisiteSupportedOS.h"
#include "core/prerequisites/PreRequisiteUnsupportedFileSystems.h"
#include "core/prerequisites/PreRequisiteVisualStudioRunning.h"

#include <QUuid>

namespace BramoInstaller::PreRequisiteManager {

namespace {

using Results = QHash<QString, PreRequisiteResult>;
using DataModel::PreRequisiteSequence;

// On a duplicate id the entry from the second map replaces the one already present, so a later
// step wins over an earlier one.
void Merge(Results& into, const Results& from)
{
    for (auto it = from.cbegin(); it != from.cend(); ++it) {
        into.insert(it.key(), it.value());
    }
}

// Runs one step; a CoreException of the step is logged with the step's text and the step adds nothing.
template <typename Step> void Guarded(Results& result, const QString& failureText, Step step)
{
    try {
        // The step has returned its whole map before merging starts, so a step that throws halfway
        // leaves nothing of itself in the result.
        Merge(result, step());
    } catch (const Core::CoreException& e) {
        Core::LogError(failureText.arg(e.GetMessage()));
    }
}

// One filled list is enough: a record that names just one unsupported system and no supported ones
// still needs the check. With both lists empty there is nothing to compare and the check is
// skipped.
bool HasOperatingSystems(const DataModel::SupportedOperatingSystem& record)
{
    return !record.GetSupportedOperatingSystems().isEmpty() ||
           !record.GetUnSupportedOperatingSystems().isEmpty();
}

// Fills in the check's name and puts a new %1 where %2 stood, leaving one placeholder for Guarded
// to fill with the exception's message. "blocking process" gives "... exception occured during
// blocking process check: '%1'".
QString ProcessorText(const char* check)
{
    return QStringLiteral("<PreRequisiteProcessor> exception occured during %1 check: '%2'")
        .arg(QLatin1String(check), QStringLiteral("%1"));
}

// Same two-stage text as ProcessorText, but the word "check" is not part of the template, so
// callers write it themselves where they want it.
QString ConditionText(const char* check)
{
    return QStringLiteral("<InstallConditionProcessor> exception occured during %1: '%2'")
        .arg(QLatin1String(check), QStringLiteral("%1"));
}

Results EvaluateCondition(const QString& text, MetaVariables::MetaVariablesManager& manager)
{
    // A fresh key per evaluation keeps the results of several conditions apart when they are
    // merged. It also means an expression never matches an earlier result and is evaluated again
    // on each call.
    const QString key = QUuid::createUuid().toString(QUuid::WithBraces);
    Expression::Expression expression(manager);
    if (!expression.Calculate(text)) {
        // A condition nobody could evaluate is not known to hold: the component is not installed.
        Core::LogWarning(
            QStringLiteral("<InstallConditionProcessor> evaluation of expression: '%1', failed with "
                           "error: '%2'")
                .arg(text, expression.GetErrorMessage()));
        // The error message goes in as the description, which tells this result apart from that of
        // an expression that was evaluated and is false.
        return {
            {key, PreRequisiteResult(DataModel::PreRequisiteId(key, DataModel::PreRequisiteType::Critical),
                                     QString(), expression.GetErrorMessage())}};
    }
    if (expression.Result()) {
        return {{key, PreRequisiteResult()}};
    }
    // Evaluated, but false: critical as well, with both title and description empty.
    return {{key, PreRequisiteResult(DataModel::PreRequisiteId(key, DataModel::PreRequisiteType::Critical),
                                     QString(), QString())}};
}

} // namespace

// Answers one check from the earlier results where it can and executes it for what is left. A
// check that reports no ids for this mode and sequence contributes nothing and is not executed.
template <typename T>
Results PreRequisiteProcessor::RunPreRequisite(T check, MetaVariables::MetaVariablesManager& manager,
                                               const Core::InstallMode& mode,
                                               const PreRequisiteSequence& sequence,
                                               const Results& earlierResults)
{
    Results result;
    QSet<QString> ids = check.GetPreRequisiteIds(mode, sequence);
    for (const QString& id : ids) {
        // Results are looked up under the resolved id, so an id containing variables is matched by
        // its current value and not by its raw text.
        const QString key = manager.ResolveAllNamesUnchecked(id);
        const auto earlier = earlierResults.constFind(key);
        if (earlier != earlierResults.constEnd()) {
            result.insert(key, earlier.value());
        }
    }
    QSet<QString> earlierKeys;
    for (auto it = earlierResults.cbegin(); it != earlierResults.cend(); ++it) {
        earlierKeys.insert(it.key());
    }
    // This compares raw ids with resolved keys. An id that resolving changes therefore stays in
    // the set even if its result was found above, which is why Execute is also given the earlier
    // keys to skip.
    ids.subtract(earlierKeys);
    if (!ids.isEmpty()) {
        // Merged after the reused results, so a newly computed result would replace a reused one
        // of the same id.
        Merge(result, check.Execute(manager, mode, sequence, earlierKeys));
    }
    return result;
}

// The calls below fix the order in which checks run. The lambdas capture by reference, which holds
// because Guarded calls each of them before it returns.
Results PreRequisiteProcessor::ExecutePreRequisites(const DataModel::PreRequisites& preRequisites,
                                                    const QList<DataModel::Payload>& payloads,
                                                    MetaVariables::MetaVariablesManager& manager,
                                                    const Core::InstallMode& mode,
                                                    const PreRequisiteSequence& sequence,
                                                    const Results& earlierResults)
{
    Results result;
    // This sequence belongs to the overload for installation conditions; a manifest's own
    // prerequisites yield nothing in it.
    if (sequence == InstallationConditionSequence) {
        return result;
    }
    const QMap<QString, DataModel::PreRequisiteMessage> messages = preRequisites.GetMessagesMap();
    const auto run = [&](auto check) {
        return RunPreRequisite(std::move(check), manager, mode, sequence, earlierResults);
    };
    if (preRequisites.GetRequireAdminRights()) {
        Guarded(result, ProcessorText("require admin rights"),
                [&] { return run(PreRequisiteRequireAdminRights(messages, true)); });
    }
    if (preRequisites.GetRequireTempFolder()) {
        Guarded(result, ProcessorText("require temporary folder"),
                [&] { return run(PreRequisiteRequireTempFolder(messages, true)); });
    }
    if (HasOperatingSystems(preRequisites.GetSupportedOperatingSystem())) {
        Guarded(result, ProcessorText("supported operating system"), [&] {
            return run(PreRequisiteSupportedOS(messages, preRequisites.GetSupportedOperatingSystem()));
        });
    }
    if (!preRequisites.GetSupportedHostArchitectures().isEmpty()) {
        Guarded(result, ProcessorText("supported host architecture"), [&] {
            return run(PreRequisiteSupportedHostArchitecture(messages,
                                                             preRequisites.GetSupportedHostArchitectures()));
        });
    }
    if (!preRequisites.GetVisualStudioRunning().isEmpty()) {
        Guarded(result, ProcessorText("visual studio running"), [&] {
            return run(PreRequisiteVisualStudioRunning(messages, preRequisites.GetVisualStudioRunning()));
        });
    }
    // One check object per process, each guarded separately, so an exception for one entry still
    // lets the following entries run.
    for (const DataModel::BlockingProcess& process : preRequisites.GetBlockingProcesses()) {
        Guarded(result, ProcessorText("blocking process"),
                [&] { return run(PreRequisiteBlockingProcess(messages, process)); });
    }
    for (const DataModel::CustomPreRequisite& custom : preRequisites.GetCustomPreRequisites()) {
        Guarded(result, ProcessorText("custom prerequisites"),
                [&] { return run(PreRequisiteCustom(messages, custom, payloads)); });
    }
    if (!preRequisites.GetUnsupportedFileSystems().isEmpty()) {
        Guarded(result, ProcessorText("unsupported file system"), [&] {
            // The directory is resolved inside the guarded step, so a CoreException raised while
            // reading or resolving it is logged as a failure of this check instead of ending the
            // whole run.
            const QString directory = manager.ResolveAllNamesUnchecked(
                manager.GetValue(Core::Constants::InstallDir, false).toString());
            return run(PreRequisiteUnsupportedFileSystems(messages, directory,
                                                          preRequisites.GetUnsupportedFileSystems()));
        });
    }
    // This check and the next depend on no manifest setting. The sequences set in their
    // constructors, BeforeInstall and AfterLoading, are what limits them.
    Guarded(result, ProcessorText("no other install"),
            [&] { return run(PreRequisiteRequireNoOtherInstall(messages)); });
    Guarded(result, ProcessorText("no other bramo install"),
            [&] { return run(PreRequisiteRequireNoOtherBramoInstall(messages)); });
    return result;
}

// Runs a component's condition, with the sequence fixed to InstallationConditionSequence; a check
// used here has to list that sequence among its own. Ids are shared with the manifest overload: a
// "require-admin-rights" result in the earlier results is taken over here and not checked again.
Results PreRequisiteProcessor::ExecutePreRequisites(const DataModel::InstallationCondition& condition,
                                                    MetaVariables::MetaVariablesManager& manager,
                                                    const Core::InstallMode& mode,
                                                    const Results& earlierResults)
{
    Results result;
    if (mode == Core::InstallMode::Remove || mode == Core::InstallMode::Download) {
        return result;
    }
    // No manifest messages are passed on to the checks of a condition.
    const QMap<QString, DataModel::PreRequisiteMessage> empty;
    const auto run = [&](auto check) {
        return RunPreRequisite(std::move(check), manager, mode, InstallationConditionSequence, earlierResults);
    };
    if (condition.GetRequireAdminRights()) {
        Guarded(result, ConditionText("require admin rights check"),
                [&] { return run(PreRequisiteRequireAdminRights(empty, true)); });
    }
    if (HasOperatingSystems(condition.GetSupportedOperatingSystem())) {
        Guarded(result, ConditionText("supported operating system check"),
                [&] { return run(PreRequisiteSupportedOS(empty, condition.GetSupportedOperatingSystem())); });
    }
    if (!condition.GetSupportedHostArchitectures().isEmpty()) {
        Guarded(result, ConditionText("supported host architecture check"), [&] {
            return run(
                PreRequisiteSupportedHostArchitecture(empty, condition.GetSupportedHostArchitectures()));
        });
    }
    const QString expression = condition.GetExpression();
    if (!expression.isEmpty()) {
        // Goes straight to EvaluateCondition and not through RunPreRequisite, since its random key
        // has no earlier result to reuse.
        Guarded(result, ConditionText("expression evaluation"),
                [&] { return EvaluateCondition(expression, manager); });
    }
    return result;
}

} // namespace BramoInstaller::PreRequisiteManager
