/*
 * Checks that a transaction object begins its transaction on construction, keeps its writes from
 * other connections until Commit, and rolls back when it is destroyed uncommitted. Writes go
 * through the fixture's own connection, while results are read through RunSqlite, which sees just
 * what has been committed to the file. The last test brings in a second process that holds the
 * write lock, to show that starting a transaction waits for it.
 */
#include "core/database/SqliteTransaction.h"
#include "core/database/SqliteDatabase.h"
#include "core/database/SqliteStatement.h"
#include "core/exception/InvalidOperationException.h"
#include "core/exception/SqliteException.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SqliteCli.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::Database;
using BramoInstaller::TestSupport::LogCapture;
using BramoInstaller::TestSupport::RunSqlite;

namespace {

class SqliteTransactionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.filePath("tx.db");
        database = std::make_unique<SqliteDatabase>(path, SqliteDatabase::ReadWrite);
        database->Open();
        // The UNIQUE column gives the tests a simple way to make a write fail in the middle of a
        // transaction: insert the same value twice.
        database->CreateStatement().Execute(QStringLiteral("CREATE TABLE t(x INTEGER UNIQUE);"));
    }

    // Uses the shared connection, so the row belongs to whatever transaction is open on it. A
    // duplicate value makes GetAll throw SqliteException, which passes through to the caller.
    void Insert(qint64 value)
    {
        auto statement = database->CreateStatement();
        statement.Prepare(QStringLiteral("INSERT INTO t VALUES(?);"));
        statement.BindInt(1, value);
        statement.GetAll();
    }

    QStringList Rows() const { return RunSqlite(path, QStringLiteral("SELECT x FROM t ORDER BY x;")); }

    // Declared before the database so that it is destroyed after it, and the directory is removed
    // once the connection object is gone.
    QTemporaryDir dir;
    LogCapture log{true};
    QString path;
    std::unique_ptr<SqliteDatabase> database;
};

TEST_F(SqliteTransactionTest, CommittedWritesAreSeenByOtherProcesses)
{
    SqliteTransaction transaction(*database);
    EXPECT_TRUE(database->IsInTransaction());
    Insert(1);
    Insert(2);
    EXPECT_TRUE(Rows().isEmpty()) << "uncommitted rows are visible outside";
    transaction.Commit();
    EXPECT_FALSE(database->IsInTransaction());
    EXPECT_EQ(Rows(), (QStringList{"1", "2"}));
}

TEST_F(SqliteTransactionTest, AFailureInsideTheTransactionRollsBackEverything)
{
    try {
        // The second Insert throws, so Commit is skipped and stack unwinding destroys the
        // transaction. That rollback is finished before the catch block starts, which is why the
        // state can be checked right after it.
        SqliteTransaction transaction(*database);
        Insert(1);
        Insert(1);
        transaction.Commit();
        FAIL() << "a duplicate was inserted";
    } catch (const SqliteException& error) {
        EXPECT_EQ(error.GetMessage(), QStringLiteral("Sqlite step failed."));
    }
    EXPECT_FALSE(database->IsInTransaction());
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_TRUE(log.Contains(QStringLiteral("was not committed, rolling it back")));

    // The connection is usable again afterwards.
    SqliteTransaction next(*database);
    // Reading back 3 alone shows that the 1 written before the failure did not slip into this
    // later commit.
    Insert(3);
    next.Commit();
    EXPECT_EQ(Rows(), QStringList{"3"});
}

TEST_F(SqliteTransactionTest, OneTransactionAtATimeAndOnlyOnAnOpenConnection)
{
    {
        SqliteTransaction transaction(*database);
        EXPECT_THROW(SqliteTransaction second(*database), InvalidOperationException);
        // The refused second transaction must leave the first one in place, so that it can still
        // be rolled back here.
        transaction.Rollback();
        EXPECT_FALSE(transaction.IsActive());
    }
    SqliteDatabase closed(dir.filePath("closed.db"), SqliteDatabase::ReadWrite);
    // This database object was constructed but Open was not called on it.
    EXPECT_THROW(SqliteTransaction transaction(closed), InvalidOperationException);
}

// Another process holds the write lock for a moment; the transaction waits for it instead of failing.
TEST_F(SqliteTransactionTest, AWriterWaitsForTheLockOfAnotherProcess)
{
    // The holder keeps the lock until this test lets it go, half a second into the transaction's wait.
    const QString release = dir.filePath("release");
    QProcess holder;
    // The shell feeds sqlite3 through a pipe. BEGIN IMMEDIATE takes the write lock, and the loop
    // keeps the pipe open without sending COMMIT until the release file exists. In arg, %1 is the
    // database path and %2 the release file.
    holder.start(QStringLiteral("bash"),
                 {QStringLiteral("-c"),
                  QStringLiteral("(echo \"BEGIN IMMEDIATE; INSERT INTO t VALUES(10); SELECT 'locked';\"; "
                                 "while [ ! -e '%2' ]; do sleep 0.05; done; echo 'COMMIT;') | sqlite3 '%1'")
                      .arg(path, release)});
    ASSERT_TRUE(holder.waitForStarted(BramoInstaller::TestSupport::PatientWaitMs));
    // A started process is not enough: sqlite3 prints the word after it has run BEGIN IMMEDIATE
    // and the INSERT, so from then on the lock is held.
    while (!holder.readAllStandardOutput().contains("locked")) {
        ASSERT_TRUE(holder.waitForReadyRead(BramoInstaller::TestSupport::PatientWaitMs))
            << "the other process never took the lock";
    }
    QElapsedTimer timer;
    timer.start();
    // The release needs its own thread, because the constructor below blocks this one while it
    // waits for the lock.
    std::thread releaser([&release] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // The file's existence is the whole signal, so nothing is written to it.
        QFile(release).open(QIODevice::WriteOnly);
    });
    SqliteTransaction transaction(*database);
    releaser.join();
    EXPECT_GE(timer.elapsed(), 200);
    Insert(11);
    transaction.Commit();
    ASSERT_TRUE(holder.waitForFinished(BramoInstaller::TestSupport::PatientWaitMs));
    EXPECT_EQ(holder.exitCode(), 0);
    EXPECT_EQ(Rows(), (QStringList{"10", "11"}));
}

} // namespace
