/*
 * Registers four types with Qt's meta-type system, once per process.
 */
#include "core/download/MetaTypes.h"

#include "core/download/Job.h"
#include "core/download/NetResponse.h"

#include <QNetworkReply>

#include <mutex>

namespace BramoInstaller::Core::DownloadManager {

void RegisterDownloadMetaTypes()
{
    // A thread that arrives while another is registering blocks in call_once until that is done,
    // so no caller returns with names still missing.
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<Job>("Job");
        qRegisterMetaType<NetResponse>("NetResponse");
        qRegisterMetaType<ResponseCode>("Core::DownloadManager::ResponseCode");
        qRegisterMetaType<QNetworkReply::NetworkError>("QNetworkReply::NetworkError");
    });
}

} // namespace BramoInstaller::Core::DownloadManager
