#pragma once

#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

// What an installation of the sample product of scripts/make-sample-repo.sh leaves in the cache database
// and the registry below a system root (the cache database must exist; a missing machine hive holds nothing).

/// The files a full installation puts below the sample's installation folder (without its logs), sorted.
QStringList SampleFiles();
/// The files below an installation folder of the sample (without its logs), sorted: SampleFiles once a
/// full installation is there.
QStringList InstalledSampleFiles(const QString& installFolder);
/// The ids of the components the cache database records as owned, sorted.
QStringList SampleCacheOwners(const QString& systemRoot);
/// The values of the sample's uninstall entry as "name=data", sorted by name.
QStringList SampleUninstallValues(const QString& systemRoot);
/// The product codes of the Windows Installer products the registry records.
QStringList InstalledMsiProducts(const QString& systemRoot);
/// The names of the Add/Remove Programs entries.
QStringList UninstallEntries(const QString& systemRoot);

} // namespace BramoInstaller::TestSupport
