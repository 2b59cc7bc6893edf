#pragma once

#include <QList>
#include <QString>

namespace BramoInstaller::Core::Utils {

/// Deletes one file or link (never what a link points to). Throws IO::IOException when the file is still
/// there afterwards; a missing file is only logged.
void RemoveFile(const QString& path);

/// Deletes the files and links of the list and then those listed folders that are empty, deepest first.
/// Folders are never emptied here; each failure is logged and the rest is still tried.
void RemovePath(const QList<QString>& paths);

/// Removes every empty folder in the tree below and including path, depth first. Links are never
/// followed, so nothing outside the tree is touched.
void RemoveEmptyDirectoriesDown(const QString& path);

/// Removes path and then its parents while they are empty. Never removes stopPath, the file-system
/// root, the home folder or the user's standard folders; without a stopPath only the folder the walk
/// starts from may go.
void RemoveEmptyDirectoriesUp(const QString& path, const QString& stopPath = QString());

/// Records the path for removal at the next run of the programs (see Platform::PendingRemovals).
void ScheduleRemoveAfterReboot(const QString& path);

/// Removes what earlier runs scheduled with ScheduleRemoveAfterReboot; called once early in a run.
void ProcessScheduledRemovals();

} // namespace BramoInstaller::Core::Utils
