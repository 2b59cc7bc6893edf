#pragma once

#include <QString>

namespace BramoInstaller::InstallClient::Operations {

/// One folder that a location-protection step creates when missing and protects, and that its rollback
/// removes again while empty when the step created it.
struct ProtectedFolder
{
    QString path;
    bool created = false;

    /// Creates (with its parents) and protects the folder; an empty path is only warned about and counts
    /// as success. The label names the folder in the log.
    bool Protect(const QString& label);
    /// When created: logs the line (%1 = the path) and removes the folder's empty sub-folders, then the
    /// folder and its parents while they are empty.
    void RemoveIfCreated(const QString& logLine) const;
};

} // namespace BramoInstaller::InstallClient::Operations
