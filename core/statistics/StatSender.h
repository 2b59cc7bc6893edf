#pragma once

#include "core/statistics/ConsentStatus.h"

#include <QMap>
#include <QString>

namespace BramoInstaller::Core::DownloadManager {
class IDownloadManager;
class IReplyRequest;
} // namespace BramoInstaller::Core::DownloadManager

namespace BramoInstaller::Core::Stat {

class IMap;
class IPost;

/// Maps the statistics fields to a record and posts it, when the user agreed to send usage data and
/// BRAMO_STATISTICS_DISABLE does not stop it.
class StatSender
{
public:
    /// Both pointers are borrowed and must outlive the sender.
    StatSender(IMap* mapper, IPost* poster) : mapper(mapper), poster(poster) {}

    /// The poster's reply, or null when nothing was sent (consent other than Yes, sending disabled, no
    /// mapper, poster or download manager): then no finished signal will ever come, and a caller that
    /// waits for one must not.
    DownloadManager::IReplyRequest* Send(const QMap<QString, QString>& fields,
                                         DownloadManager::IDownloadManager* downloadManager,
                                         ConsentStatus consent);

private:
    IMap* mapper;
    IPost* poster;
};

} // namespace BramoInstaller::Core::Stat
