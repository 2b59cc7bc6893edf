#pragma once

#include <QString>

namespace BramoInstaller::Core {
class LogNamingPolicyUnified;
}

namespace BramoInstaller::InstallClient {

/// The naming policy of every installer log, prefix "installer": one for the whole library. The entry opens
/// the main log through it; the executors point it at the user's log folder or the manifest's sub-folder.
Core::LogNamingPolicyUnified& InstallerLogNamingPolicy();

/// The folder a log opened now would go to (the policy's path for an empty base name, without the file).
QString InstallerLogFolder();

} // namespace BramoInstaller::InstallClient
