#pragma once

#include <QString>

namespace BramoInstaller::Core::Stat {

/// The settings of the statistics services (see Platform::Settings: an environment variable, else a file
/// in "<root>/etc/bramo/statistics/", else the default). The event key and the service hosts are never
/// written to a log.
class StatisticsSettings
{
public:
    /// BRAMO_STATISTICS_EVENT_KEY, file "event-key": the statistics service's event key.
    static QString EventKey();
    /// BRAMO_STATISTICS_HOST, file "host": host (and port) of the production endpoint; empty sends nothing.
    static QString ProductionHost();
    /// BRAMO_STATISTICS_TEST_HOST, file "test-host": host (and port) of the test endpoint.
    static QString TestHost();
    /// BRAMO_STATISTICS_INTERNAL_DOMAIN, file "internal-domain": the fragment of the maker's domain that
    /// a machine of the internal network has in its local domain name; empty (the default) matches none.
    static QString InternalDomainFragment();
    /// BRAMO_STATISTICS_INTERNAL_HOST, file "internal-host": the name that resolves to the probe address
    /// on the internal network only; empty (the default) is never looked up.
    static QString InternalHostName();

    /// BRAMO_STATISTICS_DISABLE is "1" or "true" in any letter case.
    static bool IsSendingDisabled();
    /// BRAMO_STATISTICS_TEST is exactly "1".
    static bool UsesTestEndpoint();
};

} // namespace BramoInstaller::Core::Stat
