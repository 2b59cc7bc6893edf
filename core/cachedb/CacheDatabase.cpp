/*
 * Manages the life of the cache database's SQLite connection: opening it, creating or upgrading
 * its schema, and closing it. Open prepares the folder, connects and, in ReadWrite mode, creates
 * the schema where it is missing and then compares the stored version, running the migration steps
 * that follow an older one. Queries come in through CheckConnection, which opens on first use. The
 * database pointer is the shared state: it is null before Open and after Close, and the prepared
 * queries that depend on it are dropped before the connection is closed.
 */
#include "core/cachedb/CacheDatabase.h"

#include "core/cachedb/CacheDatabaseSchema.h"
#include "core/database/SqliteDatabase.h"
#include "core/database/SqliteStatement.h"
#include "core/database/SqliteTransaction.h"
#include "core/exception/ArgumentException.h"
#include "core/exception/DBFormatException.h"
#include "core/exception/InvalidOperationException.h"
#include "core/log/Log.h"
#include "core/utils/PathValidation.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::PackageManagerCommon::DB {

using Core::Database::DatabaseOpenFailedText;
using Core::Database::SqliteDatabase;
using Core::Database::SqliteTransaction;

namespace {

QString ModeName(CacheDatabase::Mode mode)
{
    return mode == CacheDatabase::Mode::ReadWrite ? QStringLiteral("ReadWrite") : QStringLiteral("Read");
}

int SqliteMode(CacheDatabase::Mode mode)
{
    return mode == CacheDatabase::Mode::ReadWrite ? SqliteDatabase::ReadWrite : SqliteDatabase::ReadOnly;
}

// The flag chooses the exception type: ArgumentException for a path that cannot be a database
// file, InvalidOperationException for a folder that cannot be made. The text logged for the user
// is the same in both cases.
[[noreturn]] void FailOpen(bool argumentError)
{
    Core::Log::LogUserInterfaceError(DatabaseOpenFailedText);
    if (argumentError) {
        throw Core::ArgumentException(DatabaseOpenFailedText);
    }
    throw Core::InvalidOperationException(DatabaseOpenFailedText);
}

// Asks SQLite's own catalogue, which exists even in an empty file, so a missing table gives an
// empty answer and not an SQL error.
bool HasVersionTable(SqliteDatabase& database)
{
    return !database.CreateStatement()
                .ExecuteQuery(
                    QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name='option';"))
                .isEmpty();
}

} // namespace

// Does not touch the file; that waits for Open or the first query.
CacheDatabase::CacheDatabase(const QString& path, Mode mode) : path(path), mode(mode)
{
    if (path.isEmpty()) {
        FailOpen(true);
    }
    Core::LogInfo(QStringLiteral("Cache database object is created for the file \"%1\" with mode %2.")
                      .arg(path, ModeName(mode)));
}

CacheDatabase::~CacheDatabase()
{
    Close();
}

void CacheDatabase::Open()
{
    Core::LogInfo(QStringLiteral("Opening connection to %1.").arg(path));
    // Tests the object and not its state, so a second Open changes nothing.
    if (database) {
        Core::LogWarning(
            QStringLiteral("Connection to \"%1\" is already opened with mode %2. Open is skipped.")
                .arg(path, ModeName(mode)));
        return;
    }
    const QFileInfo file(path);
    if (file.exists() && !file.isFile()) {
        FailOpen(true);
    }
    // Must be found out before SQLite opens the path, because opening in ReadWrite mode makes the
    // file.
    const bool creating = !file.exists() && mode == Mode::ReadWrite;
    if (creating) {
        CreateFolder();
    }
    database = std::make_unique<SqliteDatabase>(path, SqliteMode(mode));
    try {
        database->Open();
    } catch (...) {
        // The user text is listed here only when a new file was to be made; the exception reaches
        // the caller either way.
        if (creating) {
            Core::Log::LogUserInterfaceError(DatabaseOpenFailedText);
        }
        throw;
    }
    if (mode == Mode::ReadWrite) {
        // Not only a missing file: another process may have just made the file and not yet its schema.
        if (!HasVersionTable(*database)) {
            CreateSchema();
        }
        // Runs after a creation too, so a new schema passes the same version check as an existing
        // one.
        VerifySchema();
    }
}

void CacheDatabase::CreateFolder()
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder)) {
        Core::LogInfo(
            QStringLiteral("The database path '%1' does not exist. The path will be created!").arg(folder));
        // The path check comes first, so a folder it refuses is not created.
        if (Core::Utils::IsPathMaliciousRecursive(folder) || !QDir().mkpath(folder)) {
            FailOpen(false);
        }
    }
}

void CacheDatabase::CreateSchema()
{
    // Two first runs may create the schema at the same moment: the exclusive transaction makes the
    // second wait for the first, and the script then keeps what the first made. A failure deletes nothing:
    // the file, its "-wal" and its "-shm" may already hold another process's rows, or be open in it. What
    // a failed creation leaves is an empty database, which the next run completes.
    Core::LogInfo(QStringLiteral("Creating the schema of \"%1\".").arg(path));
    try {
        SqliteTransaction transaction(*database, SqliteTransaction::Kind::Exclusive);
        database->CreateStatement().Execute(CacheDatabaseSchema::CreateScript);
        auto insert = database->CreateStatement();
        insert.Prepare(CacheDatabaseSchema::InsertVersionStatement);
        insert.BindText(1, CacheDatabaseSchema::CurrentVersion);
        insert.GetAll();
        // Finalized before the commit, so that the insert is no longer in progress when the
        // transaction ends.
        insert.Finalize();
        transaction.Commit();
    } catch (...) {
        // The transaction object was already destroyed on the way into this handler, so it ends
        // while the connection is still open. The prepared queries go next, then the connection.
        Core::Log::LogUserInterfaceError(DatabaseOpenFailedText);
        ForgetPreparedQueries();
        database->Close();
        // With the pointer null again, a later Open starts afresh where it would otherwise be
        // skipped as already open.
        database.reset();
        throw;
    }
}

void CacheDatabase::VerifySchema()
{
    Core::LogInfo(QStringLiteral("Verifying DB schema."));
    if (!database->IsOpen()) {
        Core::LogWarning(QStringLiteral("Trying to verify schema on closed DB."));
        return;
    }
    // Only the first row counts; no row at all means that the version is unknown, and the schema
    // is then neither used nor upgraded.
    const auto rows = database->CreateStatement().ExecuteQuery(CacheDatabaseSchema::SelectVersionStatement);
    if (rows.isEmpty()) {
        throw DBFormatException(QStringLiteral("Version info is missing in options table."));
    }
    const QString version = rows.first().value(QStringLiteral("value")).toString();
    Core::LogInfo(QStringLiteral("Extracted DB version: %1").arg(version));
    if (version == CacheDatabaseSchema::CurrentVersion) {
        Core::LogInfo(QStringLiteral("Current DB version matches actual version."));
    } else {
        UpgradeSchema(version);
    }
}

// Finds the stored version in the ordered list of steps and applies those after it. With steps A,
// B, C and a stored A, found is 0 and B and C run in turn. A version not in the list throws before
// anything is changed.
void CacheDatabase::UpgradeSchema(const QString& foundVersion)
{
    Core::LogInfo(QStringLiteral("Run DB schema upgrade."));
    const auto& steps = CacheDatabaseSchema::MigrationSteps();
    int found = -1;
    // Searches from the end, so if a version were listed twice, the later entry would count and
    // fewer steps would run.
    for (int index = steps.size() - 1; index >= 0; --index) {
        if (steps.at(index).version == foundVersion) {
            found = index;
            break;
        }
    }
    if (found < 0) {
        throw DBFormatException(
            QStringLiteral("Version found in DB ('%1') does not match any migration steps.")
                .arg(foundVersion));
    }
    Core::LogInfo(QStringLiteral("Start schema migrations steps."));
    for (int index = found + 1; index < steps.size(); ++index) {
        ApplyMigrationStep(steps.at(index).version, steps.at(index).sql);
    }
    Core::LogInfo(QStringLiteral("DB Schema migration - completed."));
}

// The step's SQL and the new version number are committed in one transaction, so the stored
// version tells which steps are complete. If B is committed and C fails, the next Open finds B and
// starts again at C.
void CacheDatabase::ApplyMigrationStep(const QString& version, const QString& sql)
{
    Core::LogInfo(QStringLiteral("Upgrade schema to the version '%1'").arg(version));
    SqliteTransaction transaction(*database);
    // A step without SQL still moves the version number forward.
    if (!sql.isEmpty()) {
        database->CreateStatement().Execute(sql);
    }
    auto update = database->CreateStatement();
    update.Prepare(CacheDatabaseSchema::UpdateVersionStatement);
    update.BindText(1, version);
    update.GetAll();
    update.Finalize();
    transaction.Commit();
}

// Queries call this before they use the database pointer, which is null until the first Open and
// again after Close.
void CacheDatabase::CheckConnection()
{
    if (!database) {
        Open();
    }
    // An Open that threw while connecting leaves the object in place, so a later query ends here
    // and not in a second attempt to open.
    if (!database->IsOpen()) {
        throw Core::CoreException(
            QStringLiteral(
                "CacheDatabase: Cannot operate on cache database '%1', because the connection can not "
                "be opened.")
                .arg(path));
    }
}

void CacheDatabase::Close()
{
    // Makes repeated calls harmless, such as the destructor's after an explicit Close.
    if (!database) {
        Core::LogInfo(QStringLiteral("CacheDatabase: Db connection is not initialized, nothing to close."));
        return;
    }
    // Statements still prepared would keep the connection from closing.
    ForgetPreparedQueries();
    if (database->Close()) {
        Core::LogWarning(QStringLiteral("CacheDatabase: Failed closing connection to %1.").arg(path));
    }
    Core::LogInfo(QStringLiteral("CacheDatabase: Connection to %1 is closed.").arg(path));
    // A query after this finds the pointer null and opens the connection again.
    database.reset();
}

} // namespace BramoInstaller::PackageManagerCommon::DB
