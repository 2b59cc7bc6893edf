#include "packagemanager/sequence/CustomActionStep.h"

#include "core/exception/CustomActionStepException.h"
#include "core/exception/CustomActionStepPrepareException.h"
#include "core/log/Log.h"
#include "core/manifest/CustomAction.h"
#include "core/manifest/DeferredCustomAction.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/packagemanager/condition/ExecuteConditionHandler.h"
#include "core/packagemanager/customaction/CustomActionCreator.h"
#include "packagemanager/DataManager.h"
#include "packagemanager/sequence/CustomActionCreationFailure.h"
#include "packagemanager/sequence/CustomActionDeferral.h"
#include "packagemanager/sequence/DeferredCustomActionRebuild.h"

namespace BramoInstaller::PackageManager::Sequence {

using DataModel::ExecutionType;

namespace {

enum class Destination
{
    None,
    Execute,
    Rollback,
    Defer,
};

// Where a custom action of the given type goes, by the run's real action and the step's timing.
Destination Route(RealAction realAction, CustomActionTiming timing, const DataModel::CustomAction& action)
{
    const ExecutionType type = action.GetExecutionType();
    const bool pre = timing == CustomActionTiming::Pre;
    // Only post actions are deferred; a pre action marked deferred runs at once.
    const auto runOrDefer = [&action] {
        return action.GetDeferredFlag() ? Destination::Defer : Destination::Execute;
    };
    switch (realAction) {
    case RealAction::Install:
        if (pre) {
            return type == ExecutionType::PreInstall   ? Destination::Execute
                   : type == ExecutionType::PostRemove ? Destination::Rollback
                                                       : Destination::None;
        }
        return type == ExecutionType::PostInstall ? runOrDefer()
               : type == ExecutionType::PreRemove ? Destination::Rollback
                                                  : Destination::None;
    case RealAction::Repair:
        if (pre) {
            return type == ExecutionType::PreInstall ? Destination::Execute : Destination::None;
        }
        return type == ExecutionType::PostInstall ? runOrDefer() : Destination::None;
    case RealAction::Remove:
        if (pre) {
            return type == ExecutionType::PreRemove ? Destination::Execute : Destination::None;
        }
        return type == ExecutionType::PostRemove ? runOrDefer() : Destination::None;
    default:
        Core::LogInfo(QStringLiteral("<CustomAction> Unknown real action."));
        return Destination::None;
    }
}

} // namespace

CustomActionStep::CustomActionStep(DataManager* data, const QString& name, CustomActionTiming timing,
                                   PackageManagerCommon::DB::CacheDatabase* database)
    : BaseSequenceStep(data, name), rollbackRequired(timing != CustomActionTiming::CompleteSession),
      failureReported(timing == CustomActionTiming::CompleteSession), database(database)
{
    PrepareCustomActions(timing);
}

void CustomActionStep::PrepareCustomActions(CustomActionTiming timing)
{
    switch (timing) {
    case CustomActionTiming::Pre:
    case CustomActionTiming::Post:
        PreparePhase(timing);
        return;
    case CustomActionTiming::CompleteSession:
        for (const RebuiltCustomAction& rebuilt : RebuildDeferredCustomActions(data, database)) {
            TakeDeferred(rebuilt);
        }
        return;
    }
    const QString message =
        QStringLiteral("<CustomActionStep> Unknown custom action type: %1").arg(static_cast<int>(timing));
    if (!data->IsIgnoreErrors()) {
        throw Core::CustomActionStepPrepareException(message);
    }
    Core::LogError(message);
}

void CustomActionStep::PreparePhase(CustomActionTiming timing)
{
    const auto manifest = data->GetUnifiedPackageManifest();
    if (!manifest) {
        return;
    }
    const auto variables = data->GetPackageVariables();
    const QList<DataModel::Payload> payloads = manifest->GetPayloads();
    QList<DataModel::CustomAction> deferred;
    for (const DataModel::CustomAction& action : manifest->GetCustomActions()) {
        // Every step evaluates every condition, so a skipped action is logged by each step of the run.
        if (!IsExecutionConditionTrue(action.GetId(), action.GetExecutionCondition(), variables.get())) {
            continue;
        }
        switch (Route(data->GetRealAction(), timing, action)) {
        case Destination::Execute:
            Take(action, payloads, *variables, executeList);
            break;
        case Destination::Rollback:
            Take(action, payloads, *variables, rollbackList);
            break;
        case Destination::Defer:
            deferred.append(action);
            break;
        case Destination::None:
            break;
        }
    }
    if (!deferred.isEmpty()) {
        DeferCustomActions(deferred, data);
    }
}

void CustomActionStep::Take(const DataModel::CustomAction& action, const QList<DataModel::Payload>& payloads,
                            MetaVariables::MetaVariablesManager& variables, CustomActionList& list)
{
    try {
        list.push_back(PackageManagerCommon::CustomActionCreator::Create(action, payloads, variables));
    } catch (const Core::CoreException& e) {
        HandleCustomActionCreationFailure(e, data);
    }
}

void CustomActionStep::TakeDeferred(const RebuiltCustomAction& rebuilt)
{
    using PackageManagerCommon::CustomActionCreator;
    try {
        const DataModel::DeferredCustomAction restored =
            CustomActionCreator::Restore(rebuilt.record, rebuilt.stored, *rebuilt.variables);
        executeList.push_back(
            CustomActionCreator::CreateDeferred(restored, rebuilt.payloads, *rebuilt.variables));
    } catch (const Core::CoreException& e) {
        HandleCustomActionCreationFailure(e, data);
    }
}

void CustomActionStep::Execute()
{
    if (RunCustomActions(executeList)) {
        return;
    }
    const QString message = QStringLiteral("<CustomActionStep> The Executing step ") + name +
                            QStringLiteral(" is completed incorrectly");
    if (!data->IsIgnoreErrors()) {
        throw Core::CustomActionStepException(message);
    }
    Core::LogError(message);
}

void CustomActionStep::Rollback()
{
    if (!RunCustomActions(rollbackList)) {
        throw Core::CustomActionStepException(QStringLiteral("<CustomActionStep> The Rollback step ") + name +
                                              QStringLiteral(" is completed incorrectly"));
    }
}

bool IsExecutionConditionTrue(const QString& actionId, const DataModel::ExecutionCondition& condition,
                              MetaVariables::MetaVariablesManager* variables)
{
    PackageManagerCommon::ExecuteConditionHandler handler(*variables, condition);
    switch (handler.Evaluate()) {
    case PackageManagerCommon::ConditionResult::Error:
        Core::LogError(
            QStringLiteral(
                "<CustomActionHandler> The Custom Action '%1' was failed to evaluate execution condition")
                .arg(actionId));
        return false;
    case PackageManagerCommon::ConditionResult::False:
        Core::LogWarning(
            QStringLiteral(
                "<CustomActionHandler> The Custom Action '%1' was skipped due to false execution condition")
                .arg(actionId));
        return false;
    case PackageManagerCommon::ConditionResult::NoCondition:
    case PackageManagerCommon::ConditionResult::True:
        break;
    }
    return true;
}

bool RunCustomActions(const CustomActionList& list)
{
    for (const auto& action : list) {
        if (action->Execute() != Core::ReturnCode::Success) {
            return false;
        }
    }
    return true;
}

} // namespace BramoInstaller::PackageManager::Sequence
