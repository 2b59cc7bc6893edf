/*
 * Drives the sqlite3 program, either once per SQL text or as a child that keeps a transaction
 * open. The one-shot functions share Run and differ in how they treat a nonzero exit code: one
 * fails the test, the other hands the code back. HeldSqliteLock talks to its child over standard
 * input and output: the constructor opens the transaction and waits for an answer, and Commit or
 * Release then ends both transaction and child.
 */
#include "tests/support/SqliteCli.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/EventWait.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace BramoInstaller::TestSupport {

namespace {

ProcessResult Run(const QString& databasePath, const QString& sql)
{
    // With -bail the first error ends the run and shows in the exit code. The timeout lets a
    // statement wait up to ten seconds for another process's lock before it fails as busy.
    return RunProcess(QStringLiteral("sqlite3"),
                      {QStringLiteral("-batch"), QStringLiteral("-bail"), QStringLiteral("-cmd"),
                       QStringLiteral(".timeout 10000"), databasePath, sql});
}

} // namespace

QStringList RunSqlite(const QString& databasePath, const QString& sql)
{
    const ProcessResult result = Run(databasePath, sql);
    EXPECT_EQ(result.exitCode, 0) << "sqlite3 failed on " << databasePath.toStdString() << ": "
                                  << result.standardError.toStdString() << "\nSQL: " << sql.toStdString();
    // Empty lines are dropped, so a row whose only column is NULL or empty text leaves no entry,
    // and the list can be shorter than the result.
    return QString::fromUtf8(result.standardOutput).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int RunSqliteExpectingFailure(const QString& databasePath, const QString& sql, QString* errorOutput)
{
    const ProcessResult result = Run(databasePath, sql);
    if (errorOutput != nullptr) {
        *errorOutput = QString::fromUtf8(result.standardError);
    }
    return result.exitCode;
}

HeldSqliteLock::HeldSqliteLock(const QString& databasePath, SqliteLockKind kind)
    : process(std::make_unique<QProcess>())
{
    process->start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-cmd"),
                                               QStringLiteral(".timeout 10000"), databasePath});
    // BEGIN IMMEDIATE takes the write lock at once; a read transaction starts with its first read. The
    // answer comes only once the lock is taken.
    process->write(kind == SqliteLockKind::Write ? "BEGIN IMMEDIATE;\nSELECT 'held';\n"
                                                 : "BEGIN;\nSELECT 'held' FROM sqlite_master LIMIT 1;\n");
    // A read lock needs a database with at least one table or other schema entry: with
    // sqlite_master empty the query yields no row, and held stays false.
    QByteArray answer;
    // The answer may arrive in pieces, so it is gathered until the word is complete. The wait
    // gives up when its time runs out or the program ends.
    while (!answer.contains("held") && process->waitForReadyRead(PatientWaitMs)) {
        answer += process->readAllStandardOutput();
    }
    held = answer.contains("held");
}

HeldSqliteLock::~HeldSqliteLock()
{
    Release();
}

bool HeldSqliteLock::Commit(const QString& sql)
{
    if (process->state() == QProcess::NotRunning) {
        return false;
    }
    // Without -bail the program goes on after an error and could still print "committed", so the
    // result below also demands empty error output.
    process->write(sql.toUtf8() + "\nCOMMIT;\nSELECT 'committed';\n.quit\n");
    process->closeWriteChannel();
    const ProcessResult result = WaitForProcess(*process, 120000);
    held = false;
    return result.exitCode == 0 && result.standardOutput.contains("committed") &&
           result.standardError.isEmpty();
}

void HeldSqliteLock::Release()
{
    // After Commit or an earlier Release the program has ended, so the destructor's call does
    // nothing.
    if (process->state() == QProcess::NotRunning) {
        return;
    }
    process->write("ROLLBACK;\n.quit\n");
    process->closeWriteChannel();
    WaitForProcess(*process);
    held = false;
}

} // namespace BramoInstaller::TestSupport
