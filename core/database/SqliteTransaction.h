#pragma once

namespace BramoInstaller::Core::Database {

class SqliteDatabase;

/// A write transaction on an open connection: begun at construction (taking the write lock at once, so
/// two writers wait for each other instead of failing half-way), ended by Commit or Rollback. A
/// transaction that is neither committed nor rolled back when it goes out of scope, because an
/// exception left the block, is rolled back.
class SqliteTransaction
{
public:
    enum class Kind
    {
        Immediate,
        /// Also keeps readers out of a file in rollback-journal mode; the same as Immediate in WAL mode.
        Exclusive,
    };

    /// Throws SqliteException when the transaction cannot begin, InvalidOperationException when the
    /// connection is closed or already in a transaction.
    explicit SqliteTransaction(SqliteDatabase& database, Kind kind = Kind::Immediate);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    /// Throws SqliteException when the commit fails; the transaction is then rolled back. A second
    /// commit, or one after Rollback, only warns.
    void Commit();
    void Rollback();
    bool IsActive() const { return active; }

private:
    SqliteDatabase& database;
    bool active = false;
};

} // namespace BramoInstaller::Core::Database
