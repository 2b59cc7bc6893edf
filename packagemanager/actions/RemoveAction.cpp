#include "packagemanager/actions/RemoveAction.h"

#include "core/log/Log.h"
#include "packagemanager/actions/SequenceBuilder.h"
#include "packagemanager/actions/UnregisterAction.h"
#include "packagemanager/sequence/PayloadValidationStep.h"
#include "packagemanager/sequence/RemoveARPStep.h"

namespace BramoInstaller::PackageManager {

void RemoveAction::Execute()
{
    Core::LogInfo(QStringLiteral("Run remove sequence"));
    {
        Core::Sequence::ExecutionSequence sequence;
        sequence.AddStep(std::make_unique<Sequence::PayloadValidationStep>(
            data, QStringLiteral("PayloadValidation"), &Sequence::VerifyCachedPayload));
        sequence.AddStep(std::make_unique<Sequence::RemoveARPStep>(data, QStringLiteral("RemoveARPEntry")));
        AddPendingStep(sequence, data, QStringLiteral("RemoveIDEIntegration"));
        AddPendingStep(sequence, data, QStringLiteral("PreRemoveCustomAction"));
        AddPendingStep(sequence, data, QStringLiteral("RemoveShortcut"));
        AddPendingStep(sequence, data, QStringLiteral("UninstallInstallUnit"));
        AddPendingStep(sequence, data, QStringLiteral("PostRemoveCustomAction"), false);
        AddPendingStep(sequence, data, QStringLiteral("RemovePackageCache"), false);
        AddPendingStep(sequence, data, QStringLiteral("RemoveDownloadCache"), false);
        sequence.Execute();
    }
    Core::LogInfo(QStringLiteral("Unified package is removed."));
    Core::LogInfo(QStringLiteral("Un-register component"));
    UnregisterAction(data, database).Execute();
    Core::LogInfo(QStringLiteral("Unified package is un-registered."));
}

} // namespace BramoInstaller::PackageManager
