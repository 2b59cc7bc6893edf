#include "packagemanager/actions/CompleteSessionAction.h"

#include "core/log/Log.h"
#include "core/sequence/ExecutionSequence.h"
#include "packagemanager/sequence/CustomActionStep.h"
#include "packagemanager/sequence/IDEIntegrationCompleteSessionStep.h"
#include "packagemanager/sequence/PendingStep.h"

namespace BramoInstaller::PackageManager {

void CompleteSessionAction::Execute()
{
    Core::LogInfo(QStringLiteral("Run complete session sequence"));
    Core::Sequence::ExecutionSequence sequence;
    // Both steps report their failure at the end of the sequence instead of rolling the session back.
    sequence.AddStep(std::make_unique<Sequence::IDEIntegrationCompleteSessionStep>(
        data, QStringLiteral("CompleteIDEIntegration")));
    sequence.AddStep(std::make_unique<Sequence::CustomActionStep>(
        data, QStringLiteral("CompleteCustomAction"), Sequence::CustomActionTiming::CompleteSession,
        database));
    sequence.Execute();
    Core::LogInfo(QStringLiteral("Complete session sequence - done."));
}

} // namespace BramoInstaller::PackageManager
