#pragma once

#include "core/download/IReplyRequest.h"

namespace BramoInstaller::Core::DownloadManager {

/// The handle of an in-memory GET or POST: finished carries the whole body, also of a failed request.
class ReplyRequest : public IReplyRequest
{
    Q_OBJECT

public:
    using IReplyRequest::IReplyRequest;

public Q_SLOTS:
    void HTTPRequestFinished();
};

} // namespace BramoInstaller::Core::DownloadManager
