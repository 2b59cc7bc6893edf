/*
 * Checks how the writer stores components, products, install directories, packages and the owner
 * rows that tie them together. Each test works on a new database file: the writer changes it
 * through the fixture's open connection, and Rows reads the result back by path, so the checks
 * look at committed data. The insert conflict policy is state kept in the writer, so tests set it
 * before they write. The main rules are that a registration is stored completely or not at all,
 * and that deleting owners also deletes the rows nothing refers to any longer. The last tests go
 * below the writer to statements and transactions.
 */
#include "core/packagemanager/cachedb/CacheDatabaseWriter.h"

#include "core/cachedb/CacheDatabase.h"
#include "core/database/SqliteDatabase.h"
#include "core/database/SqliteStatement.h"
#include "core/database/SqliteTransaction.h"
#include "core/exception/ArgumentException.h"
#include "core/exception/CoreException.h"
#include "core/exception/InvalidOperationException.h"
#include "core/exception/SqliteException.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SqliteCli.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::PackageManagerCommon::DB;
using Core::Database::InsertConflictPolicy;
using TestSupport::LogCapture;
using TestSupport::RunSqlite;

namespace {

Component MakeComponent(const QString& id, const QString& version, const QString& language,
                        const QString& type = QStringLiteral("component"))
{
    return Component({{"id", id}, {"version", version}, {"language", language}, {"type", type}}, QString());
}

// Both cache paths are derived from the arguments: installer "inst-1" gives "/cache/inst-1" and id
// "pkg" gives "/downloads/pkg". Two records with the same id and version can thus differ by
// installer alone.
PackageRecord MakePackage(const QString& id, const QString& version, const QString& installer)
{
    return PackageRecord({{"id", id},
                          {"version", version},
                          {"installer_id", installer},
                          {"installer_cache_path", "/cache/" + installer},
                          {"download_cache_path", "/downloads/" + id}},
                         QString());
}

class CacheDatabaseWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.filePath("cache.db");
        database = std::make_unique<CacheDatabase>(path, CacheDatabase::Mode::ReadWrite);
        // The database must be open before the writer is used. The tests create no tables
        // themselves; the file does not exist before this point.
        database->Open();
        writer = std::make_unique<CacheDatabaseWriter>(*database);
    }

    // Takes any SQL, not just queries; one test uses it to delete rows behind the writer's back.
    QStringList Rows(const QString& sql) { return RunSqlite(path, sql); }

    // The install, product and component rows of one registration.
    void Register(const QString& component, const QString& dirId, const QString& dirPath,
                  const QString& package, const QString& installer)
    {
        // Versions, languages and the product are fixed, so two calls with the same component name
        // describe the same component and product pair.
        writer->PutComponentOwner(MakeComponent(component, "1.0", "en"),
                                  MakeComponent("prod", "2.0", "", "product"), InstallDir(dirId, dirPath, 0),
                                  MakePackage(package, "1.0", installer));
    }

    QTemporaryDir dir;
    QString path;
    // Declared before the writer, which is built on a reference to it; members are destroyed in
    // reverse order, so the writer goes first.
    std::unique_ptr<CacheDatabase> database;
    std::unique_ptr<CacheDatabaseWriter> writer;
};

} // namespace

TEST_F(CacheDatabaseWriterTest, InsertUnderIgnoreBindsEveryValueAndLogsThemAtDebugLevelOnly)
{
    LogCapture log(true);
    writer->SetInsertConflictPolicy(InsertConflictPolicy::Ignore);
    writer->PutComponent(MakeComponent("app", "1.0", "en"));

    // Columns appear in alphabetical order, not in the order the record was written, and the bound
    // values follow the same order: 'app','en','component','1.0'.
    EXPECT_TRUE(log.Contains("INSERT OR IGNORE INTO component (id,language,type,version) VALUES(?,?,?,?);"));
    // Without this flag the loop would pass silently if no line with the expanded statement were
    // logged.
    bool expandedSeen = false;
    for (const QString& line : log.Lines()) {
        if (line.contains("Statement after bindings are done: INSERT OR IGNORE INTO component")) {
            expandedSeen = true;
            EXPECT_TRUE(line.contains(" : DEBUG : ")) << line.toStdString();
            EXPECT_TRUE(line.contains("VALUES('app','en','component','1.0')")) << line.toStdString();
        }
    }
    EXPECT_TRUE(expandedSeen);
    EXPECT_EQ(Rows("SELECT id, version, language, type FROM component;"),
              QStringList{"app|1.0|en|component"});
}

TEST_F(CacheDatabaseWriterTest, EachPolicyTreatsAnExistingRowItsOwnWay)
{
    struct Case
    {
        int policy;
        bool throws;
        const char* path;
    };
    // The value 7 matches none of the named policies and is expected to act like Abort: the insert
    // throws and the old row stays.
    const Case cases[] = {
        {InsertConflictPolicy::Abort, true, "/opt/old"},
        {InsertConflictPolicy::Ignore, false, "/opt/old"},
        {InsertConflictPolicy::Replace, false, "/opt/new"},
        {7, true, "/opt/old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policy);
        // Every case must start with exactly one row, whatever path the previous case left behind.
        Rows("DELETE FROM install_dir;");
        // The first row is written under Abort, so a leftover row would throw here instead of
        // being skipped or replaced unnoticed.
        writer->SetInsertConflictPolicy(InsertConflictPolicy::Abort);
        writer->PutInstallDir(InstallDir("dir", "/opt/old", 0));
        writer->SetInsertConflictPolicy(c.policy);
        if (c.throws) {
            EXPECT_THROW(writer->PutInstallDir(InstallDir("dir", "/opt/new", 0)),
                         Core::Database::SqliteException);
        } else {
            writer->PutInstallDir(InstallDir("dir", "/opt/new", 0));
        }
        EXPECT_EQ(Rows("SELECT path FROM install_dir WHERE id='dir';"), QStringList{QLatin1String(c.path)});
    }
}

TEST_F(CacheDatabaseWriterTest, ARegistrationUnderIgnoreKeepsTheFirstRowsAndReplacesTheOwner)
{
    writer->SetInsertConflictPolicy(InsertConflictPolicy::Ignore);
    Register("app", "dir", "/opt/first", "pkg", "inst-1");
    // The trailing slash still means the same folder, so this call is accepted and the path stays
    // as first written. The package row is also kept, which is why its installer remains inst-1.
    Register("app", "dir", "/opt/first/", "pkg", "inst-2");

    EXPECT_EQ(Rows("SELECT path FROM install_dir;"), QStringList{"/opt/first"});
    EXPECT_EQ(Rows("SELECT installer_id FROM package;"), QStringList{"inst-1"});
    EXPECT_EQ(Rows("SELECT id, type FROM component ORDER BY id;"),
              (QStringList{"app|component", "prod|product"}));
    // The joins turn the four record ids back into names. A single result line shows that the
    // second registration did not add another owner for the same component and product.
    EXPECT_EQ(
        Rows("SELECT c.id, p.id, d.id, k.id FROM component_owner o JOIN component c ON c.record_id = "
             "o.component JOIN component p ON p.record_id = o.product JOIN install_dir d ON d.record_id = "
             "o.install_dir JOIN package k ON k.record_id = o.package;"),
        QStringList{"app|prod|dir|pkg"});
}

TEST_F(CacheDatabaseWriterTest, AFailureInsideARegistrationLeavesNoneOfItsRows)
{
    writer->SetInsertConflictPolicy(InsertConflictPolicy::Abort);
    // Occupies the package id and version beforehand, so the registration below fails partway
    // through.
    writer->PutPackage(MakePackage("pkg", "1.0", "inst-1"));

    // The install directory goes in first; the package row then collides and the whole call is undone.
    EXPECT_THROW(Register("app", "dir", "/opt/app", "pkg", "inst-2"), Core::Database::SqliteException);
    EXPECT_TRUE(Rows("SELECT * FROM install_dir;").isEmpty());
    EXPECT_TRUE(Rows("SELECT * FROM component;").isEmpty());
    EXPECT_TRUE(Rows("SELECT * FROM component_owner;").isEmpty());
    EXPECT_EQ(Rows("SELECT installer_id FROM package;"), QStringList{"inst-1"});
    // A transaction left open would keep the connection from starting the next one.
    EXPECT_FALSE(database->GetDatabase()->IsInTransaction());

    // The connection is usable again afterwards.
    Register("app", "dir", "/opt/app", "other", "inst-2");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM component_owner;"), QStringList{"1"});
}

TEST_F(CacheDatabaseWriterTest, ARegistrationWhoseFolderIdIsRecordedWithAnotherFolderWritesNothing)
{
    writer->SetInsertConflictPolicy(InsertConflictPolicy::Ignore);
    Register("app", "dir", "/opt/first", "pkg", "inst-1");
    // Kept for comparison, since the refused calls must leave the owner rows exactly as they are.
    const QStringList owners = Rows("SELECT * FROM component_owner;");

    // Under Ignore the insert for "dir" would be skipped without an error, and the owner row would
    // then tie "tool" to /opt/first although it was placed in /opt/second. The differing path
    // therefore has to raise an exception even under this policy.
    EXPECT_THROW(Register("tool", "dir", "/opt/second", "tool-pkg", "inst-2"), Core::CoreException);
    EXPECT_THROW(writer->PutComponentOwnerWithoutProduct(MakeComponent("solo", "1.0", ""),
                                                         InstallDir("dir", "/opt/solo", 0),
                                                         MakePackage("solo-pkg", "1.0", "i")),
                 Core::CoreException);
    // The package "tool-pkg" did not collide with anything, so its absence shows that the whole
    // registration was dropped.
    EXPECT_EQ(Rows("SELECT id, path FROM install_dir;"), QStringList{"dir|/opt/first"});
    EXPECT_EQ(Rows("SELECT id FROM package;"), QStringList{"pkg"});
    EXPECT_EQ(Rows("SELECT * FROM component_owner;"), owners);
    EXPECT_FALSE(database->GetDatabase()->IsInTransaction());
}

TEST_F(CacheDatabaseWriterTest, OwnersWithoutProductAreDistinctRows)
{
    writer->SetInsertConflictPolicy(InsertConflictPolicy::Ignore);
    const Component solo = MakeComponent("solo", "1.0", "");
    writer->PutComponentOwnerWithoutProduct(solo, InstallDir("dir", "/opt/solo", 0),
                                            MakePackage("pkg", "1.0", "i"));
    writer->PutComponentOwnerWithoutProduct(solo, InstallDir("dir", "/opt/solo", 0),
                                            MakePackage("pkg", "1.0", "i"));
    // COUNT(product) skips nulls, so "2|0" means two owner rows, neither with a product. Repeating
    // the same call adds a row here, unlike a registration with a product.
    EXPECT_EQ(Rows("SELECT COUNT(*), COUNT(product) FROM component_owner;"), QStringList{"2|0"});

    // Removes both owners in one call. Nothing else refers to the component, folder or package, so
    // they go too.
    writer->DeleteComponentOwners(solo);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM component_owner;"), QStringList{"0"});
    EXPECT_TRUE(Rows("SELECT * FROM component;").isEmpty());
    EXPECT_TRUE(Rows("SELECT * FROM install_dir;").isEmpty());
    EXPECT_TRUE(Rows("SELECT * FROM package;").isEmpty());
}

TEST_F(CacheDatabaseWriterTest, DeletingOwnersRemovesOnlyWhatNothingReferencesAnyMore)
{
    writer->SetInsertConflictPolicy(InsertConflictPolicy::Ignore);
    const Component app = MakeComponent("app", "1.0", "en");
    const Component prod = MakeComponent("prod", "2.0", "", "product");
    const Component prod2 = MakeComponent("prod2", "3.0", "", "product");
    // The first two owners share one component, folder and package and differ in the product; the
    // third shares the product "prod" with the first. These overlaps decide what may be deleted
    // below.
    writer->PutComponentOwner(app, prod, InstallDir("dir", "/opt/app", 0), MakePackage("pkg", "1.0", "i"));
    writer->PutComponentOwner(app, prod2, InstallDir("dir", "/opt/app", 0), MakePackage("pkg", "1.0", "i"));
    writer->PutComponentOwner(MakeComponent("tool", "1.0", ""), prod, InstallDir("tools", "/opt/tools", 0),
                              MakePackage("toolpkg", "1.0", "i"));

    // Takes one of the two owners of "app". The component itself must survive, because the owner
    // with "prod" still refers to it.
    writer->DeleteComponentOwner(app, prod2);
    EXPECT_EQ(Rows("SELECT c.id, p.id FROM component_owner o JOIN component c ON c.record_id = o.component "
                   "JOIN component p ON p.record_id = o.product ORDER BY c.id;"),
              (QStringList{"app|prod", "tool|prod"}));

    writer->DeleteComponentOwners(app);
    // The two left are "prod" and "tool": the product is still referenced by the owner row of
    // "tool", while "app" lost its last owner along with its folder and package.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM component WHERE id IN ('app', 'prod', 'tool');"), QStringList{"2"});
    EXPECT_TRUE(Rows("SELECT * FROM component WHERE id = 'app';").isEmpty());
    EXPECT_EQ(Rows("SELECT id FROM install_dir;"), QStringList{"tools"});
    EXPECT_EQ(Rows("SELECT id FROM package;"), QStringList{"toolpkg"});
}

TEST_F(CacheDatabaseWriterTest, RefusesValuesAndNamesThatAreNotPlainData)
{
    writer->SetInsertConflictPolicy(InsertConflictPolicy::Ignore);
    // The boolean is the point of this record: the type column expects text, and the value must be
    // refused rather than converted.
    Component flagged({{"id", "app"}, {"version", "1.0"}, {"language", ""}, {"type", QVariant(true)}},
                      QString());
    // Written as try and catch because the message is compared too, which EXPECT_THROW cannot do;
    // the failure after the call covers the case where nothing is thrown.
    try {
        writer->PutComponent(flagged);
        ADD_FAILURE() << "nothing was thrown";
    } catch (const Core::CoreException& error) {
        EXPECT_EQ(error.GetMessage(), QStringLiteral("Incorrect data type in record."));
    }

    auto statement = database->GetDatabase()->CreateStatement();
    // SQL parameters can stand for values but not for table or column names, so names become part
    // of the statement text and have to be checked before it is built.
    EXPECT_THROW(statement.Insert("component; DROP TABLE package", {{"id", "x"}}), Core::ArgumentException);
    EXPECT_THROW(statement.Insert("component", {{"id) VALUES('x');--", "x"}}), Core::ArgumentException);
    EXPECT_TRUE(Rows("SELECT * FROM component;").isEmpty());
    // The count of 1 shows that the package table still exists after the refused statements.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM sqlite_master WHERE name='package';"), QStringList{"1"});
}

TEST_F(CacheDatabaseWriterTest, ExecutingAnUnpreparedStatementIsRefused)
{
    auto statement = database->GetDatabase()->CreateStatement();
    // CreateStatement returns a statement without SQL, so there is nothing to run until one has
    // been prepared.
    EXPECT_THROW(statement.ExecutePrepared(), Core::InvalidOperationException);
}

TEST_F(CacheDatabaseWriterTest, ACommittedGuardOnlyWarnsOnASecondCommitAndDoesNothingWhenDestroyed)
{
    LogCapture log(true);
    {
        // The inner block ends the guard's life before the log is examined, so a rollback in its
        // destructor would show up below.
        Core::Database::SqliteTransaction transaction(*database->GetDatabase());
        database->GetDatabase()->CreateStatement().Execute(
            "INSERT INTO install_dir (id, path) VALUES ('d', '/p');");
        transaction.Commit();
        // The first commit already ended the transaction; this one must leave a warning and not
        // throw.
        transaction.Commit();
    }
    EXPECT_TRUE(log.Contains("SqliteTransaction: skip commiting transaction - transaction not started."));
    EXPECT_FALSE(log.Contains("rolling it back"));
    // Read through the file path, so the row is there only if the first commit took effect.
    EXPECT_EQ(Rows("SELECT id FROM install_dir;"), QStringList{"d"});
}
