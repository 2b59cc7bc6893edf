#pragma once

#include "core/cachedb/Record.h"

namespace BramoInstaller::PackageManagerCommon::DB {

/// A row of the component table: id, version, language and type ("product" for a product).
class Component : public Record
{
public:
    Component();
    Component(const Core::Database::SqliteRecord& row, const QString& prefix);

    QString GetVersion() const { return GetStringValue(QStringLiteral("version")); }
    QString GetLanguage() const { return GetStringValue(QStringLiteral("language")); }
    QString GetType() const { return GetStringValue(QStringLiteral("type")); }

protected:
    /// For Product, which logs its own line before it reads the row.
    struct NoRow
    {
    };
    explicit Component(NoRow);
};

} // namespace BramoInstaller::PackageManagerCommon::DB
