#pragma once

namespace BramoInstaller::Core {
class CoreException;
}

namespace BramoInstaller::PackageManager {
class DataManager;
}

namespace BramoInstaller::PackageManager::Sequence {

/// The rule for a custom action that cannot be created or deferred: with errors ignored the failure is
/// logged and the action left out; otherwise it ends the preparation as CustomActionStepPrepareException
/// with the failure's message.
void HandleCustomActionCreationFailure(const Core::CoreException& error, DataManager* data);

} // namespace BramoInstaller::PackageManager::Sequence
