#pragma once

#include "core/download/Job.h"
#include "core/download/NetResponse.h"
#include "core/installclient/Index.h"
#include "core/manifest/Display.h"
#include "core/version/VersionRange.h"
#include "installer/engine/InstallerEnums.h"
#include "installer/engine/ProductsPool.h"
#include "installer/updates/ManifestDownloadRecord.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <memory>

namespace BramoInstaller::Core::DownloadManager {
class IDownloadManager;
class ReplyJobsDownload;
} // namespace BramoInstaller::Core::DownloadManager

namespace BramoInstaller::DataModel {
class ManifestReference;
}

namespace BramoInstaller::InstallClient {

class Product;

/// Finds newer versions of the installed products in their distribution channels, downloads the bootstrapper
/// archive of one, checks and unpacks it next to the log and starts the new bootstrapper. Lives on the
/// engine's worker thread; the check runs as a chain of stages connected by queued signals, each ending in
/// exactly one ProductUpdateCheckFinished. Every manifest is used only after its checksum or detached
/// signature verified, and the bootstrapper only after the archive's checksum, its manifest's signature and
/// its own checksum did.
class ProductUpdateChecker : public QObject
{
    Q_OBJECT

public:
    /// The download manager is not owned.
    explicit ProductUpdateChecker(Core::DownloadManager::IDownloadManager* downloadManager);
    ~ProductUpdateChecker() override;

    /// Readable from any thread.
    bool IsInProgress() const { return inProgress.load(); }

Q_SIGNALS:
    void CheckForProductUpdateInProgressChanged();
    void StartChannelManifestsDownload();
    void StartChannelManifestsAnalysis();
    void StartPackageManifestsDownload();
    void StartPackageManifestsAnalysis();
    void ProductUpdateDownloadFinished(BramoInstaller::InstallClient::ExecutionStatus status);
    void DownloadProgress(quint64 current, quint64 total, quint64 speed);
    void ProductUpdateCheckFinished(
        BramoInstaller::InstallClient::ExecutionStatus status,
        QMap<BramoInstaller::InstallClient::Index, BramoInstaller::DataModel::Display> productsWithUpdate);
    void ProductUpdateFinished(BramoInstaller::InstallClient::ExecutionStatus status);
    void ConnectionError();
    void PayloadDownloadFailed(QString url);
    void ChannelManifestFinished();
    void PackageManifestFinished();

public Q_SLOTS:
    void ChannelManifestsDownload();
    void ChannelManifestsAnalysis();
    void PackageManifestsDownload();
    void PackageManifestsAnalysis();
    void ChannelManifestsDownloadFinished(BramoInstaller::Core::DownloadManager::NetResponse response);
    void ChannelManifestsJobComplete(BramoInstaller::Core::DownloadManager::Job job,
                                     BramoInstaller::Core::DownloadManager::NetResponse response);
    void PackageManifestsDownloadFinished(BramoInstaller::Core::DownloadManager::NetResponse response);
    void PackageManifestsJobComplete(BramoInstaller::Core::DownloadManager::Job job,
                                     BramoInstaller::Core::DownloadManager::NetResponse response);
    void Start(BramoInstaller::InstallClient::ProductsPool* products);
    void DownloadUpdate(BramoInstaller::InstallClient::Index index);
    /// Returns an ExecutionStatus value; called directly from the engine's thread.
    int InstallUpdate(QStringList arguments, bool syncMode);
    void Stop();
    void Resume();

private:
    struct ProductChannel
    {
        QString url;
        Core::VersionRange range;
    };
    struct UpdateRecord
    {
        Index candidate;
        ManifestDownloadRecord archive;
    };
    // Which of the two manifest stages a download belongs to.
    enum class Stage
    {
        Channel,
        Package
    };

    void FinishCheck(ExecutionStatus status, const QMap<Index, DataModel::Display>& result = {});
    void SetInProgress(bool value);
    void StartDownload(Stage stage, bool connectDeletion);
    void JobComplete(const Core::DownloadManager::Job& job,
                     const Core::DownloadManager::NetResponse& response);
    void DownloadFinished(Stage stage, const Core::DownloadManager::NetResponse& response);
    void DisconnectJob();
    /// True for a report of a job that is no longer the current one.
    bool IsStaleReport() const;
    /// Stores the record and queues what is missing or no longer passes its checks.
    void RegisterRecord(QHash<QString, ManifestDownloadRecord>& records,
                        const ManifestDownloadRecord& record);
    /// Whether the URL has a record whose files this check can use or fetches already.
    bool IsKnown(const QHash<QString, ManifestDownloadRecord>& records, const QString& url) const;
    /// The record of a reference's ".json" file and its ".json.sig"; an empty url when there is none.
    static ManifestDownloadRecord RecordOf(const DataModel::ManifestReference& reference,
                                           const QString& folder);
    void ArchiveDownloadFinished(const UpdateRecord& update, const QString& archivePath,
                                 const Core::DownloadManager::NetResponse& response);
    void FailDownload();

    Core::DownloadManager::IDownloadManager* downloadManager;
    ProductsPool* products = nullptr;
    QList<Core::DownloadManager::Job> jobs;
    QList<Core::DownloadManager::Job> failedJobs;
    QList<Core::DownloadManager::Job> completedJobs;
    QPointer<Core::DownloadManager::ReplyJobsDownload> downloadJob;
    QList<QMetaObject::Connection> jobConnections;
    QHash<QString, ManifestDownloadRecord> channelRecords;
    QHash<Product*, ProductChannel> productChannels;
    QHash<QString, ManifestDownloadRecord> packageRecords;
    QHash<Product*, QString> productPackages;
    QMap<Index, UpdateRecord> updateRecords;
    QMap<Index, QString> packageManifestPaths;
    Index requestedIndex;
    QString updateFolder;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> inProgress{false};
    std::atomic<bool> updateLaunched{false};
};

} // namespace BramoInstaller::InstallClient
