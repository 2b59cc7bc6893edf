/*
 * Supplies a fixed version built in code, which LogInstallerInfo prints in its banner.
 */
#include "installer/engine/InstallationClientVersion.h"

namespace BramoInstaller::InstallClient {

Core::Version GetInstallationClientVersion()
{
    return Core::Version(4, 4, 9, 2651, QString(), QString());
}

} // namespace BramoInstaller::InstallClient
