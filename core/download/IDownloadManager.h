#pragma once

#include "core/download/IReplyRequest.h"
#include "core/download/Job.h"
#include "core/download/NetResponse.h"
#include "core/download/ReplyJobsDownload.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

namespace BramoInstaller::Core::DownloadManager {

/// The HTTP(S) client of the engines. Handles returned by the asynchronous operations have no parent:
/// the caller connects to them and deletes them (deleteLater) once it has the result.
class IDownloadManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IDownloadManager() override = default;

    virtual bool CheckInternetConnection(const QString& url, int timeoutMs) = 0;
    virtual IReplyRequest* Post(const QString& url, const QString& body,
                                const QMap<QByteArray, QByteArray>& headers) = 0;
    virtual IReplyRequest* Post(const QString& url, const QByteArray& body,
                                const QMap<QByteArray, QByteArray>& headers) = 0;
    /// A post whose log lines name the request by the label instead of its address, for services whose
    /// address is a setting that stays out of the logs.
    virtual IReplyRequest* PostLabelled(const QString& url, const QByteArray& body,
                                        const QMap<QByteArray, QByteArray>& headers,
                                        const QString& label) = 0;
    virtual IReplyRequest* Get(const QString& url) = 0;
    virtual IReplyRequest* GetFileAsync(const Job& job, bool overwrite) = 0;
    virtual ReplyJobsDownload* GetFilesAsync(const QList<Job>& jobs) = 0;
    virtual NetResponse GetFiles(const QList<Job>& jobs) = 0;
    virtual NetResponse GetFile(const Job& job, bool overwrite) = 0;
    /// Ends every GetFile and GetFiles of this manager that waits right now, from any thread: each stops
    /// its transfer and answers RC_CANCELED. Later calls wait as before.
    virtual void CancelBlockingDownloads() = 0;
    /// The same, and every later GetFile and GetFiles answers RC_CANCELED at once: for a run that ends.
    virtual void RefuseBlockingDownloads() = 0;
    virtual void UseSystemProxy(bool use) = 0;
    virtual void SetProxy(const QString& host, quint16 port, const QString& user,
                          const QString& password) = 0;
    virtual void Reset() = 0;
    virtual void AddDownloadUrlReplacement(const QString& pattern, const QString& replacement) = 0;

Q_SIGNALS:
    void NetRequestComplete(BramoInstaller::Core::DownloadManager::NetResponse mNetResponse);
};

} // namespace BramoInstaller::Core::DownloadManager
