#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace BramoInstaller::Core::Database {

/// One result row: the result-column name (an AS alias when the query gives one) mapped to its value.
/// INTEGER columns hold a 64-bit integer, TEXT a string, NULL an empty string; REAL and BLOB columns
/// are left out.
using SqliteRecord = QMap<QString, QVariant>;
using SqliteRecords = QList<SqliteRecord>;

/// A prepared statement over a connection it does not own; it must not outlive its SqliteDatabase.
/// Use: Prepare, the binds (parameters numbered from 1), GetAll. Values are bound as copies, so the
/// caller's strings may go away before the statement runs. Execute runs a whole script on the
/// connection, independent of the prepared statement.
class SqliteStatement
{
public:
    /// Throws ArgumentException for a null connection.
    explicit SqliteStatement(sqlite3* connection);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void Prepare(const QString& sql);
    void BindText(int index, const QString& value);
    void BindInt(int index, qint64 value);
    /// Binds the strings with BindText to consecutive parameters, starting at firstIndex.
    template <typename... Texts> void BindValues(int firstIndex, const Texts&... values)
    {
        int index = firstIndex;
        (BindText(index++, values), ...);
    }
    void Execute(const QString& sql);
    /// Steps the prepared statement to its end and answers every row.
    SqliteRecords GetAll();
    /// The current row of the prepared statement.
    SqliteRecord GetRecord();
    SqliteRecords ExecuteQuery(const QString& sql);
    void Finalize();

    int GetInsertConflictPolicy() const { return insertConflictPolicy; }
    void SetInsertConflictPolicy(int policy) { insertConflictPolicy = policy; }

private:
    int insertConflictPolicy = 0;
    sqlite3_stmt* statement = nullptr;
    sqlite3* connection = nullptr;
    QList<QString> columnNames; // of the prepared statement, read once
};

/// Writes the row to the debug log, one "name value" line per column.
void DumpRecord(const SqliteRecord& record);

} // namespace BramoInstaller::Core::Database
