#include "net/TransactionConfig.h"

#include "net/SocketManager.h"

namespace BramoInstaller::Qarv {

std::vector<std::string> TransactionConfig::m_default_headers;

TransactionConfig::TransactionConfig() : headers(m_default_headers) {}
TransactionConfig::TransactionConfig(const TransactionConfig&) = default;
TransactionConfig& TransactionConfig::operator=(const TransactionConfig&) = default;
TransactionConfig::~TransactionConfig() = default;

TransactionConfig::TransactionConfig(TransactionConfig&& other) noexcept
{
    *this = std::move(other);
}

TransactionConfig& TransactionConfig::operator=(TransactionConfig&& other) noexcept
{
    if (this == &other)
        return *this;
    // A moved-from configuration is left empty, not in the standard library's unspecified state.
    for (auto [to, from] : {std::pair{&url, &other.url},
                            {&product_id, &other.product_id},
                            {&body, &other.body},
                            {&proxy, &other.proxy},
                            {&no_proxy, &other.no_proxy},
                            {&user, &other.user},
                            {&password, &other.password},
                            {&response, &other.response},
                            {&error, &other.error}}) {
        *to = std::move(*from);
        from->clear();
    }
    status_code = other.status_code;
    headers = std::move(other.headers);
    other.headers.clear();
    timeout_ms = other.timeout_ms;
    verbose = other.verbose;
    post = other.post;
    no_default_proxy = other.no_default_proxy;
    socket_manager = std::move(other.socket_manager);
    return *this;
}

} // namespace BramoInstaller::Qarv
