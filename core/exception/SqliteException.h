#pragma once

#include "core/exception/CoreException.h"

struct sqlite3;

namespace BramoInstaller::Core::Database {

/// A failure of the SQLite layer, with SQLite's own error code, extended code and error text.
class SqliteException : public CoreException
{
public:
    explicit SqliteException(const QString& message);
    /// Takes the connection's current error code, extended error code and error message.
    SqliteException(const QString& message, sqlite3* connection);
    SqliteException(const SqliteException& other);

    void raise() const override;
    SqliteException* clone() const override;
    ExceptionType GetType() const override;

    int GetErrorCode() const;
    int GetExtendedErrorCode() const;
    QString GetErrorText() const;

private:
    int errorCode = 0;
    int extendedErrorCode = 0;
    QString errorText;
};

} // namespace BramoInstaller::Core::Database
