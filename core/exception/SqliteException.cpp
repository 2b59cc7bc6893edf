/*
 * Captures SQLite's error state at construction, so it can still be read after the connection has
 * been used again or closed. Without a connection, both codes stay 0 and the text stays empty.
 */
#include "core/exception/SqliteException.h"

#include <sqlite3.h>

namespace BramoInstaller::Core::Database {

SqliteException::SqliteException(const QString& message) : CoreException(message) {}

SqliteException::SqliteException(const QString& message, sqlite3* connection) : CoreException(message)
{
    if (connection != nullptr) {
        // These calls report the connection's most recent failure, so the exception must be built
        // before another call on it.
        errorCode = sqlite3_errcode(connection);
        extendedErrorCode = sqlite3_extended_errcode(connection);
        // Copied, because SQLite owns the text and may overwrite it.
        errorText = QString::fromUtf8(sqlite3_errmsg(connection));
    }
}

SqliteException::SqliteException(const SqliteException& other) = default;

void SqliteException::raise() const
{
    throw *this;
}

SqliteException* SqliteException::clone() const
{
    return new SqliteException(*this);
}

ExceptionType SqliteException::GetType() const
{
    // Must stay the index of this class in ThrowByType's table.
    return 15;
}

int SqliteException::GetErrorCode() const
{
    return errorCode;
}

int SqliteException::GetExtendedErrorCode() const
{
    return extendedErrorCode;
}

QString SqliteException::GetErrorText() const
{
    return errorText;
}

} // namespace BramoInstaller::Core::Database
