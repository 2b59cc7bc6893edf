/*
 * Removes the package's entry through the base class and keeps in "removed" what Rollback needs to
 * restore it.
 */
#include "packagemanager/sequence/RemoveARPStep.h"

#include "core/log/Log.h"

namespace BramoInstaller::PackageManager::Sequence {

void RemoveARPStep::Execute()
{
    Core::LogInfo(QStringLiteral("<ARPStep> The Step %1 is started").arg(name));
    // Cleared first, so that a rollback can't restore what an earlier Execute recorded.
    removed = RemovedEntry();
    LogCompleted(RemoveEntry(&removed));
}

void RemoveARPStep::Rollback()
{
    if (!removed.changed) {
        Core::LogInfo(QStringLiteral("Rollback for %1. Nothing to do, skipping.").arg(name));
        return;
    }
    Core::LogInfo(QStringLiteral("Rollback for %1...").arg(name));
    const bool success = RestoreEntry(removed);
    // Forgetting the record makes a second Rollback skip.
    removed = RemovedEntry();
    Core::LogInfo(QStringLiteral("<ARPStep> Rollback for %1 is completed with status %2")
                      .arg(name, success ? QStringLiteral("SUCCESS") : QStringLiteral("FAIL")));
}

} // namespace BramoInstaller::PackageManager::Sequence
