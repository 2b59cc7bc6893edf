#include "core/cachedb/Component.h"

#include "core/log/Log.h"

namespace BramoInstaller::PackageManagerCommon::DB {

Component::Component() : Component(NoRow{}) {}

Component::Component(NoRow)
{
    AddKey(QStringLiteral("version"));
    AddKey(QStringLiteral("language"));
    AddKey(QStringLiteral("type"));
}

Component::Component(const Core::Database::SqliteRecord& row, const QString& prefix) : Component(NoRow{})
{
    Core::LogDebug(QStringLiteral("Initializing component instance. Record to get component info from:"));
    InitFromRow(row, prefix);
}

} // namespace BramoInstaller::PackageManagerCommon::DB
