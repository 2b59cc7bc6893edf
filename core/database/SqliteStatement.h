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

/// How an insert treats a row that already exists under a unique index. Any other number behaves as
/// Abort.
enum InsertConflictPolicy : int
{
    Abort = 0,
    Replace = 1,
    Ignore = 2,
};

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
    /// Runs a prepared statement that answers no rows and resets it; answers the reset's result. The
    /// statement with its bound values is logged at debug level only, since the values are the user's
    /// paths and names. Throws InvalidOperationException when nothing is prepared, SqliteException when
    /// the step fails.
    int ExecutePrepared();
    /// Inserts one row: "INSERT OR <policy> INTO <table> (<columns>) VALUES(?,...);" with the columns in
    /// the map's order, without "record_id", and every value bound, never spliced into the text. The
    /// policy word comes from this statement's conflict policy. Unsigned and signed 64-bit integers are
    /// bound as integers, strings as text; another value type throws CoreException "Incorrect data type
    /// in record." before anything runs. A table or column that is not a plain SQL identifier throws
    /// ArgumentException.
    void Insert(const QString& table, const SqliteRecord& record);
    /// Makes a prepared statement ready to be bound and run again: ends a run under way (and with it the
    /// read or write it holds) and clears the bound values. Nothing prepared: nothing to do.
    void Reset();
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
