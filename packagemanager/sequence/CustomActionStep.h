#pragma once

#include "core/packagemanager/customaction/ICustomAction.h"
#include "packagemanager/sequence/BaseSequenceStep.h"
#include "packagemanager/sequence/CustomActionTiming.h"

#include <QString>

#include <memory>
#include <vector>

namespace BramoInstaller::DataModel {
class CustomAction;
class ExecutionCondition;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
}

namespace BramoInstaller::PackageManagerCommon::DB {
class CacheDatabase;
}

namespace BramoInstaller::PackageManager::Sequence {

struct RebuiltCustomAction;

using CustomActionList = std::vector<std::unique_ptr<PackageManagerCommon::ICustomAction>>;

/// Runs the package's custom actions of one phase. Everything is prepared when the action builds its
/// sequence: conditions, names, the action objects and, for post steps, the deferral of the actions the
/// package marks deferred into the installer session. The complete-session timing instead rebuilds the
/// session's deferred actions from their verified package manifests, with the parameters the deferring
/// run resolved.
class CustomActionStep : public BaseSequenceStep
{
public:
    /// Throws CustomActionStepPrepareException when an action cannot be created (unless errors are
    /// ignored), ArgumentException for a deferred action without a session, SignatureException for a
    /// deferred action's manifest that fails its signature test. database is read by the complete-session
    /// timing only, for the installed package's folder; it may be null.
    CustomActionStep(DataManager* data, const QString& name, CustomActionTiming timing,
                     PackageManagerCommon::DB::CacheDatabase* database = nullptr);

    void Execute() override;
    void Rollback() override;
    bool IsRollbackRequired() override { return rollbackRequired; }
    bool IsFailureReported() override { return failureReported; }

private:
    void PrepareCustomActions(CustomActionTiming timing);
    void PreparePhase(CustomActionTiming timing);
    /// Appends the created action to the list, or handles the creator's failure by the ignore-errors rule.
    void Take(const DataModel::CustomAction& action, const QList<DataModel::Payload>& payloads,
              MetaVariables::MetaVariablesManager& variables, CustomActionList& list);
    /// Appends the session's deferred action, restored from its signed record, to the execute list; a
    /// failure follows the same rule.
    void TakeDeferred(const RebuiltCustomAction& rebuilt);

    CustomActionList executeList;
    CustomActionList rollbackList;
    bool rollbackRequired;
    bool failureReported;
    PackageManagerCommon::DB::CacheDatabase* database;
};

/// The remove run's post step: a failing post-remove action never rolls the removal back.
class PostRemoveCustomActionStep : public CustomActionStep
{
public:
    PostRemoveCustomActionStep(DataManager* data, const QString& name, CustomActionTiming timing)
        : CustomActionStep(data, name, timing)
    {
    }

    bool IsRollbackRequired() override { return false; }
};

/// Whether the action runs: an empty or true condition; false and broken conditions are logged.
bool IsExecutionConditionTrue(const QString& actionId, const DataModel::ExecutionCondition& condition,
                              MetaVariables::MetaVariablesManager* variables);

/// Runs the actions in order; false at the first that fails, the later ones do not run.
bool RunCustomActions(const CustomActionList& list);

} // namespace BramoInstaller::PackageManager::Sequence
