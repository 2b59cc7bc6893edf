/*
 * Brackets work on a connection between BEGIN and COMMIT or ROLLBACK, each sent through a
 * short-lived statement. The active flag here and the connection's own mark change together, and
 * that mark is what refuses a second transaction on the same connection.
 */
#include "core/database/SqliteTransaction.h"

#include "core/database/SqliteDatabase.h"
#include "core/database/SqliteStatement.h"
#include "core/exception/InvalidOperationException.h"
#include "core/log/Log.h"

namespace BramoInstaller::Core::Database {

SqliteTransaction::SqliteTransaction(SqliteDatabase& database, Kind kind) : database(database)
{
    if (!database.IsOpen()) {
        throw InvalidOperationException(
            QStringLiteral("Cannot begin a transaction on a closed connection to %1.")
                .arg(database.GetPath()));
    }
    if (database.IsInTransaction()) {
        throw InvalidOperationException(
            QStringLiteral("A transaction is already running on the connection to %1.")
                .arg(database.GetPath()));
    }
    LogDebug(QStringLiteral("Start transaction."));
    database.CreateStatement().Execute(kind == Kind::Exclusive ? QStringLiteral("BEGIN EXCLUSIVE;")
                                                               : QStringLiteral("BEGIN IMMEDIATE;"));
    // Marked only once BEGIN has succeeded. When Execute throws, no destructor runs for this
    // object, so a mark set earlier would block every later transaction on the connection.
    database.SetInTransaction(true);
    active = true;
    LogDebug(QStringLiteral("SqliteTransaction: transaction started."));
}

SqliteTransaction::~SqliteTransaction()
{
    if (active) {
        LogWarning(
            QStringLiteral("<SqliteTransaction>: Transaction on %1 was not committed, rolling it back.")
                .arg(database.GetPath()));
        Rollback();
    }
}

void SqliteTransaction::Commit()
{
    if (!active) {
        LogWarning(
            QStringLiteral("SqliteTransaction: skip commiting transaction - transaction not started."));
        return;
    }
    LogDebug(QStringLiteral("SqliteTransaction: committing the transaction."));
    try {
        database.CreateStatement().Execute(QStringLiteral("COMMIT;"));
    } catch (...) {
        // SQLite can keep the transaction open after a failed COMMIT, for example when the
        // database is busy, so it is ended here before the commit's own error goes on to the
        // caller.
        Rollback();
        throw;
    }
    active = false;
    database.SetInTransaction(false);
    LogDebug(QStringLiteral("SqliteTransaction: committed."));
}

void SqliteTransaction::Rollback()
{
    if (!active) {
        return;
    }
    // Cleared before the ROLLBACK runs, so even if that fails the destructor does not repeat it
    // and the connection accepts a new transaction.
    active = false;
    database.SetInTransaction(false);
    try {
        database.CreateStatement().Execute(QStringLiteral("ROLLBACK;"));
    } catch (const CoreException& error) {
        // SQLite may already have rolled back on its own (after an I/O error or a full disk).
        LogWarning(QStringLiteral("<SqliteTransaction>: Rollback on %1 failed: %2")
                       .arg(database.GetPath(), error.GetMessage()));
    }
}

} // namespace BramoInstaller::Core::Database
