#include "provider/OTELDirectMetricProvider.h"

#include "net/SocketManager.h"
#include "provider/NullProvider.h"
#include "util/DebugLog.h"

#include <chrono>
#include <limits>

namespace BramoInstaller::Qarv {

namespace {

// now + limit, saturating; a century stands for "never" and keeps the clock arithmetic in range.
std::chrono::steady_clock::time_point deadlineAfter(int64_t limit_us)
{
    constexpr int64_t kCentury = int64_t{100} * 365 * 24 * 3600 * 1000000;
    return std::chrono::steady_clock::now() +
           std::chrono::microseconds(limit_us < kCentury ? limit_us : kCentury);
}

int64_t millisecondsInMicroseconds(int64_t ms)
{
    return ms > std::numeric_limits<int64_t>::max() / 1000 ? std::numeric_limits<int64_t>::max() : ms * 1000;
}

} // namespace

Provider::~Provider() = default;

std::shared_ptr<Provider> create_provider(const ProviderConfig& config)
{
    if (config.provider_type < 1 || config.provider_type > 3)
        return create_null_provider();
    if (config.endpoint_type != kEndpointTypeMetric)
        return {};
    return std::make_shared<OTELDirectMetricProvider>(config);
}

std::shared_ptr<Provider> create_null_provider()
{
    return std::make_shared<NullProvider>();
}

OTELDirectMetricProvider::OTELDirectMetricProvider(const ProviderConfig& config) : config(config)
{
    try {
        thread = std::thread(&OTELDirectMetricProvider::run, this);
    } catch (const std::exception&) {
        debug_msg(
            1, "The OTEL direct metric provider could not create a transaction thread, not metrics will be "
               "sent.");
    }
}

OTELDirectMetricProvider::~OTELDirectMetricProvider()
{
    stop = true;
    flush(1000);
    if (thread.joinable())
        thread.join();
}

bool OTELDirectMetricProvider::collect(const std::string& metric_name, const std::string& product_id,
                                       const AttributeMap& attribs)
{
    std::size_t queued = 0;
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        queue.push_back({metric_name, product_id, attribs});
        queued = queue.size();
    }
    if (queued >= static_cast<std::size_t>(config.max_queued_metrics > 0 ? config.max_queued_metrics : 0))
        flush(0);
    return true;
}

bool OTELDirectMetricProvider::flush(int64_t wait_limit_us)
{
    if (!thread.joinable())
        return false;
    std::unique_lock<std::mutex> lock(threadMutex);
    wakeRequested = true;
    wake.notify_one();
    if (wait_limit_us > 0) {
        const uint64_t awaited = cycles + 1;
        cycleDone.wait_until(lock, deadlineAfter(wait_limit_us), [&] { return cycles >= awaited; });
    }
    return true;
}

void OTELDirectMetricProvider::configure_network(const std::string& proxy, const std::string& no_proxy,
                                                 bool no_default_proxy)
{
    std::lock_guard<std::mutex> lock(threadMutex);
    config.proxy = proxy;
    config.no_proxy = no_proxy;
    config.no_default_proxy = no_default_proxy;
}

ProviderConfig OTELDirectMetricProvider::get_config()
{
    std::lock_guard<std::mutex> lock(threadMutex);
    return config;
}

TransactionConfig OTELDirectMetricProvider::requestForCycle() const
{
    TransactionConfig request;
    request.url = config.endpoint_url;
    request.product_id = config.product_id;
    request.proxy = config.proxy;
    request.no_proxy = config.no_proxy;
    request.no_default_proxy = config.no_default_proxy;
    request.socket_manager = config.socket_manager;
    request.headers.push_back("Content-Type: application/json");
    return request;
}

void OTELDirectMetricProvider::run()
{
    for (bool last = false; !last;) {
        std::unique_lock<std::mutex> lock(threadMutex);
        if (config.send_interval_ms > 0)
            wake.wait_until(lock, deadlineAfter(millisecondsInMicroseconds(config.send_interval_ms)),
                            [&] { return wakeRequested || stop.load(); });
        wakeRequested = false;
        // A provider that goes away still sends what is queued, once, within the request's time limit.
        last = stop.load();
        TransactionConfig request = requestForCycle();
        send_queue(request);
        ++cycles;
        cycleDone.notify_all();
    }
}

void OTELDirectMetricProvider::send_queue(TransactionConfig& request)
{
    std::lock_guard<std::mutex> lock(queueMutex);
    if (queue.empty())
        return;
    request.body = otlp_metrics_document(config.service_name, queue);
    request.post = true;
    const std::size_t count = queue.size();
    queue.clear();
    if (!request.socket_manager) {
        debug_printf(1, "Failed to post metric Error: no HTTP client, %zu metrics dropped", count);
        return;
    }
    if (!request.socket_manager->request(request)) {
        debug_msg(1, "Failed to post metric Error: " + request.error + " (status " +
                         std::to_string(request.status_code) + ", " + std::to_string(count) +
                         " metrics dropped)");
        return;
    }
    if (request.status_code >= 400)
        debug_msg(1, "Failed to post metric Error: the endpoint answered with status " +
                         std::to_string(request.status_code));
    if (get_debug_level() > 1)
        debug_msg(1, "Collect received this from the server: \n" + request.response);
}

} // namespace BramoInstaller::Qarv
