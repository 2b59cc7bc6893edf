// The check for newer product versions: channel manifests named by the installed products' package
// manifests, then the package manifests the channels offer, each downloaded and verified before it is read.

#include "installer/updates/ProductUpdateChecker.h"

#include "core/download/IDownloadManager.h"
#include "core/download/OfflineMode.h"
#include "core/download/ReplyJobsDownload.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/manifest/ChannelManifest.h"
#include "core/manifest/ManifestReference.h"
#include "core/manifest/PackageManifest.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/FileRemoval.h"
#include "core/utils/FileSignature.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace BramoInstaller::InstallClient {

using Core::DownloadManager::Job;
using Core::DownloadManager::NetResponse;

namespace {

const QString JsonSuffix = QStringLiteral(".json");
const QString SignatureSuffix = QStringLiteral(".json.sig");

QString LogFolder()
{
    const QString logFile = Core::Log::GetLogFilePath(false);
    return logFile.isEmpty() ? QDir::tempPath() : QFileInfo(logFile).absolutePath();
}

void RemoveQuietly(const QString& path, const QString& warning)
{
    try {
        Core::Utils::RemoveFile(path);
    } catch (const Core::CoreException&) {
        Core::LogWarning(warning.arg(path));
    }
}

bool ManifestPasses(const ManifestDownloadRecord& record)
{
    const QString path = record.Path();
    return QFileInfo::exists(path) && Core::Utils::VerifyFileChecksum(path, record.checksums) &&
           Core::Utils::VerifyFileSignature(path);
}

bool HasSignature(const ManifestDownloadRecord& record)
{
    return !record.signatureUrl.isEmpty() && !record.signatureFileName.isEmpty();
}

bool SignaturePasses(const ManifestDownloadRecord& record)
{
    const QString signature = record.SignaturePath();
    return QFileInfo::exists(signature) &&
           Core::Utils::VerifyFileChecksum(signature, record.signatureChecksums);
}

// The texts of one of the two manifest download stages.
struct StageTexts
{
    QString cancelled;
    QString suppressed;
    QString start;
    QString finishedFailed;
    QString failedToLoad;
    QString removeFailed;
    QString removeCompleted;
    QString restart;
    QString allRemoved;
    QString failed;
    QString succeeded;
};

const StageTexts& TextsOf(bool channel)
{
    static const StageTexts channelTexts{
        QStringLiteral("<ProductUpdateChecker::ChannelManifestsDownload> cancellation requested."),
        QStringLiteral("<ProductUpdateChecker::ChannelManifestsDownload> Channel manifest download has been "
                       "cancelled due to Internet connection is suppressed"),
        QStringLiteral("<ProductUpdateChecker::ChannelManifestsDownload> Start download, jobs count %1"),
        QStringLiteral(
            "<ProductUpdateChecker::ChannelManifestsDownloadFinished> download failed with response "
            "code '%1'."),
        QStringLiteral("<ProductUpdateChecker::ChannelManifestsDownload>: Failed to load channel manifests"),
        QStringLiteral("<ProductUpdateChecker::ChannelManifestsDownload>: Remove failed job: '%1'"),
        QStringLiteral("<ProductUpdateChecker::ChannelManifestsDownload> Remove completed job: '%1'"),
        QStringLiteral("<ProductUpdateChecker::ChannelManifestsDownload> Restart download, jobs count %1"),
        QStringLiteral("<ProductUpdateChecker::ChannelManifestsDownload> all jobs removed"),
        QStringLiteral(
            "<ProductUpdateChecker::ChannelManifestsDownload> download failed with response code '%1'."),
        QStringLiteral(
            "<ProductUpdateChecker::ChannelManifestsDownloadConnection> download finished successfully."),
    };
    static const StageTexts packageTexts{
        QStringLiteral("<ProductUpdateChecker::PackageManifestsDownload> cancellation requested."),
        QStringLiteral("<ProductUpdateChecker::PackageManifestsDownload> Package manifest download has been "
                       "cancelled due to Internet connection is suppressed"),
        QStringLiteral("<ProductUpdateChecker::PackageManifestsDownload>: Start download, jobs count %1"),
        QStringLiteral(
            "<ProductUpdateChecker::PackageManifestsDownloadFinished> download failed with response "
            "code '%1'."),
        QString(),
        QStringLiteral("<ProductUpdateChecker::PackageManifestsDownload> Remove failed job: '%1'"),
        QStringLiteral("<ProductUpdateChecker::PackageManifestsDownload> Remove completed job: '%1'"),
        QStringLiteral("<ProductUpdateChecker::PackageManifestsDownload> Restart download, jobs count %1"),
        QStringLiteral("<ProductUpdateChecker::PackageManifestsDownload> all jobs removed"),
        QStringLiteral(
            "<ProductUpdateChecker::PackageManifestsDownload> download failed with response code '%1'."),
        QStringLiteral("<ProductUpdateChecker::PackageManifestsDownload> download finished successfully."),
    };
    return channel ? channelTexts : packageTexts;
}

} // namespace

ProductUpdateChecker::ProductUpdateChecker(Core::DownloadManager::IDownloadManager* downloadManager)
    : downloadManager(downloadManager)
{
    qRegisterMetaType<ExecutionStatus>("ExecutionStatus");
    qRegisterMetaType<ProductsPool*>("ProductsPool*");
    connect(this, &ProductUpdateChecker::StartChannelManifestsDownload, this,
            &ProductUpdateChecker::ChannelManifestsDownload, Qt::QueuedConnection);
    connect(this, &ProductUpdateChecker::StartChannelManifestsAnalysis, this,
            &ProductUpdateChecker::ChannelManifestsAnalysis, Qt::QueuedConnection);
    connect(this, &ProductUpdateChecker::StartPackageManifestsDownload, this,
            &ProductUpdateChecker::PackageManifestsDownload, Qt::QueuedConnection);
    connect(this, &ProductUpdateChecker::StartPackageManifestsAnalysis, this,
            &ProductUpdateChecker::PackageManifestsAnalysis, Qt::QueuedConnection);
}

ProductUpdateChecker::~ProductUpdateChecker()
{
    DisconnectJob();
    delete downloadJob.data();
}

void ProductUpdateChecker::SetInProgress(bool value)
{
    if (inProgress.exchange(value) != value) {
        Q_EMIT CheckForProductUpdateInProgressChanged();
    }
}

void ProductUpdateChecker::FinishCheck(ExecutionStatus status, const QMap<Index, DataModel::Display>& result)
{
    SetInProgress(false);
    Q_EMIT ProductUpdateCheckFinished(status, result);
}

ManifestDownloadRecord ProductUpdateChecker::RecordOf(const DataModel::ManifestReference& reference,
                                                      const QString& folder)
{
    ManifestDownloadRecord record;
    record.folder = folder;
    for (const DataModel::Payload& file : reference.GetPayloads()) {
        if (file.GetFileName().endsWith(SignatureSuffix)) {
            record.signatureUrl = file.GetUrl();
            record.signatureFileName = QFileInfo(file.GetFileName()).fileName();
            record.signatureChecksums = file.GetCheckSums();
        } else if (file.GetFileName().endsWith(JsonSuffix)) {
            record.url = file.GetUrl();
            // Only the name: a reference never chooses where below the folder its file lands.
            record.fileName = QFileInfo(file.GetFileName()).fileName();
            record.checksums = file.GetCheckSums();
        }
    }
    return record;
}

void ProductUpdateChecker::RegisterRecord(QHash<QString, ManifestDownloadRecord>& records,
                                          const ManifestDownloadRecord& record)
{
    records.insert(record.url, record);
    if (!ManifestPasses(record)) {
        jobs.append({record.url, record.Path()});
        Core::LogInfo(QStringLiteral("Add download job for '%1'").arg(record.url));
        QFile::remove(record.Path());
    }
    if (HasSignature(record) && !SignaturePasses(record)) {
        jobs.append({record.signatureUrl, record.SignaturePath()});
        Core::LogInfo(QStringLiteral("Add download job for '%1'").arg(record.signatureUrl));
        QFile::remove(record.SignaturePath());
    }
}

bool ProductUpdateChecker::IsKnown(const QHash<QString, ManifestDownloadRecord>& records,
                                   const QString& url) const
{
    const auto known = records.constFind(url);
    if (known == records.cend()) {
        return false;
    }
    // Fetched by this check already, or by an earlier one whose files still pass. The files of a check that
    // ended before they arrived are fetched again, into a folder of their own, away from what the stopped
    // download may still do to its own.
    const bool queued =
        std::any_of(jobs.cbegin(), jobs.cend(), [&url](const Job& job) { return job.url == url; });
    return queued || (ManifestPasses(*known) && (!HasSignature(*known) || SignaturePasses(*known)));
}

void ProductUpdateChecker::Start(ProductsPool* pool)
{
    if (inProgress.load()) {
        Core::LogInfo(QStringLiteral(
            "<ProductUpdateChecker::Start> check for product update is already in progress, skip."));
        return;
    }
    SetInProgress(true);
    cancelled.exchange(false);
    productChannels.clear();
    updateRecords.clear();
    packageManifestPaths.clear();
    jobs.clear();
    products = pool;
    downloadJob.clear();
    const QString folderTemplate =
        QDir::toNativeSeparators(QDir::cleanPath(LogFolder() + QStringLiteral("/channel")));
    Core::LogInfo(QStringLiteral("<ProductUpdateChecker::Start> Start process of product update check."));
    if (products != nullptr) {
        products->ForEach([&](Product* product) {
            Package* package = product->GetPackage();
            if (!product->IsInstalled() || package == nullptr) {
                return;
            }
            try {
                Core::LogInfo(
                    QStringLiteral("<ProductUpdateChecker::Start> Analyze product '%1', with package '%2'.")
                        .arg(product->GetIndex().ObjectId(), package->GetObjectId()));
                const DataModel::PackageManifest* manifest = package->GetPackageManifest();
                if (manifest == nullptr) {
                    return;
                }
                for (const std::shared_ptr<DataModel::ManifestReference>& include : manifest->GetIncludes()) {
                    if (include == nullptr ||
                        include->GetType() != DataModel::ManifestType::ChannelManifest) {
                        continue;
                    }
                    QTemporaryDir folder(folderTemplate + QStringLiteral("XXXXXX"));
                    if (!folder.isValid()) {
                        throw Core::CoreException(
                            QStringLiteral("Cannot create a folder from '%1'").arg(folderTemplate));
                    }
                    const ManifestDownloadRecord record = RecordOf(*include, folder.path());
                    if (record.url.isEmpty() || record.fileName.isEmpty()) {
                        continue;
                    }
                    if (!IsKnown(channelRecords, record.url)) {
                        folder.setAutoRemove(false);
                        RegisterRecord(channelRecords, record);
                    }
                    productChannels.insert(product, {record.url, include->GetPackageVersion()});
                    Core::LogInfo(QStringLiteral("<ProductUpdateChecker::Start> Add channelmanifest with url "
                                                 "'%1' for product '%2'.")
                                      .arg(record.url, product->GetIndex().ObjectId()));
                }
            } catch (const Core::CoreException& exception) {
                Core::LogError(QStringLiteral("<ProductUpdateChecker::Start> Can't process package: %1.")
                                   .arg(exception.GetMessage()));
            }
        });
    }
    if (!jobs.isEmpty()) {
        Q_EMIT StartChannelManifestsDownload();
    } else if (!productChannels.isEmpty()) {
        Q_EMIT StartChannelManifestsAnalysis();
    } else {
        FinishCheck(ExecutionStatus::Success);
    }
}

void ProductUpdateChecker::ChannelManifestsDownload()
{
    StartDownload(Stage::Channel, true);
}

void ProductUpdateChecker::PackageManifestsDownload()
{
    StartDownload(Stage::Package, true);
}

void ProductUpdateChecker::StartDownload(Stage stage, bool connectDeletion)
{
    const bool channel = stage == Stage::Channel;
    const StageTexts& texts = TextsOf(channel);
    if (cancelled.load()) {
        Core::LogInfo(texts.cancelled);
        return;
    }
    if (Core::DownloadManager::IsInternetConnectionSuppressed()) {
        Core::LogUserInfo(texts.suppressed);
        FinishCheck(ExecutionStatus::Fail);
        return;
    }
    failedJobs.clear();
    completedJobs.clear();
    Core::LogDebug(texts.start.arg(jobs.size()));
    Core::DownloadManager::ReplyJobsDownload* job = downloadManager->GetFilesAsync(jobs);
    downloadJob = job;
    jobConnections.clear();
    if (channel) {
        jobConnections << connect(job, &Core::DownloadManager::ReplyJobsDownload::finished, this,
                                  &ProductUpdateChecker::ChannelManifestsDownloadFinished)
                       << connect(job, &Core::DownloadManager::ReplyJobsDownload::onJobComplete, this,
                                  &ProductUpdateChecker::ChannelManifestsJobComplete);
    } else {
        jobConnections << connect(job, &Core::DownloadManager::ReplyJobsDownload::finished, this,
                                  &ProductUpdateChecker::PackageManifestsDownloadFinished)
                       << connect(job, &Core::DownloadManager::ReplyJobsDownload::onJobComplete, this,
                                  &ProductUpdateChecker::PackageManifestsJobComplete);
    }
    if (connectDeletion) {
        connect(this,
                channel ? &ProductUpdateChecker::ChannelManifestFinished
                        : &ProductUpdateChecker::PackageManifestFinished,
                job, &QObject::deleteLater);
    }
}

void ProductUpdateChecker::ChannelManifestsJobComplete(Job job, NetResponse response)
{
    JobComplete(job, response);
}

void ProductUpdateChecker::PackageManifestsJobComplete(Job job, NetResponse response)
{
    JobComplete(job, response);
}

bool ProductUpdateChecker::IsStaleReport() const
{
    // Called directly there is no sender, and the call is about the current job. Another job is one an
    // earlier check left running (Stop and Start before it reported): nothing of it counts.
    const QObject* job = sender();
    return job != nullptr && job != downloadJob.data();
}

void ProductUpdateChecker::JobComplete(const Job& job, const NetResponse& response)
{
    if (IsStaleReport()) {
        return;
    }
    if (response.code == Core::DownloadManager::RC_OK) {
        completedJobs.append(job);
    } else if (response.code != Core::DownloadManager::RC_CANCELED) {
        failedJobs.append(job);
    }
}

void ProductUpdateChecker::DisconnectJob()
{
    for (const QMetaObject::Connection& connection : std::as_const(jobConnections)) {
        disconnect(connection);
    }
    jobConnections.clear();
}

void ProductUpdateChecker::ChannelManifestsDownloadFinished(NetResponse response)
{
    DownloadFinished(Stage::Channel, response);
}

void ProductUpdateChecker::PackageManifestsDownloadFinished(NetResponse response)
{
    DownloadFinished(Stage::Package, response);
}

void ProductUpdateChecker::DownloadFinished(Stage stage, const NetResponse& response)
{
    const bool channel = stage == Stage::Channel;
    const StageTexts& texts = TextsOf(channel);
    const auto finished = [this, channel] {
        if (channel) {
            Q_EMIT ChannelManifestFinished();
        } else {
            Q_EMIT PackageManifestFinished();
        }
    };
    if (IsStaleReport()) {
        // Its connections are not the current job's; only its release is left.
        sender()->deleteLater();
        return;
    }
    DisconnectJob();
    if (cancelled.load()) {
        Core::LogInfo(
            channel
                ? QStringLiteral(
                      "<ProductUpdateChecker::ChannelManifestsDownloadConnection>: cancellation requested.")
                : texts.cancelled);
        finished();
        return;
    }
    const auto failWithConnectionError = [&] {
        failedJobs.clear();
        completedJobs.clear();
        SetInProgress(false);
        finished();
        Q_EMIT ProductUpdateCheckFinished(ExecutionStatus::Fail, {});
        Q_EMIT ConnectionError();
    };
    if (response.code == Core::DownloadManager::RC_CONNECTION_SETUP_ERROR) {
        Core::LogError(texts.finishedFailed.arg(static_cast<int>(response.code)));
        failWithConnectionError();
        return;
    }
    if (response.code == Core::DownloadManager::RC_CANCELED) {
        // Not asked for by Stop: whatever ended the download, the manifests are not there.
        Core::LogError(texts.failed.arg(static_cast<int>(response.code)));
        finished();
        FinishCheck(ExecutionStatus::Fail);
        return;
    }
    const auto analyse = [&] {
        finished();
        if (channel) {
            Q_EMIT StartChannelManifestsAnalysis();
        } else {
            Q_EMIT StartPackageManifestsAnalysis();
        }
    };
    if (response.code == Core::DownloadManager::RC_OK) {
        Core::LogInfo(texts.succeeded);
        analyse();
        return;
    }
    if (!texts.failedToLoad.isEmpty()) {
        Core::LogDebug(texts.failedToLoad);
    }
    for (const Job& job : std::as_const(failedJobs)) {
        Core::LogDebug(texts.removeFailed.arg(job.path));
        jobs.removeAll(job);
    }
    for (const Job& job : std::as_const(completedJobs)) {
        Core::LogDebug(texts.removeCompleted.arg(job.path));
        jobs.removeAll(job);
    }
    if (!jobs.isEmpty()) {
        failedJobs.clear();
        completedJobs.clear();
        Core::LogDebug(texts.restart.arg(jobs.size()));
        // The job that just finished is released with the stage; the new one goes the same way.
        StartDownload(stage, false);
        if (downloadJob) {
            connect(this,
                    channel ? &ProductUpdateChecker::ChannelManifestFinished
                            : &ProductUpdateChecker::PackageManifestFinished,
                    downloadJob.data(), &QObject::deleteLater);
        }
        return;
    }
    Core::LogDebug(texts.allRemoved);
    Core::LogError(texts.failed.arg(static_cast<int>(response.code)));
    // A list ends once each of its files is in or given up, so nothing is left to retry; the files that
    // came in are analysed, and a product whose manifest failed finds no update.
    if (!completedJobs.isEmpty()) {
        failedJobs.clear();
        completedJobs.clear();
        analyse();
        return;
    }
    failWithConnectionError();
}

void ProductUpdateChecker::ChannelManifestsAnalysis()
{
    if (cancelled.load()) {
        Core::LogInfo(
            QStringLiteral("<ProductUpdateChecker::ChannelManifestsAnalysis> cancellation requested."));
        return;
    }
    productPackages.clear();
    jobs.clear();
    for (auto it = productChannels.constBegin(); it != productChannels.constEnd(); ++it) {
        Product* product = it.key();
        const ManifestDownloadRecord record = channelRecords.value(it.value().url);
        Core::LogInfo(QStringLiteral("<ProductUpdateChecker::ChannelManifestsAnalysis> Analyze "
                                     "channelmanifest '%1', for product '%2'.")
                          .arg(record.url, product->GetIndex().ObjectId()));
        try {
            const std::unique_ptr<DataModel::ChannelManifest> channel =
                DataModel::LoadVerifiedManifest<DataModel::ChannelManifest>(record.Path(), record.checksums);
            const DataModel::PackageManifest* installed = product->GetPackage()->GetPackageManifest();
            if (installed == nullptr) {
                continue;
            }
            Core::Version best = installed->GetVersion();
            std::shared_ptr<DataModel::ManifestReference> chosen;
            for (const std::shared_ptr<DataModel::ManifestReference>& reference : channel->GetPackages()) {
                if (reference != nullptr &&
                    reference->GetType() == DataModel::ManifestType::PackageManifest &&
                    reference->GetId() == installed->GetId() && reference->GetVersion() > best &&
                    it.value().range.MatchRange(reference->GetVersion())) {
                    chosen = reference;
                    best = reference->GetVersion();
                }
            }
            if (chosen == nullptr) {
                continue;
            }
            const ManifestDownloadRecord package = RecordOf(*chosen, record.folder);
            if (package.url.isEmpty() || package.fileName.isEmpty()) {
                continue;
            }
            Core::LogInfo(
                QStringLiteral("<ProductUpdateChecker::ChannelManifestsAnalysis> Found newer package '%1'.")
                    .arg(chosen->GetObjectId()));
            if (!IsKnown(packageRecords, package.url)) {
                RegisterRecord(packageRecords, package);
            }
            productPackages.insert(product, package.url);
            Core::LogInfo(QStringLiteral("<ProductUpdateChecker::ChannelManifestsAnalysis> add "
                                         "packagemanifest with url '%1', for product '%2'.")
                              .arg(package.url, product->GetIndex().ObjectId()));
        } catch (const Core::CoreException& exception) {
            Core::LogError(
                QStringLiteral(
                    "<ProductUpdateChecker::ChannelManifestsAnalysis> Channel manifest loading failed: %1")
                    .arg(exception.GetMessage()));
            const QString warning =
                QStringLiteral("<ProductUpdateChecker::ChannelManifestsAnalysis> exception occured during "
                               "removal of channel manifest: '%1'");
            RemoveQuietly(record.Path(), warning);
            RemoveQuietly(Core::Utils::GetSignatureFilePath(record.Path()), warning);
        }
    }
    if (!jobs.isEmpty()) {
        Q_EMIT StartPackageManifestsDownload();
    } else if (!productPackages.isEmpty()) {
        Q_EMIT StartPackageManifestsAnalysis();
    } else {
        FinishCheck(ExecutionStatus::Success);
    }
}

void ProductUpdateChecker::PackageManifestsAnalysis()
{
    if (cancelled.load()) {
        Core::LogInfo(
            QStringLiteral("<ProductUpdateChecker::PackageManifestsAnalysis> cancellation requested."));
        return;
    }
    QMap<Index, DataModel::Display> result;
    for (auto it = productPackages.constBegin(); it != productPackages.constEnd(); ++it) {
        Product* product = it.key();
        if (result.contains(product->GetIndex())) {
            continue;
        }
        const ManifestDownloadRecord record = packageRecords.value(it.value());
        Core::Version reference = product->GetVersion();
        products->ForEach([&](Product* other) {
            if (other->IsInstalled() && other->GetId() == product->GetId() &&
                other->GetLanguage() == product->GetLanguage() && other->GetVersion() > reference) {
                reference = other->GetVersion();
            }
        });
        try {
            const std::unique_ptr<DataModel::PackageManifest> manifest =
                DataModel::LoadVerifiedManifest<DataModel::PackageManifest>(record.Path(), record.checksums);
            Core::LogInfo(QStringLiteral("<ProductUpdateChecker::PackageManifestsAnalysis> Analyze "
                                         "packagemanifest '%1', for product '%2'.")
                              .arg(record.url, product->GetIndex().ObjectId()));
            std::shared_ptr<DataModel::UnifiedPackageManifest> candidate;
            for (const std::shared_ptr<DataModel::UnifiedPackageManifest>& entry : manifest->GetPackages()) {
                if (entry != nullptr && entry->GetType() == DataModel::ManifestType::Product &&
                    entry->GetId() == product->GetId() && entry->GetLanguage() == product->GetLanguage() &&
                    entry->GetVersion() > reference) {
                    candidate = entry;
                    break;
                }
            }
            if (candidate == nullptr) {
                Core::LogInfo(QStringLiteral("<ProductUpdateChecker::PackageManifestsAnalysis> There is no "
                                             "update for product '%1' in '%2'.")
                                  .arg(product->GetIndex().ObjectId(), record.url));
                continue;
            }
            const Index candidateIndex{candidate->GetId(), candidate->GetVersion(), candidate->GetLanguage()};
            products->ForEach([&](Product* other) {
                if (other->GetId() != candidate->GetId() || productPackages.value(other) != it.value() ||
                    !other->IsInstalled() || other->GetLanguage() != candidate->GetLanguage()) {
                    return;
                }
                bool found = false;
                for (const std::shared_ptr<DataModel::ManifestReference>& include : manifest->GetIncludes()) {
                    if (include == nullptr || include->GetType() != DataModel::ManifestType::Bootstrapper ||
                        include->GetPayloads().isEmpty()) {
                        continue;
                    }
                    found = true;
                    result.insert(other->GetIndex(), candidate->GetDisplay());
                    Core::LogInfo(QStringLiteral("<ProductUpdateChecker::PackageManifestsAnalysis> Product "
                                                 "'%1' can be updated to '%2'.")
                                      .arg(other->GetIndex().ObjectId(), candidateIndex.ObjectId()));
                    const DataModel::Payload file = include->GetPayloads().first();
                    UpdateRecord update;
                    update.candidate = candidateIndex;
                    update.archive.url = file.GetUrl();
                    update.archive.fileName = QFileInfo(file.GetFileName()).fileName();
                    update.archive.checksums = file.GetCheckSums();
                    update.archive.folder = record.folder;
                    updateRecords.insert(other->GetIndex(), update);
                    packageManifestPaths.insert(candidateIndex, record.Path());
                }
                if (!found) {
                    Core::LogWarning(
                        QStringLiteral("<ProductUpdateChecker::PackageManifestsAnalysis> Bootstrapper was "
                                       "not found for updating '%1' to '%2', skipping")
                            .arg(other->GetIndex().ObjectId(), candidateIndex.ObjectId()));
                }
            });
        } catch (const Core::CoreException& exception) {
            Core::LogError(
                QStringLiteral(
                    "<ProductUpdateChecker::PackageManifestsAnalysis> Package manifest loading failed: %1")
                    .arg(exception.GetMessage()));
            const QString warning =
                QStringLiteral("<ProductUpdateChecker::PackageManifestsAnalysis> exception occured during "
                               "removal of package manifest: '%1'");
            RemoveQuietly(record.Path(), warning);
            RemoveQuietly(Core::Utils::GetSignatureFilePath(record.Path()), warning);
        }
    }
    FinishCheck(ExecutionStatus::Success, result);
}

} // namespace BramoInstaller::InstallClient
