#pragma once

#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

/// Runs SQL on a database file with the sqlite3 command-line program; fails the calling test when the
/// program reports an error. Answers the output lines ("|" between columns).
QStringList RunSqlite(const QString& databasePath, const QString& sql);

/// Runs SQL with the sqlite3 program and answers its exit code and error output, for failures a test expects.
int RunSqliteExpectingFailure(const QString& databasePath, const QString& sql,
                              QString* errorOutput = nullptr);

} // namespace BramoInstaller::TestSupport
