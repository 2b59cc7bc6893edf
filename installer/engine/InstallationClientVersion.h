#pragma once

#include "core/version/Version.h"

namespace BramoInstaller::InstallClient {

/// The version of the installation client, 4.4.9.2651.
Core::Version GetInstallationClientVersion();

} // namespace BramoInstaller::InstallClient
