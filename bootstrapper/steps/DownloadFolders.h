#pragma once

#include <QString>
#include <QStringList>

namespace BramoInstaller::Bootstrapper {

class InstallUnitData;

/// Empties a folder that downloads are written to, then creates and protects it afresh; false (with the
/// error logged) when a leftover cannot be deleted or the folder cannot be protected.
bool PrepareDownloadFolder(const QString& folder);

/// Deletes what the download step fetched for the unit: its package folder, and that folder's parent when
/// nothing else is left in it. A payload that came with the bootstrapper's package is never touched.
void RemoveDownloadedPayload(const InstallUnitData& unit);

/// Removes what runs that never cleaned up (killed outright) left in their run folders below runsFolder:
/// in each run folder ("<timestamp>.<process id>.<count>") whose process is gone, the download folders of
/// the units with these ids ("<id>,v=<version>"), then the run folder itself once nothing else is left in
/// it. The logs of those runs stay; a folder of a process that still runs is never touched.
void RemoveDownloadsOfEndedRuns(const QString& runsFolder, const QStringList& unitIds);

} // namespace BramoInstaller::Bootstrapper
