#include "core/download/DownloadManager.h"

#include "core/download/DownloadController.h"
#include "core/download/DownloadTimings.h"
#include "core/download/MetaTypes.h"
#include "core/download/NetworkAccessManager.h"
#include "core/download/ReplyRequest.h"
#include "core/download/ReplyRequestFile.h"
#include "core/download/TargetFile.h"
#include "core/download/UrlReplacement.h"
#include "core/log/Log.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QThread>
#include <QUrl>

#include <mutex>

namespace BramoInstaller::Core::DownloadManager {

namespace {

const char* const diskErrorText =
    "Download failed.\nFailed to save file %1 on disk - file system error occurred. "
    "Probably you are running out of disk space.";

void StopTransfer(ReplyRequestFile* handle)
{
    handle->Abandon();
}

void StopTransfer(ReplyJobsDownload* handle)
{
    Q_EMIT handle->cancelDownload();
}

// Waits on the calling thread, with its queued events still delivered, until the handle reports or the
// wait is cancelled.
template <typename Handle> NetResponse WaitForFinished(Handle* handle, BlockingWaits& waits)
{
    // A loop that ends without the handle's result (the application quitting every loop) did not download.
    NetResponse response{RC_CANCELED, {}};
    QEventLoop loop;
    QObject::connect(handle, &Handle::finished, &loop, [&response, &loop](const NetResponse& result) {
        response = result;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (!waits.Run(loop)) {
        LogInfo(QStringLiteral("DownloadManager: the blocking download is cancelled"));
        StopTransfer(handle);
        response = NetResponse{RC_CANCELED, {}};
    }
    // Deleted here, not later: on a thread that runs no event loop of its own (a pool thread loading a
    // package) a later deletion would never come.
    delete handle;
    return response;
}

// The threads of the lists. A list stopped for good waits on its thread for a resume that may never come;
// when the application object goes, every such thread is ended and joined, so no download thread outlives
// the process's shutdown. The registry alone deletes the thread objects, and only once they have ended:
// a thread that deleted itself could go while the shutdown still calls it.
struct ListThreads
{
    QMutex mutex;
    QList<QThread*> lists;
};

ListThreads& RunningLists()
{
    static ListThreads threads;
    return threads;
}

void StopRunningLists()
{
    ListThreads& running = RunningLists();
    QList<QThread*> lists;
    {
        QMutexLocker locker(&running.mutex);
        lists.swap(running.lists);
    }
    for (QThread* thread : std::as_const(lists)) {
        thread->quit();
        thread->wait();
        delete thread;
    }
}

void RegisterList(QThread* thread)
{
    static std::once_flag once;
    std::call_once(once, [] { qAddPostRoutine(StopRunningLists); });
    ListThreads& running = RunningLists();
    QMutexLocker locker(&running.mutex);
    running.lists.removeIf([](QThread* entry) {
        if (!entry->isFinished()) {
            return false;
        }
        entry->wait();
        delete entry;
        return true;
    });
    running.lists.append(thread);
}

QNetworkRequest MakeRequest(const QString& url, int timeoutMs)
{
    QNetworkRequest request{QUrl(DownloadManager::ApplyUrlReplacement(url))};
    request.setTransferTimeout(timeoutMs);
    return request;
}

} // namespace

DownloadManager::DownloadManager(QObject* parent)
    : IDownloadManager(parent), networkManager(new NetworkAccessManager(this))
{
    RegisterDownloadMetaTypes();
    UseSystemProxy(true);
}

DownloadManager::~DownloadManager() = default;

QString DownloadManager::ApplyUrlReplacement(const QString& url)
{
    return UrlReplacement::Apply(url);
}

void DownloadManager::AddDownloadUrlReplacement(const QString& pattern, const QString& replacement)
{
    UrlReplacement::Add(pattern, replacement);
}

bool DownloadManager::CheckInternetConnection(const QString& url, int timeoutMs)
{
    DownloadController controller({}, 2);
    return controller.CheckConnection(url, timeoutMs);
}

IReplyRequest* DownloadManager::Post(const QString& url, const QString& body,
                                     const QMap<QByteArray, QByteArray>& headers)
{
    return Post(url, body.toUtf8(), headers);
}

IReplyRequest* DownloadManager::Post(const QString& url, const QByteArray& body,
                                     const QMap<QByteArray, QByteArray>& headers)
{
    return PostLabelled(url, body, headers, QUrl(ApplyUrlReplacement(url)).toString());
}

IReplyRequest* DownloadManager::PostLabelled(const QString& url, const QByteArray& body,
                                             const QMap<QByteArray, QByteArray>& headers,
                                             const QString& label)
{
    auto* handle = new ReplyRequest();
    QNetworkRequest request = MakeRequest(url, DownloadTimings::RequestTimeout());
    LogInfo(QStringLiteral("DownloadManager: Begin post request to '%1'.").arg(label));
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        request.setRawHeader(it.key(), it.value());
    }
    QNetworkReply* reply = networkManager->post(request, body);
    connect(
        reply, &QNetworkReply::finished, this,
        [label] { LogInfo(QStringLiteral("DownloadManager: Completed post request to '%1'.").arg(label)); },
        Qt::QueuedConnection);
    connect(reply, &QNetworkReply::finished, handle, &ReplyRequest::HTTPRequestFinished,
            Qt::QueuedConnection);
    return handle;
}

IReplyRequest* DownloadManager::Get(const QString& url)
{
    auto* handle = new ReplyRequest();
    QNetworkReply* reply = networkManager->get(MakeRequest(url, DownloadTimings::RequestTimeout()));
    connect(reply, &QNetworkReply::finished, handle, &ReplyRequest::HTTPRequestFinished,
            Qt::QueuedConnection);
    return handle;
}

IReplyRequest* DownloadManager::GetFileAsync(const Job& job, bool overwrite)
{
    return StartFileDownload(job, overwrite, networkManager);
}

ReplyRequestFile* DownloadManager::StartFileDownload(const Job& job, bool overwrite,
                                                     QNetworkAccessManager* network)
{
    auto* handle = new ReplyRequestFile();
    const bool refused = job.path.isEmpty() || (QFileInfo::exists(job.path) && !overwrite) ||
                         !OpenTargetFile(handle->TargetFile(), job.path, QIODevice::WriteOnly);
    if (refused) {
        LogUserInterfaceError(QString::fromUtf8(diskErrorText).arg(QFileInfo(job.path).absoluteFilePath()));
        Q_EMIT handle->finishedInternalQueued(NetResponse{RC_FILE_SYSTEM_ERROR, {}});
        return handle;
    }
    const QNetworkRequest request = MakeRequest(job.url, DownloadTimings::RequestTimeout());
    LogInfo(QStringLiteral("<GetFileAsync>: request '%1'.").arg(request.url().toString()));
    QNetworkReply* reply = network->get(request);
    handle->SetReply(reply);
    handle->SetSizeLimit(job.size);
    connect(reply, &QNetworkReply::errorOccurred, handle, &ReplyRequestFile::downloadFailed,
            Qt::QueuedConnection);
    connect(reply, &QNetworkReply::readyRead, handle, &ReplyRequestFile::downloadFileReadyRead,
            Qt::QueuedConnection);
    connect(reply, &QNetworkReply::finished, handle, &ReplyRequestFile::downloadFileFinished,
            Qt::QueuedConnection);
    return handle;
}

ReplyJobsDownload* DownloadManager::GetFilesAsync(const QList<Job>& jobs)
{
    LogInfo(QStringLiteral("DownloadManager::GetFilesAsync"));
    auto* handle = new ReplyJobsDownload();
    auto* controller = new DownloadController(jobs, 2);
    auto* thread = new QThread();
    // The thread object belongs to the application's thread, whose loop runs its deferred deletion: a
    // pool thread that asks for a list (a package loading its early files) runs no loop afterwards, and
    // the thread object would never be freed there.
    if (QCoreApplication::instance() != nullptr) {
        thread->moveToThread(QCoreApplication::instance()->thread());
    }
    controller->moveToThread(thread);

    connect(thread, &QThread::started, controller, &DownloadController::StartDownload);
    connect(handle, &ReplyJobsDownload::cancelDownload, controller, &DownloadController::ExternalCancel);
    connect(handle, &ReplyJobsDownload::resumeDownload, controller, &DownloadController::ResumeDownload);
    connect(controller, &DownloadController::FileDownloadComplete, handle, &ReplyJobsDownload::onJobComplete);
    connect(controller, &DownloadController::OnProgress, handle,
            [handle](qint64 current, qint64 total, qint64 speed) {
                Q_EMIT handle->onProgress(static_cast<quint64>(current), static_cast<quint64>(total),
                                          static_cast<quint64>(speed));
            });
    connect(controller, &DownloadController::RetryScheduled, handle, &ReplyJobsDownload::retrying);
    connect(controller, &DownloadController::Finished, handle, &ReplyJobsDownload::finished);
    connect(controller, &DownloadController::DownloadComplete, thread, &QThread::quit);
    connect(controller, &DownloadController::DownloadComplete, controller, &QObject::deleteLater);
    // A list whose handle is gone can no longer be resumed: its stopped controller ends with it.
    connect(handle, &QObject::destroyed, controller, &QObject::deleteLater);
    connect(controller, &QObject::destroyed, thread, &QThread::quit, Qt::DirectConnection);
    // A thread ended from outside (at shutdown) still frees its controller on the way out.
    connect(thread, &QThread::finished, controller, &QObject::deleteLater);
    RegisterList(thread);
    thread->start(QThread::InheritPriority);
    return handle;
}

NetResponse DownloadManager::GetFiles(const QList<Job>& jobs)
{
    return WaitForFinished(GetFilesAsync(jobs), blockingWaits);
}

NetResponse DownloadManager::GetFile(const Job& job, bool overwrite)
{
    if (QThread::currentThread() == networkManager->thread()) {
        return WaitForFinished(StartFileDownload(job, overwrite, networkManager), blockingWaits);
    }
    // A network access object serves only the thread it belongs to. A download that waits on another
    // thread (a pool thread loading a package) gets one of its own there, which takes the transfer's
    // objects with it when the wait is over, instead of leaving them to a loop that thread never runs.
    NetworkAccessManager network;
    return WaitForFinished(StartFileDownload(job, overwrite, &network), blockingWaits);
}

void DownloadManager::CancelBlockingDownloads()
{
    LogInfo(QStringLiteral("DownloadManager: cancel the blocking downloads"));
    blockingWaits.Cancel();
}

void DownloadManager::RefuseBlockingDownloads()
{
    LogInfo(QStringLiteral("DownloadManager: cancel the blocking downloads and refuse later ones"));
    blockingWaits.Refuse();
}

void DownloadManager::UseSystemProxy(bool use)
{
    Log::Instance().WriteFormatted(LogLevel::Info, false,
                                   QStringLiteral("DownloadManager use system proxy: [{0}]"), use);
    QNetworkProxyFactory::setUseSystemConfiguration(use);
}

void DownloadManager::SetProxy(const QString& host, quint16 port, const QString& user,
                               const QString& password)
{
    QNetworkProxy proxy(QNetworkProxy::HttpProxy);
    QString bareHost = host;
    if (bareHost.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)) {
        bareHost.remove(0, 7);
    } else if (bareHost.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)) {
        bareHost.remove(0, 8);
    }
    proxy.setHostName(bareHost);
    proxy.setPort(port);
    const QString message = QStringLiteral("Proxy configuration is set to [{0}:{1}]");
    Log::Instance().WriteFormatted(LogLevel::Info, true, message, host, port);
    Log::Instance().WriteFormatted(LogLevel::Info, false, message, host, port);
    if (!user.isEmpty() && !password.isEmpty()) {
        LogInfo(QStringLiteral("DownloadManager set proxy login/password"));
        proxy.setUser(user);
        proxy.setPassword(password);
    }
    QNetworkProxy::setApplicationProxy(proxy);
}

void DownloadManager::Reset()
{
    LogInfo(QStringLiteral("DownloadManager reset proxy settings"));
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy, QString(), 0));
}

} // namespace BramoInstaller::Core::DownloadManager

#include "moc_DownloadManager.cpp"
