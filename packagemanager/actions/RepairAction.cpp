#include "packagemanager/actions/RepairAction.h"

#include "core/log/Log.h"
#include "packagemanager/actions/SequenceBuilder.h"
#include "packagemanager/sequence/AddARPStep.h"
#include "packagemanager/sequence/PayloadValidationStep.h"

namespace BramoInstaller::PackageManager {

void RepairAction::Execute()
{
    Core::LogInfo(QStringLiteral("Run repair sequence"));
    Core::Sequence::ExecutionSequence sequence;
    sequence.AddStep(std::make_unique<Sequence::PayloadValidationStep>(
        data, QStringLiteral("ValidatePayload"), &Sequence::VerifyPayload));
    AddPendingStep(sequence, data, QStringLiteral("PreRepairCustomAction"));
    AddPendingStep(sequence, data, QStringLiteral("RepairInstallUnit"));
    AddPendingStep(sequence, data, QStringLiteral("RepairShortcut"));
    AddPendingStep(sequence, data, QStringLiteral("PostRepairCustomAction"));
    AddPendingStep(sequence, data, QStringLiteral("RepairIDEIntegration"));
    sequence.AddStep(std::make_unique<Sequence::AddARPStep>(data, QStringLiteral("EditARPEntry")));
    sequence.Execute();
    Core::LogInfo(QStringLiteral("the unified package is repaired."));
}

} // namespace BramoInstaller::PackageManager
