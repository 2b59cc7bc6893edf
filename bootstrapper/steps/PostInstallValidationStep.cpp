/*
 * Loads the unit's file list after an installation and starts the inherited check of the installed
 * files, whose answer becomes the step's result.
 */
#include "bootstrapper/steps/PostInstallValidationStep.h"

#include "bootstrapper/InstallUnitData.h"

namespace BramoInstaller::Bootstrapper {

PostInstallValidationStep::PostInstallValidationStep(std::shared_ptr<InstallUnitData> unit, int share)
    : FileListCheckStep(std::move(unit), share)
{
    SetName(QStringLiteral("PostInstallValidationStep"));
}

PostInstallValidationStep::~PostInstallValidationStep() = default;

void PostInstallValidationStep::Execute()
{
    const std::shared_ptr<InstallUnitData> unit = GetUnit();
    if (!StartIfRequired(unit->IsInstallationNecessary())) {
        return;
    }
    LogStarted();
    // Must come before CheckInstalledFiles, which reads the loaded list from the unit; a list that
    // fails here ends the step.
    if (!unit->VerifyAndLoadFileList()) {
        ResultHandler(Core::ReturnCode::Error);
        return;
    }
    CheckInstalledFiles();
}

} // namespace BramoInstaller::Bootstrapper
