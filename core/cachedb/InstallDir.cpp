#include "core/cachedb/InstallDir.h"

#include "core/log/Log.h"

namespace BramoInstaller::PackageManagerCommon::DB {

InstallDir::InstallDir()
{
    AddKey(QStringLiteral("path"));
}

InstallDir::InstallDir(const Core::Database::SqliteRecord& row, const QString& prefix) : InstallDir()
{
    Core::LogDebug(QStringLiteral("Initializing install dir instance. Record to get install dir info from:"));
    InitFromRow(row, prefix);
}

InstallDir::InstallDir(const QString& id, const QString& path, quint64 recordId) : InstallDir()
{
    SetId(id);
    SetValue(QStringLiteral("path"), path);
    SetValue(QStringLiteral("record_id"), QVariant::fromValue<quint64>(recordId));
}

} // namespace BramoInstaller::PackageManagerCommon::DB
