/*
 * Runs the file creation helpers against a scratch folder and checks what they leave on disk as
 * well as what they return. Each test lays out files, folders and links first, then calls a
 * helper. Where a refusal is expected, the log capture is created just before the call so that the
 * logged text can be matched too. Links to absent targets recur, because a plain existence check
 * follows them and reports nothing there.
 */
#include "core/utils/FileCreation.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolderTest.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::Core::Utils;
using TestSupport::LogCapture;
using TestSupport::WriteFile;

namespace {

class FileCreationTest : public BramoInstaller::TestSupport::ScratchFolderTest
{
protected:
    // Hidden entries are listed, and QDir::System brings in broken links on Unix, so a stray file
    // or a dangling link cannot escape the comparison. Sorting by name lets tests compare the
    // whole list.
    QStringList Entries() const
    {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
};

} // namespace

TEST_F(FileCreationTest, CreateFileWithPathMakesTheFoldersAndOpensTheFile)
{
    QFile file;
    ASSERT_TRUE(CreateFileWithPath(file, Path("a/b/file.txt"), QIODevice::WriteOnly));
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.write("data"), 4);
    file.close();
    EXPECT_EQ(QFileInfo(Path("a/b/file.txt")).size(), 4);
}

TEST_F(FileCreationTest, CreateFileWithPathRefusesMaliciousPaths)
{
    // Neither target exists, so a file or folder created through one of the links would show up as
    // "gone" or "planted".
    ASSERT_TRUE(QFile::link(Path("gone"), Path("dangling-dir")));
    ASSERT_TRUE(QFile::link(Path("planted"), Path("dangling-file")));
    const LogCapture log;
    QFile below;
    EXPECT_FALSE(CreateFileWithPath(below, Path("dangling-dir/file.txt"), QIODevice::WriteOnly));
    QFile through;
    EXPECT_FALSE(CreateFileWithPath(through, Path("dangling-file"), QIODevice::WriteOnly));
    EXPECT_FALSE(below.isOpen());
    EXPECT_FALSE(through.isOpen());
    // Opening through the link would have created its target.
    EXPECT_FALSE(QFileInfo::exists(Path("gone")));
    EXPECT_FALSE(QFileInfo::exists(Path("planted")));
    EXPECT_TRUE(log.Contains("IsPathMaliciousRecursive: "));
}

TEST_F(FileCreationTest, CreateTestFileReallyReservesTheSpace)
{
    // A size of zero or an empty path counts as success; the zero-size call must not even create
    // an empty file.
    EXPECT_TRUE(CreateTestFile(Path("none"), 0));
    EXPECT_TRUE(CreateTestFile(QString(), 100));
    EXPECT_FALSE(QFileInfo::exists(Path("none")));

    // 3145745 bytes, deliberately no multiple of a megabyte or of a disk block, so writing whole
    // chunks only would miss the exact size.
    const qint64 size = 3 * 1024 * 1024 + 17;
    ASSERT_TRUE(CreateTestFile(Path("sub/tmp.1"), size));
    EXPECT_EQ(QFileInfo(Path("sub/tmp.1")).size(), size);
    // Allocated blocks, not a sparse hole: what stat counts in its block unit covers the size.
    const QStringList blocks =
        QString::fromUtf8(TestSupport::RunProcess("stat", {"-c", "%b %B", Path("sub/tmp.1")}).standardOutput)
            .trimmed()
            .split(' ');
    // Stops here when stat printed something else, since both elements are indexed next.
    ASSERT_EQ(blocks.size(), 2);
    // With 512-byte units, 6144 blocks hold 3145728 bytes, so the last 17 bytes need a 6145th
    // block. A sparse file would report far fewer.
    EXPECT_GE(blocks[0].toLongLong() * blocks[1].toLongLong(), size);

    WriteFile(Path("a-file"), "x");
    const LogCapture log;
    // The parent is a regular file, so no folder can be made there and creation has to fail.
    EXPECT_FALSE(CreateTestFile(Path("a-file/below"), 10));
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Fail to create file %1 of size 10 bytes.").arg(Path("a-file/below"))));
}

TEST_F(FileCreationTest, CanDirectoryBeCreatedProbesWithoutLeavingAnythingBehind)
{
    ASSERT_TRUE(QDir().mkpath(Path("existing")));
    EXPECT_TRUE(CanDirectoryBeCreated(Path("existing")));
    EXPECT_TRUE(CanDirectoryBeCreated(Path("existing/new/deeper/leaf")));
    EXPECT_TRUE(QFileInfo(Path("existing")).isDir());
    // Three missing levels were probed; all of them must be gone again, while the folder that was
    // there before stays.
    EXPECT_TRUE(QDir(Path("existing")).isEmpty());
    EXPECT_EQ(Entries(), QStringList{"existing"});

    WriteFile(Path("file"), "x");
    ASSERT_TRUE(QFile::link(Path("gone"), Path("dangling")));
    const LogCapture log;
    EXPECT_FALSE(CanDirectoryBeCreated(QString()));
    EXPECT_TRUE(log.Contains("<CanDirectoryBeCreated>: empty path was passed."));
    EXPECT_FALSE(CanDirectoryBeCreated(Path("file/sub")));
    EXPECT_TRUE(log.Contains(
        QStringLiteral("<CanDirectoryBeCreated>: directory '%1' can't be created").arg(Path("file/sub"))));
    EXPECT_FALSE(CanDirectoryBeCreated(Path("dangling/sub")));
    EXPECT_FALSE(QFileInfo::exists(Path("gone")));
    // The full listing proves that the refused probes added nothing and that the dangling link
    // itself was left in place.
    EXPECT_EQ(Entries(), QStringList({"dangling", "existing", "file"}));
}

TEST_F(FileCreationTest, MakeUniquePathCountsUpThenFallsBackToAUuid)
{
    EXPECT_EQ(MakeUniquePath(Path("free"), 3), Path("free"));
    WriteFile(Path("taken"), "x");
    WriteFile(Path("taken (1)"), "x");
    // A dangling link still occupies its name, although an existence check that follows links
    // would call it free. With (1) and (2) taken, the next name is (3), inside the limit of 5.
    ASSERT_TRUE(QFile::link(Path("gone"), Path("taken (2)")));
    EXPECT_EQ(MakeUniquePath(Path("taken"), 5), Path("taken (3)"));
    // The folder's path is escaped because it may hold characters special to a pattern. The braces
    // enclose 36 characters: 32 hex digits and 4 hyphens.
    const QRegularExpression uuidForm(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(Path("taken")) + QStringLiteral(" \\{[0-9a-f-]{36}\\}")));
    // A limit of 0 allows no numbered name, and a limit of 2 is used up by (1) and (2), so both
    // calls end in the UUID form.
    EXPECT_TRUE(uuidForm.match(MakeUniquePath(Path("taken"), 0)).hasMatch());
    EXPECT_TRUE(uuidForm.match(MakeUniquePath(Path("taken"), 2)).hasMatch());
}
