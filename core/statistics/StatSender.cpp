#include "core/statistics/StatSender.h"

#include "core/log/Log.h"
#include "core/statistics/IMap.h"
#include "core/statistics/IPost.h"
#include "core/statistics/StatisticsSettings.h"

namespace BramoInstaller::Core::Stat {

DownloadManager::IReplyRequest* StatSender::Send(const QMap<QString, QString>& fields,
                                                 DownloadManager::IDownloadManager* downloadManager,
                                                 ConsentStatus consent)
{
    if (StatisticsSettings::IsSendingDisabled()) {
        LogInfo(QStringLiteral("Statistics is not sending due to BRAMO_STATISTICS_DISABLE is set to 1"));
        return nullptr;
    }
    if (consent != ConsentStatus::Yes) {
        LogInfo(QStringLiteral("Statistics is not sending: the user did not agree to send usage data"));
        return nullptr;
    }
    if (mapper == nullptr) {
        LogError(QStringLiteral("Mapper is not set"));
        return nullptr;
    }
    if (poster == nullptr) {
        LogError(QStringLiteral("Poster is not set"));
        return nullptr;
    }
    return poster->Post(mapper->Map(fields), downloadManager);
}

} // namespace BramoInstaller::Core::Stat
