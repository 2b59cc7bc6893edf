#include "core/cachedb/PackageRecord.h"

#include "core/log/Log.h"

namespace BramoInstaller::PackageManagerCommon::DB {

PackageRecord::PackageRecord()
{
    AddKey(QStringLiteral("version"));
    AddKey(QStringLiteral("installer_id"));
    AddKey(QStringLiteral("installer_cache_path"));
    AddKey(QStringLiteral("download_cache_path"));
}

PackageRecord::PackageRecord(const Core::Database::SqliteRecord& row, const QString& prefix) : PackageRecord()
{
    Core::LogDebug(QStringLiteral("Initializing package instance. Record to get package info from:"));
    InitFromRow(row, prefix);
}

} // namespace BramoInstaller::PackageManagerCommon::DB
