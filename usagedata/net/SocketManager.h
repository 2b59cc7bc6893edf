#pragma once

#include "net/TransactionConfig.h"

#include <memory>

namespace BramoInstaller::Qarv {

/// The library's HTTP client.
class QARV_EXPORT SocketManager
{
public:
    virtual ~SocketManager();
    /// Carries out the request and writes response, status and error back into it. True when the transfer
    /// completed, whatever the HTTP status; false when it failed or the manager has no HTTP handle.
    virtual bool request(TransactionConfig& config) = 0;
};

/// A new manager with an HTTP handle of its own. One manager carries out one request at a time.
QARV_EXPORT std::shared_ptr<SocketManager> get_socket_manager();

} // namespace BramoInstaller::Qarv
