#pragma once

#include "core/download/NetResponse.h"

#include <QObject>

namespace BramoInstaller::Core::DownloadManager {

/// The handle of one asynchronous request. A result known before the creating call returns goes out
/// through finishedInternalQueued, so it reaches finished only from the event loop, after the caller
/// has connected.
class IReplyRequest : public QObject
{
    Q_OBJECT

public:
    explicit IReplyRequest(QObject* parent = nullptr);
    ~IReplyRequest() override = default;

Q_SIGNALS:
    void finished(BramoInstaller::Core::DownloadManager::NetResponse mNetResponse);
    void finishedInternalQueued(BramoInstaller::Core::DownloadManager::NetResponse mNetResponse);

private Q_SLOTS:
    void downloadCompleteInternalQueued(BramoInstaller::Core::DownloadManager::NetResponse mNetResponse);
};

} // namespace BramoInstaller::Core::DownloadManager
