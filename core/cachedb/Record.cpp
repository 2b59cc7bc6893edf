#include "core/cachedb/Record.h"

#include "core/database/DebugLogging.h"
#include "core/log/Log.h"

#include <QStringList>

namespace BramoInstaller::PackageManagerCommon::DB {

Record::Record()
{
    AddKey(QStringLiteral("record_id"), QVariant::fromValue<quint64>(0));
    AddKey(QStringLiteral("id"));
}

Record::~Record() = default;

quint64 Record::GetRecordId() const
{
    bool ok = false;
    const quint64 id = values.value(QStringLiteral("record_id")).toULongLong(&ok);
    return ok ? id : 0;
}

QString Record::GetId() const
{
    return GetStringValue(QStringLiteral("id"));
}

void Record::SetId(const QString& id)
{
    values.insert(QStringLiteral("id"), id);
}

QString Record::GetColumnList(const QString& alias) const
{
    QStringList columns;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        columns.append(alias.isEmpty() ? it.key() : QStringLiteral("%1.%2 AS %1_%2").arg(alias, it.key()));
    }
    return columns.join(QLatin1Char(','));
}

QString Record::GetStringValue(const QString& column) const
{
    return values.value(column).toString();
}

void Record::InitFromRow(const Core::Database::SqliteRecord& row, const QString& prefix)
{
    Core::LogDebug(QStringLiteral("Initializing Record from DB record data."));
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QString column = prefix.isEmpty() ? it.key() : QStringLiteral("%1_%2").arg(prefix, it.key());
        Core::LogDebug(QStringLiteral("Checking record field '%1'").arg(column));
        const auto found = row.constFind(column);
        if (found != row.constEnd()) {
            Core::LogDebug(QStringLiteral("Initialize record field '%1' with value '%2'.")
                               .arg(it.key(), found->toString()));
            it.value() = found.value();
        }
    }
}

void Record::AddKey(const QString& key, const QVariant& value)
{
    values.insert(key, value);
}

} // namespace BramoInstaller::PackageManagerCommon::DB
