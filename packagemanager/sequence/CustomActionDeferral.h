#pragma once

#include <QList>
#include <QString>

namespace BramoInstaller::DataModel {
class CustomAction;
}

namespace BramoInstaller::PackageManager {
class DataManager;
}

namespace BramoInstaller::PackageManager::Sequence {

/// The folder, named by the package's object id inside the run's log folder, that keeps what a deferred
/// post-remove action needs once the package is gone: its manifest with signature and cached payloads.
QString GetProtectedWorkingDirectory(DataManager* data);

/// Recreates the protected working directory and copies the manifest, its signature and the cached payloads
/// into it. False when a payload could not be copied or the folder not made; a manifest or signature that
/// cannot be copied throws (IO::FileNotFoundException or IO::IOException).
bool PrepareProtectedWorkingDirectory(DataManager* data);

/// Records the actions in the run's session for the complete-session run: which action of which package
/// manifest, with its names resolved now. Throws ArgumentException without a session; parameters that
/// cannot be resolved fail the action as its creation would (CustomActionStepPrepareException unless the
/// action ignores failures or errors are ignored).
void DeferCustomActions(const QList<DataModel::CustomAction>& actions, DataManager* data);

} // namespace BramoInstaller::PackageManager::Sequence
