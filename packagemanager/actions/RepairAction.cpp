/*
 * Queues the steps of a package repair in one ExecutionSequence and starts them all with a single
 * call at the end, so the order of the AddStep calls is the order to keep when a step is added.
 * Payload validation is queued ahead of everything else. One custom action step class serves
 * twice, told apart by its Pre or Post timing, and brackets the unit and shortcut repair. Unlike
 * RemoveAction, this code opens no transaction of the cache database and runs no registration.
 */
#include "packagemanager/actions/RepairAction.h"

#include "core/log/Log.h"
#include "packagemanager/actions/SequenceBuilder.h"
#include "packagemanager/sequence/AddARPStep.h"
#include "packagemanager/sequence/CreateShortcutStep.h"
#include "packagemanager/sequence/CustomActionStep.h"
#include "packagemanager/sequence/IDEIntegrationInstallStep.h"
#include "packagemanager/sequence/PayloadValidationStep.h"
#include "packagemanager/sequence/RepairPackageCacheStep.h"
#include "packagemanager/sequence/UnitRepairStep.h"

namespace BramoInstaller::PackageManager {

void RepairAction::Execute()
{
    Core::LogInfo(QStringLiteral("Run repair sequence"));
    Core::Sequence::ExecutionSequence sequence;
    sequence.AddStep(std::make_unique<Sequence::PayloadValidationStep>(
        data, QStringLiteral("ValidatePayload"), Sequence::VerifyAndKeepPayload(data)));
    sequence.AddStep(std::make_unique<Sequence::CustomActionStep>(
        data, QStringLiteral("PreRepairCustomAction"), Sequence::CustomActionTiming::Pre));
    sequence.AddStep(std::make_unique<Sequence::UnitRepairStep>(data, QStringLiteral("RepairInstallUnit")));
    sequence.AddStep(std::make_unique<Sequence::CreateShortcutStep>(data, QStringLiteral("RepairShortcut")));
    sequence.AddStep(std::make_unique<Sequence::CustomActionStep>(
        data, QStringLiteral("PostRepairCustomAction"), Sequence::CustomActionTiming::Post));
    sequence.AddStep(
        std::make_unique<Sequence::IDEIntegrationRepairStep>(data, QStringLiteral("RepairIDEIntegration")));
    sequence.AddStep(std::make_unique<Sequence::AddARPStep>(data, QStringLiteral("EditARPEntry")));
    sequence.AddStep(
        std::make_unique<Sequence::RepairPackageCacheStep>(data, QStringLiteral("RepairPackageCache")));
    // An exception thrown by the sequence is not caught here: it reaches the caller, and the
    // closing log line is then not written.
    sequence.Execute();
    Core::LogInfo(QStringLiteral("the unified package is repaired."));
}

} // namespace BramoInstaller::PackageManager
