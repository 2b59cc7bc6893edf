#include "core/download/DownloadTimings.h"

#include <atomic>

namespace BramoInstaller::Core::DownloadManager {

namespace {

constexpr int defaultRequestTimeout = 10000;
constexpr int defaultRangeTimeout = 30000;
constexpr int defaultRetryInterval = 10000;
constexpr int defaultProgressInterval = 2000;
constexpr int defaultConnectionCheckTimeout = 10000;

std::atomic<int> requestTimeout{defaultRequestTimeout};
std::atomic<int> rangeTimeout{defaultRangeTimeout};
std::atomic<int> retryInterval{defaultRetryInterval};
std::atomic<int> progressInterval{defaultProgressInterval};
std::atomic<int> connectionCheckTimeout{defaultConnectionCheckTimeout};

} // namespace

int DownloadTimings::RequestTimeout()
{
    return requestTimeout.load();
}
int DownloadTimings::RangeTimeout()
{
    return rangeTimeout.load();
}
int DownloadTimings::RetryInterval()
{
    return retryInterval.load();
}
int DownloadTimings::ProgressInterval()
{
    return progressInterval.load();
}
int DownloadTimings::ConnectionCheckTimeout()
{
    return connectionCheckTimeout.load();
}

void DownloadTimings::SetRequestTimeout(int ms)
{
    requestTimeout.store(ms);
}
void DownloadTimings::SetRangeTimeout(int ms)
{
    rangeTimeout.store(ms);
}
void DownloadTimings::SetRetryInterval(int ms)
{
    retryInterval.store(ms);
}
void DownloadTimings::SetProgressInterval(int ms)
{
    progressInterval.store(ms > 0 ? ms : 1);
}
void DownloadTimings::SetConnectionCheckTimeout(int ms)
{
    connectionCheckTimeout.store(ms);
}

void DownloadTimings::Reset()
{
    requestTimeout.store(defaultRequestTimeout);
    rangeTimeout.store(defaultRangeTimeout);
    retryInterval.store(defaultRetryInterval);
    progressInterval.store(defaultProgressInterval);
    connectionCheckTimeout.store(defaultConnectionCheckTimeout);
}

} // namespace BramoInstaller::Core::DownloadManager
