#include "core/utils/Ownership.h"
#include "core/exception/CoreException.h"
#include "core/utils/FileQueries.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SelfTestChild.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace BramoInstaller;
using namespace BramoInstaller::Core::Utils;

namespace {

constexpr uid_t Nobody = 65534;

struct Status
{
    uid_t owner = 0;
    mode_t mode = 0;
};

Status StatusOf(const QString& path)
{
    struct stat info
    {
    };
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return {info.st_uid, static_cast<mode_t>(info.st_mode & 07777)};
}

QString MakeFile(const QTemporaryDir& dir, const QString& name, mode_t mode)
{
    const QString path = dir.filePath(name);
    TestSupport::WriteFile(path, "content\n");
    EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    return path;
}

QString MountPointOf(const QString& path)
{
    const TestSupport::ProcessResult result =
        TestSupport::RunProcess("findmnt", {"--noheadings", "--output", "TARGET", "--target", path});
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    return QString::fromUtf8(result.standardOutput).trimmed();
}

TEST(SetFileOwnership, PathsThatCannotBeOwnedAreRefusedWithTheirReason)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.txt");
    const struct
    {
        QString path;
        QString line;
    } cases[] = {
        {QString(), "SetFileOwnership: Path is empty"},
        {missing, "SetFileOwnership: Path doesn't exist '" + missing + "'"},
    };
    for (const auto& item : cases) {
        TestSupport::LogCapture log;
        EXPECT_FALSE(SetFileOwnership(item.path, AdministratorsSid));
        EXPECT_TRUE(log.Contains(item.line)) << log.Messages().join('\n').toStdString();
        EXPECT_TRUE(log.Contains("SetFileOwnership started for path '" + item.path + "' and sid '" +
                                 AdministratorsSid + "'."));
    }
}

TEST(SetFileOwnership, RootGivesFilesToTheAccountOfTheSid)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root";
    }
    QTemporaryDir dir;
    const QString file = MakeFile(dir, "owned.txt", 0000);
    TestSupport::LogCapture log;
    EXPECT_TRUE(SetFileOwnership(file, QString::number(Nobody)));
    EXPECT_EQ(StatusOf(file).owner, Nobody);
    EXPECT_TRUE(log.Contains("SetFileOwnership succeeded"));

    EXPECT_TRUE(TakeFileOwnership(file));
    EXPECT_EQ(StatusOf(file).owner, 0u);
    EXPECT_EQ(StatusOf(file).mode & 0600, 0600u) << "administrators get the owner's access";

    const struct
    {
        QString sid;
        uid_t owner;
    } owners[] = {{LocalSystemSid, 0}, {TrustedInstallerSid, 0}, {QString::number(Nobody), Nobody}};
    for (const auto& item : owners) {
        EXPECT_TRUE(SetFileOwnership(file, item.sid)) << item.sid.toStdString();
        EXPECT_EQ(StatusOf(file).owner, item.owner) << item.sid.toStdString();
    }

    // A link gets the owner itself; its target keeps its own.
    const QString link = dir.filePath("link.txt");
    ASSERT_TRUE(QFile::link(file, link));
    EXPECT_TRUE(SetFileOwnership(link, LocalSystemSid));
    EXPECT_EQ(StatusOf(link).owner, 0u);
    EXPECT_EQ(StatusOf(file).owner, Nobody);

    EXPECT_FALSE(SetFileOwnership(file, "S-1-1-0"));
    EXPECT_TRUE(log.Contains("ConvertStringSidToSid failed with 1337"));
    EXPECT_TRUE(log.Contains("SetOwnership failed"));
    EXPECT_TRUE(log.Contains("SetFileOwnership FAILED"));
    try {
        SetOwnership(file, "not a sid");
        ADD_FAILURE() << "no exception";
    } catch (const Core::CoreException& error) {
        EXPECT_EQ(error.GetMessage(), "ConvertStringSidToSid failed with 1337");
    }
}

TEST(SetProtectedFileAcl, InstalledFilesAreReadableByAllAndWritableByTheInstallerAlone)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root";
    }
    QTemporaryDir dir;
    const QString file = MakeFile(dir, "tool.bin", 0777);
    const QString folder = dir.filePath("folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    for (const QString& path : {file, folder}) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), Nobody, static_cast<gid_t>(-1)), 0);
    }
    EXPECT_TRUE(SetProtectedFileAcl(file));
    EXPECT_TRUE(SetProtectedFileAcl(folder));
    EXPECT_EQ(StatusOf(file).owner, 0u);
    EXPECT_EQ(StatusOf(file).mode, 0644u);
    EXPECT_EQ(StatusOf(folder).owner, 0u);
    EXPECT_EQ(StatusOf(folder).mode, 0755u);
}

// Runs as the unprivileged child of the test below: the restore privilege is then refused.
TEST(OwnershipChild, AnUnprivilegedUserHoldsNoRestorePrivilege)
{
    if (!TestSupport::IsTestChild()) {
        GTEST_SKIP() << "runs only as the unprivileged child of another test";
    }
    ASSERT_NE(::geteuid(), 0u);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = MakeFile(dir, "mine.txt", 0666);
    TestSupport::LogCapture log;
    EXPECT_FALSE(SetFileOwnership(file, QString::number(::geteuid())));
    EXPECT_TRUE(log.Contains("setPrivileges failed with 1300"));
    EXPECT_TRUE(log.Contains("SetFileOwnership FAILED"));
    EXPECT_FALSE(TakeFileOwnership(file));
    EXPECT_EQ(StatusOf(file).owner, ::geteuid());
    EXPECT_FALSE(SetProtectedFileAcl(file)) << "the file cannot be handed to the installer";
    EXPECT_EQ(StatusOf(file).owner, ::geteuid());
    EXPECT_THROW(SetOwnership(file, LocalSystemSid), Core::CoreException);
}

TEST(SetFileOwnership, AnUnprivilegedUserCannotChangeOwners)
{
    const TestSupport::ProcessResult child =
        TestSupport::RunTestInChild("OwnershipChild.AnUnprivilegedUserHoldsNoRestorePrivilege", true);
    EXPECT_TRUE(TestSupport::ChildTestPassed(child)) << child.standardOutput.toStdString();
}

TEST(GetRootPath, TheMountPointOfTheDeepestExistingFolder)
{
    QTemporaryDir dir;
    const QString file = MakeFile(dir, "file.txt", 0644);
    for (const QString& path : {dir.path(), dir.filePath("not/yet/there"), file, QString("/")}) {
        EXPECT_EQ(GetRootPath(path), MountPointOf(GetLastExistingDirectory(path))) << path.toStdString();
    }
    try {
        GetRootPath(QString());
        ADD_FAILURE() << "no exception";
    } catch (const Core::CoreException& error) {
        EXPECT_EQ(error.GetMessage(),
                  "Cannot get root path: failed to get last existing directory in the path ''.");
    }
}

} // namespace
