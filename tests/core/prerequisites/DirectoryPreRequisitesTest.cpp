/*
 * Runs the permission check and the temp folder check against real temporary directories and reads
 * back the results, which are keyed by check id. An id that is present with a null result means
 * the check ran and passed; an id that is missing means it did not run at all, and the tests keep
 * the two apart. The read-only case needs a process without root rights, so one test prepares the
 * folder and starts another test of this binary as a child, handing over the path in an
 * environment variable.
 */
#include "core/metavariables/MetaVariablesManager.h"
#include "core/prerequisites/PreRequisitePermission.h"
#include "core/prerequisites/PreRequisiteRequireTempFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SelfTestChild.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::PreRequisiteManager;
using Core::InstallMode;
using DataModel::PreRequisiteSequence;
using DataModel::PreRequisiteType;
using MetaVariables::MetaVariablesManager;

namespace {

// The parent test sets this variable for the child and the child reads the folder back from it, so
// both sides have to use the same name.
const char* const folderVariable = "BRAMO_TEST_READ_ONLY_FOLDER";

// The empty set passed last leaves no check id out of the run.
QHash<QString, PreRequisiteResult>
RunCheck(IPreRequisite& check, MetaVariablesManager& environment,
         PreRequisiteSequence sequence = PreRequisiteSequence::BeforeInstall)
{
    return check.Execute(environment, InstallMode::Install, sequence, {});
}

// Probe files are recognised by their "tmp." prefix, hidden ones included. The search does not
// descend into subfolders, and a folder that does not exist also gives an empty list.
QStringList ProbeFiles(const QString& folder)
{
    return QDir(folder).entryList({"tmp.*"}, QDir::Files | QDir::Hidden);
}

// Runs as an unprivileged user (see below), for whom the folder is read-only.
TEST(PermissionChild, AReadOnlyFolderFailsWithItsKey)
{
    // An ordinary run of the whole binary also reaches this test, without the variable and perhaps
    // as root, so it is skipped there.
    if (!TestSupport::IsTestChild()) {
        GTEST_SKIP() << "runs only as the unprivileged child of another test";
    }
    const QString folder = qEnvironmentVariable(folderVariable);
    MetaVariablesManager environment;
    // Product is never created, so both paths have to climb two levels before they meet a folder
    // whose permissions can be tested.
    PreRequisitePermission check({}, {folder + "/Product/bin", folder + "/Product/lib"});
    const auto results = RunCheck(check, environment);
    ASSERT_EQ(results.keys(), QStringList{"permissions"});
    const PreRequisiteResult& result = results.value("permissions");
    EXPECT_EQ(result.GetType(), PreRequisiteType::CriticalRetry);
    EXPECT_EQ(result.GetPreRequisiteTitle(), "[FixedPrereqErrorBriefNoPermission]");
    // Both paths lead to one existing folder, which is named once.
    EXPECT_EQ(result.GetPreRequisiteDescription(),
              QStringLiteral("[FixedPrereqErrorDescrNoPermission|DirectoryName[%1]]").arg(folder));
}

TEST(PreRequisitePermission, AnUnprivilegedUserFailsOnAReadOnlyFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("target");
    ASSERT_TRUE(QDir().mkdir(folder));
    // Readable and enterable by everybody, writable by nobody but root.
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                          QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // QTemporaryDir makes its folder accessible to the owner alone, so it is opened here;
    // otherwise another user could not even reach the target inside it. The owner keeps write
    // access, which removing the target later requires.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), readOnly | QFileDevice::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(folder, readOnly));
    const TestSupport::ProcessResult child = TestSupport::RunTestInChild(
        "PermissionChild.AReadOnlyFolderFailsWithItsKey", true, {{folderVariable, folder}});
    // Write access is given back before the expectations, so that the temporary directory can be
    // removed even if something was left inside the target.
    QFile::setPermissions(folder, readOnly | QFileDevice::WriteOwner);
    EXPECT_TRUE(TestSupport::ChildTestPassed(child)) << child.standardOutput.toStdString();
    EXPECT_TRUE(ProbeFiles(folder).isEmpty());
}

TEST(PreRequisitePermission, AWritableFolderIsProbedOnceAndLeftClean)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TestSupport::LogCapture log;
    MetaVariablesManager environment;
    // Neither path exists and both lead to the temporary directory. Two configured folders must
    // therefore give a single "Path '" message in the log.
    PreRequisitePermission check({}, {dir.filePath("A/bin"), dir.filePath("A/lib")});
    const auto results = RunCheck(check, environment, PreRequisiteSequence::AfterLoading);
    ASSERT_EQ(results.keys(), QStringList{"permissions"});
    EXPECT_TRUE(results.value("permissions").IsNull());
    EXPECT_EQ(log.Messages().filter("Path '").size(), 1);
    EXPECT_TRUE(ProbeFiles(dir.path()).isEmpty());
    // The check has to judge a missing folder by its parent and must not create it to find out.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("A")));

    PreRequisitePermission none({}, {});
    EXPECT_TRUE(none.GetPreRequisiteIds(InstallMode::Install, PreRequisiteSequence::BeforeInstall).isEmpty());
    EXPECT_TRUE(RunCheck(none, environment).isEmpty());
    // This check has just run in Install mode, so the empty result comes from the mode and not
    // from its folder list.
    EXPECT_TRUE(
        check.Execute(environment, InstallMode::Download, PreRequisiteSequence::BeforeInstall, {}).isEmpty());
}

TEST(PreRequisiteRequireTempFolder, AnExistingParentServesAndNothingExistingFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MetaVariablesManager environment;
    PreRequisiteRequireTempFolder check({}, true);
    // Two missing levels lie below the temporary directory, which is the existing parent that
    // makes this pass.
    environment.SetValue("TempFolder", dir.filePath("not/yet"));
    const auto passed = RunCheck(check, environment, PreRequisiteSequence::AfterLoading);
    ASSERT_EQ(passed.keys(), QStringList{"require-temp-folder"});
    EXPECT_TRUE(passed.value("require-temp-folder").IsNull());

    // An empty path has no existing folder above it. The failure is Critical, not CriticalRetry as
    // for missing permissions.
    environment.SetValue("TempFolder", "");
    const PreRequisiteResult failed =
        RunCheck(check, environment, PreRequisiteSequence::AfterLoading).value("require-temp-folder");
    EXPECT_EQ(failed.GetType(), PreRequisiteType::Critical);
    EXPECT_EQ(failed.GetPreRequisiteTitle(), "[FixedPrereqErrorBriefTempFolder]");
    EXPECT_EQ(failed.GetPreRequisiteDescription(), "[FixedPrereqErrorDescrTempFolder]");

    // TempFolder is still empty here, so a check that ran would report a failure. No entry at all
    // shows that it stayed out, first because of the sequence and then because the folder is not
    // required.
    EXPECT_TRUE(RunCheck(check, environment, PreRequisiteSequence::BeforeInstall).isEmpty());
    PreRequisiteRequireTempFolder notRequired({}, false);
    EXPECT_TRUE(RunCheck(notRequired, environment, PreRequisiteSequence::AfterLoading).isEmpty());
}

} // namespace
