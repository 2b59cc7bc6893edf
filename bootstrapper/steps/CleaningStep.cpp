#include "bootstrapper/steps/CleaningStep.h"

#include "bootstrapper/InstallUnitData.h"
#include "bootstrapper/steps/DownloadFolders.h"
#include "core/log/Log.h"
#include "core/utils/BackupManager.h"

namespace BramoInstaller::Bootstrapper {

CleaningStep::CleaningStep(std::shared_ptr<InstallUnitData> unit, int share)
    : Step(std::move(unit), share), backupManager(GetUnit()->GetBackupManager())
{
    SetName(QStringLiteral("Cleaning"));
}

CleaningStep::~CleaningStep() = default;

void CleaningStep::Execute()
{
    const std::shared_ptr<InstallUnitData> unit = GetUnit();
    if (!StartIfRequired(unit->IsInstalled() && unit->IsInstallationNecessary())) {
        return;
    }
    if (!backupManager) {
        Core::LogInfo(StepText(QStringLiteral("is required, but backupManager is nullptr.")));
        ResultHandler(Core::ReturnCode::Error);
        return;
    }
    LogStarted();
    connect(backupManager.get(), &Core::Utils::BackupManager::AsyncOperationCompleted, this,
            &CleaningStep::ResultHandler, Qt::UniqueConnection);
    backupManager->RemoveBackupAsync();
}

void CleaningStep::ResultHandler(Core::ReturnCode status)
{
    if (backupManager) {
        disconnect(backupManager.get(), &Core::Utils::BackupManager::AsyncOperationCompleted, this,
                   &CleaningStep::ResultHandler);
    }
    if (status == Core::ReturnCode::Error) {
        Core::LogWarning(StepText(QStringLiteral("has error but this step doesn't need to be rolled back")));
        status = Core::ReturnCode::Success;
    }
    RemoveDownloadedPayload(*GetUnit());
    EmitResultNow(status);
}

void CleaningStep::Rollback() {}

} // namespace BramoInstaller::Bootstrapper
