#pragma once

#include <qarv/qarv.h>

#include <string>

// Facts about the machine that metrics may carry; each is empty when the system cannot tell.
namespace BramoInstaller::Qarv {

/// The processor brand string.
QARV_EXPORT std::string cpu_model();
/// The operating system from <BRAMO_SYSTEM_ROOT>/etc/os-release: its PRETTY_NAME, else NAME and VERSION_ID.
QARV_EXPORT std::string os_name();
/// The running program's file name, without folder.
QARV_EXPORT std::string executable_name();
/// The account name of the effective user.
QARV_EXPORT std::string user_name();
/// The hardware address of the last network interface that has one (loopback left out), in lower-case
/// hexadecimal bytes without leading zeros, separated by ":".
QARV_EXPORT std::string mac_address();

} // namespace BramoInstaller::Qarv
