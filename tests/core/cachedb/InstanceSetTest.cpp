/*
 * Checks the questions an InstanceSet answers about the databases of all instances except the
 * current one: whether they hold records, occupy a directory or refer to an installer id. The
 * fixture makes the instance folders and registers them in a LocationInstances object; each test
 * then creates just the databases it needs. An InstanceSet receives plain pointers to the
 * instances and to the current instance, so both have to outlive it. The captured log shows which
 * instance led to an answer or was skipped.
 */
#include "core/cachedb/InstanceSet.h"
#include "core/exception/SqliteException.h"
#include "core/instances/LocationInstances.h"
#include "tests/support/CacheFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SqliteCli.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::PackageManagerCommon;
using Core::Utils::BaseInstance;
using Core::Utils::LocationInstances;
using TestSupport::RunSqlite;

namespace {

// An installer cache with the named instances "a" and "b" and the default one; each test writes the
// cache databases it needs.
class InstanceSetTest : public ::testing::Test
{
protected:
    // The folders a and b must exist before the LocationInstances object is set up, as they are
    // what makes these two instances known. No database is created here.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(Path("installer/instances/a")));
        ASSERT_TRUE(QDir().mkpath(Path("installer/instances/b")));
        instances = std::make_unique<LocationInstances>(QDir(Path("installer")));
        instances->InitPackageManagerInstances(QDir(Path("pm/cache")), QFileInfo(Path("pm/db/cache.db")));
    }

    QString Path(const QString& relative) const { return dir.filePath(relative); }
    // An empty id means the default instance, whose database lies directly in pm/db. For "a" the
    // path is pm/db/instances/a/cache.db.
    QString DatabaseOf(const QString& id) const
    {
        return id.isEmpty() ? Path("pm/db/cache.db") : Path("pm/db/instances/" + id + "/cache.db");
    }
    // Without rows the database has its schema and version row only, which the tests use as an
    // instance without records.
    QString CreateDatabase(const QString& id, const QString& rows = QString())
    {
        const QString path = DatabaseOf(id);
        TestSupport::CreateCacheDatabase(path);
        if (!rows.isEmpty()) {
            RunSqlite(path, rows);
        }
        return path;
    }

    QTemporaryDir dir;
    TestSupport::LogCapture log{true};
    std::unique_ptr<LocationInstances> instances;
};

TEST_F(InstanceSetTest, WithNoOtherDatabasesEveryQuestionAnswersNo)
{
    CreateDatabase("", TestSupport::SampleRows);
    const BaseInstance current("");
    const InstanceSet set(instances.get(), &current);
    // The default instance is full of sample rows but is the current one, so its rows do not
    // count. Instances a and b have no database file.
    EXPECT_FALSE(set.AreThereAnyRecords());
    EXPECT_FALSE(set.IsDirectoryOccupied("/opt/one"));
    EXPECT_FALSE(set.IsThereInstallerIdReference("inst-1"));
    EXPECT_TRUE(log.Contains("Skipping current instance"));
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Database '%1' doesn't exist in instance 'a'").arg(DatabaseOf("a"))));
    // A missing file must be noticed before any connection is opened to it.
    EXPECT_FALSE(log.Contains("with mode Read.")) << "a database was opened";
}

TEST_F(InstanceSetTest, RecordsInAnyTableOfAnotherInstanceCount)
{
    CreateDatabase("a");
    CreateDatabase("b", "INSERT INTO install_dir VALUES (1, 'dir', '/opt/b');");
    const BaseInstance current("a");
    // A single row in install_dir of b is enough, although its other tables have no records.
    EXPECT_TRUE(InstanceSet(instances.get(), &current).AreThereAnyRecords());
    EXPECT_TRUE(log.Contains("There are some records in the database, instance: 'b'"));
    EXPECT_TRUE(log.Contains("Found the match in 'b' instance database"));

    const BaseInstance currentB("b");
    // Every database has a version row in option, so counting that table would make each instance
    // look used.
    EXPECT_FALSE(InstanceSet(instances.get(), &currentB).AreThereAnyRecords())
        << "a holds only its version row";
}

TEST_F(InstanceSetTest, InstallerReferencesOnlyCountInOtherInstances)
{
    CreateDatabase("", TestSupport::SampleRows);
    CreateDatabase("b");
    const BaseInstance defaultInstance("");
    // The reference to inst-1 stands in the current instance's own database, and b has none. Seen
    // from b below, the same row counts.
    EXPECT_FALSE(InstanceSet(instances.get(), &defaultInstance).IsThereInstallerIdReference("inst-1"));
    const BaseInstance b("b");
    EXPECT_TRUE(InstanceSet(instances.get(), &b).IsThereInstallerIdReference("inst-1"));
    EXPECT_TRUE(log.Contains("Found a reference to Installer, instance: '', InstallerId: 'inst-1'"));
    EXPECT_FALSE(InstanceSet(instances.get(), &b).IsThereInstallerIdReference("inst-9"));
}

TEST_F(InstanceSetTest, DirectoriesCompareAsDirectories)
{
    ASSERT_TRUE(QDir().mkpath(Path("apps/tool")));
    // Makes tool-link a symbolic link to apps/tool, so one directory can be reached under two
    // names.
    ASSERT_TRUE(QFile::link(Path("apps/tool"), Path("tool-link")));
    // The second directory is recorded but never created on disk, so the comparison must also work
    // for paths that cannot be resolved there.
    CreateDatabase("a", QStringLiteral("INSERT INTO install_dir VALUES (1, 'tool', '%1'), (2, 'gone', '%2');")
                            .arg(Path("apps/tool"), Path("apps/not-created")));
    const BaseInstance current("");
    const InstanceSet set(instances.get(), &current);
    const struct
    {
        QString requested;
        // Dots, a trailing slash and a link still lead to the same directory. "apps/Tool" differs
        // by case, and "apps" merely contains an occupied directory, so neither counts.
        bool occupied;
    } cases[] = {
        {Path("apps/tool"), true},
        {Path("apps/../apps/tool/"), true},
        {Path("tool-link"), true},
        {Path("apps/not-created"), true},
        {Path("apps/./not-created"), true},
        {Path("apps/Tool"), false},
        {Path("apps"), false},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(set.IsDirectoryOccupied(testCase.requested), testCase.occupied)
            << testCase.requested.toStdString();
    }
    // The message names the path as it was asked for, not the target of the link.
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Directory '%1' is occupied by instance 'a'").arg(Path("tool-link"))));
}

TEST_F(InstanceSetTest, MissingObjectsAnswerNoAndBrokenDatabasesReachTheCaller)
{
    const BaseInstance current("");
    // A null pointer for either object gives the answer "no" and a log line, not a crash.
    EXPECT_FALSE(InstanceSet(nullptr, &current).AreThereAnyRecords());
    EXPECT_TRUE(log.Contains("Not able to get instances object"));
    EXPECT_FALSE(InstanceSet(instances.get(), nullptr).AreThereAnyRecords());
    EXPECT_TRUE(log.Contains("Not able to get current instance object"));

    // These bytes lack the header of a SQLite file, so the file exists but cannot be read as a
    // database.
    TestSupport::WriteFile(DatabaseOf("b"), QByteArray(2048, 'z'));
    // The error passes through to the caller. Answering "no" instead would make an unreadable
    // instance look the same as an empty one.
    EXPECT_THROW(InstanceSet(instances.get(), &current).AreThereAnyRecords(),
                 Core::Database::SqliteException);
}

} // namespace
