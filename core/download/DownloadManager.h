#pragma once

#include "core/download/BlockingWaits.h"
#include "core/download/IDownloadManager.h"

class QNetworkAccessManager;

namespace BramoInstaller::Core::DownloadManager {

class NetworkAccessManager;
class ReplyRequestFile;

/// The download manager of an engine: in-memory requests and single-file downloads go through its own
/// network manager on its thread (a blocking download on another thread through one of that thread's,
/// for the length of the wait); each download list runs on a thread of its own with its own
/// controller. Proxy settings and URL replacements are process-wide.
class DownloadManager : public IDownloadManager
{
    Q_OBJECT

public:
    explicit DownloadManager(QObject* parent = nullptr);
    ~DownloadManager() override;

    bool CheckInternetConnection(const QString& url, int timeoutMs) override;
    IReplyRequest* Post(const QString& url, const QString& body,
                        const QMap<QByteArray, QByteArray>& headers) override;
    IReplyRequest* Post(const QString& url, const QByteArray& body,
                        const QMap<QByteArray, QByteArray>& headers) override;
    IReplyRequest* PostLabelled(const QString& url, const QByteArray& body,
                                const QMap<QByteArray, QByteArray>& headers, const QString& label) override;
    IReplyRequest* Get(const QString& url) override;
    IReplyRequest* GetFileAsync(const Job& job, bool overwrite) override;
    ReplyJobsDownload* GetFilesAsync(const QList<Job>& jobs) override;
    NetResponse GetFiles(const QList<Job>& jobs) override;
    NetResponse GetFile(const Job& job, bool overwrite) override;
    void CancelBlockingDownloads() override;
    void RefuseBlockingDownloads() override;
    void UseSystemProxy(bool use) override;
    void SetProxy(const QString& host, quint16 port, const QString& user, const QString& password) override;
    void Reset() override;
    void AddDownloadUrlReplacement(const QString& pattern, const QString& replacement) override;

    /// The URL a request is built from: the caller's URL after the process-wide replacements.
    static QString ApplyUrlReplacement(const QString& url);

private:
    ReplyRequestFile* StartFileDownload(const Job& job, bool overwrite, QNetworkAccessManager* network);

    NetworkAccessManager* networkManager; // owned as a child
    BlockingWaits blockingWaits;
};

} // namespace BramoInstaller::Core::DownloadManager
