/*
 * Checks the SQLite statement wrapper against a real database file in a temporary directory. The
 * fixture fills the file through RunSqlite before SqliteDatabase opens it, so the reading tests
 * work on rows that the wrapper did not write itself. A statement takes one of two paths: Prepare,
 * then binding, then GetAll to step it, or a single call to ExecuteQuery or Execute. Failures come
 * back as two exception types, InvalidOperationException for calls made before Prepare and
 * SqliteException for errors reported by SQLite. Log lines are checked where the result alone
 * would not show what happened.
 */
#include "core/database/SqliteStatement.h"
#include "core/database/SqliteDatabase.h"
#include "core/exception/InvalidOperationException.h"
#include "core/exception/SqliteException.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SqliteCli.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sqlite3.h>

using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::Database;
using BramoInstaller::TestSupport::LogCapture;
using BramoInstaller::TestSupport::RunSqlite;

namespace {

// A database made by the sqlite3 program, holding every storage class.
class SqliteStatementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.filePath("values.db");
        // The second integer is 2^33 + 5, so a read cut to 32 bits would give 5 instead of
        // 8589934597. The first row carries non-ASCII text and a NULL, so that encoding and NULL
        // handling are tested by the same query.
        RunSqlite(path, QStringLiteral("CREATE TABLE v(i INTEGER, t TEXT, n TEXT, r REAL, b BLOB);"
                                       "INSERT INTO v VALUES(7, 'grüße', NULL, 1.5, x'00ff');"
                                       "INSERT INTO v VALUES(8589934597, 'second', 'x', 2.5, x'01');"));
        database = std::make_unique<SqliteDatabase>(path, SqliteDatabase::ReadWrite);
        database->Open();
    }

    // Members are destroyed in reverse order, so the database object is gone before the directory
    // that holds its file is removed. Keep the directory declared first.
    QTemporaryDir dir;
    LogCapture log{true};
    QString path;
    std::unique_ptr<SqliteDatabase> database;
};

TEST_F(SqliteStatementTest, RowsMapColumnNamesToIntegerTextAndNullValues)
{
    auto statement = database->CreateStatement();
    const SqliteRecords rows = statement.ExecuteQuery(QStringLiteral("SELECT * FROM v ORDER BY i;"));
    ASSERT_EQ(rows.size(), 2);
    // The expected keys are in alphabetical order, not in the table's order i, t, n.
    EXPECT_EQ(rows[0].keys(), (QList<QString>{"i", "n", "t"})) << "REAL and BLOB columns are left out";
    EXPECT_EQ(rows[0].value("i").toLongLong(), 7);
    EXPECT_EQ(rows[0].value("t").toString(), QStringLiteral("grüße"));
    // A NULL column keeps its key and reads as an empty string. The type check is needed because
    // an invalid QVariant would also give an empty toString().
    EXPECT_EQ(rows[0].value("n").typeId(), QMetaType::QString);
    EXPECT_TRUE(rows[0].value("n").toString().isEmpty());
    // Numbers beyond 32 bits come back whole.
    EXPECT_EQ(rows[1].value("i").toLongLong(), 8589934597LL);
}

TEST_F(SqliteStatementTest, AliasesNameColumnsAndTheLastOfTwoEqualNamesWins)
{
    auto statement = database->CreateStatement();
    const auto rows =
        statement.ExecuteQuery(QStringLiteral("SELECT t, i AS t, t AS text_value FROM v WHERE i=7;"));
    ASSERT_EQ(rows.size(), 1);
    // Three result columns give two keys, because both the first and the second column are called
    // t.
    EXPECT_EQ(rows[0].size(), 2);
    // The later column i replaces the text of the first one: the value is 7, where "grüße"
    // converted to a number would give 0.
    EXPECT_EQ(rows[0].value("t").toLongLong(), 7);
    EXPECT_EQ(rows[0].value("text_value").toString(), QStringLiteral("grüße"));
}

TEST_F(SqliteStatementTest, BoundValuesSelectRowsAndAreCopiedFromTemporaries)
{
    auto statement = database->CreateStatement();
    statement.Prepare(QStringLiteral("SELECT t FROM v WHERE i=? AND t=?;"));
    statement.BindInt(1, 8589934597LL);
    // The joined string is a temporary that dies at the end of this line, while the statement is
    // stepped in GetAll. A binding that kept just a pointer to the text would read freed memory
    // there.
    statement.BindText(2, QStringLiteral("sec") + QStringLiteral("ond"));
    const auto rows = statement.GetAll();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("t").toString(), QStringLiteral("second"));

    // A value that looks like SQL stays a value.
    statement.Prepare(QStringLiteral("SELECT COUNT(*) AS c FROM v WHERE t=? OR n=?;"));
    // The values go to consecutive parameters starting at index 1. Pasted into the SQL, the first
    // would make the condition true for both rows and the count 2; as plain text it matches
    // nothing, and just the row with n='x' is counted.
    statement.BindValues(1, QStringLiteral("' OR 1=1 --"), QStringLiteral("x"));
    EXPECT_EQ(statement.GetAll().value(0).value("c").toInt(), 1);
}

TEST_F(SqliteStatementTest, PreparingAgainFinalizesThePreviousStatement)
{
    auto statement = database->CreateStatement();
    statement.Prepare(QStringLiteral("SELECT i FROM v;"));
    statement.Prepare(QStringLiteral("SELECT t FROM v WHERE i=7;"));
    EXPECT_TRUE(log.Contains(QStringLiteral("Finalizing previous statement.")));
    // The single key t shows that the second query ran. QList::value(0) gives an empty record when
    // no row came back, so that case fails the comparison instead of reading out of range.
    EXPECT_EQ(statement.GetAll().value(0).keys(), QList<QString>{"t"});
}

TEST_F(SqliteStatementTest, UsingAStatementBeforePrepareIsAnInvalidOperation)
{
    auto statement = database->CreateStatement();
    // The cases share one statement that stays unprepared throughout, since each call is expected
    // to throw. The lambdas hold it by reference and run in the loop below.
    const struct
    {
        std::function<void()> call;
        QString message;
    } cases[] = {
        {[&] { statement.BindText(1, QStringLiteral("value")); },
         QStringLiteral("Cannot bind: statement is not initialized.")},
        {[&] { statement.BindInt(1, 5); }, QStringLiteral("Cannot bind: statement is not initialized.")},
        {[&] { statement.GetAll(); },
         QStringLiteral("Step will not be executed: statement is not initialized (not prepared).")},
        {[&] { statement.GetRecord(); },
         QStringLiteral("Get record skipping: statement is not initialized (not prepared).")},
    };
    for (const auto& testCase : cases) {
        try {
            testCase.call();
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "no exception for " << testCase.message.toStdString();
        } catch (const InvalidOperationException& error) {
            EXPECT_EQ(error.GetMessage(), testCase.message);
        }
    }
    // The bind call logs its value before it finds that there is no statement, so the line is
    // present although the call threw.
    EXPECT_TRUE(log.Contains(QStringLiteral("Binding value value to index 1.")));
}

TEST_F(SqliteStatementTest, ScriptsRunEveryStatementAndFailuresCarrySqlitesCodes)
{
    auto statement = database->CreateStatement();
    statement.Execute(QStringLiteral("CREATE TABLE s(x); INSERT INTO s VALUES(1); INSERT INTO s VALUES(2);"));
    EXPECT_EQ(RunSqlite(path, QStringLiteral("SELECT SUM(x) FROM s;")), QStringList{"3"});

    // The entries run in order on the same database and build on table s made above, so moving or
    // removing one can change the sum checked at the end.
    const struct
    {
        std::function<void()> call;
        QString message;
        int code;
    } failures[] = {
        {[&] {
             // No transaction is open, so SQLite commits each statement by itself and the row 3
             // survives the failing second INSERT. The final sum is therefore 1 + 2 + 3 = 6.
             statement.Execute(QStringLiteral("INSERT INTO s VALUES(3); INSERT INTO nowhere VALUES(1);"));
         },
         QStringLiteral("Sqlite SQL execution failed."), SQLITE_ERROR},
        {[&] { statement.Prepare(QStringLiteral("SELEC nothing")); },
         QStringLiteral("Error preparing SQL statement."), SQLITE_ERROR},
        {[&] {
             // The value 1 is already in the unique column, but Prepare and BindInt cannot notice
             // that. The INSERT runs, and fails, when GetAll steps it.
             statement.Execute(QStringLiteral("CREATE TABLE u(x UNIQUE); INSERT INTO u VALUES(1);"));
             statement.Prepare(QStringLiteral("INSERT INTO u VALUES(?);"));
             statement.BindInt(1, 1);
             statement.GetAll();
         },
         QStringLiteral("Sqlite step failed."), SQLITE_CONSTRAINT},
    };
    for (const auto& failure : failures) {
        try {
            failure.call();
            ADD_FAILURE() << "no exception for " << failure.message.toStdString();
        } catch (const SqliteException& error) {
            EXPECT_EQ(error.GetMessage(), failure.message);
            EXPECT_EQ(error.GetErrorCode(), failure.code);
            EXPECT_FALSE(error.GetErrorText().isEmpty());
        }
    }
    // The statements of a script before the failing one have run.
    EXPECT_EQ(RunSqlite(path, QStringLiteral("SELECT SUM(x) FROM s;")), QStringList{"6"});
}

} // namespace
