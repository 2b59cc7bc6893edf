#include "packagemanager/actions/RemoveAction.h"

#include "core/cachedb/CacheDatabase.h"
#include "core/database/SqliteTransaction.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "packagemanager/DataManager.h"
#include "packagemanager/RemovalBackup.h"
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

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace BramoInstaller::PackageManager {

namespace {

const QString Tag = QStringLiteral("<RemoveAction> ");

// The removed files wait beside the unified package cache, on the volume of the package's own data, so
// that setting them aside is a rename wherever the volume allows it.
QString BackupBase(const DataManager& data)
{
    try {
        const QString cache = QDir::fromNativeSeparators(data.GetUnifiedPackageCachePath());
        return cache.isEmpty() ? QString() : QFileInfo(cache).absolutePath();
    } catch (const Core::CoreException&) {
        return QString();
    }
}

// The steps of the sequence find the backup in the run data for as long as the action runs.
class BackupInRunData
{
public:
    BackupInRunData(DataManager& data, RemovalBackup& backup) : data(data) { data.SetRemovalBackup(&backup); }
    ~BackupInRunData() { data.SetRemovalBackup(nullptr); }
    BackupInRunData(const BackupInRunData&) = delete;
    BackupInRunData& operator=(const BackupInRunData&) = delete;

private:
    DataManager& data;
};

void RestoreFiles(RemovalBackup& backup)
{
    if (backup.Restore()) {
        Core::LogInfo(Tag + QStringLiteral("The package's removed files are restored."));
    } else {
        Core::LogError(Tag + QStringLiteral("Not every removed file of the package could be restored."));
    }
}

} // namespace

void RemoveAction::Execute()
{
    // The rows and the files go together. The write lock is taken before anything is removed, so a
    // database that another process keeps busy leaves the package whole. The files are moved aside rather
    // than deleted; the rows are deleted in that transaction once the files are gone, and only when the
    // commit is made does the backup go. A removal or a database write that fails puts the files back.
    database->CheckConnection();
    std::unique_ptr<Core::Database::SqliteTransaction> unregistration;
    try {
        unregistration = std::make_unique<Core::Database::SqliteTransaction>(*database->GetDatabase());
    } catch (const Core::CoreException&) {
        Core::LogError(Tag + QStringLiteral("The cache database cannot be written: nothing of the package "
                                            "was removed."));
        throw;
    }
    RemovalBackup backup(BackupBase(*data));
    const BackupInRunData attached(*data, backup);
    try {
        RunRemoveSequence();
    } catch (const Core::CoreException&) {
        Core::LogError(Tag + QStringLiteral("The removal failed: the package's rows in the cache database "
                                            "are kept."));
        RestoreFiles(backup);
        throw;
    }
    Core::LogInfo(QStringLiteral("Un-register component"));
    try {
        UnregisterAction(data, database).Execute();
        unregistration->Commit();
    } catch (const Core::CoreException&) {
        Core::LogError(Tag +
                       QStringLiteral("The package's rows could not be deleted from the cache database: "
                                      "they are kept."));
        RestoreFiles(backup);
        throw;
    }
    backup.Discard();
    Core::LogInfo(QStringLiteral("Unified package is un-registered."));
}

void RemoveAction::RunRemoveSequence()
{
    Core::LogInfo(QStringLiteral("Run remove sequence"));
    Core::Sequence::ExecutionSequence sequence;
    sequence.AddStep(std::make_unique<Sequence::PayloadValidationStep>(
        data, QStringLiteral("PayloadValidation"), Sequence::VerifyPayloadTheRemovalReads(data)));
    sequence.AddStep(std::make_unique<Sequence::RemoveARPStep>(data, QStringLiteral("RemoveARPEntry")));
    sequence.AddStep(
        std::make_unique<Sequence::IDEIntegrationRemoveStep>(data, QStringLiteral("RemoveIDEIntegration")));
    sequence.AddStep(std::make_unique<Sequence::CustomActionStep>(
        data, QStringLiteral("PreRemoveCustomAction"), Sequence::CustomActionTiming::Pre));
    sequence.AddStep(std::make_unique<Sequence::RemoveShortcutStep>(data, QStringLiteral("RemoveShortcut")));
    sequence.AddStep(
        std::make_unique<Sequence::UnitRemoveStep>(data, QStringLiteral("UninstallInstallUnit")));
    sequence.AddStep(std::make_unique<Sequence::PostRemoveCustomActionStep>(
        data, QStringLiteral("PostRemoveCustomAction"), Sequence::CustomActionTiming::Post));
    sequence.AddStep(
        std::make_unique<Sequence::RemovePackageCacheStep>(data, QStringLiteral("RemovePackageCache")));
    sequence.AddStep(
        std::make_unique<Sequence::RemoveDownloadCacheStep>(data, QStringLiteral("RemoveDownloadCache")));
    sequence.Execute();
    Core::LogInfo(QStringLiteral("Unified package is removed."));
}

} // namespace BramoInstaller::PackageManager
