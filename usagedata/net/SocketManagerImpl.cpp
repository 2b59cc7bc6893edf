#include "net/SocketManagerImpl.h"

#include "util/Environment.h"
#include "util/Network.h"
#include "util/Settings.h"

#include <curl/curl.h>

namespace BramoInstaller::Qarv {

namespace {

size_t collectChunk(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

std::string proxyFor(const TransactionConfig& config)
{
    if (!config.proxy.empty())
        return config.proxy;
    if (!config.no_default_proxy && network_status() == kNetworkStatusInternal)
        return Settings::internal_http_proxy();
    return {};
}

} // namespace

SocketManager::~SocketManager() = default;

std::shared_ptr<SocketManager> get_socket_manager()
{
    return std::make_shared<SocketManagerImpl>();
}

SocketManagerImpl::SocketManagerImpl()
{
    if (curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK)
        return;
    handle = curl_easy_init();
    if (!handle)
        curl_global_cleanup();
}

SocketManagerImpl::~SocketManagerImpl()
{
    if (!handle)
        return;
    curl_easy_cleanup(handle);
    curl_global_cleanup();
}

void SocketManagerImpl::setOptions(const TransactionConfig& config, std::string& response,
                                   struct curl_slist*& headers)
{
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collectChunk);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response);
    curl_easy_setopt(handle, CURLOPT_VERBOSE, config.verbose ? 1L : 0L);
    curl_easy_setopt(handle, CURLOPT_URL, config.url.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, config.body.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(config.body.size()));
    if (!config.post)
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    const long timeout = config.timeout_ms > 0 ? static_cast<long>(config.timeout_ms) : 0L;
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(handle, CURLOPT_NOPROXY,
                     config.no_proxy.empty() ? "localhost" : config.no_proxy.c_str());
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // An empty proxy string turns off the proxy variables of the environment as well: the configuration
    // alone decides.
    const std::string proxy = proxyFor(config);
    curl_easy_setopt(handle, CURLOPT_PROXY, proxy.c_str());
    if (!config.user.empty())
        curl_easy_setopt(handle, CURLOPT_USERNAME, config.user.c_str());
    if (!config.password.empty())
        curl_easy_setopt(handle, CURLOPT_PASSWORD, config.password.c_str());
    if (!config.product_id.empty())
        headers = curl_slist_append(headers, ("X-Product-Id: " + config.product_id).c_str());
    for (const std::string& line : config.headers)
        headers = curl_slist_append(headers, line.c_str());
    if (headers)
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
}

bool SocketManagerImpl::request(TransactionConfig& config)
{
    if (get_null_socket_enabled())
        return true;
    std::lock_guard<std::mutex> lock(mutex);
    if (!handle)
        return false;
    curl_easy_reset(handle);
    std::string response;
    struct curl_slist* headers = nullptr;
    setOptions(config, response, headers);
    const CURLcode result = curl_easy_perform(handle);
    curl_slist_free_all(headers);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    config.status_code = static_cast<int32_t>(status);
    config.response = std::move(response);
    if (result != CURLE_OK) {
        config.error = curl_easy_strerror(result);
        return false;
    }
    config.error.clear();
    return true;
}

} // namespace BramoInstaller::Qarv
