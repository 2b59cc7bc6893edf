#pragma once

namespace BramoInstaller::InstallClient::Operations {

/// Whether a package-manager run of this process ended asking for a restart of the machine; the run's
/// outcome stays a success and the front end can tell the user. Safe from any thread.
class RestartRequirement
{
public:
    static void Set();
    static bool IsSet();
    static void Clear();
};

} // namespace BramoInstaller::InstallClient::Operations
