#include "tests/support/MervikMachine.h"
#include "tests/support/MervikPackage.h"
#include "tests/support/SqliteCli.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

// Registration is the last thing an install does; when the cache database refuses it, the run is not
// allowed to leave files and a package cache behind that no database row knows about.
class RegistrationRollbackTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString(); }

    QString Path(const QString& relative) { return mervik.Machine().Path(relative); }
    QString PackageCache(const QString& objectId) const
    {
        return mervik.DataFolder() + QStringLiteral("/packages/") + objectId;
    }

    MervikMachine mervik;
};

TEST_F(RegistrationRollbackTest, ADatabaseLockedPastTheBusyTimeOutRollsTheInstallBack)
{
    MervikPackage first;
    first.id = QStringLiteral("bramo.first");
    const QString firstManifest = WriteMervikPackage(mervik, QStringLiteral("first"), first);
    PackageRunOptions firstRun;
    firstRun.packageId = first.id;
    firstRun.installDir = QStringLiteral("opt/first");
    firstRun.installDirId = QStringLiteral("firstdir");
    ASSERT_EQ(mervik.RunPackage(QStringLiteral("install"), firstManifest, firstRun).exitCode, 0);

    MervikPackage package;
    package.items = {ArchiveItem::File(QStringLiteral("bin/tool"), "#!/bin/sh\n", 0755),
                     ArchiveItem::File(QStringLiteral("README"), "read me\n")};
    const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), package);
    const QString objectId = QStringLiteral("bramo.pkg,v=1.0,l=en-us");
    {
        // Another process keeps a write transaction open for longer than Mervik waits for it.
        HeldSqliteLock lock(mervik.DatabasePath());
        ASSERT_TRUE(lock.IsHeld());
        const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest);
        EXPECT_EQ(result.exitCode, 23) << result.standardError.toStdString();
    }
    const QString log = mervik.LatestLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Rolling back step"))) << log.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("opt/pkg/bin/tool"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("opt/pkg/README"))));
    EXPECT_FALSE(
        QFileInfo::exists(ExtractedFileListOf(PackageCache(objectId), Path(QStringLiteral("opt/pkg")))));
    EXPECT_FALSE(QFileInfo::exists(PackageCache(objectId)));
    EXPECT_EQ(mervik.Owners(), QStringList{QStringLiteral("bramo.first|prod")});

    // Nothing of the failed run stands in the way of the next ones.
    ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("opt/pkg/bin/tool"))));
    EXPECT_TRUE(
        QFileInfo::exists(ExtractedFileListOf(PackageCache(objectId), Path(QStringLiteral("opt/pkg")))));
    QStringList owners = mervik.Owners();
    owners.sort();
    EXPECT_EQ(owners, (QStringList{QStringLiteral("bramo.first|prod"), QStringLiteral("bramo.pkg|prod")}));

    result = mervik.RunPackage(QStringLiteral("remove"), manifest);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("opt/pkg"))));
    EXPECT_FALSE(QFileInfo::exists(PackageCache(objectId)));
    EXPECT_EQ(mervik.Owners(), QStringList{QStringLiteral("bramo.first|prod")});
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("opt/first/payload.txt"))));
}

// The mirror case: a remove that cannot delete the rows must not delete the files first, or the product
// is left half removed with every row still naming it.
TEST_F(RegistrationRollbackTest, ARemoveThatMeetsALockedDatabaseChangesNothing)
{
    MervikPackage package;
    package.items = {ArchiveItem::File(QStringLiteral("bin/tool"), "#!/bin/sh\n", 0755),
                     ArchiveItem::File(QStringLiteral("README"), "read me\n")};
    const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), package);
    const QString objectId = QStringLiteral("bramo.pkg,v=1.0,l=en-us");
    ASSERT_EQ(mervik.RunPackage(QStringLiteral("install"), manifest).exitCode, 0);
    {
        HeldSqliteLock lock(mervik.DatabasePath());
        ASSERT_TRUE(lock.IsHeld());
        const ProcessResult result = mervik.RunPackage(QStringLiteral("remove"), manifest);
        EXPECT_EQ(result.exitCode, 23) << result.standardError.toStdString();
    }
    const QString log = mervik.LatestLog();
    EXPECT_TRUE(log.contains(QStringLiteral("nothing of the package was removed"))) << log.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("opt/pkg/bin/tool"))));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("opt/pkg/README"))));
    EXPECT_TRUE(
        QFileInfo::exists(ExtractedFileListOf(PackageCache(objectId), Path(QStringLiteral("opt/pkg")))));
    EXPECT_EQ(mervik.Owners(), QStringList{QStringLiteral("bramo.pkg|prod")});

    // Once the database is free the same remove goes through.
    const ProcessResult result = mervik.RunPackage(QStringLiteral("remove"), manifest);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("opt/pkg"))));
    EXPECT_EQ(mervik.Owners(), QStringList{});
}

// A remove that fails in the database after the package's files went puts them back: files, links, list and
// package cache are where they were and the rows still name them, so the same remove goes through once the
// database lets it.
class FailedUnregistrationTest : public RegistrationRollbackTest
{
protected:
    void SetUp() override
    {
        RegistrationRollbackTest::SetUp();
        MervikPackage package;
        package.items = {ArchiveItem::File(QStringLiteral("bin/tool"), "#!/bin/sh\n", 0755),
                         ArchiveItem::Symlink(QStringLiteral("bin/latest"), QStringLiteral("tool")),
                         ArchiveItem::File(QStringLiteral("share/doc/README"), "read me\n")};
        manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), package);
        const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest);
        ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    }

    QStringList Backups() const
    {
        return QDir(mervik.DataFolder())
            .entryList({QStringLiteral(".removal-*")}, QDir::AllEntries | QDir::Hidden);
    }

    void ExpectRestoredAfterFailure(const ProcessResult& result)
    {
        EXPECT_EQ(result.exitCode, 23) << result.standardError.toStdString();
        const QString log = mervik.LatestLog();
        EXPECT_TRUE(log.contains(QStringLiteral("The package's rows could not be deleted from the cache "
                                                "database: they are kept.")))
            << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("The package's removed files are restored.")))
            << log.toStdString();
        const QString tool = Path(QStringLiteral("opt/pkg/bin/tool"));
        EXPECT_EQ(ReadLines(tool), QStringList{QStringLiteral("#!/bin/sh")});
        EXPECT_TRUE(QFileInfo(tool).isExecutable());
        EXPECT_EQ(QFileInfo(Path(QStringLiteral("opt/pkg/bin/latest"))).symLinkTarget(), tool);
        EXPECT_EQ(ReadLines(Path(QStringLiteral("opt/pkg/share/doc/README"))),
                  QStringList{QStringLiteral("read me")});
        EXPECT_TRUE(QFileInfo::exists(ExtractedFileListOf(Cache(), Path(QStringLiteral("opt/pkg")))));
        EXPECT_TRUE(QFileInfo::exists(Cache() + QStringLiteral("/data.zip")));
        EXPECT_EQ(mervik.Owners(), QStringList{QStringLiteral("bramo.pkg|prod")});
        EXPECT_EQ(Backups(), QStringList{});
    }

    void ExpectRemoveGoesThrough()
    {
        const ProcessResult result = mervik.RunPackage(QStringLiteral("remove"), manifest);
        ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("opt/pkg"))));
        EXPECT_FALSE(QFileInfo::exists(Cache()));
        EXPECT_EQ(mervik.Owners(), QStringList{});
        EXPECT_EQ(Backups(), QStringList{});
    }

    QString Cache() const { return PackageCache(QStringLiteral("bramo.pkg,v=1.0,l=en-us")); }

    QString manifest;
};

TEST_F(FailedUnregistrationTest, ADeleteTheDatabaseRefusesPutsTheRemovedFilesBack)
{
    // The database itself refuses the delete, as a rule that another program put on the same file would.
    RunSqlite(mervik.DatabasePath(),
              QStringLiteral("CREATE TRIGGER keep_owners BEFORE DELETE ON component_owner "
                             "BEGIN SELECT RAISE(ABORT, 'the owners are kept'); END;"));
    ExpectRestoredAfterFailure(mervik.RunPackage(QStringLiteral("remove"), manifest));

    RunSqlite(mervik.DatabasePath(), QStringLiteral("DROP TRIGGER keep_owners;"));
    ExpectRemoveGoesThrough();
}

// The commit is the last write of a remove. Here the volume is full just then: the database's write-ahead
// log cannot grow (the run's file-size limit is the size the log has reached, which a reader keeps from
// being started afresh), so the commit fails after every row was deleted in the transaction.
TEST_F(FailedUnregistrationTest, ACommitThatFailsPutsTheRemovedFilesBack)
{
    const QString wal = mervik.DatabasePath() + QStringLiteral("-wal");
    {
        HeldSqliteLock reader(mervik.DatabasePath(), SqliteLockKind::Read);
        ASSERT_TRUE(reader.IsHeld());
        RunSqlite(
            mervik.DatabasePath(),
            QStringLiteral("PRAGMA wal_autocheckpoint = 0; CREATE TABLE ballast (data BLOB); "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
                           "INSERT INTO ballast SELECT randomblob(1000) FROM n;"));
        const qint64 reached = QFileInfo(wal).size();
        ASSERT_GT(reached, 4 * 1024 * 1024);
        PackageRunOptions full;
        full.launcher = QStringList{QStringLiteral("prlimit"), QStringLiteral("--fsize=%1").arg(reached),
                                    QStringLiteral("--")};
        ExpectRestoredAfterFailure(mervik.RunPackage(QStringLiteral("remove"), manifest, full));
        EXPECT_TRUE(mervik.LatestLog().contains(QStringLiteral("Executing statement: COMMIT;")))
            << "the commit was not reached";
    }
    ExpectRemoveGoesThrough();
}

} // namespace
} // namespace BramoInstaller::TestSupport
