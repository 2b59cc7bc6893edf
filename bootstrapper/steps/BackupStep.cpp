#include "bootstrapper/steps/BackupStep.h"

#include "bootstrapper/InstallUnitData.h"
#include "core/log/Log.h"
#include "core/utils/BackupManager.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace BramoInstaller::Bootstrapper {

namespace {

// A fresh name beside the installation folder: "<folder>.backup" with six random characters, so a backup
// left by an interrupted run is never reused or overwritten.
QString UniqueBackupFolder(const QString& installationDirectory)
{
    const QFileInfo info(installationDirectory);
    QTemporaryDir probe(
        QDir(info.absolutePath()).filePath(info.fileName() + QStringLiteral(".backupXXXXXX")));
    const QString path = probe.path();
    probe.remove();
    return path;
}

} // namespace

BackupStep::BackupStep(std::shared_ptr<InstallUnitData> unit, int share)
    : Step(std::move(unit), share), backupManager(GetUnit()->GetBackupManager())
{
    SetName(QStringLiteral("Backup"));
}

BackupStep::~BackupStep() = default;

void BackupStep::Connect()
{
    connect(backupManager.get(), &Core::Utils::BackupManager::AsyncOperationCompleted, this,
            &BackupStep::ResultHandler, Qt::UniqueConnection);
}

void BackupStep::Execute()
{
    const std::shared_ptr<InstallUnitData> unit = GetUnit();
    if (!StartIfRequired(unit->IsInstalled() && (!unit->IsUpToDate() || unit->IsDamaged()))) {
        return;
    }
    if (!backupManager) {
        Core::LogInfo(StepText(QStringLiteral("is required, but backupManager is nullptr.")));
        ResultHandler(Core::ReturnCode::Error);
        return;
    }
    const QString folder = UniqueBackupFolder(unit->GetInstallationDirectory());
    LogStarted();
    Core::LogInfo(QStringLiteral("<Bootstrapper> Backup dir :'%1'").arg(folder));
    Connect();
    backupManager->CreateBackupAsync(folder);
}

void BackupStep::ResultHandler(Core::ReturnCode status)
{
    if (backupManager) {
        disconnect(backupManager.get(), &Core::Utils::BackupManager::AsyncOperationCompleted, this,
                   &BackupStep::ResultHandler);
    }
    Step::ResultHandler(status);
}

void BackupStep::Rollback()
{
    if (!IsRequired()) {
        LogRollbackSkipped();
        ResultHandler(Core::ReturnCode::Cancel);
        return;
    }
    if (!backupManager) {
        Core::LogInfo(RollbackText(QStringLiteral("is required, but backupManager is nullptr.")));
        ResultHandler(Core::ReturnCode::Error);
        return;
    }
    LogRollbackStarted();
    Connect();
    if (IsResultDelivered()) {
        backupManager->RestoreAsync();
    } else {
        backupManager->Cancel();
    }
}

} // namespace BramoInstaller::Bootstrapper
