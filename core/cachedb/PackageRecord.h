#pragma once

#include "core/cachedb/Record.h"

namespace BramoInstaller::PackageManagerCommon::DB {

/// A row of the package table: a package, its version and the installer that brought it.
class PackageRecord : public Record
{
public:
    PackageRecord();
    PackageRecord(const Core::Database::SqliteRecord& row, const QString& prefix);

    QString GetVersion() const { return GetStringValue(QStringLiteral("version")); }
    QString GetInstallerId() const { return GetStringValue(QStringLiteral("installer_id")); }
    QString GetInstallerCachePath() const { return GetStringValue(QStringLiteral("installer_cache_path")); }
    QString GetDownloadCachePath() const { return GetStringValue(QStringLiteral("download_cache_path")); }
};

} // namespace BramoInstaller::PackageManagerCommon::DB
