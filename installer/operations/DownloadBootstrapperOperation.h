#pragma once

#include "core/download/NetResponse.h"
#include "installer/operations/IOperation.h"

#include <QPointer>

namespace BramoInstaller::Core::DownloadManager {
class IDownloadManager;
class ReplyJobsDownload;
} // namespace BramoInstaller::Core::DownloadManager

namespace BramoInstaller::InstallClient::Operations {

/// Downloads the bootstrapper archive of a download-only run into the download folder, checks it and
/// unpacks it there; an archive that lies in the package's own folder is taken from there without a
/// download. A failed download reports ConnectionError and is run again when the run resumes.
class DownloadBootstrapperOperation : public IOperation
{
    Q_OBJECT

public:
    /// The url is also the operation's id; the download manager is not owned.
    DownloadBootstrapperOperation(const QString& url, const QString& destinationFolder,
                                  const QList<DataModel::CheckSum>& checksums,
                                  Core::DownloadManager::IDownloadManager* downloadManager);
    ~DownloadBootstrapperOperation() override;

    /// The archive's copy in the package's local folder, checked and unpacked in place of a download when
    /// it exists; empty when the package came without one.
    void SetLocalSource(const QString& path) { localSource = path; }
    /// The archive's size as the package manifest gives it; a download never writes more.
    void SetArchiveSize(qint64 size) { archiveSize = size; }
    /// The archive's size, unless the package's own copy is taken.
    qint64 DownloadSize() const override;

    QString GetName() const override;
    std::unique_ptr<IInstallProgressInfo> GetProgressInfo() const override;

public Q_SLOTS:
    /// Cancels a running download and reports Cancel at once; nothing without one.
    void Stop() override;

protected:
    void DoExecute() override;

private:
    bool HasLocalArchive() const;
    void DownloadFinished(const Core::DownloadManager::NetResponse& response);
    /// Checks and unpacks the archive, removes it when it was downloaded, and reports the outcome.
    void Finish(const QString& archive, bool downloaded);
    /// Checks and unpacks the archive; true when it matched and was unpacked.
    bool UnpackArchive(const QString& archive);

    QString url;
    QString destinationFolder;
    QString localSource;
    qint64 archiveSize = 0;
    QList<DataModel::CheckSum> checksums;
    Core::DownloadManager::IDownloadManager* downloadManager;
    bool cancelled = false;
    QPointer<Core::DownloadManager::ReplyJobsDownload> job;
};

} // namespace BramoInstaller::InstallClient::Operations
