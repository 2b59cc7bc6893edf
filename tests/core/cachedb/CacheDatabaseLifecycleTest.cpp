/*
 * Checks how a cache database file is created, opened, refused, reopened and tidied by its own
 * triggers. Each test works in a fresh temporary folder, where CacheDatabase or the
 * CreateCacheDatabase helper makes the file. RunSqlite then inspects or changes that file from
 * outside, so most results do not rest on the reading code of CacheDatabase itself. Where the
 * object under test made the file, it is opened and closed before the outside look. User error
 * texts gather in Core::Log, outside the fixture, and are therefore emptied around each test.
 */
#include "core/cachedb/CacheDatabase.h"
#include "core/database/SqliteDatabase.h"
#include "core/exception/ArgumentException.h"
#include "core/exception/DBFormatException.h"
#include "core/exception/SqliteException.h"
#include "core/log/Log.h"
#include "tests/support/CacheFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SqliteCli.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace BramoInstaller;
using namespace BramoInstaller::PackageManagerCommon::DB;
using Core::Database::DatabaseOpenFailedText;
using TestSupport::LogCapture;
using TestSupport::RunSqlite;

namespace {

// GoogleTest builds a new fixture object for each test, so file names such as cache.db can repeat
// without two tests sharing a file.
class CacheDatabaseLifecycleTest : public ::testing::Test
{
protected:
    // The error list outlives the fixture object. One test compares the whole list with a single
    // entry, so a text left over from an earlier test would make it fail.
    void SetUp() override { Core::Log::ClearUserInterfaceErrors(); }
    // Errors provoked on purpose here must not reach tests of other fixtures that run later in the
    // same process.
    void TearDown() override { Core::Log::ClearUserInterfaceErrors(); }
    // Only joins the name to the temporary folder. Nothing is created, so a path below a folder
    // that does not exist stays absent until some code makes it.
    QString Path(const QString& name) const { return dir.filePath(name); }

    // Deletes the folder with its contents on destruction. Database objects are locals of the test
    // bodies, so they are gone before that happens.
    QTemporaryDir dir;
    LogCapture log{true};
};

// Compares complete lists, so an extra table, index, trigger or column fails just as a missing one
// does. A change of the schema has to be repeated in these lists.
TEST_F(CacheDatabaseLifecycleTest, ACreatedFileHoldsExactlyTheSchemaAndVersion)
{
    // Neither "new" nor "folders" exists yet, so the ReadWrite open has to make the folders as
    // well as the file.
    const QString path = Path("new/folders/cache.db");
    CacheDatabase database(path, CacheDatabase::Mode::ReadWrite);
    database.Open();
    database.Close();

    // Each result row arrives as one string with its columns joined by "|". A UNIQUE constraint
    // inside a table definition, or AUTOINCREMENT, would also show up here, because SQLite lists
    // the automatic index or the sqlite_sequence table it adds for them.
    EXPECT_EQ(RunSqlite(path, "SELECT type, name, tbl_name FROM sqlite_master ORDER BY type, name;"),
              (QStringList{
                  "index|idx_component|component", "index|idx_component_owner|component_owner",
                  "index|idx_install_dir|install_dir", "index|idx_option|option", "index|idx_package|package",
                  "table|component|component", "table|component_owner|component_owner",
                  "table|install_dir|install_dir", "table|option|option", "table|package|package",
                  "trigger|component_cleanup|component_owner", "trigger|install_dir_cleanup|component_owner",
                  "trigger|package_cleanup|component_owner", "trigger|product_cleanup|component_owner"}));
    // No WHERE clause: the version row must be the only row of a new option table.
    EXPECT_EQ(RunSqlite(path, "SELECT name, value FROM option;"), QStringList{"version|0.1"});

    // Columns: name|declared type|not null|default|primary key.
    const struct
    {
        const char* table;
        // An empty fourth field means no default, while '' is a default of empty text. So
        // "language|TEXT|1|''|0" is a required text that becomes empty when left out, and
        // "product|INTEGER|0||0" may be NULL.
        QStringList columns;
    } tables[] = {
        {"component",
         {"record_id|INTEGER|0||1", "id|TEXT|1||0", "version|TEXT|1||0", "language|TEXT|1|''|0",
          "type|TEXT|1||0"}},
        {"install_dir", {"record_id|INTEGER|0||1", "id|TEXT|1||0", "path|TEXT|1||0"}},
        {"package",
         {"record_id|INTEGER|0||1", "id|TEXT|1||0", "version|TEXT|1||0", "installer_id|TEXT|1||0",
          "installer_cache_path|TEXT|1||0", "download_cache_path|TEXT|1||0"}},
        {"component_owner",
         {"component|INTEGER|1||0", "product|INTEGER|0||0", "install_dir|INTEGER|1||0",
          "package|INTEGER|0||0"}},
        {"option", {"record_id|INTEGER|0||1", "name|TEXT|1||0", "value|TEXT|1||0"}},
    };
    for (const auto& table : tables) {
        EXPECT_EQ(RunSqlite(path, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM "
                                                 "pragma_table_info('%1');")
                                      .arg(table.table)),
                  table.columns)
            << table.table;
    }
    const struct
    {
        const char* index;
        QStringList columns;
    } indexes[] = {
        {"idx_component", {"id", "version", "language"}},
        {"idx_install_dir", {"id"}},
        {"idx_package", {"id", "version"}},
        {"idx_component_owner", {"component", "product"}},
        {"idx_option", {"name"}},
    };
    for (const auto& index : indexes) {
        EXPECT_EQ(
            RunSqlite(path, QStringLiteral("SELECT name FROM pragma_index_info('%1');").arg(index.index)),
            index.columns)
            << index.index;
        EXPECT_EQ(
            RunSqlite(path, QStringLiteral("SELECT \"unique\" FROM pragma_index_list((SELECT tbl_name FROM "
                                           "sqlite_master WHERE name='%1')) WHERE name='%1';")
                                .arg(index.index)),
            QStringList{"1"});
    }
    // Each line reads: own column, referenced table, referenced column, action on delete. Both
    // component and product point at component.record_id. RESTRICT refuses to delete a row that a
    // link still names, on connections that enforce foreign keys.
    EXPECT_EQ(
        RunSqlite(
            path,
            "SELECT \"from\", \"table\", \"to\", on_delete FROM pragma_foreign_key_list('component_owner') "
            "ORDER BY \"from\";"),
        (QStringList{"component|component|record_id|RESTRICT", "install_dir|install_dir|record_id|RESTRICT",
                     "package|package|record_id|RESTRICT", "product|component|record_id|RESTRICT"}));
}

TEST_F(CacheDatabaseLifecycleTest, ReadModeNeverCreatesAFile)
{
    // The folder is missing too, so the checks below can show that a read creates neither the file
    // nor its folder.
    const QString path = Path("missing/cache.db");
    CacheDatabase database(path, CacheDatabase::Mode::Read);
    try {
        // There is no Open call before this. The query opens the connection itself, and the
        // failure to open surfaces here.
        database.GetAllInstallDirs();
        // FAIL also returns from the test, so the later checks do not run after a read that should
        // have failed.
        FAIL() << "a missing file was read";
    } catch (const Core::Database::SqliteException& error) {
        EXPECT_EQ(error.GetMessage(), DatabaseOpenFailedText);
        // The message is the general text for users; the actual cause is found only in the SQLite
        // code.
        EXPECT_EQ(error.GetErrorCode(), SQLITE_CANTOPEN);
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(Path("missing")));
    // The failed connection stays held: later queries report the connection instead of retrying.
    try {
        database.GetAllInstallDirs();
        FAIL() << "a failed connection was used";
    } catch (const Core::CoreException& error) {
        // A fresh attempt to open would again give the SQLite failure with its general text. The
        // different message with the path in it shows that no such attempt was made.
        EXPECT_EQ(error.GetType(), 0);
        EXPECT_EQ(
            error.GetMessage(),
            QStringLiteral("CacheDatabase: Cannot operate on cache database '%1', because the connection can "
                           "not be opened.")
                .arg(path));
    }
}

// Each case spoils the version row of a complete database. The ReadWrite open must then refuse the
// file, while a Read object still answers queries on it.
TEST_F(CacheDatabaseLifecycleTest, VersionRowsThatDoNotMatchFailReadWriteOpensOnly)
{
    const struct
    {
        const char* sql;
        QString message;
    } cases[] = {
        {"DELETE FROM option;", QStringLiteral("Version info is missing in options table.")},
        {"UPDATE option SET value='0.2' WHERE name='version';",
         QStringLiteral("Version found in DB ('0.2') does not match any migration steps.")},
    };
    int number = 0;
    for (const auto& testCase : cases) {
        // Gives case1.db and case2.db: each case needs an undamaged file to start from.
        const QString path = Path(QStringLiteral("case%1.db").arg(++number));
        TestSupport::CreateCacheDatabase(path);
        RunSqlite(path, testCase.sql);
        CacheDatabase writer(path, CacheDatabase::Mode::ReadWrite);
        try {
            writer.Open();
            // ADD_FAILURE records the failure but does not return, so the reader check and the
            // next case still run.
            ADD_FAILURE() << "opened: " << testCase.sql;
        } catch (const DBFormatException& error) {
            EXPECT_EQ(error.GetMessage(), testCase.message);
        }
        // The writer object is still alive here, so its refused open must not leave a lock that
        // keeps readers out.
        CacheDatabase reader(path, CacheDatabase::Mode::Read);
        EXPECT_EQ(reader.GetRecordsCount("component"), 0);
    }
}

TEST_F(CacheDatabaseLifecycleTest, PathsThatCannotHoldTheFileShowTheUserText)
{
    // The constructor itself rejects an empty path, so no Open is needed to see the error.
    EXPECT_THROW(CacheDatabase(QString(), CacheDatabase::Mode::Read), Core::ArgumentException);
    // Compares the whole list, so the text must have been reported exactly once.
    EXPECT_EQ(Core::Log::GetUserInterfaceErrors(), QList<QString>{DatabaseOpenFailedText});

    // A folder under the database's name makes a path that exists but is not a file. It ends in an
    // ArgumentException, unlike the missing file, which ends in a SqliteException.
    ASSERT_TRUE(QDir().mkpath(Path("folder.db")));
    CacheDatabase folder(Path("folder.db"), CacheDatabase::Mode::ReadWrite);
    try {
        folder.Open();
        FAIL() << "a folder was opened as a database";
    } catch (const Core::ArgumentException& error) {
        EXPECT_EQ(error.GetMessage(), DatabaseOpenFailedText);
    }
}

// The schema cannot be written after the file has been made. The file is not deleted: another process's
// first run may already use it. What is left is an empty database, which the next open completes.
TEST_F(CacheDatabaseLifecycleTest, AFailedCreationLeavesAFileThatTheNextOpenCompletes)
{
    const QString path = Path("broken.db");
    // SQLite keeps its write-ahead log beside the database, under the same name plus "-wal". A
    // folder in that place cannot be opened as the log, which stops the work after the main file
    // has been made.
    ASSERT_TRUE(QDir().mkpath(path + "-wal"));
    {
        // The inner scope destroys the failed object before the files are examined and before a
        // second object opens the same path.
        CacheDatabase database(path, CacheDatabase::Mode::ReadWrite);
        EXPECT_THROW(database.Open(), Core::Database::SqliteException);
    }
    EXPECT_TRUE(QFileInfo(path).isFile());
    // The obstacle must survive as well: the failed open clears away neither its own file nor what
    // stood in its way.
    EXPECT_TRUE(QFileInfo(path + "-wal").isDir());
    EXPECT_FALSE(log.Contains(QStringLiteral("was removed!")));
    EXPECT_TRUE(Core::Log::GetUserInterfaceErrors().contains(DatabaseOpenFailedText));

    // Takes the obstacle away. The second open would otherwise meet the same failure.
    ASSERT_TRUE(QDir(path + "-wal").removeRecursively());
    CacheDatabase database(path, CacheDatabase::Mode::ReadWrite);
    database.Open();
    database.Close();
    EXPECT_EQ(RunSqlite(path, "SELECT name, value FROM option;"), QStringList{"version|0.1"});
    // The version row alone could come from a script that stopped halfway. The four triggers show
    // that the rest of the schema is there too.
    EXPECT_EQ(RunSqlite(path, "SELECT COUNT(*) FROM sqlite_master WHERE type='trigger';"), QStringList{"4"});
}

// A first run that found no schema may run the schema script after another process has made the schema
// and written rows (only the missing version table makes this one run it): every row stays.
TEST_F(CacheDatabaseLifecycleTest, TheSchemaScriptKeepsAnExistingSchemaAndItsRows)
{
    const QString path = Path("cache.db");
    TestSupport::CreateCacheDatabase(path);
    RunSqlite(path, TestSupport::SampleRows);
    // Taken before the table is dropped and the file reopened, to be compared with the links
    // afterwards.
    const QStringList owners = RunSqlite(path, "SELECT * FROM component_owner ORDER BY component;");
    // An empty snapshot would let the last comparison succeed without proving anything.
    ASSERT_FALSE(owners.isEmpty());
    // SQLite drops idx_option together with its table, so the script has to restore both while it
    // leaves the other tables alone.
    RunSqlite(path, "DROP TABLE option;");

    CacheDatabase database(path, CacheDatabase::Mode::ReadWrite);
    database.Open();
    database.Close();
    EXPECT_EQ(RunSqlite(path, "SELECT name, value FROM option;"), QStringList{"version|0.1"});
    EXPECT_EQ(RunSqlite(path, "SELECT * FROM component_owner ORDER BY component;"), owners);
}

TEST_F(CacheDatabaseLifecycleTest, ClosingTwiceAndReopening)
{
    const QString path = Path("cache.db");
    CacheDatabase database(path, CacheDatabase::Mode::ReadWrite);
    database.Open();
    // A second Open is no error: it logs a line and keeps the connection it has.
    database.Open();
    EXPECT_TRUE(log.Contains(
        QStringLiteral("Connection to \"%1\" is already opened with mode ReadWrite. Open is skipped.")
            .arg(path)));
    database.Close();
    // Closing without a connection is harmless too and only leaves a log line.
    database.Close();
    EXPECT_TRUE(
        log.Contains(QStringLiteral("CacheDatabase: Db connection is not initialized, nothing to close.")));
    // Works after Close because a query opens the connection again when there is none. The one row
    // counted is the version row.
    EXPECT_EQ(database.GetRecordsCount("option"), 1);
}

TEST_F(CacheDatabaseLifecycleTest, TriggersRemoveRowsThatNoLinkRefersTo)
{
    const QString path = Path("cache.db");
    TestSupport::CreateCacheDatabase(path);
    RunSqlite(path, TestSupport::SampleRows);
    // The sqlite output is text, so counts are compared with "0" and "1". For an empty result
    // value(0) gives an empty string instead of failing on the index.
    const auto count = [&](const char* sql) {
        return RunSqlite(path, sql).value(0);
    };

    // Two links share dir3 and pkgB; removing one keeps both.
    RunSqlite(path, "DELETE FROM component_owner WHERE component=4;");
    EXPECT_EQ(count("SELECT COUNT(*) FROM install_dir WHERE record_id=3;"), "1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM package WHERE record_id=2;"), "1");
    // Component 4 had this one link only, so its own row goes along with the link.
    EXPECT_EQ(count("SELECT COUNT(*) FROM component WHERE record_id=4;"), "0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM component WHERE record_id=2;"), "1") << "prod still has links";

    // The last link of pkgB and dir3 goes: both rows go with it; prod2 stays, app 1.5 still belongs to it.
    RunSqlite(path, "DELETE FROM component_owner WHERE component=3;");
    EXPECT_EQ(count("SELECT COUNT(*) FROM install_dir WHERE record_id=3;"), "0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM package WHERE record_id=2;"), "0");
    // The link of prod2 itself is deleted, but the link from component 1 still names it as
    // product, and that is enough to keep the row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM component WHERE record_id=3;"), "1");

    // A component whose product has no other links takes the product with it.
    RunSqlite(path,
              "INSERT INTO component VALUES (7, 'lone', '1.0', '', 'product'), (8, 'leaf', '1.0', '', 'x');"
              "INSERT INTO component_owner VALUES (8, 7, 1, 1);"
              "DELETE FROM component_owner WHERE component=8;");
    // Both ends of the deleted link vanish: 8 was its component, and 7 was named nowhere else.
    EXPECT_EQ(count("SELECT COUNT(*) FROM component WHERE record_id IN (7, 8);"), "0");
    // The same link also named directory 1, which stays because other components are still linked
    // to it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM install_dir WHERE record_id=1;"), "1");
}

TEST_F(CacheDatabaseLifecycleTest, LinksWithoutProductDoNotCollideInTheUniqueIndex)
{
    const QString path = Path("cache.db");
    TestSupport::CreateCacheDatabase(path);
    RunSqlite(path, TestSupport::SampleRows);
    // Component 5 already has a link without a product. SQLite treats NULLs in a unique index as
    // different from each other, so a second (5, NULL) pair is accepted.
    RunSqlite(path, "INSERT INTO component_owner VALUES (5, NULL, 3, 2);");
    EXPECT_EQ(RunSqlite(path, "SELECT COUNT(*) FROM component_owner WHERE component=5;"), QStringList{"2"});
    QString error;
    // The pair (1, 2) already exists. The directory and package differ from those of the existing
    // link, but the index covers only component and product, so the row is refused.
    EXPECT_NE(TestSupport::RunSqliteExpectingFailure(path, "INSERT INTO component_owner VALUES (1, 2, 3, 2);",
                                                     &error),
              0);
    EXPECT_TRUE(error.contains("UNIQUE")) << error.toStdString();
}

} // namespace
