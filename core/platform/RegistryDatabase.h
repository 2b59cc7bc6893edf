#pragma once

#include "core/platform/RegistryValue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct sqlite3;

namespace BramoInstaller::Platform {

/// One open hive file with one transaction, for the duration of one registry call. Keys are rows of
/// "registry_keys" (the hive's root is row 1) and values rows of "registry_values"; both carry the name as
/// written and its case-folded form, which is what names are compared by. Every statement binds its
/// names and data as parameters. A transaction that is not committed is rolled back on destruction.
class RegistryDatabase
{
public:
    enum class Access
    {
        Read,
        Write,
    };
    static constexpr qint64 RootKey = 1;

    RegistryDatabase(const QString& path, Access access);
    ~RegistryDatabase();
    RegistryDatabase(const RegistryDatabase&) = delete;
    RegistryDatabase& operator=(const RegistryDatabase&) = delete;

    /// False when the file could not be opened (or, for reading, does not exist).
    bool IsOpen() const { return connection != nullptr; }
    bool Commit();

    /// The key's row, or nothing when a part of the path is missing or the lookup failed (Failed() tells).
    std::optional<qint64> FindKey(const QStringList& parts);
    /// The key's row, creating the missing keys of the path.
    std::optional<qint64> EnsureKey(const QStringList& parts);
    std::optional<RegistryValue> FindValue(qint64 key, const QString& name);
    QList<RegistryValue> Values(qint64 key);
    QStringList SubKeys(qint64 key);
    bool SetValue(qint64 key, const RegistryValue& value);
    /// False when there was no such value.
    bool RemoveValue(qint64 key, const QString& name);
    bool RemoveKey(qint64 key);
    /// Whether any key of the hive holds a value; true when the query fails, so nothing is taken for empty.
    bool HoldsAnyValue();

    /// True after any statement failed; the transaction is then not committed.
    bool Failed() const { return failed; }

    /// What the calling thread's last opened hive failed on: the hive's file and why; empty when it did not
    /// fail.
    static QString LastFailure();

private:
    void Open(Access access);
    void Close();
    bool CreateSchema();
    bool Run(const char* sql);
    void Report(const char* operation);

    sqlite3* connection = nullptr;
    QString path;
    bool inTransaction = false;
    bool failed = false;
};

} // namespace BramoInstaller::Platform
