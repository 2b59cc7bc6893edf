#pragma once

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
}

namespace BramoInstaller::PackageManagerCommon {
class Session;
}

namespace BramoInstaller::PackageManager::IDEIntegration {

/// Carries out every IDE action the runs of an installer session recorded: all Visual Studio actions,
/// then all Eclipse actions, each IDE's removals before its installations. The variables only serve to
/// find the shared VSIX installer. 0 when everything succeeded, 1 otherwise (also without a session).
int CompleteSession(const PackageManagerCommon::Session* session,
                    MetaVariables::MetaVariablesManager* variables);

} // namespace BramoInstaller::PackageManager::IDEIntegration
