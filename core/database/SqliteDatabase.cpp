#include "core/database/SqliteDatabase.h"

#include "core/database/SqliteStatement.h"
#include "core/exception/ArgumentException.h"
#include "core/exception/SqliteException.h"
#include "core/log/Log.h"
#include "core/platform/FileSystem.h"
#include "core/utils/PathUtils.h"

#include <QElapsedTimer>
#include <QThread>

#include <sqlite3.h>

namespace BramoInstaller::Core::Database {

const QString DatabaseOpenFailedText = QStringLiteral(
    "Failed to open installer database.\nCheck free disk space and permissions on installer cache directory. "
    "If problem persists, contact support.");

namespace {

const QString LinkRefusalText =
    QStringLiteral("The database \"%1\" is a symbolic link: a database is never opened through a link.");

// How long a connection that found the file busy pauses before it tries again.
constexpr unsigned long RetryPauseMilliseconds = 10;

// The length in pages at which a commit copies the write-ahead log into the database; a package's
// registration writes about ten.
constexpr int WalCheckpointPages = 100;

// Called after every commit with the log's length in pages. Past the limit the log is copied into the
// database and the log file emptied, so that the next opening, which reads the whole log to rebuild its
// index, reads a short one. SQLite's own automatic checkpoint copies but leaves the log to be started
// afresh by a later commit on the same connection; a run that commits and closes never gets there, and
// every run would then read and copy the whole log again. The checkpoint does not wait: a reader that
// still holds an older snapshot only postpones it to a later commit.
int CheckpointLongLog(void*, sqlite3* handle, const char* database, int pages)
{
    if (pages < WalCheckpointPages) {
        return SQLITE_OK;
    }
    sqlite3_busy_timeout(handle, 0);
    int logPages = 0;
    int copiedPages = 0;
    const int result =
        sqlite3_wal_checkpoint_v2(handle, database, SQLITE_CHECKPOINT_TRUNCATE, &logPages, &copiedPages);
    sqlite3_busy_timeout(handle, SqliteDatabase::BusyTimeoutMilliseconds);
    if (result != SQLITE_OK && result != SQLITE_BUSY) {
        LogWarning(
            QStringLiteral("<SqliteDatabase>: The write-ahead log could not be copied into the database: "
                           "%1 (error code %2)")
                .arg(QString::fromUtf8(sqlite3_errstr(result)))
                .arg(result));
    }
    // The commit itself has succeeded either way.
    return SQLITE_OK;
}

QString ModeName(int mode)
{
    return mode == SqliteDatabase::ReadWrite ? QStringLiteral("readwrite") : QStringLiteral("readonly");
}

bool HoldsMainDatabase(sqlite3* handle)
{
    if (handle == nullptr) {
        return false;
    }
    const int readOnly = sqlite3_db_readonly(handle, "main");
    return readOnly == 0 || readOnly == 1;
}

} // namespace

SqliteDatabase::SqliteDatabase(const QString& path, int mode) : path(path), mode(mode) {}

SqliteDatabase::~SqliteDatabase()
{
    if (handle != nullptr) {
        Close();
    }
}

void SqliteDatabase::Open()
{
    LogInfo(QStringLiteral("<SqliteDatabase>: Open database %1 with mode %2.").arg(path, ModeName(mode)));
    if (IsOpen()) {
        LogWarning(QStringLiteral("Connection to %1 is already opened.").arg(path));
        return;
    }
    handle = nullptr;
    // A link at the database's name could lead to anyone's file, which the connection would then write, with
    // its "-wal" and "-shm" beside it: such a link is refused. Links among the folders above it are not.
    const QByteArray fileName = Platform::PathWithResolvedFolder(Utils::ToLongPath(path)).toUtf8();
    const int flags =
        (mode == ReadWrite ? (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) : SQLITE_OPEN_READONLY) |
        SQLITE_OPEN_NOFOLLOW;
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(fileName.constData(), &opened, flags, nullptr);
    if (result != SQLITE_OK) {
        LogError(QStringLiteral("Failed to open connection to database, error code: %1").arg(result));
        QString message = DatabaseOpenFailedText;
        if (sqlite3_extended_errcode(opened) == SQLITE_CANTOPEN_SYMLINK) {
            const QString refusal = LinkRefusalText.arg(path);
            LogError(QStringLiteral("<SqliteDatabase>: %1").arg(refusal));
            message += QLatin1Char('\n') + refusal;
        }
        SqliteException error(message, opened);
        // The failed handle holds nothing but its error, which the exception has copied.
        sqlite3_close_v2(opened);
        throw error;
    }
    handle = opened;
    ConfigureConnection();
    LogInfo(QStringLiteral("<SqliteDatabase>: Opened a %1 connection to \"%2\"").arg(ModeName(mode), path));
}

void SqliteDatabase::ConfigureConnection()
{
    sqlite3_busy_timeout(handle, BusyTimeoutMilliseconds);
    if (mode != ReadWrite) {
        return;
    }
    // WAL lets readers in other processes go on while a writer works. The write-ahead log and its index
    // stay on disk after the last writer leaves, so that readers who may not write in the folder (a user
    // reading the machine's database) can still open the file. The pragma also reads the file, so a file
    // that is not a database fails here, before any caller relies on the connection.
    int persist = 1;
    sqlite3_file_control(handle, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    try {
        EnterWalMode();
        // A commit is durable once the log is synced, so closing copies nothing into the database: a
        // run that commits syncs the log and nothing else, and a run that commits nothing writes nothing.
        // The commit that makes the log longer than the limit copies it into the database and empties the
        // log file, so an opening never reads a long log.
        sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_wal_hook(handle, CheckpointLongLog, nullptr);
    } catch (const SqliteException&) {
        LogError(QStringLiteral("<SqliteDatabase>: \"%1\" cannot be used as a database").arg(path));
        SqliteException error(DatabaseOpenFailedText, handle);
        sqlite3_close_v2(handle);
        handle = nullptr;
        throw error;
    }
}

void SqliteDatabase::EnterWalMode()
{
    // Switching a file into WAL mode writes its header, and SQLite answers "busy" at once, without the
    // busy handler, while another connection writes the file in the old mode: a first run that creates
    // the schema beside another. The switch is tried again until that other transaction ends, within
    // the same time-out as any other lock.
    QElapsedTimer waited;
    waited.start();
    bool logged = false;
    for (;;) {
        try {
            CreateStatement().ExecuteQuery(QStringLiteral("PRAGMA journal_mode=WAL;"));
            return;
        } catch (const SqliteException& error) {
            if (error.GetErrorCode() != SQLITE_BUSY || waited.elapsed() >= BusyTimeoutMilliseconds) {
                throw;
            }
        }
        if (!logged) {
            LogInfo(
                QStringLiteral("<SqliteDatabase>: \"%1\" is busy, waiting for another connection").arg(path));
            logged = true;
        }
        QThread::msleep(RetryPauseMilliseconds);
    }
}

bool SqliteDatabase::Close()
{
    LogInfo(QStringLiteral("<SqliteDatabase>: Closing connection to database."));
    if (!IsOpen()) {
        LogWarning(QStringLiteral("<SqliteDatabase>: Idle attempt to close a not established connection"));
        return true;
    }
    const int result = sqlite3_close_v2(handle);
    if (result != SQLITE_OK) {
        LogError(QStringLiteral("<SqliteDatabase>: Cannot close connection to \"%1\": %2 (error code %3)")
                     .arg(path, QString::fromUtf8(sqlite3_errmsg(handle)))
                     .arg(result));
        return true;
    }
    LogInfo(QStringLiteral("<SqliteDatabase>: Closed connection to \"%1\"").arg(path));
    handle = nullptr;
    inTransaction = false;
    return false;
}

bool SqliteDatabase::IsOpen() const
{
    return HoldsMainDatabase(handle);
}

SqliteStatement SqliteDatabase::CreateStatement() const
{
    return SqliteStatement(handle);
}

} // namespace BramoInstaller::Core::Database
