#pragma once

namespace BramoInstaller::Core::DownloadManager {

/// The waits of the download services, in milliseconds. Process-wide and settable, so tests can
/// shorten them instead of sleeping; the defaults are the product's.
class DownloadTimings
{
public:
    /// Transfer time-out of in-memory requests and single-file downloads (10000).
    static int RequestTimeout();
    /// Transfer time-out of one range request (30000).
    static int RangeTimeout();
    /// Wait before a failed list is tried again (10000).
    static int RetryInterval();
    /// Interval of the progress and speed samples (2000).
    static int ProgressInterval();
    /// Transfer time-out of the connection check made when a list starts (10000).
    static int ConnectionCheckTimeout();

    static void SetRequestTimeout(int ms);
    static void SetRangeTimeout(int ms);
    static void SetRetryInterval(int ms);
    static void SetProgressInterval(int ms);
    static void SetConnectionCheckTimeout(int ms);
    /// Back to the product's values.
    static void Reset();
};

} // namespace BramoInstaller::Core::DownloadManager
