#include "core/cachedb/Product.h"

#include "core/log/Log.h"

namespace BramoInstaller::PackageManagerCommon::DB {

namespace {
const QString ProductType = QStringLiteral("product");
}

Product::Product() : Component(NoRow{})
{
    SetValue(QStringLiteral("type"), ProductType);
}

Product::Product(const Core::Database::SqliteRecord& row, const QString& prefix) : Product()
{
    Core::LogDebug(QStringLiteral("Initializing Product instance. Record to get product info from:"));
    InitFromRow(row, prefix);
    SetValue(QStringLiteral("type"), ProductType);
}

} // namespace BramoInstaller::PackageManagerCommon::DB
