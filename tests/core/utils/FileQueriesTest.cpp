/*
 * Queries the file system without changing it: access rights, whether a folder counts as empty,
 * the nearest existing ancestor of a path, and free space. Each test builds a small layout in the
 * scratch folder and compares answers for present, missing and dangling paths. The free space
 * figure is compared with what the stat program reports for the same file system, within a
 * tolerance.
 */
#include "core/utils/FileQueries.h"
#include "core/exception/CoreException.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolderTest.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

using namespace BramoInstaller;
using namespace BramoInstaller::Core::Utils;
using TestSupport::WriteFile;

namespace {

class FileQueriesTest : public BramoInstaller::TestSupport::ScratchFolderTest
{
protected:
};

} // namespace

TEST_F(FileQueriesTest, CheckPathAccessReportsTheEffectiveUsersRights)
{
    WriteFile(Path("plain"), "x");
    // Readable and writable but without an execute bit, so exactly one flag is expected below.
    ASSERT_TRUE(QFile::setPermissions(Path("plain"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    WriteFile(Path("closed"), "x");
    ASSERT_TRUE(QFile::setPermissions(Path("closed"), QFileDevice::Permissions()));
    EXPECT_EQ(CheckPathAccess(Path("missing")), PathAccessMissing);
    // The result is a set of flags for what is lacking, so 0 means full access. For a folder the
    // execute bit is the right to enter it.
    EXPECT_EQ(CheckPathAccess(dir.path()), 0);
    EXPECT_EQ(CheckPathAccess(Path("plain")), PathAccessNotExecutable);
    // Root reads and writes everything; others are refused a file without permission bits.
    const quint8 closed = ::geteuid() == 0
                              ? PathAccessNotExecutable
                              : PathAccessNotReadable | PathAccessNotWritable | PathAccessNotExecutable;
    EXPECT_EQ(CheckPathAccess(Path("closed")), closed);
}

TEST_F(FileQueriesTest, EmptyDirectoryForPrerequisiteCheckAllowsOnlyTheInstaller)
{
    const QString installer = Path("with-installer/installer");
    WriteFile(installer, "x");
    WriteFile(Path("with-more/installer"), "x");
    WriteFile(Path("with-more/other"), "x");
    WriteFile(Path("only-hidden/.state"), "x");
    WriteFile(Path("a-file"), "x");
    ASSERT_TRUE(QDir().mkpath(Path("empty")));
    // The link occupies its name although its target is absent, so the table below expects it not
    // to pass for a missing folder.
    ASSERT_TRUE(QFile::link(Path("gone"), Path("dangling")));
    // Each row gives a folder, the one file tolerated inside it and the expected answer. The
    // tolerated file is compared by its full path: "with-installer" passes with its own installer,
    // but not with a file of the same name under "elsewhere". A missing folder counts as empty,
    // and so does one holding just a hidden file.
    const struct
    {
        const char* directory;
        QString allowed;
        bool empty;
    } cases[] = {
        {"missing", installer, true},
        {"empty", installer, true},
        {"with-installer", installer, true},
        {"with-installer", Path("elsewhere/installer"), false},
        {"with-more", Path("with-more/installer"), false},
        {"only-hidden", installer, true},
        {"a-file", installer, false},
        {"dangling", installer, false},
        {"dangling/sub", installer, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EmptyDirectoryForPrerequisiteCheck(Path(c.directory), c.allowed), c.empty) << c.directory;
    }
}

TEST_F(FileQueriesTest, ExistingAncestorsOfAPath)
{
    WriteFile(Path("a/file"), "x");
    ASSERT_TRUE(QFile::link(Path("gone"), Path("a/dangling")));
    EXPECT_EQ(GetLastExistingDirectory(QString()), QString());
    // This query answers with folders, so a regular file yields its parent, while
    // GetFirstExistingPath below returns the file itself.
    EXPECT_EQ(GetLastExistingDirectory(Path("a/file")), Path("a"));
    EXPECT_EQ(GetLastExistingDirectory(Path("a/missing/deeper")), Path("a"));
    EXPECT_EQ(GetLastExistingDirectory(Path("a/dangling/x")), Path("a"));
    EXPECT_EQ(GetFirstExistingPath(QString()), QString());
    EXPECT_EQ(GetFirstExistingPath(Path("a/file")), Path("a/file"));
    EXPECT_EQ(GetFirstExistingPath(Path("a/missing/deeper")), Path("a"));
    // Here the link itself is the first thing that exists. The folder query above steps past it to
    // "a", since a link without a target is no directory.
    EXPECT_EQ(GetFirstExistingPath(Path("a/dangling/x")), Path("a/dangling"));
    // The dot parts must not survive in the answer: "a/./missing/.." comes back as plain "a",
    // though "missing" does not exist.
    EXPECT_EQ(GetFirstExistingPath(Path("a/./missing/..")), Path("a"));
}

TEST_F(FileQueriesTest, FreeDiskSpaceIsWhatStatvfsGivesAnUnprivilegedUser)
{
    // stat -f reads the same statvfs fields: available blocks and the fundamental block size.
    const QStringList fields =
        QString::fromUtf8(TestSupport::RunProcess("stat", {"-f", "-c", "%a %S", dir.path()}).standardOutput)
            .trimmed()
            .split(' ');
    // Guards the two index accesses below in case stat printed anything but two numbers.
    ASSERT_EQ(fields.size(), 2);
    // Blocks times block size gives bytes: 1000 available blocks of 4096 bytes are 4096000 bytes.
    const qint64 expected = fields[0].toLongLong() * fields[1].toLongLong();
    // None of these folders exist, so the figure has to come from the nearest existing ancestor,
    // which lies on the file system that stat measured.
    const qint64 measured = GetFreeDiskSpace(Path("not/yet/created"));
    // Other programs write meanwhile; a few hundred megabytes of slack is plenty.
    EXPECT_LT(std::llabs(measured - expected), 256LL * 1024 * 1024);

    try {
        // An empty path has no existing ancestor to measure. Reaching the next line means nothing
        // was thrown, and FAIL then ends the test.
        GetFreeDiskSpace(QString());
        FAIL() << "no exception";
    } catch (const Core::CoreException& error) {
        EXPECT_EQ(error.GetMessage(),
                  "Cannot get free space: failed to get last existing directory in the path ''.");
    }
    EXPECT_TRUE(IsLongPathsEnabled());
}
