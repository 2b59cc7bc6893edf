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
/// unpacks it there. A failed download reports ConnectionError and is run again when the run resumes.
class DownloadBootstrapperOperation : public IOperation
{
    Q_OBJECT

public:
    /// The url is also the operation's id; the download manager is not owned.
    DownloadBootstrapperOperation(const QString& url, const QString& destinationFolder,
                                  const QList<DataModel::CheckSum>& checksums,
                                  Core::DownloadManager::IDownloadManager* downloadManager);
    ~DownloadBootstrapperOperation() override;

    QString GetName() const override;
    std::unique_ptr<IInstallProgressInfo> GetProgressInfo() const override;

public Q_SLOTS:
    /// Cancels a running download and reports Cancel at once; nothing without one.
    void Stop() override;

protected:
    void DoExecute() override;

private:
    void DownloadFinished(const Core::DownloadManager::NetResponse& response);
    /// Checks and unpacks the downloaded archive; true when it matched and was unpacked.
    bool UnpackArchive(const QString& archive);

    QString url;
    QString destinationFolder;
    QList<DataModel::CheckSum> checksums;
    Core::DownloadManager::IDownloadManager* downloadManager;
    bool cancelled = false;
    QPointer<Core::DownloadManager::ReplyJobsDownload> job;
};

} // namespace BramoInstaller::InstallClient::Operations
