/*
 * Checks that installs meeting on one new cache database succeed and leave a single schema version
 * in it. The first test forces the meeting: it holds the database itself, starts an install, waits
 * until the log says that the run is waiting, then commits the schema as the other run would. The
 * second starts two real installs together and leaves the order to chance, over several rounds.
 * Both build their runs with Prepare and compare the owner rows at the end.
 */
#include "core/cachedb/CacheDatabaseSchema.h"
#include "tests/support/MervikMachine.h"
#include "tests/support/MervikPackage.h"
#include "tests/support/SqliteCli.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace BramoInstaller::TestSupport {
namespace {

namespace CacheDatabaseSchema = PackageManagerCommon::DB::CacheDatabaseSchema;

struct FirstRun
{
    QString name;
    QString manifest;
    PackageRunOptions options;
};

// Two users start Mervik at the same moment on a machine that has no cache database yet: each has a lock
// folder of its own, so both runs go ahead and both create the database's schema.
class ConcurrentFirstRunTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString(); }

    // The name goes into every id and path, so prepared runs do not collide: "alpha" gives package
    // bramo.alpha, product prod-alpha and folder opt/alpha. The caller must check that the
    // manifest is not empty.
    FirstRun Prepare(const QString& name)
    {
        MervikPackage package;
        package.id = QStringLiteral("bramo.") + name;
        FirstRun run{name, WriteMervikPackage(mervik, QStringLiteral("packages/") + name, package), {}};
        run.options.packageId = package.id;
        run.options.productId = QStringLiteral("prod-") + name;
        run.options.installDir = QStringLiteral("opt/") + name;
        run.options.installDirId = name + QStringLiteral("dir");
        run.options.runtimeFolder = mervik.Machine().Path(QStringLiteral("home/runtime-") + name);
        return run;
    }

    MervikMachine mervik;
};

TEST_F(ConcurrentFirstRunTest, AFirstRunWaitsForTheOthersSchemaTransactionAndThenInstalls)
{
    const FirstRun run = Prepare(QStringLiteral("alpha"));
    ASSERT_FALSE(run.manifest.isEmpty());
    // SQLite creates a missing database file but not its folder, so the folder has to exist before
    // the lock is taken.
    ASSERT_TRUE(QDir().mkpath(mervik.DataFolder()));
    // The other first run has just made the file and holds its schema transaction.
    HeldSqliteLock other(mervik.DatabasePath());
    ASSERT_TRUE(other.IsHeld());
    const std::unique_ptr<QProcess> process =
        mervik.StartPackage(QStringLiteral("install"), run.manifest, run.options);
    QElapsedTimer waited;
    waited.start();
    const QString waiting = QStringLiteral("is busy, waiting for another connection");
    bool ended = false;
    // The lock stays held until the log shows the wait, or the run might never meet it.
    // waitForFinished also serves as the 50 ms pause between looks at the log. Running out of time
    // does not fail here; the check of the log further down does that.
    while (!ended && !mervik.LatestLog().contains(waiting) && waited.elapsed() < 120000) {
        ended = process->waitForFinished(50);
    }
    // The script is plain text with nothing to bind, so the placeholder is replaced by the quoted
    // version: 0.1 becomes '0.1'.
    QString schema = CacheDatabaseSchema::CreateScript + QLatin1Char('\n') +
                     QString(CacheDatabaseSchema::InsertVersionStatement)
                         .replace(QLatin1Char('?'), QLatin1Char('\'') + CacheDatabaseSchema::CurrentVersion +
                                                        QLatin1Char('\''));
    ASSERT_TRUE(other.Commit(schema));

    // waitForFinished returns false for a process that has already finished, so ended must be
    // tested first.
    ASSERT_TRUE(ended || process->waitForFinished(120000));
    EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    EXPECT_TRUE(mervik.LatestLog().contains(waiting));
    EXPECT_TRUE(
        QFileInfo::exists(mervik.Machine().Path(run.options.installDir + QStringLiteral("/payload.txt"))));
    EXPECT_EQ(mervik.Owners(), QStringList{run.options.packageId + QLatin1Char('|') + run.options.productId});
    // The list must hold exactly one row: a run that inserted the version again would make it two.
    EXPECT_EQ(RunSqlite(mervik.DatabasePath(), QStringLiteral("SELECT value FROM option;")),
              QStringList{QStringLiteral("0.1")});
}

TEST_F(ConcurrentFirstRunTest, BothRunsInstallAndRegisterWhicheverCreatesTheSchema)
{
    const QList<FirstRun> runs{Prepare(QStringLiteral("alpha")), Prepare(QStringLiteral("beta"))};
    ASSERT_FALSE(runs[0].manifest.isEmpty());
    ASSERT_FALSE(runs[1].manifest.isEmpty());
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // Each round starts from a machine on which nothing was ever installed.
        ASSERT_TRUE(QDir(mervik.DataFolder()).removeRecursively());
        // removeRecursively also succeeds on a folder that does not exist, as in the first round.
        ASSERT_TRUE(QDir(mervik.Machine().Path(QStringLiteral("opt"))).removeRecursively());

        std::vector<std::unique_ptr<QProcess>> processes;
        // Both processes are started before either is waited for, otherwise they would run one
        // after the other.
        for (const FirstRun& run : runs) {
            processes.push_back(mervik.StartPackage(QStringLiteral("install"), run.manifest, run.options));
        }
        QStringList expectedOwners;
        for (int i = 0; i < runs.size(); ++i) {
            const ProcessResult result = WaitForProcess(*processes[i]);
            // The run that does not create the schema waits for the other's and then goes on.
            EXPECT_EQ(result.exitCode, 0)
                << runs[i].name.toStdString() << ": " << result.standardError.toStdString();
            EXPECT_TRUE(QFileInfo::exists(
                mervik.Machine().Path(runs[i].options.installDir + QStringLiteral("/payload.txt"))))
                << runs[i].name.toStdString();
            expectedOwners << runs[i].options.packageId + QLatin1Char('|') + runs[i].options.productId;
        }
        ASSERT_TRUE(QFileInfo::exists(mervik.DatabasePath()));
        QStringList owners = mervik.Owners();
        // The rows may come in either order, while expectedOwners is already sorted because alpha
        // is prepared before beta.
        owners.sort();
        EXPECT_EQ(owners, expectedOwners);
        EXPECT_EQ(RunSqlite(mervik.DatabasePath(), QStringLiteral("SELECT value FROM option;")),
                  QStringList{QStringLiteral("0.1")});
        // A failed EXPECT does not leave the loop, and another round would delete the files of the
        // one that failed.
        if (::testing::Test::HasFailure()) {
            break;
        }
    }
}

} // namespace
} // namespace BramoInstaller::TestSupport
