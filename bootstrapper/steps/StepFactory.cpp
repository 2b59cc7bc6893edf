#include "bootstrapper/steps/StepFactory.h"

#include "bootstrapper/steps/BackupStep.h"
#include "bootstrapper/steps/CleaningStep.h"
#include "bootstrapper/steps/DownloadStep.h"
#include "bootstrapper/steps/InstallStep.h"
#include "bootstrapper/steps/PostInstallValidationStep.h"
#include "bootstrapper/steps/PreparePackageStep.h"
#include "bootstrapper/steps/RemoveStep.h"
#include "bootstrapper/steps/ValidationStep.h"

namespace BramoInstaller::Bootstrapper {

std::shared_ptr<Step> CreateStep(const PlannedStep& planned, const StepServices& services)
{
    switch (planned.kind) {
    case StepKind::Validation:
        return std::make_shared<ValidationStep>(planned.unit, planned.share);
    case StepKind::Download:
        return std::make_shared<DownloadStep>(planned.unit, planned.share, services.downloadManager);
    case StepKind::Backup:
        return std::make_shared<BackupStep>(planned.unit, planned.share);
    case StepKind::Remove:
        return std::make_shared<RemoveStep>(planned.unit, planned.share);
    case StepKind::Install:
        return std::make_shared<InstallStep>(planned.unit, planned.share);
    case StepKind::PostInstallValidation:
        return std::make_shared<PostInstallValidationStep>(planned.unit, planned.share);
    case StepKind::PreparePackage:
        return std::make_shared<PreparePackageStep>(planned.share, services.downloadManager,
                                                    services.dataManager, services.controller);
    case StepKind::Cleaning:
        return std::make_shared<CleaningStep>(planned.unit, planned.share);
    }
    return nullptr;
}

} // namespace BramoInstaller::Bootstrapper
