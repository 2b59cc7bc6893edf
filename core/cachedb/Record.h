#pragma once

#include "core/database/SqliteStatement.h"

#include <QMap>
#include <QString>
#include <QVariant>

namespace BramoInstaller::PackageManagerCommon::DB {

/// One row of a cache-database table as column name -> value. Copies share the values until one of
/// them changes. A derived class only fixes which columns (keys) it has and their defaults.
class Record
{
public:
    Record();
    virtual ~Record();
    Record(const Record&) = default;
    Record& operator=(const Record&) = default;

    /// The "record_id" column as an unsigned number, 0 when it is absent or not numeric.
    virtual quint64 GetRecordId() const;
    virtual QString GetId() const;
    virtual void SetId(const QString& id);
    /// The column names for a SELECT: "a,b,c" without an alias; "x.a AS x_a,x.b AS x_b,..." with one.
    virtual QString GetColumnList(const QString& alias) const;

    QString GetStringValue(const QString& column) const;
    QVariant GetValue(const QString& column) const { return values.value(column); }
    /// Every column with its value, ordered by column name.
    const QMap<QString, QVariant>& GetValues() const { return values; }
    /// Takes the value of each key from the row's column "<prefix>_<key>" (or "<key>" without a prefix);
    /// keys without such a column keep their values, other columns are ignored.
    void InitFromRow(const Core::Database::SqliteRecord& row, const QString& prefix);

protected:
    /// Adds a key with an empty value; for the constructors of derived records.
    void AddKey(const QString& key, const QVariant& value = QString());
    void SetValue(const QString& key, const QVariant& value) { values.insert(key, value); }

private:
    QMap<QString, QVariant> values;
};

} // namespace BramoInstaller::PackageManagerCommon::DB
