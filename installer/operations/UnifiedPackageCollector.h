#pragma once

#include "installer/engine/InstallerEnums.h"
#include "installer/operations/PackageCollectionRequest.h"
#include "installer/operations/PayloadCollector.h"
#include "installer/operations/PayloadData.h"
#include "installer/operations/UnifiedPackageIntegrityStatus.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace BramoInstaller::DataModel {
class Payload;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::InstallClient {

/// Gathers every file of the packages an operations sequence installs and reports package by package
/// when a package's files are all present and verified (or when one of them failed). Files shared by
/// several packages are collected once. A package that needs no file is reported correct at once, and a
/// collection without any file finishes at once, so a run never waits for results that cannot come.
/// Serves one Start; lives on the thread that owns it.
class UnifiedPackageCollector : public QObject
{
    Q_OBJECT

public:
    /// The download manager is not owned and must outlive the collector.
    explicit UnifiedPackageCollector(Core::DownloadManager::IDownloadManager* downloadManager);
    ~UnifiedPackageCollector() override;

    void Start(const QList<PackageCollectionRequest>& requests);
    void Stop();
    void Resume();
    /// The bytes the collection downloads, as its manifests give them; known once Start has returned.
    quint64 ExpectedDownload() const { return collector.ExpectedDownload(); }

Q_SIGNALS:
    void
    UnifiedPackageProcessed(QString opId, QString objId,
                            BramoInstaller::InstallClient::UnifiedPackageIntegrityStatus integrityStatus);
    void Finished(BramoInstaller::InstallClient::ExecutionStatus status);
    void DownloadProgress(quint64 current, quint64 total, quint64 speed);
    void DownloadRetrying();
    void FileIntegrityCheckProgress(QString filePath, int progress);
    void ConnectionError();
    void PayloadDownloadFailed(QString url, int httpStatus = 0);

public Q_SLOTS:
    void FileChecked(QString path, bool ok);

private:
    struct PackageEntry
    {
        QString operationId;
        QString objectId;
        QStringList pending;   // destinations without a result, no repeats
        QStringList failed;    // destinations that failed, once per occurrence
        bool fileLess = false; // named no file to collect when the collection started
        /// The entry's state after a result for path: 0 while undecided.
        int Check(const QString& path, bool ok);
    };

    void AddDiskOnlyFile(const QString& name, const PackageCollectionRequest& request, PackageEntry& entry);
    void AddPayloads(const PackageCollectionRequest& request, PackageEntry& entry);
    void AddPayload(const DataModel::Payload& payload, const PackageCollectionRequest& request,
                    PackageEntry& entry);
    /// The copies of the payload that the request's caches hold, and the one the run mends.
    static void AddCachedCopies(const PackageCollectionRequest& request, const QString& cleanedName,
                                PayloadData& data);
    void AddFile(const PayloadData& data, PackageEntry& entry);
    void ConnectCollector();
    /// Reports, after Start has returned, the packages that need no file, and ends a collection of none.
    void ReportFileLessPackages();

    PayloadCollector collector;
    QList<PayloadData> payloads;
    std::vector<std::unique_ptr<PackageEntry>> entries;
    QHash<QString, QList<PackageEntry*>> fileIndex;
    int total = 0;
    int processed = 0;
    /// Set by a download failure or a connection error, and by Stop; cleared by Resume.
    bool interrupted = false;
    /// Set by Stop, never cleared: from then on results are dropped.
    bool stopped = false;
};

} // namespace BramoInstaller::InstallClient
