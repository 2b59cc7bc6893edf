#pragma once

#include "bootstrapper/steps/Step.h"
#include "core/download/NetResponse.h"

#include <QPointer>

namespace BramoInstaller::Core::DownloadManager {
class IDownloadManager;
class ReplyJobsDownload;
} // namespace BramoInstaller::Core::DownloadManager

namespace BramoInstaller::Bootstrapper {

class FileValidator;

/// Makes sure the unit's payload archive is present and intact: checks the copy in the package folder, or
/// downloads the payloads and checks them. A connection that fails leaves the step without a result and
/// tells the controller (connectionStatusUpdated(false)), so the user can set a proxy and start again; a
/// download that the server refuses is the step's error.
class DownloadStep : public Step
{
    Q_OBJECT

public:
    DownloadStep(std::shared_ptr<InstallUnitData> unit, int share,
                 Core::DownloadManager::IDownloadManager* downloadManager);
    ~DownloadStep() override;

    void Rollback() override;

public Q_SLOTS:
    void Execute() override;

private Q_SLOTS:
    void ResultHandler(BramoInstaller::Core::ReturnCode status) override;
    void ValidationResultHandler(BramoInstaller::Core::ReturnCode returnCode);
    void ValidationDownloadHandler(BramoInstaller::Core::DownloadManager::NetResponse mNetResponse);

private:
    void StartDownload();
    void ReportConnectionLost();
    /// Removes what the download wrote and answers the rollback.
    void FinishRollback();

    std::shared_ptr<FileValidator> validator;
    QPointer<Core::DownloadManager::ReplyJobsDownload> reply;
    Core::DownloadManager::IDownloadManager* downloadManager = nullptr;
    bool downloadStarted = false;
    qint64 lastReportedBytes = 0;
    /// The file of the first job that failed in the running download.
    QString failedFile;
    /// Rollback ran since the last Execute.
    bool rolledBack = false;
};

} // namespace BramoInstaller::Bootstrapper
