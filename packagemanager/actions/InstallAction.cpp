#include "packagemanager/actions/InstallAction.h"

#include "core/log/Log.h"
#include "packagemanager/actions/RegisterAction.h"
#include "packagemanager/actions/RegistrationStep.h"
#include "packagemanager/actions/SequenceBuilder.h"
#include "packagemanager/sequence/AddARPStep.h"
#include "packagemanager/sequence/CoexistenceValidationStep.h"
#include "packagemanager/sequence/CreatePackageCacheStep.h"
#include "packagemanager/sequence/CreateShortcutStep.h"
#include "packagemanager/sequence/CustomActionStep.h"
#include "packagemanager/sequence/DependencyValidationStep.h"
#include "packagemanager/sequence/IDEIntegrationInstallStep.h"
#include "packagemanager/sequence/InstallPathsVerificationStep.h"
#include "packagemanager/sequence/PayloadValidationStep.h"
#include "packagemanager/sequence/UnitInstallStep.h"

namespace BramoInstaller::PackageManager {

void InstallAction::Execute()
{
    Core::LogInfo(QStringLiteral("Run install sequence"));
    {
        Core::Sequence::ExecutionSequence sequence;
        sequence.AddStep(std::make_unique<Sequence::PayloadValidationStep>(
            data, QStringLiteral("ValidatePayload"), Sequence::VerifyAndKeepPayload(data)));
        sequence.AddStep(std::make_unique<Sequence::InstallPathsVerificationStep>(
            data, QStringLiteral("InstallPathsVerification")));
        sequence.AddStep(std::make_unique<Sequence::DependencyValidationStep>(
            data, database, QStringLiteral("CheckDependencies")));
        sequence.AddStep(std::make_unique<Sequence::CoexistenceValidationStep>(
            data, QStringLiteral("CoexistenceValidation")));
        sequence.AddStep(std::make_unique<Sequence::CustomActionStep>(
            data, QStringLiteral("PreInstallCustomAction"), Sequence::CustomActionTiming::Pre));
        sequence.AddStep(
            std::make_unique<Sequence::UnitInstallStep>(data, QStringLiteral("InstallInstallUnit")));
        sequence.AddStep(
            std::make_unique<Sequence::CreateShortcutStep>(data, QStringLiteral("CreateShortcut")));
        sequence.AddStep(std::make_unique<Sequence::CustomActionStep>(
            data, QStringLiteral("PostInstallCustomAction"), Sequence::CustomActionTiming::Post));
        sequence.AddStep(
            std::make_unique<Sequence::CreatePackageCacheStep>(data, QStringLiteral("CreatePackageCache")));
        sequence.AddStep(std::make_unique<Sequence::IDEIntegrationInstallStep>(
            data, QStringLiteral("InstallIDEIntegration")));
        sequence.AddStep(std::make_unique<Sequence::AddARPStep>(data, QStringLiteral("AddARPEntry")));
        // Registration belongs to the sequence: when the database refuses it, everything above is undone.
        sequence.AddStep(std::make_unique<RegistrationStep>(
            data, QStringLiteral("RegisterPackage"), std::make_unique<RegisterAction>(data, database)));
        sequence.Execute();
    }
    Core::LogInfo(QStringLiteral("Install sequence - done."));
    Core::LogInfo(QStringLiteral("Unified package is installed and registered in DB."));
}

} // namespace BramoInstaller::PackageManager
