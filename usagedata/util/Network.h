#pragma once

#include <qarv/qarv.h>

// Whether the machine is on the maker's internal network, told by a DNS look-up of the maker's corporate
// domain (a setting; without one nothing is looked up).
namespace BramoInstaller::Qarv {

enum NetworkStatus : int
{
    kNetworkStatusInternal = 0,
    kNetworkStatusExternal = 1,
    kNetworkStatusUnknown = 2,
};

/// Internal when the domain resolves to a 10.x.x.x address; external when it resolves elsewhere, does not
/// exist, or no domain is configured; unknown when the look-up fails otherwise.
QARV_EXPORT NetworkStatus network_status();
/// network_status, and on the internal network sets http_proxy and https_proxy to the internal proxies
/// where they are unset.
QARV_EXPORT NetworkStatus check_connectivity();

} // namespace BramoInstaller::Qarv
