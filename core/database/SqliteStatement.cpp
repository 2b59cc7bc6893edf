/*
 * Runs SQL on a borrowed SQLite connection and turns result rows into maps from column name to
 * value. The usual path is Prepare, the binds, then GetAll for rows or ExecutePrepared for a
 * statement without rows; Insert walks that whole path itself. Execute hands its text straight to
 * the connection and leaves the prepared handle alone. A failing SQLite call is logged with its
 * code and thrown as SqliteException, except in Finalize, which logs only, and Reset, which
 * ignores the result.
 */
#include "core/database/SqliteStatement.h"

#include "core/database/DebugLogging.h"

#include "core/exception/ArgumentException.h"
#include "core/exception/CoreException.h"
#include "core/exception/InvalidOperationException.h"
#include "core/exception/SqliteException.h"
#include "core/log/Log.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <QStringList>

#include <utility>

namespace BramoInstaller::Core::Database {

SqliteStatement::SqliteStatement(sqlite3* connection) : connection(connection)
{
    if (connection == nullptr) {
        throw ArgumentException(
            QStringLiteral("Null sqlite db pointer passed to SqliteStatement constructor."));
    }
}

// The handle is taken over and the source is left with null, so just one of the two destructors
// finalizes it. The source keeps its connection and could prepare again.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : insertConflictPolicy(other.insertConflictPolicy), statement(std::exchange(other.statement, nullptr)),
      connection(other.connection), columnNames(std::move(other.columnNames))
{
}

SqliteStatement::~SqliteStatement()
{
    Finalize();
}

void SqliteStatement::Prepare(const QString& sql)
{
    // Preparing over a live handle would leak it. Finalize also clears the cached column names,
    // which matters because GetRecord compares only their number: two queries with three columns
    // each would otherwise share the names of the first.
    if (statement != nullptr) {
        LogDebug(QStringLiteral("Finalizing previous statement."));
        Finalize();
    }
    LogDebug(QStringLiteral("Preparing statement: %1").arg(sql));
    const QByteArray text = sql.toUtf8();
    // The length -1 reads up to the terminating zero. The tail pointer is null, so only the first
    // statement of the text is compiled and the rest is ignored. Text without any SQL, such as a
    // lone comment, succeeds with a null handle; the next bind or run then throws
    // InvalidOperationException.
    const int result = sqlite3_prepare_v2(connection, text.constData(), -1, &statement, nullptr);
    if (result != SQLITE_OK) {
        LogError(QStringLiteral("Failed to prepare SQL statement, error code %1, statement pointer %2")
                     .arg(result)
                     .arg(reinterpret_cast<quintptr>(statement)));
        sqlite3_finalize(statement);
        statement = nullptr;
        throw SqliteException(QStringLiteral("Error preparing SQL statement."), connection);
    }
}

void SqliteStatement::BindText(int index, const QString& value)
{
    LogDebug(QStringLiteral("Binding value %1 to index %2.").arg(value).arg(index));
    if (statement == nullptr) {
        throw InvalidOperationException(QStringLiteral("Cannot bind: statement is not initialized."));
    }
    // SQLite keeps its own copy, so the caller's string may be a temporary.
    const int result = sqlite3_bind_text16(
        statement, index, value.utf16(), static_cast<int>(value.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
    // SQLite refuses an index outside 1 to the number of parameters, and also any bind after a
    // step that no reset has followed. Call Reset before binding again after GetAll.
    if (result != SQLITE_OK) {
        LogError(QStringLiteral("Failed to bind text value to SQL statement, error code: %1").arg(result));
        throw SqliteException(QStringLiteral("Unable to bind value."), connection);
    }
}

void SqliteStatement::BindInt(int index, qint64 value)
{
    LogDebug(QStringLiteral("Binding value %1 to index %2.").arg(value).arg(index));
    if (statement == nullptr) {
        throw InvalidOperationException(QStringLiteral("Cannot bind: statement is not initialized."));
    }
    const int result = sqlite3_bind_int64(statement, index, value);
    if (result != SQLITE_OK) {
        LogError(QStringLiteral("Failed to bind integer value to SQL statement, error code: %1").arg(result));
        throw SqliteException(QStringLiteral("Unable to bind value."), connection);
    }
}

// sqlite3_exec runs the statements of the text one by one and stops at the first failure. Those
// before it keep their effect unless a transaction around them is rolled back. Rows are dropped,
// since no callback is given.
void SqliteStatement::Execute(const QString& sql)
{
    LogInfo(QStringLiteral("Executing statement: %1").arg(sql));
    const QByteArray text = sql.toUtf8();
    const int result = sqlite3_exec(connection, text.constData(), nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        LogError(QStringLiteral("Failed to execute SQL statement, error code: %1").arg(result));
        throw SqliteException(QStringLiteral("Sqlite SQL execution failed."), connection);
    }
}

SqliteRecords SqliteStatement::GetAll()
{
    QString expanded;
    if (statement != nullptr) {
        // The expanded text comes from SQLite's own allocator and must go back through
        // sqlite3_free. It can be null when memory runs out, which gives an empty string here.
        char* text = sqlite3_expanded_sql(statement);
        expanded = QString::fromUtf8(text);
        sqlite3_free(text);
    }
    LogInfo(
        QStringLiteral("Executing prepared statement. Statement after bindings are done: %1").arg(expanded));
    LogInfo(QStringLiteral("Getting all records."));
    if (statement == nullptr) {
        throw InvalidOperationException(
            QStringLiteral("Step will not be executed: statement is not initialized (not prepared)."));
    }
    const bool debug = IsDebugLogging();
    SqliteRecords records;
    // A query with two rows steps ROW, ROW, DONE and answers a list of two; one without rows
    // answers an empty list, not an error. If a later step fails, the rows gathered so far are
    // lost with the exception.
    for (;;) {
        if (debug) {
            LogDebug(QStringLiteral("Executing step."));
        }
        const int result = sqlite3_step(statement);
        if (result == SQLITE_ROW) {
            records.append(GetRecord());
        } else if (result == SQLITE_DONE) {
            return records;
        } else {
            LogError(QStringLiteral("Failed to evaluate SQL statement, error code: %1").arg(result));
            throw SqliteException(QStringLiteral("Sqlite step failed."), connection);
        }
    }
}

// Reads the row the last sqlite3_step stopped on, so it is meaningful only right after a step that
// answered SQLITE_ROW, as in GetAll. Two result columns with the same name share one key and the
// later one wins; give them different aliases to keep both.
SqliteRecord SqliteStatement::GetRecord()
{
    if (statement == nullptr) {
        throw InvalidOperationException(
            QStringLiteral("Get record skipping: statement is not initialized (not prepared)."));
    }
    const int count = sqlite3_column_count(statement);
    const bool debug = IsDebugLogging();
    if (debug) {
        LogDebug(QStringLiteral("Query result columns count: %1.").arg(count));
    }
    // The cache is empty after Prepare, so the first row fills it and the following rows reuse it.
    if (columnNames.size() != count) {
        columnNames.clear();
        for (int column = 0; column < count; ++column) {
            columnNames.append(QString::fromUtf8(sqlite3_column_name(statement, column)));
        }
    }
    SqliteRecord record;
    for (int column = 0; column < count; ++column) {
        const QString& name = columnNames.at(column);
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            record.insert(name, QVariant::fromValue<qint64>(sqlite3_column_int64(statement, column)));
            break;
        case SQLITE_TEXT:
            // The byte count is passed along, so text with an embedded zero character is not cut
            // short.
            record.insert(
                name, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                        sqlite3_column_bytes(statement, column)));
            break;
        case SQLITE_NULL:
            // The key stays in the record for NULL, while the default branch adds none. A missing
            // key therefore means a REAL or BLOB value, or no such column.
            record.insert(name, QString());
            break;
        default:
            break;
        }
    }
    if (debug) {
        DumpRecord(record);
    }
    return record;
}

// There is no chance to bind between the two calls, and SQLite reads an unbound parameter as NULL,
// so this suits SQL without parameters.
SqliteRecords SqliteStatement::ExecuteQuery(const QString& sql)
{
    Prepare(sql);
    return GetAll();
}

int SqliteStatement::ExecutePrepared()
{
    if (statement == nullptr) {
        throw InvalidOperationException(
            QStringLiteral("Cannot execute statement, because it is not initialized (not prepared)."));
    }
    if (IsDebugLogging()) {
        char* text = sqlite3_expanded_sql(statement);
        LogDebug(QStringLiteral("Executing prepared statement. Statement after bindings are done: %1")
                     .arg(QString::fromUtf8(text)));
        sqlite3_free(text);
    }
    const int result = sqlite3_step(statement);
    if (result == SQLITE_DONE) {
        // The reset keeps the bound values, so the statement can run again after rebinding only
        // what changes.
        return sqlite3_reset(statement);
    }
    // Every result but SQLITE_DONE ends here, SQLITE_ROW included: a SELECT that finds a row
    // throws, so use GetAll for it.
    LogError(QStringLiteral("Failed to execute SQL statement prepared, error code: %1").arg(result));
    SqliteException error(QStringLiteral("Sqlite step execution failed."), connection);
    // A failed step leaves the statement unusable until it is reset.
    sqlite3_reset(statement);
    throw error;
}

namespace {

const QString& ConflictPolicyWord(int policy)
{
    static const QString abort = QStringLiteral("ABORT");
    static const QString replace = QStringLiteral("REPLACE");
    static const QString ignore = QStringLiteral("IGNORE");
    switch (policy) {
    case InsertConflictPolicy::Replace:
        return replace;
    case InsertConflictPolicy::Ignore:
        return ignore;
    default:
        return abort;
    }
}

// Names cannot be bound as parameters and are spliced into the SQL, so this check keeps other SQL
// out of them. "file_2" passes; "2file", "a b" and an empty name throw. \z is used because $ would
// also accept a trailing newline.
void RequireIdentifier(const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_]*\\z"));
    if (!identifier.match(name).hasMatch()) {
        throw ArgumentException(QStringLiteral("'%1' is not a table or column name.").arg(name));
    }
}

} // namespace

void SqliteStatement::Insert(const QString& table, const SqliteRecord& record)
{
    LogInfo(QStringLiteral("Inserting data into table '%1'.").arg(table));
    RequireIdentifier(table);
    // Both lists grow together, so position i names the same column in each. A record with name
    // "x", record_id 5 and size 7 gives "(name,size) VALUES(?,?)", with "x" bound to 1 and 7 to 2.
    // When no column is left, the SQL is not valid and Prepare throws.
    QStringList columns;
    QList<QVariant> values;
    for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
        if (it.key() == QStringLiteral("record_id")) {
            continue;
        }
        RequireIdentifier(it.key());
        const int type = it.value().metaType().id();
        // A plain int, a bool or a double is refused too; the caller must store numbers as qint64
        // or quint64.
        if (type != QMetaType::ULongLong && type != QMetaType::LongLong && type != QMetaType::QString) {
            throw CoreException(QStringLiteral("Incorrect data type in record."));
        }
        columns.append(it.key());
        values.append(it.value());
    }
    const QStringList placeholders(columns.size(), QStringLiteral("?"));
    Prepare(QStringLiteral("INSERT OR %1 INTO %2 (%3) VALUES(%4);")
                .arg(ConflictPolicyWord(insertConflictPolicy), table, columns.join(QLatin1Char(',')),
                     placeholders.join(QLatin1Char(','))));
    for (int index = 0; index < values.size(); ++index) {
        const QVariant& value = values.at(index);
        if (value.metaType().id() == QMetaType::QString) {
            BindText(index + 1, value.toString());
        } else {
            // SQLite integers are signed, so an unsigned value above 9223372036854775807 is stored
            // as a negative number.
            BindInt(index + 1, value.toLongLong());
        }
    }
    ExecutePrepared();
}

void SqliteStatement::Reset()
{
    if (statement == nullptr) {
        return;
    }
    // The reset answers the last run's error again, which that run has already reported.
    sqlite3_reset(statement);
    // sqlite3_reset alone keeps the old values. After clearing, a parameter that is not bound
    // again is NULL instead of carrying the last run's value.
    sqlite3_clear_bindings(statement);
}

void SqliteStatement::Finalize()
{
    if (statement == nullptr) {
        LogDebug(QStringLiteral("Statement is not initialized, nothing to finalize."));
        return;
    }
    LogDebug(QStringLiteral("Finalizing the statement."));
    // sqlite3_finalize destroys the statement even when it answers an error, which is that of the
    // last failed run. It is only logged, because the destructor calls this method and must not
    // throw.
    const int result = sqlite3_finalize(statement);
    if (result != SQLITE_OK) {
        LogError(QStringLiteral("Failed to finalize SQL statement, error code: %1").arg(result));
    }
    statement = nullptr;
    columnNames.clear();
}

void DumpRecord(const SqliteRecord& record)
{
    LogDebug(QStringLiteral("Dump of the record:"));
    for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
        // The negative width pads the name on the right to 16 characters, so short names line up;
        // longer ones are not cut.
        LogDebug(QStringLiteral("%1 %2").arg(it.key(), -16).arg(it.value().toString()));
    }
}

} // namespace BramoInstaller::Core::Database
