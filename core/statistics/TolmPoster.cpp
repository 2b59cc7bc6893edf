#include "core/statistics/TolmPoster.h"

#include "core/download/IDownloadManager.h"
#include "core/log/Log.h"
#include "core/statistics/EventJson.h"
#include "core/statistics/StatisticsSettings.h"

namespace BramoInstaller::Core::Stat {

QString TolmPoster::EndpointUrl()
{
    const QString host = StatisticsSettings::UsesTestEndpoint() ? StatisticsSettings::TestHost()
                                                                : StatisticsSettings::ProductionHost();
    if (host.isEmpty()) {
        return QString();
    }
    return QStringLiteral("https://%1/orchestrator/api/ulvenordata/RecordUlvenorData"
                          "?deviceId=00000000-0000-0000-0000-000000000001")
        .arg(host);
}

DownloadManager::IReplyRequest* TolmPoster::Post(const QMap<QString, QString>& record,
                                                 DownloadManager::IDownloadManager* downloadManager)
{
    if (downloadManager == nullptr) {
        LogError(QStringLiteral("Post::downloadManager is NULL"));
        return nullptr;
    }
    LogInfo(QStringLiteral("Statistics POST request: %1").arg(BuildEventJsonForLog(record)));
    const QString url = EndpointUrl();
    if (url.isEmpty()) {
        LogInfo(
            QStringLiteral("Statistics POST request is not sent: the statistics service host is not set"));
        return nullptr;
    }
    return downloadManager->PostLabelled(url, BuildEventJson(record).toUtf8(),
                                         {{"content-type", "application/json"}, {"charset", "UTF-8"}},
                                         QStringLiteral("<statistics service>"));
}

} // namespace BramoInstaller::Core::Stat
