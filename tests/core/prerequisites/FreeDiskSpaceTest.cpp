/*
 * Checks the free space prerequisite against the volume that holds a temporary directory, using
 * demands that are far too large or very small instead of a simulated disk. The fixture owns the
 * directory and the environment, and its RunCheck builds a new check from a map of folder to
 * bytes. Demands on one volume are added up, a shortage blocks with a retry, and a volume that
 * cannot be examined only warns. The tests also look for leftover probe files.
 */
#include "core/metavariables/MetaVariablesManager.h"
#include "core/prerequisites/PreRequisiteFreeDiskSpace.h"
#include "core/utils/FormatSize.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStorageInfo>
#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::PreRequisiteManager;
using Core::InstallMode;
using DataModel::PreRequisiteSequence;
using DataModel::PreRequisiteType;
using MetaVariables::MetaVariablesManager;

namespace {

// 10^15 bytes, counted in decimal steps. The LL suffix makes the whole product 64 bits wide; with
// plain int factors it would overflow at the fourth one.
const qint64 petabyte = 1000LL * 1000 * 1000 * 1000 * 1000;

class FreeDiskSpaceTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works with an invalid
    // directory.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Each call gets its own check, so sizes do not carry over from one call to the next within a
    // test, while the environment is shared.
    QHash<QString, PreRequisiteResult>
    RunCheck(const QHash<QString, qint64>& sizes,
             PreRequisiteSequence sequence = PreRequisiteSequence::BeforeInstall)
    {
        PreRequisiteFreeDiskSpace check({}, sizes);
        return check.Execute(environment, InstallMode::Install, sequence, {});
    }
    QStringList ProbeFiles() const
    {
        return QDir(dir.path()).entryList({"tmp.*"}, QDir::Files | QDir::Hidden);
    }
    // Asked from Qt at run time because the temporary directory may lie on any mount, and the
    // messages name the drive by its root.
    QString VolumeRoot() const { return QStorageInfo(dir.path()).rootPath(); }

    QTemporaryDir dir;
    MetaVariablesManager environment;
};

TEST_F(FreeDiskSpaceTest, APetabyteFailsCriticalRetryWithTheShortageLine)
{
    TestSupport::LogCapture log;
    // Each folder asks for 5 * 10^14 bytes. Only their sum gives the petabyte expected after
    // Required; a check that looked at the folders one by one would show half of it, on two lines.
    const auto results =
        RunCheck({{dir.filePath("Product/bin"), petabyte / 2}, {dir.filePath("Product/lib"), petabyte / 2}});
    ASSERT_EQ(results.keys(), QStringList{"free-disk-space"});
    const PreRequisiteResult& result = results.value("free-disk-space");
    EXPECT_EQ(result.GetType(), PreRequisiteType::CriticalRetry);
    EXPECT_EQ(result.GetPreRequisiteTitle(), "[FixedPrereqErrorBriefNotEnoughSpace]");
    const QString required = Core::Utils::FormatSize(petabyte);
    // The two folders of one volume are summed and the volume is named once.
    const QStringList lines = result.GetPreRequisiteDescription().split('\n');
    ASSERT_EQ(lines.size(), 1);
    // The available amount changes from run to run, so the line is compared only up to that number
    // and from Required onwards.
    EXPECT_TRUE(lines[0].startsWith(
        QStringLiteral("[FixedPrereqErrorDescrNotEnoughSpace|Drive[%1]|Available[").arg(VolumeRoot())));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("|Required[%1]]").arg(required)));
    const QStringList shortage = log.Messages().filter(QStringLiteral("Drive %1 has ").arg(VolumeRoot()));
    ASSERT_EQ(shortage.size(), 1);
    EXPECT_TRUE(shortage[0].endsWith(QStringLiteral(" available. %1 is required").arg(required)));
    EXPECT_TRUE(ProbeFiles().isEmpty());
}

TEST_F(FreeDiskSpaceTest, ASmallDemandPassesAndLeavesNoProbeFile)
{
    TestSupport::LogCapture log;
    // Asks for 1048576 + 4096 bytes on one volume, once through a folder that does not exist and
    // once through the directory itself.
    const auto results = RunCheck({{dir.filePath("not/yet/there"), 1 << 20}, {dir.path(), 4096}},
                                  PreRequisiteSequence::AfterLoading);
    // The key is tested before the value, because value() on a missing id returns a default result
    // and would not prove that the check ran.
    ASSERT_EQ(results.keys(), QStringList{"free-disk-space"});
    EXPECT_TRUE(results.value("free-disk-space").IsNull());
    // The probe goes into the nearest existing folder, here the temporary directory itself. Only
    // the start of its name is fixed.
    EXPECT_TRUE(log.Contains("Create test file " + QDir::toNativeSeparators(dir.path()) + "/tmp."));
    EXPECT_TRUE(log.Contains("PreRequisite for free disk space passed"));
    EXPECT_TRUE(ProbeFiles().isEmpty());
}

TEST_F(FreeDiskSpaceTest, AVolumeThatCannotBeExaminedIsAWarningUnlessAnotherIsReallyShort)
{
    // With an empty path there is no existing folder to ask, so the amount of free space stays
    // unknown. That must not block an installation, hence Warning.
    const auto alone = RunCheck({{QString(), 10}});
    const PreRequisiteResult warning = alone.value("free-disk-space");
    EXPECT_EQ(warning.GetType(), PreRequisiteType::Warning);
    EXPECT_EQ(warning.GetPreRequisiteTitle(), "[FixedPrereqErrorBriefFailedCheckEnoughSpace]");
    EXPECT_TRUE(
        warning.GetPreRequisiteDescription().startsWith("[FixedPrereqErrorDescrFailedCheckEnoughSpace|Reason["
                                                        "Cannot get free space: failed to get last existing "
                                                        "directory in the path ''.]|Required["));

    // The unreadable volume and the short one contribute a line each, which makes two, and the
    // more severe type wins for the result as a whole.
    const auto both = RunCheck({{QString(), 10}, {dir.path(), petabyte}});
    const PreRequisiteResult shortage = both.value("free-disk-space");
    EXPECT_EQ(shortage.GetType(), PreRequisiteType::CriticalRetry);
    EXPECT_EQ(shortage.GetPreRequisiteDescription().split('\n').size(), 2);
}

TEST_F(FreeDiskSpaceTest, RunsOnlyWithSizesForItsModesAndSequences)
{
    // Without sizes the check offers no id, and Execute returns before it writes anything to the
    // log.
    PreRequisiteFreeDiskSpace empty({}, {});
    EXPECT_TRUE(
        empty.GetPreRequisiteIds(InstallMode::Install, PreRequisiteSequence::BeforeInstall).isEmpty());
    TestSupport::LogCapture log;
    EXPECT_TRUE(
        empty.Execute(environment, InstallMode::Install, PreRequisiteSequence::BeforeInstall, {}).isEmpty());
    EXPECT_TRUE(log.Messages().isEmpty());
    // The map now has an entry, so the empty results that follow come from the mode, the sequence
    // and the id set.
    PreRequisiteFreeDiskSpace check({}, {{dir.path(), 0}});
    EXPECT_TRUE(
        check.Execute(environment, InstallMode::Download, PreRequisiteSequence::BeforeInstall, {}).isEmpty());
    EXPECT_TRUE(
        check.Execute(environment, InstallMode::Install, PreRequisiteSequence::AfterComponentSelection, {})
            .isEmpty());
    // Ids in the last argument are left out. Mode and sequence are ones in which this check runs,
    // so the set alone explains the empty result.
    EXPECT_TRUE(check
                    .Execute(environment, InstallMode::Install, PreRequisiteSequence::BeforeInstall,
                             {"free-disk-space"})
                    .isEmpty());
    // A volume of zero bytes is not examined and passes.
    EXPECT_TRUE(RunCheck({{dir.path(), 0}}).value("free-disk-space").IsNull());
}

} // namespace
