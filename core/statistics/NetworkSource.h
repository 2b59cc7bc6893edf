#pragma once

#include <QString>

namespace BramoInstaller::Core::Stat {

/// Where the machine sits: on the maker's internal network (whose statistics are not posted) or outside.
enum NetworkSource : int
{
    NetworkSourceUnknown = 0,
    NetworkSourceInternal = 1,
    NetworkSourceExternal = 2,
};

/// The network source, computed on the first call (which may block on a name look-up) and kept for the
/// process: Unknown while Internet access is suppressed; Internal when the local domain name contains the
/// configured domain fragment, or when the configured internal host name resolves to 127.0.0.2; External
/// otherwise. Nothing is looked up while no internal host name is configured.
int ExternalSource();
/// ExternalSource() is External.
bool IsExternalSource();

/// The same test run afresh, with the local domain name given; ExternalSource() keeps its first answer.
int ComputeNetworkSource(const QString& localDomainName);

} // namespace BramoInstaller::Core::Stat
