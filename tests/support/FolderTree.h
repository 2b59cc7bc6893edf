#pragma once

#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

/// Every file, folder and link below a folder (hidden ones too), relative to it, sorted; empty for a
/// missing folder.
QStringList TreeOf(const QString& folder);

/// The files below a folder (hidden ones too, no folders or links to folders), relative to it, sorted.
QStringList FilesBelow(const QString& folder);

/// TreeOf with each link's target and each file's permissions and SHA-256, so that any change shows when
/// two snapshots are compared.
QStringList SnapshotOf(const QString& folder);

} // namespace BramoInstaller::TestSupport
