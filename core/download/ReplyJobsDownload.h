#pragma once

#include "core/download/Job.h"
#include "core/download/NetResponse.h"

#include <QObject>

namespace BramoInstaller::Core::DownloadManager {

/// The handle of a download list running on its own thread. The first four signals come from the
/// list's controller; the caller emits cancelDownload and resumeDownload to pause and continue it.
/// Deleting the handle ends the list's thread.
class ReplyJobsDownload : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void onProgress(quint64 current, quint64 total, quint64 speed);
    /// A file of the list failed and is tried again after the retry interval.
    void retrying();
    void finished(BramoInstaller::Core::DownloadManager::NetResponse mNetResponse);
    void onJobComplete(BramoInstaller::Core::DownloadManager::Job job,
                       BramoInstaller::Core::DownloadManager::NetResponse mNetResponse);
    void cancelDownload();
    void resumeDownload();
};

} // namespace BramoInstaller::Core::DownloadManager
