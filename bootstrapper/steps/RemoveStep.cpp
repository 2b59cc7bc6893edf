#include "bootstrapper/steps/RemoveStep.h"

#include "bootstrapper/InstallUnitData.h"
#include "bootstrapper/steps/FileRemover.h"
#include "core/utils/BackupManager.h"

namespace BramoInstaller::Bootstrapper {

RemoveStep::RemoveStep(std::shared_ptr<InstallUnitData> unit, int share) : Step(std::move(unit), share)
{
    SetName(QStringLiteral("Remove"));
}

RemoveStep::~RemoveStep() = default;

void RemoveStep::Execute()
{
    const std::shared_ptr<InstallUnitData> unit = GetUnit();
    if (!StartIfRequired(unit->IsInstalled() && unit->IsInstallationNecessary())) {
        return;
    }
    LogStarted();
    if (const auto backupManager = unit->GetBackupManager()) {
        remover = std::make_shared<FileRemover>(backupManager->GetBackupFileList(),
                                                unit->GetInstallationDirectory());
    } else {
        remover = std::make_shared<FileRemover>(unit->GetInstallationDirectory());
    }
    connect(remover.get(), &FileRemover::Completed, this, &RemoveStep::ResultHandler);
    remover->RemoveAsync();
}

void RemoveStep::Rollback()
{
    LogRollbackSkipped();
    if (IsResultDelivered() || !remover) {
        ResultHandler(Core::ReturnCode::Cancel);
    } else {
        remover->Stop();
    }
}

} // namespace BramoInstaller::Bootstrapper
