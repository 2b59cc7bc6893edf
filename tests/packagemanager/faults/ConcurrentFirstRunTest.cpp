#include "tests/support/MervikMachine.h"
#include "tests/support/MervikPackage.h"
#include "tests/support/SqliteCli.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace BramoInstaller::TestSupport {
namespace {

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

TEST_F(ConcurrentFirstRunTest, BothRunsSucceedOrOneFailsCleanlyAndNoRegisteredRowIsLost)
{
    const QList<FirstRun> runs{Prepare(QStringLiteral("alpha")), Prepare(QStringLiteral("beta"))};
    ASSERT_FALSE(runs[0].manifest.isEmpty());
    ASSERT_FALSE(runs[1].manifest.isEmpty());
    int bothSucceeded = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        // Each round starts from a machine on which nothing was ever installed.
        ASSERT_TRUE(QDir(mervik.DataFolder()).removeRecursively());
        ASSERT_TRUE(QDir(mervik.Machine().Path(QStringLiteral("opt"))).removeRecursively());

        std::vector<std::unique_ptr<QProcess>> processes;
        for (const FirstRun& run : runs) {
            processes.push_back(mervik.StartPackage(QStringLiteral("install"), run.manifest, run.options));
        }
        QStringList expectedOwners;
        int succeeded = 0;
        for (int i = 0; i < runs.size(); ++i) {
            const ProcessResult result = WaitForProcess(*processes[i]);
            const QString payload =
                mervik.Machine().Path(runs[i].options.installDir + QStringLiteral("/payload.txt"));
            if (result.exitCode == 0) {
                ++succeeded;
                expectedOwners << runs[i].options.packageId + QLatin1Char('|') + runs[i].options.productId;
                EXPECT_TRUE(QFileInfo::exists(payload)) << runs[i].name.toStdString();
            } else {
                // A run that loses the race says so with the database's exit code and leaves nothing behind.
                EXPECT_EQ(result.exitCode, 23)
                    << runs[i].name.toStdString() << ": " << result.standardError.toStdString();
                EXPECT_FALSE(QFileInfo::exists(payload)) << runs[i].name.toStdString();
            }
        }
        bothSucceeded += succeeded == 2 ? 1 : 0;
        ASSERT_TRUE(QFileInfo::exists(mervik.DatabasePath()));
        QStringList owners = mervik.Owners();
        owners.sort();
        EXPECT_EQ(owners, expectedOwners);
        EXPECT_EQ(RunSqlite(mervik.DatabasePath(), QStringLiteral("SELECT value FROM option;")),
                  QStringList{QStringLiteral("0.1")});
    }
    // Waiting for the other's schema is the normal outcome, not a failure.
    EXPECT_GT(bothSucceeded, 0);
}

} // namespace
} // namespace BramoInstaller::TestSupport
