#pragma once

#include <string>

// Addresses of the maker's services that a deployment configures. Each comes from its environment
// variable when that is set (also when set to the empty string), else from the key of the same meaning in
// <BRAMO_SYSTEM_ROOT>/etc/bramo/qarv.conf ("key = value" lines, "#" comments), else it is empty. An empty
// address is never contacted or looked up. Their values are never logged.
namespace BramoInstaller::Qarv::Settings {

/// The policy service (QARV_POLICY_SERVICE_URL, policy_service_url).
std::string policy_service_url();
/// The metrics endpoint of default policies (QARV_METRICS_ENDPOINT_URL, metrics_endpoint_url).
std::string metrics_endpoint_url();
/// The DNS domain that tells the maker's internal network (QARV_CORPORATE_DOMAIN, corporate_domain).
std::string corporate_domain();
/// The internal network's proxies (QARV_INTERNAL_HTTP_PROXY, internal_http_proxy; QARV_INTERNAL_HTTPS_PROXY,
/// internal_https_proxy).
std::string internal_http_proxy();
std::string internal_https_proxy();

/// The setting file's path.
std::string settings_file();

} // namespace BramoInstaller::Qarv::Settings
