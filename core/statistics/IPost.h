#pragma once

#include <QMap>
#include <QString>

namespace BramoInstaller::Core::DownloadManager {
class IDownloadManager;
class IReplyRequest;
} // namespace BramoInstaller::Core::DownloadManager

namespace BramoInstaller::Core::Stat {

/// Sends one statistics record. The reply (null when nothing was sent) has no parent: the caller connects
/// to its finished signal and deletes it (deleteLater) once it has the result.
class IPost
{
public:
    virtual ~IPost() = default;
    virtual DownloadManager::IReplyRequest* Post(const QMap<QString, QString>& record,
                                                 DownloadManager::IDownloadManager* downloadManager) = 0;
};

} // namespace BramoInstaller::Core::Stat
