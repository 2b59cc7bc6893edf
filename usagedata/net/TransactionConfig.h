#pragma once

#include <qarv/qarv.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BramoInstaller::Qarv {

class SocketManager;

/// One HTTP request, described completely, and its outcome.
struct QARV_EXPORT TransactionConfig
{
    TransactionConfig();
    TransactionConfig(const TransactionConfig&);
    TransactionConfig(TransactionConfig&& other) noexcept;
    TransactionConfig& operator=(const TransactionConfig&);
    TransactionConfig& operator=(TransactionConfig&& other) noexcept;
    ~TransactionConfig();

    std::string url;
    /// Sent as "X-Product-Id: " when not empty.
    std::string product_id;
    std::string body;
    /// Empty: no proxy given.
    std::string proxy;
    /// Hosts that bypass the proxy; empty means "localhost".
    std::string no_proxy;
    std::string user;
    std::string password;
    /// Out: the response body, the transfer's error text and the HTTP status (0 without a response).
    std::string response;
    std::string error;
    int32_t status_code = 0;
    /// Further "Name: value" lines; a copy of m_default_headers to start with.
    std::vector<std::string> headers;
    /// Limit for the connection and, separately, for the whole transfer.
    int64_t timeout_ms = 1000;
    bool verbose = false;
    /// GET when false.
    bool post = true;
    /// Never fall back to the maker's internal proxy.
    bool no_default_proxy = false;
    std::shared_ptr<SocketManager> socket_manager;

    /// Header lines every new configuration starts with; empty at start.
    static std::vector<std::string> m_default_headers;
};

} // namespace BramoInstaller::Qarv
