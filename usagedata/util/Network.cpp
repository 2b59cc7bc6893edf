#include "util/Network.h"

#include "util/DebugLog.h"
#include "util/Environment.h"
#include "util/Settings.h"

#include <cstdlib>
#include <string>

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace BramoInstaller::Qarv {

NetworkStatus network_status()
{
    const std::string domain = Settings::corporate_domain();
    if (domain.empty())
        return kNetworkStatusExternal;
    struct addrinfo hints
    {
    };
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    struct addrinfo* found = nullptr;
    const int error = ::getaddrinfo(domain.c_str(), "domain", &hints, &found);
    if (error == EAI_NONAME || error == EAI_NODATA)
        return kNetworkStatusExternal;
    if (error != 0)
        return kNetworkStatusUnknown;
    NetworkStatus status = kNetworkStatusExternal;
    for (const struct addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET)
            continue;
        const auto* address = reinterpret_cast<const struct sockaddr_in*>(entry->ai_addr);
        if ((ntohl(address->sin_addr.s_addr) >> 24) == 10)
            status = kNetworkStatusInternal;
    }
    ::freeaddrinfo(found);
    return status;
}

NetworkStatus check_connectivity()
{
    const NetworkStatus status = network_status();
    if (status != kNetworkStatusInternal)
        return status;
    const std::pair<const char*, std::string> proxies[] = {{"http_proxy", Settings::internal_http_proxy()},
                                                           {"https_proxy", Settings::internal_https_proxy()}};
    for (const auto& [variable, url] : proxies) {
        if (std::getenv(variable)) {
            // Proxy addresses may carry credentials: the log names the variable only.
            debug_msg(1, std::string("Proxy using ") + variable);
        } else if (!url.empty()) {
            debug_msg(1, std::string("Proxy is not set for internal network, setting ") + variable);
            set_env(variable, url);
        }
    }
    return kNetworkStatusInternal;
}

} // namespace BramoInstaller::Qarv
