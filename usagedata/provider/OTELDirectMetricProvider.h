#pragma once

#include "provider/OtlpDocument.h"
#include "provider/Provider.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace BramoInstaller::Qarv {

struct TransactionConfig;

/// Queues metrics in memory and posts the whole queue as one OTLP/JSON document from a transaction thread
/// of its own: every send interval, at once when the queue is long or on flush, and a last time when the
/// provider goes away, so nothing queued is dropped unsent.
class OTELDirectMetricProvider : public Provider
{
public:
    explicit OTELDirectMetricProvider(const ProviderConfig& config);
    ~OTELDirectMetricProvider() override;
    OTELDirectMetricProvider(const OTELDirectMetricProvider&) = delete;
    OTELDirectMetricProvider& operator=(const OTELDirectMetricProvider&) = delete;

    bool flush(int64_t wait_limit_us) override;
    bool collect(const std::string& metric_name, const std::string& product_id,
                 const AttributeMap& attribs) override;
    void configure_network(const std::string& proxy, const std::string& no_proxy,
                           bool no_default_proxy) override;
    ProviderConfig get_config() override;

private:
    void run();
    void send_queue(TransactionConfig& request);
    TransactionConfig requestForCycle() const;

    ProviderConfig config;
    // Lock order: threadMutex, then queueMutex; never the other way.
    std::mutex queueMutex;
    std::mutex threadMutex;
    std::condition_variable wake;
    std::condition_variable cycleDone;
    // Guarded by threadMutex: a wake that comes while no one waits is kept, not lost.
    bool wakeRequested = false;
    uint64_t cycles = 0;
    std::atomic<bool> stop{false};
    std::vector<QueuedMetric> queue;
    std::thread thread;
};

} // namespace BramoInstaller::Qarv
