#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

namespace BramoInstaller::TestSupport {

/// Runs SQL on a database file with the sqlite3 command-line program; fails the calling test when the
/// program reports an error. Answers the output lines ("|" between columns).
QStringList RunSqlite(const QString& databasePath, const QString& sql);

/// Runs SQL with the sqlite3 program and answers its exit code and error output, for failures a test expects.
int RunSqliteExpectingFailure(const QString& databasePath, const QString& sql,
                              QString* errorOutput = nullptr);

/// What a HeldSqliteLock holds.
enum class SqliteLockKind
{
    Write, // an open write transaction: other writers wait
    Read,  // an open read transaction on the database's present state: writers go on
};

/// A sqlite3 program that holds a lock of a database (an open transaction) until Release or destruction,
/// as another process busy with the same file would. Check IsHeld().
class HeldSqliteLock
{
public:
    explicit HeldSqliteLock(const QString& databasePath, SqliteLockKind kind = SqliteLockKind::Write);
    ~HeldSqliteLock();
    HeldSqliteLock(const HeldSqliteLock&) = delete;
    HeldSqliteLock& operator=(const HeldSqliteLock&) = delete;

    bool IsHeld() const { return held; }
    /// Rolls the transaction back and ends the program.
    void Release();
    /// Runs the SQL inside the transaction, commits it and ends the program; answers whether the commit
    /// was made.
    bool Commit(const QString& sql);

private:
    std::unique_ptr<QProcess> process;
    bool held = false;
};

} // namespace BramoInstaller::TestSupport
