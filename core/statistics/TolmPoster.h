#pragma once

#include "core/statistics/IPost.h"

namespace BramoInstaller::Core::Stat {

/// Posts a legacy record as one JSON event to the statistics service: the production endpoint, or the
/// test endpoint when BRAMO_STATISTICS_TEST is exactly "1". The body goes to the log with the event key
/// left empty; neither the key nor the service's address is ever logged.
class TolmPoster : public IPost
{
public:
    DownloadManager::IReplyRequest* Post(const QMap<QString, QString>& record,
                                         DownloadManager::IDownloadManager* downloadManager) override;

    /// "https://<host>/orchestrator/api/ulvenordata/RecordUlvenorData?deviceId=..." for the endpoint in
    /// force; empty when its host setting is empty.
    static QString EndpointUrl();
};

} // namespace BramoInstaller::Core::Stat
