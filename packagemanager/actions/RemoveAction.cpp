#include "packagemanager/actions/RemoveAction.h"

#include "core/log/Log.h"
#include "packagemanager/actions/SequenceBuilder.h"
#include "packagemanager/actions/UnregisterAction.h"
#include "packagemanager/sequence/CreateShortcutStep.h"
#include "packagemanager/sequence/CustomActionStep.h"
#include "packagemanager/sequence/IDEIntegrationRemoveStep.h"
#include "packagemanager/sequence/PayloadValidationStep.h"
#include "packagemanager/sequence/RemoveARPStep.h"
#include "packagemanager/sequence/RemoveDownloadCacheStep.h"
#include "packagemanager/sequence/RemovePackageCacheStep.h"
#include "packagemanager/sequence/UnitRemoveStep.h"

namespace BramoInstaller::PackageManager {

void RemoveAction::Execute()
{
    Core::LogInfo(QStringLiteral("Run remove sequence"));
    {
        Core::Sequence::ExecutionSequence sequence;
        sequence.AddStep(std::make_unique<Sequence::PayloadValidationStep>(
            data, QStringLiteral("PayloadValidation"), &Sequence::VerifyCachedPayload));
        sequence.AddStep(std::make_unique<Sequence::RemoveARPStep>(data, QStringLiteral("RemoveARPEntry")));
        sequence.AddStep(std::make_unique<Sequence::IDEIntegrationRemoveStep>(
            data, QStringLiteral("RemoveIDEIntegration")));
        sequence.AddStep(std::make_unique<Sequence::CustomActionStep>(
            data, QStringLiteral("PreRemoveCustomAction"), Sequence::CustomActionTiming::Pre));
        sequence.AddStep(
            std::make_unique<Sequence::RemoveShortcutStep>(data, QStringLiteral("RemoveShortcut")));
        sequence.AddStep(
            std::make_unique<Sequence::UnitRemoveStep>(data, QStringLiteral("UninstallInstallUnit")));
        sequence.AddStep(std::make_unique<Sequence::PostRemoveCustomActionStep>(
            data, QStringLiteral("PostRemoveCustomAction"), Sequence::CustomActionTiming::Post));
        sequence.AddStep(
            std::make_unique<Sequence::RemovePackageCacheStep>(data, QStringLiteral("RemovePackageCache")));
        sequence.AddStep(
            std::make_unique<Sequence::RemoveDownloadCacheStep>(data, QStringLiteral("RemoveDownloadCache")));
        sequence.Execute();
    }
    Core::LogInfo(QStringLiteral("Unified package is removed."));
    Core::LogInfo(QStringLiteral("Un-register component"));
    UnregisterAction(data, database).Execute();
    Core::LogInfo(QStringLiteral("Unified package is un-registered."));
}

} // namespace BramoInstaller::PackageManager
