#include "core/utils/FileQueries.h"
#include "tests/support/LockedFolder.h"
#include "tests/support/MervikMachine.h"
#include "tests/support/MervikPackage.h"

#include <QDir>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

// Every install first proves that the package's locations can be named, exist at least in part, can be
// written, and have room on their volumes, before any step that changes the machine runs.
class InstallPathsVerification : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString(); }

    ProcessResult Install(const QString& members, const QStringList& extraArguments = {})
    {
        MervikPackage package;
        package.members = members;
        const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), package);
        EXPECT_FALSE(manifest.isEmpty());
        PackageRunOptions options;
        options.extraArguments = extraArguments;
        return mervik.RunPackage(QStringLiteral("install"), manifest, options);
    }

    void ExpectRefusedBeforeAnyChange(const ProcessResult& result, int exitCode, const QString& message)
    {
        EXPECT_EQ(result.exitCode, exitCode) << result.standardError.toStdString();
        EXPECT_TRUE(result.standardError.contains(message.toUtf8())) << result.standardError.toStdString();
        const QString log = mervik.LatestLog();
        EXPECT_TRUE(log.contains(QStringLiteral("Rolling back step 1: InstallPathsVerification.")))
            << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("Rollback for InstallPathsVerification. Nothing to do.")));
        EXPECT_TRUE(log.contains(QStringLiteral("Rolling back step 0: ValidatePayload.")));
        EXPECT_FALSE(log.contains(QStringLiteral("Executing step 2: CheckDependencies")));
        EXPECT_TRUE(mervik.Owners().isEmpty());
    }

    MervikMachine mervik;
};

QString Sizes(qint64 installDir, const QString& additional = QString())
{
    QString text = QStringLiteral(R"("installSize": {"installDir": %1)").arg(installDir);
    if (!additional.isEmpty()) {
        text += QStringLiteral(R"(, "additionalDirs": {%1})").arg(additional);
    }
    return text + QLatin1Char('}');
}

TEST_F(InstallPathsVerification, SizesAreTestedPerVolumeAgainstWhatTheVolumeReallyHasFree)
{
    // The machine's volume as the kernel reports it just before each case: six tenths of it fit once, but
    // not twice.
    const auto freeSpace = [this] {
        return Core::Utils::GetFreeDiskSpace(mervik.Machine().Root());
    };
    ASSERT_GT(freeSpace() / 10 * 6, 1024 * 1024);
    struct Case
    {
        const char* label;
        std::function<QString(qint64 share)> members;
        int exitCode;
    };
    const QList<Case> cases = {
        {"nothing declared", [](qint64) { return QString(); }, 0},
        {"small sizes in folders that do not exist yet",
         [](qint64) { return Sizes(4096, R"("[InstallDir]/../shared": 10)"); }, 0},
        {"one location with most of the free space",
         [](qint64 share) { return Sizes(0, QStringLiteral(R"("[InstallDir]/a": %1)").arg(share)); }, 0},
        {"two locations of one volume together exceed it",
         [](qint64 share) {
             return Sizes(0, QStringLiteral(R"("[InstallDir]/a": %1, "[InstallDir]/../b": %1)").arg(share));
         },
         16},
        {"equal locations are added before the test",
         [](qint64 share) { return Sizes(share, QStringLiteral(R"("[InstallDir]": %1)").arg(share)); }, 16},
        {"an install folder larger than any volume",
         [](qint64) { return Sizes(Q_INT64_C(4611686018427387904)); }, 16},
    };
    // Other programs write and delete files on the same volume meanwhile (a build beside the tests writes
    // gigabytes): a run after which the free space has moved so far that the share might not have fitted
    // once, or might have fitted twice, proves nothing, and the case runs again.
    const auto removePackage = [this] {
        return mervik.RunPackage(QStringLiteral("remove"), mervik.Machine().Path("pkg/package.json"))
            .exitCode;
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.label);
        ProcessResult result;
        for (int attempt = 1;; ++attempt) {
            const qint64 before = freeSpace();
            const qint64 share = before / 10 * 6;
            result = Install(entry.members(share));
            const qint64 after = freeSpace();
            if ((share < std::min(before, after) && 2 * share > std::max(before, after)) || attempt == 20) {
                break;
            }
            if (result.exitCode == 0) {
                ASSERT_EQ(removePackage(), 0);
            }
        }
        if (entry.exitCode == 0) {
            EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
            EXPECT_EQ(mervik.Owners(), QStringList{QStringLiteral("bramo.pkg|prod")});
            // The next case starts from a machine without the package.
            EXPECT_EQ(removePackage(), 0);
        } else {
            ExpectRefusedBeforeAnyChange(result, entry.exitCode, QStringLiteral("There is no space in '"));
            EXPECT_TRUE(mervik.LatestLog().contains(QStringLiteral(" bytes. Available: ")));
        }
    }
}

TEST_F(InstallPathsVerification, ALocationThatCannotBeNamedEndsTheInstallWithNine)
{
    const ProcessResult result = Install(Sizes(1, R"("[NoSuchFolder]/data": 1)"));
    ExpectRefusedBeforeAnyChange(
        result, 9, QStringLiteral("Cannot resolve variables in the string '[NoSuchFolder]/data'"));
}

TEST_F(InstallPathsVerification, ALocationThatNamesNoFolderEndsTheInstallWithFourteen)
{
    // A variable that the installer passed empty leaves nothing to look for on the disk.
    const ProcessResult result =
        Install(Sizes(1, R"("[Blank]": 1)"), {QStringLiteral("--property"), QStringLiteral("Blank=")});
    ExpectRefusedBeforeAnyChange(result, 14,
                                 QStringLiteral("Failed to get last existing directory in the path ''"));
}

TEST_F(InstallPathsVerification, AnInstallFolderBelowAFolderNobodyMayWriteEndsTheInstallWithFifteen)
{
    const LockedFolder locked(mervik.Machine().Path(QStringLiteral("opt")));
    if (!locked.IsActive()) {
        GTEST_SKIP() << "the file system can lock no folder";
    }
    // The install folder "opt/pkg" does not exist yet: its deepest existing folder is the locked one.
    const ProcessResult result = Install(Sizes(1));
    ExpectRefusedBeforeAnyChange(
        result, 15,
        QStringLiteral("Directory '%1' is not writable").arg(QDir::toNativeSeparators(locked.Path())));
}

} // namespace
} // namespace BramoInstaller::TestSupport
