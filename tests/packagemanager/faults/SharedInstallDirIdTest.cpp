/*
 * Two install runs that share one installation-folder id are started as processes, first in
 * sequence and then together, and one of them has to lose. Prepare builds the runs, and the small
 * helpers turn a run into the text the database is expected to hold. The tests then compare the
 * winner with the payload file on disk, the owner list and the rows of install_dir.
 */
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

struct FolderRun
{
    QString manifest;
    PackageRunOptions options;
};

// Two packages of two products name the same installation-folder id, each with a folder of its own. The
// runs belong to two users, so each has a lock folder of its own and nothing keeps them apart but the
// cache database.
class SharedInstallDirIdTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
        runs = {Prepare(QStringLiteral("alpha")), Prepare(QStringLiteral("beta"))};
        // Prepare returns a value, so a fatal assertion cannot stand in it; an empty manifest path
        // is caught here instead, before a test uses the run.
        ASSERT_FALSE(runs[0].manifest.isEmpty());
        ASSERT_FALSE(runs[1].manifest.isEmpty());
    }

    FolderRun Prepare(const QString& name)
    {
        MervikPackage package;
        package.id = QStringLiteral("bramo.") + name;
        FolderRun run{WriteMervikPackage(mervik, QStringLiteral("packages/") + name, package), {}};
        run.options.packageId = package.id;
        run.options.productId = QStringLiteral("prod-") + name;
        run.options.installDir = QStringLiteral("opt/") + name;
        // The one value both runs have in common; for "alpha" the rest is bramo.alpha, prod-alpha,
        // opt/alpha and home/runtime-alpha.
        run.options.installDirId = QStringLiteral("shared");
        run.options.runtimeFolder = mervik.Machine().Path(QStringLiteral("home/runtime-") + name);
        return run;
    }

    bool HoldsPayload(const FolderRun& run)
    {
        return QFileInfo::exists(
            mervik.Machine().Path(run.options.installDir + QStringLiteral("/payload.txt")));
    }

    QString Owner(const FolderRun& run) const
    {
        return run.options.packageId + QLatin1Char('|') + run.options.productId;
    }

    // The sqlite tool joins columns with '|', so a row reads "shared|" followed by the full folder
    // path, which is the text Recorded builds.
    QStringList RecordedFolders()
    {
        return RunSqlite(mervik.DatabasePath(), QStringLiteral("SELECT id, path FROM install_dir;"));
    }

    QString Recorded(const FolderRun& run)
    {
        return QStringLiteral("shared|") + mervik.Machine().Path(run.options.installDir);
    }

    MervikMachine mervik;
    QList<FolderRun> runs;
};

TEST_F(SharedInstallDirIdTest, TheSecondRunIsRefusedWhenTheIdIsRecordedWithAnotherFolder)
{
    ProcessResult result = mervik.RunPackage(QStringLiteral("install"), runs[0].manifest, runs[0].options);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    result = mervik.RunPackage(QStringLiteral("install"), runs[1].manifest, runs[1].options);
    EXPECT_EQ(result.exitCode, 1);
    // Exit code 1 alone could have another cause, so the message has to name the folder conflict.
    EXPECT_TRUE(result.standardError.contains("InstallDir in database is not same as InstallDir"))
        << result.standardError.toStdString();
    EXPECT_FALSE(HoldsPayload(runs[1]));
    EXPECT_EQ(mervik.Owners(), QStringList{Owner(runs[0])});
    EXPECT_EQ(RecordedFolders(), QStringList{Recorded(runs[0])});
}

TEST_F(SharedInstallDirIdTest, OfTwoRunsTogetherOnlyOneInstallsAndTheIdNamesItsFolder)
{
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // An id recorded in one round would decide the next one, so both start from nothing.
        // Removing a folder that does not exist counts as success.
        ASSERT_TRUE(QDir(mervik.DataFolder()).removeRecursively());
        ASSERT_TRUE(QDir(mervik.Machine().Path(QStringLiteral("opt"))).removeRecursively());

        // Both processes are started before either is waited for, otherwise they would not
        // overlap. QProcess cannot be copied, hence the pointers.
        std::vector<std::unique_ptr<QProcess>> processes;
        for (const FolderRun& run : runs) {
            processes.push_back(mervik.StartPackage(QStringLiteral("install"), run.manifest, run.options));
        }
        QList<int> installed;
        for (int i = 0; i < runs.size(); ++i) {
            const ProcessResult result = WaitForProcess(*processes[i]);
            EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result.standardError.toStdString();
            if (result.exitCode == 0) {
                installed << i;
            } else {
                EXPECT_FALSE(HoldsPayload(runs[i])) << "the refused run left its files";
            }
        }
        // Fatal, because first() below needs an entry.
        ASSERT_EQ(installed.size(), 1) << "both runs installed under one folder id";
        const FolderRun& winner = runs[installed.first()];
        EXPECT_TRUE(HoldsPayload(winner));
        EXPECT_EQ(mervik.Owners(), QStringList{Owner(winner)});
        EXPECT_EQ(RecordedFolders(), QStringList{Recorded(winner)});
        // Leaving here keeps the failed round's folders from being deleted by the next round.
        if (::testing::Test::HasFailure()) {
            break;
        }
    }
}

} // namespace
} // namespace BramoInstaller::TestSupport
