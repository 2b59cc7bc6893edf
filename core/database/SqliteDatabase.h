#pragma once

#include <QString>

struct sqlite3;

namespace BramoInstaller::Core::Database {

class SqliteStatement;

/// One SQLite connection to one database file. Nothing is opened by the constructor; Open connects and
/// Close (or the destructor) disconnects. Every connection waits up to BusyTimeoutMilliseconds for a lock
/// another process holds, and a read-write connection puts the file into WAL journal mode, so that the
/// installer can read while the package manager writes. The "-wal" and "-shm" files beside the database
/// stay after the connections close; whoever deletes a database deletes them too.
class SqliteDatabase
{
public:
    enum Mode : int
    {
        ReadOnly = 0,
        ReadWrite = 1,
    };

    static constexpr int BusyTimeoutMilliseconds = 10000;

    SqliteDatabase(const QString& path, int mode);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    /// Throws SqliteException with the user text when the file cannot be opened; a no-op when open.
    void Open();
    /// False when the connection was closed; true when closing failed or nothing was open.
    bool Close();
    bool IsOpen() const;
    /// A statement over this connection; throws ArgumentException when there is none.
    SqliteStatement CreateStatement() const;

    QString GetPath() const { return path; }
    int GetMode() const { return mode; }
    /// The connection handle (owned by this object), null while closed.
    sqlite3* GetHandle() const { return handle; }
    bool IsInTransaction() const { return inTransaction; }

private:
    friend class SqliteTransaction;
    void SetInTransaction(bool value) { inTransaction = value; }
    void ConfigureConnection();
    /// Puts the file into WAL mode, waiting within the busy time-out while another connection writes it.
    void EnterWalMode();

    sqlite3* handle = nullptr;
    QString path;
    int mode = ReadOnly;
    bool inTransaction = false;
};

/// The text shown to the user when the installer database cannot be opened.
extern const QString DatabaseOpenFailedText;

} // namespace BramoInstaller::Core::Database
