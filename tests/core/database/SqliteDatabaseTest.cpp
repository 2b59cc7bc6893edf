#include "core/database/SqliteDatabase.h"
#include "core/database/SqliteStatement.h"
#include "core/exception/ArgumentException.h"
#include "core/exception/SqliteException.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FolderTree.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SqliteCli.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>

using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::Database;
using BramoInstaller::TestSupport::LogCapture;
using BramoInstaller::TestSupport::RunSqlite;
using BramoInstaller::TestSupport::SnapshotOf;
using BramoInstaller::TestSupport::WriteFile;

namespace {

class SqliteDatabaseTest : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    LogCapture log{true};
};

TEST_F(SqliteDatabaseTest, ReadOnlyOpenOfAMissingFileFailsWithTheUserTextAndCreatesNothing)
{
    SqliteDatabase database(Path("missing.db"), SqliteDatabase::ReadOnly);
    try {
        database.Open();
        FAIL() << "a missing file opened read-only";
    } catch (const SqliteException& error) {
        EXPECT_EQ(error.GetMessage(), DatabaseOpenFailedText);
        EXPECT_EQ(error.GetErrorCode(), SQLITE_CANTOPEN);
        EXPECT_FALSE(error.GetErrorText().isEmpty());
        EXPECT_EQ(error.GetType(), 15);
    }
    EXPECT_FALSE(database.IsOpen());
    EXPECT_FALSE(QFileInfo::exists(Path("missing.db")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to open connection to database, error code: 14")));
}

TEST_F(SqliteDatabaseTest, ReadWriteOpenCreatesAWalDatabaseThatTheCliCanUse)
{
    SqliteDatabase database(Path("new.db"), SqliteDatabase::ReadWrite);
    database.Open();
    EXPECT_TRUE(database.IsOpen());
    EXPECT_TRUE(QFileInfo(Path("new.db")).isFile());
    EXPECT_TRUE(log.Contains(
        QStringLiteral("<SqliteDatabase>: Opened a readwrite connection to \"%1\"").arg(Path("new.db"))));
    EXPECT_EQ(RunSqlite(Path("new.db"), QStringLiteral("PRAGMA journal_mode;")), QStringList{"wal"});
}

// The machine's database is written by root and read by users who may not write in its folder.
TEST_F(SqliteDatabaseTest, UsersWhoCannotWriteTheFolderCanStillReadAClosedDatabase)
{
    if (geteuid() != 0 || QStandardPaths::findExecutable("runuser").isEmpty()) {
        GTEST_SKIP() << "needs root and runuser to read as another user";
    }
    const QString path = Path("machine.db");
    {
        SqliteDatabase writer(path, SqliteDatabase::ReadWrite);
        writer.Open();
        writer.CreateStatement().Execute(QStringLiteral("CREATE TABLE t(x); INSERT INTO t VALUES(42);"));
    }
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                      QFileDevice::ExeOther));
    const auto result = BramoInstaller::TestSupport::RunProcess(
        "runuser", {"-u", "nobody", "--", "sqlite3", "-readonly", path, "SELECT x FROM t;"});
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(result.standardOutput.trimmed(), "42");
}

enum class LinkTarget
{
    EmptyFile,
    Database,
    TextFile,
    Missing,
};

struct PlantedDatabaseLink
{
    const char* name;
    LinkTarget target;
    int mode;
};

// Someone who may write in the database's folder plants a link at the database's name to someone else's
// file. Neither mode opens the database through it: the open fails and names the link, and the file it
// leads to keeps its bytes, with no "-wal" or "-shm" made beside it.
TEST_F(SqliteDatabaseTest, NoDatabaseIsOpenedThroughALinkAtItsName)
{
    const QList<PlantedDatabaseLink> cases{
        {"an empty file, read-write", LinkTarget::EmptyFile, SqliteDatabase::ReadWrite},
        {"another database, read-write", LinkTarget::Database, SqliteDatabase::ReadWrite},
        {"another database, read-only", LinkTarget::Database, SqliteDatabase::ReadOnly},
        {"a text file, read-write", LinkTarget::TextFile, SqliteDatabase::ReadWrite},
        {"a file not there yet, read-write", LinkTarget::Missing, SqliteDatabase::ReadWrite},
    };
    for (const PlantedDatabaseLink& planted : cases) {
        SCOPED_TRACE(planted.name);
        QTemporaryDir folder;
        QTemporaryDir someoneElses;
        ASSERT_TRUE(folder.isValid() && someoneElses.isValid());
        const QString target = someoneElses.filePath(QStringLiteral("theirs.db"));
        switch (planted.target) {
        case LinkTarget::EmptyFile:
            WriteFile(target, QByteArray());
            break;
        case LinkTarget::Database:
            RunSqlite(target, QStringLiteral("PRAGMA journal_mode=DELETE; CREATE TABLE theirs(x); "
                                             "INSERT INTO theirs VALUES('kept');"));
            break;
        case LinkTarget::TextFile:
            WriteFile(target, "someone else's notes\n");
            break;
        case LinkTarget::Missing:
            break;
        }
        const QStringList before = SnapshotOf(someoneElses.path());
        const QString link = folder.filePath(QStringLiteral("cache.db"));
        ASSERT_TRUE(QFile::link(target, link));

        SqliteDatabase database(link, planted.mode);
        try {
            database.Open();
            ADD_FAILURE() << "the database was opened through the link";
        } catch (const SqliteException& error) {
            EXPECT_TRUE(error.GetMessage().startsWith(DatabaseOpenFailedText))
                << error.GetMessage().toStdString();
            EXPECT_TRUE(error.GetMessage().contains(QStringLiteral("\"%1\" is a symbolic link").arg(link)))
                << error.GetMessage().toStdString();
            EXPECT_EQ(error.GetErrorCode(), SQLITE_CANTOPEN);
        }
        EXPECT_FALSE(database.IsOpen());
        database.Close();
        EXPECT_EQ(SnapshotOf(someoneElses.path()), before);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(link + QStringLiteral("-wal")));
        EXPECT_TRUE(log.Contains(QStringLiteral("\"%1\" is a symbolic link").arg(link)));
    }
}

// Only a link at the database's own name is refused: a folder on the way that is a link (a home folder on
// another volume, say) still holds the database, its log and its index.
TEST_F(SqliteDatabaseTest, AFolderReachedThroughALinkStillHoldsTheDatabase)
{
    ASSERT_TRUE(QDir().mkpath(Path("real/data")));
    ASSERT_TRUE(QFile::link(Path("real"), Path("linked")));
    const QString path = Path("linked/data/cache.db");
    {
        SqliteDatabase database(path, SqliteDatabase::ReadWrite);
        database.Open();
        database.CreateStatement().Execute(QStringLiteral("CREATE TABLE t(x); INSERT INTO t VALUES(7);"));
    }
    EXPECT_EQ(RunSqlite(Path("real/data/cache.db"), QStringLiteral("SELECT x FROM t;")), QStringList{"7"});
    SqliteDatabase reader(path, SqliteDatabase::ReadOnly);
    reader.Open();
    EXPECT_EQ(reader.CreateStatement().ExecuteQuery(QStringLiteral("SELECT x FROM t;")).size(), 1);
}

TEST_F(SqliteDatabaseTest, OpeningTwiceKeepsTheFirstConnection)
{
    SqliteDatabase database(Path("twice.db"), SqliteDatabase::ReadWrite);
    database.Open();
    sqlite3* first = database.GetHandle();
    database.Open();
    EXPECT_EQ(database.GetHandle(), first);
    EXPECT_TRUE(log.Contains(QStringLiteral("Connection to %1 is already opened.").arg(Path("twice.db"))));
}

TEST_F(SqliteDatabaseTest, CloseAnswersFalseOnlyWhenItClosedAConnection)
{
    SqliteDatabase database(Path("close.db"), SqliteDatabase::ReadWrite);
    EXPECT_TRUE(database.Close());
    EXPECT_TRUE(
        log.Contains(QStringLiteral("<SqliteDatabase>: Idle attempt to close a not established connection")));

    database.Open();
    EXPECT_FALSE(database.Close());
    EXPECT_FALSE(database.IsOpen());
    EXPECT_EQ(database.GetHandle(), nullptr);

    // Reopening connects to the same file again, not to a nameless temporary database.
    database.Open();
    database.CreateStatement().Execute(QStringLiteral("CREATE TABLE t(x); INSERT INTO t VALUES(1);"));
    EXPECT_FALSE(database.Close());
    EXPECT_EQ(RunSqlite(Path("close.db"), QStringLiteral("SELECT x FROM t;")), QStringList{"1"});
}

// Every package manager run opens the database, commits a few pages and closes it again; SQLite rebuilds
// the log's index from the whole log file at each first opening. The log must not grow run after run,
// nor may a reader that holds an old snapshot make a committing run wait.
TEST_F(SqliteDatabaseTest, TheWriteAheadLogStaysShortOverManyRunsThatOpenCommitAndClose)
{
    const QString path = Path("runs.db");
    // One run: open, write five rows of about a page each in one transaction, close.
    const auto commitRun = [&path] {
        SqliteDatabase database(path, SqliteDatabase::ReadWrite);
        database.Open();
        database.CreateStatement().Execute(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS t(x); BEGIN; INSERT INTO t VALUES(randomblob(3000));"
            "INSERT INTO t VALUES(randomblob(3000)); INSERT INTO t VALUES(randomblob(3000));"
            "INSERT INTO t VALUES(randomblob(3000)); INSERT INTO t VALUES(randomblob(3000)); COMMIT;"));
        EXPECT_FALSE(database.Close());
    };
    const qint64 frameBytes = 4096 + 24;
    // The checkpoint limit, one run's pages and the log's header.
    const qint64 longestLog = (100 + 20) * frameBytes + 32;
    qint64 longestSeen = 0;
    for (int run = 0; run < 60; ++run) {
        commitRun();
        longestSeen = std::max(longestSeen, QFileInfo(path + QStringLiteral("-wal")).size());
    }
    EXPECT_LE(longestSeen, longestLog) << "the log grows with every run";
    EXPECT_EQ(RunSqlite(path, QStringLiteral("SELECT count(*) FROM t;")), QStringList{"300"});

    // A reader in another connection keeps its snapshot open while runs commit past the limit.
    SqliteDatabase reader(path, SqliteDatabase::ReadOnly);
    reader.Open();
    reader.CreateStatement().Execute(QStringLiteral("BEGIN; SELECT count(*) FROM t;"));
    QElapsedTimer took;
    took.start();
    for (int run = 0; run < 25; ++run) {
        commitRun();
    }
    // Far below the lock wait of one commit (10 s): no commit waited for the reader.
    EXPECT_LT(took.elapsed(), SqliteDatabase::BusyTimeoutMilliseconds);
    reader.CreateStatement().Execute(QStringLiteral("COMMIT;"));
    EXPECT_FALSE(reader.Close());
    EXPECT_EQ(RunSqlite(path, QStringLiteral("SELECT count(*) FROM t;")), QStringList{"425"});
}

TEST_F(SqliteDatabaseTest, StatementsNeedAConnection)
{
    SqliteDatabase database(Path("none.db"), SqliteDatabase::ReadWrite);
    try {
        database.CreateStatement();
        FAIL() << "a statement without a connection";
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.GetMessage(),
                  QStringLiteral("Null sqlite db pointer passed to SqliteStatement constructor."));
    }
}

// A file that is not a database is refused with SQLite's own code, by a writer at once and by a reader
// on its first statement.
TEST_F(SqliteDatabaseTest, ACorruptFileGivesSqlitesNotADatabaseError)
{
    const QString path = Path("corrupt.db");
    BramoInstaller::TestSupport::WriteFile(path, QByteArray(4096, 'x'));

    SqliteDatabase writer(path, SqliteDatabase::ReadWrite);
    try {
        writer.Open();
        FAIL() << "a corrupt file opened read-write";
    } catch (const SqliteException& error) {
        EXPECT_EQ(error.GetMessage(), DatabaseOpenFailedText);
        EXPECT_EQ(error.GetErrorCode(), SQLITE_NOTADB);
    }
    EXPECT_FALSE(writer.IsOpen());

    SqliteDatabase reader(path, SqliteDatabase::ReadOnly);
    reader.Open();
    auto statement = reader.CreateStatement();
    try {
        statement.ExecuteQuery(QStringLiteral("SELECT name FROM sqlite_master;"));
        FAIL() << "a corrupt file was read";
    } catch (const SqliteException& error) {
        EXPECT_EQ(error.GetMessage(), QStringLiteral("Error preparing SQL statement."));
        EXPECT_EQ(error.GetErrorCode(), SQLITE_NOTADB);
    }
}

} // namespace
