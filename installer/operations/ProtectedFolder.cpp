/*
 * Creates, protects and later removes one folder, with the created flag as the link between the
 * two methods: Protect sets it only after mkpath has made a missing folder, and RemoveIfCreated
 * does nothing without it.
 */
#include "installer/operations/ProtectedFolder.h"

#include "core/log/Log.h"
#include "core/utils/FileRemoval.h"
#include "core/utils/ProtectedDirectory.h"

#include <QDir>

namespace BramoInstaller::InstallClient::Operations {

bool ProtectedFolder::Protect(const QString& label)
{
    created = false;
    if (path.isEmpty()) {
        Core::LogWarning(QStringLiteral("Empty %1").arg(label));
        return true;
    }
    if (!QDir(path).exists()) {
        Core::LogInfo(QStringLiteral("Creating %1 '%2'").arg(label, path));
        if (!QDir().mkpath(path)) {
            Core::LogError(QStringLiteral("Failed to create %1 '%2'").arg(label, path));
            return false;
        }
        // Set before the protection is tried, so a folder that was made but could not be protected
        // is still removed on rollback.
        created = true;
    }
    Core::LogInfo(QStringLiteral("Protecting %1").arg(label));
    if (!Core::Utils::ProtectExistingDirectory(path, false)) {
        Core::LogError(QStringLiteral("Failed to protect %1 '%2'").arg(label, path));
        return false;
    }
    return true;
}

void ProtectedFolder::RemoveIfCreated(const QString& logLine) const
{
    if (!created) {
        return;
    }
    Core::LogInfo(logLine.arg(path));
    // Sub-folders go first, since the folder itself can only be empty once they are gone.
    Core::Utils::RemoveEmptyDirectoriesDown(path);
    Core::Utils::RemoveEmptyDirectoriesUp(path, QString());
}

} // namespace BramoInstaller::InstallClient::Operations
