#pragma once

#include <QString>

namespace BramoInstaller::Bootstrapper {

class InstallUnitData;

/// Empties a folder that downloads are written to, then creates and protects it afresh; false (with the
/// error logged) when a leftover cannot be deleted or the folder cannot be protected.
bool PrepareDownloadFolder(const QString& folder);

/// Deletes what the download step fetched for the unit: its package folder, and that folder's parent when
/// nothing else is left in it. A payload that came with the bootstrapper's package is never touched.
void RemoveDownloadedPayload(const InstallUnitData& unit);

} // namespace BramoInstaller::Bootstrapper
