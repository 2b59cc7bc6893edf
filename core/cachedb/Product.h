#pragma once

#include "core/cachedb/Component.h"

namespace BramoInstaller::PackageManagerCommon::DB {

/// A component row that is a product: its type is "product" whatever the row holds.
class Product : public Component
{
public:
    Product();
    Product(const Core::Database::SqliteRecord& row, const QString& prefix);
};

} // namespace BramoInstaller::PackageManagerCommon::DB
