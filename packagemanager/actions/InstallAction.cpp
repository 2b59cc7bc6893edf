#include "packagemanager/actions/InstallAction.h"

#include "core/log/Log.h"
#include "packagemanager/actions/RegisterAction.h"
#include "packagemanager/actions/SequenceBuilder.h"
#include "packagemanager/sequence/AddARPStep.h"
#include "packagemanager/sequence/CoexistenceValidationStep.h"
#include "packagemanager/sequence/DependencyValidationStep.h"
#include "packagemanager/sequence/InstallPathsVerificationStep.h"
#include "packagemanager/sequence/PayloadValidationStep.h"

namespace BramoInstaller::PackageManager {

void InstallAction::Execute()
{
    Core::LogInfo(QStringLiteral("Run install sequence"));
    {
        Core::Sequence::ExecutionSequence sequence;
        sequence.AddStep(std::make_unique<Sequence::PayloadValidationStep>(
            data, QStringLiteral("ValidatePayload"), &Sequence::VerifyPayload));
        sequence.AddStep(std::make_unique<Sequence::InstallPathsVerificationStep>(
            data, QStringLiteral("InstallPathsVerification")));
        sequence.AddStep(std::make_unique<Sequence::DependencyValidationStep>(
            data, database, QStringLiteral("CheckDependencies")));
        sequence.AddStep(std::make_unique<Sequence::CoexistenceValidationStep>(
            data, QStringLiteral("CoexistenceValidation")));
        AddPendingStep(sequence, data, QStringLiteral("PreInstallCustomAction"));
        AddPendingStep(sequence, data, QStringLiteral("InstallInstallUnit"));
        AddPendingStep(sequence, data, QStringLiteral("CreateShortcut"));
        AddPendingStep(sequence, data, QStringLiteral("PostInstallCustomAction"));
        AddPendingStep(sequence, data, QStringLiteral("CreatePackageCache"));
        AddPendingStep(sequence, data, QStringLiteral("InstallIDEIntegration"));
        sequence.AddStep(std::make_unique<Sequence::AddARPStep>(data, QStringLiteral("AddARPEntry")));
        sequence.Execute();
    }
    Core::LogInfo(QStringLiteral("Install sequence - done."));
    RegisterAction(data, database).Execute();
    Core::LogInfo(QStringLiteral("Unified package is installed and registered in DB."));
}

} // namespace BramoInstaller::PackageManager
