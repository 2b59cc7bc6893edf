/*
 * Passes a result on through a queued connection from the handle to itself, so the code that emits
 * it returns before finished goes out.
 */
#include "core/download/IReplyRequest.h"

#include "core/download/MetaTypes.h"

namespace BramoInstaller::Core::DownloadManager {

IReplyRequest::IReplyRequest(QObject* parent) : QObject(parent)
{
    // A queued connection stores a copy of its argument, so the types are registered first.
    RegisterDownloadMetaTypes();
    connect(this, &IReplyRequest::finishedInternalQueued, this,
            &IReplyRequest::downloadCompleteInternalQueued, Qt::QueuedConnection);
}

void IReplyRequest::downloadCompleteInternalQueued(NetResponse mNetResponse)
{
    Q_EMIT finished(mNetResponse);
}

} // namespace BramoInstaller::Core::DownloadManager

#include "moc_IReplyRequest.cpp"
