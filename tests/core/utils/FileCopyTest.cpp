#include "core/utils/FileCopy.h"
#include "core/exception/FileNotFoundException.h"
#include "core/exception/IOException.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolderTest.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::Utils;
using BramoInstaller::TestSupport::LogCapture;
using BramoInstaller::TestSupport::WriteFile;

namespace {

class FileCopyTest : public BramoInstaller::TestSupport::ScratchFolderTest
{
protected:
    static QByteArray Content(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Names in the folder other than the expected ones: left-over temporary copies would show here.
    static QStringList Entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }
};

} // namespace

TEST_F(FileCopyTest, CopiesIntoNewFoldersAndKeepsAnExistingDestinationWithoutOverwrite)
{
    WriteFile(Path("src.txt"), "new");
    const LogCapture log;
    CopyFileQ(Path("src.txt"), Path("out/deep/dst.txt"), false);
    EXPECT_EQ(Content(Path("out/deep/dst.txt")), "new");
    EXPECT_TRUE(log.Contains(QStringLiteral("<CopyFileQ>: copying '%1' -> '%2' - done.")
                                 .arg(Path("src.txt"), Path("out/deep/dst.txt"))));

    WriteFile(Path("existing.txt"), "old");
    CopyFileQ(Path("src.txt"), Path("existing.txt"), false);
    EXPECT_EQ(Content(Path("existing.txt")), "old");
    EXPECT_TRUE(log.Contains("<CopyFileQ>: destination file exists. No need to overwrite."));

    CopyFileQ(Path("src.txt"), Path("existing.txt"), true);
    EXPECT_EQ(Content(Path("existing.txt")), "new");
    EXPECT_EQ(Entries(dir.path()), QStringList({"existing.txt", "out", "src.txt"}));
}

TEST_F(FileCopyTest, OverwritingReplacesALinkRatherThanWritingThroughIt)
{
    WriteFile(Path("src.txt"), "new");
    WriteFile(Path("target.txt"), "target");
    ASSERT_TRUE(QFile::link(Path("target.txt"), Path("link.txt")));
    CopyFileQ(Path("src.txt"), Path("link.txt"), true);
    EXPECT_FALSE(QFileInfo(Path("link.txt")).isSymLink());
    EXPECT_EQ(Content(Path("link.txt")), "new");
    EXPECT_EQ(Content(Path("target.txt")), "target");
}

TEST_F(FileCopyTest, AFailedOverwriteKeepsTheOldDestination)
{
    WriteFile(Path("src.txt"), "new");
    // A non-empty folder cannot be replaced by a file: the copy fails after the new data was written.
    WriteFile(Path("busy/inside.txt"), "keep");
    EXPECT_THROW(CopyFileQ(Path("src.txt"), Path("busy"), true), IO::IOException);
    EXPECT_EQ(Content(Path("busy/inside.txt")), "keep");
    EXPECT_EQ(Entries(dir.path()), QStringList({"busy", "src.txt"}));
}

TEST_F(FileCopyTest, RefusesMaliciousDestinationsAndMissingSources)
{
    WriteFile(Path("src.txt"), "data");
    ASSERT_TRUE(QFile::link(Path("gone"), Path("dangling")));
    try {
        CopyFileQ(Path("src.txt"), Path("dangling/dst.txt"), true);
        FAIL() << "no exception";
    } catch (const IO::IOException& error) {
        EXPECT_EQ(error.GetMessage(),
                  QStringLiteral("<CopyFileQ>: destination path contains malicious redirection "
                                 "'%1'.")
                      .arg(Path("dangling/dst.txt")));
    }
    EXPECT_FALSE(QFileInfo::exists(Path("gone")));

    try {
        CopyFileQ(Path("missing.txt"), Path("dst.txt"), true);
        FAIL() << "no exception";
    } catch (const IO::FileNotFoundException& error) {
        EXPECT_EQ(
            error.GetMessage(),
            QStringLiteral("<CopyFileQ>: source file to copy '%1' is not found.").arg(Path("missing.txt")));
        EXPECT_EQ(error.GetFilePath(), Path("missing.txt"));
    }
}

TEST_F(FileCopyTest, ATransactionWhoseThirdPairFailsRemovesTheFirstTwoCopies)
{
    WriteFile(Path("a"), "a");
    WriteFile(Path("b"), "b");
    const QList<QPair<QString, QString>> pairs = {
        {Path("a"), Path("out/a")}, {Path("b"), Path("out/b")}, {Path("missing"), Path("out/c")}};
    const LogCapture log;
    try {
        CopyFiles(pairs, false, true);
        FAIL() << "no exception";
    } catch (const CoreException& error) {
        EXPECT_EQ(error.GetMessage(), "Files copying failed");
        EXPECT_EQ(error.GetType(), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(Path("out/a")));
    EXPECT_FALSE(QFileInfo::exists(Path("out/b")));
    const QStringList messages = log.Messages();
    const qsizetype rollingBack = messages.indexOf("Files copy failed. Rolling back.");
    ASSERT_GE(rollingBack, 0);
    EXPECT_EQ(messages.indexOf(QStringLiteral("<RemoveFile>: file '%1' is removed.").arg(Path("out/b"))),
              rollingBack + 1);
    EXPECT_EQ(messages.indexOf(QStringLiteral("<RemoveFile>: file '%1' is removed.").arg(Path("out/a"))),
              rollingBack + 2);
}

TEST_F(FileCopyTest, ATransactionNeverRemovesFilesItDidNotCopy)
{
    WriteFile(Path("a"), "a");
    WriteFile(Path("out/a"), "was here before");
    const LogCapture log;
    EXPECT_THROW(CopyFiles({{Path("missing"), Path("out/x")}}, false, true), CoreException);
    EXPECT_FALSE(log.Contains("Rolling back"));
    EXPECT_THROW(CopyFiles({{Path("a"), Path("out/a")}, {Path("missing"), Path("out/x")}}, false, true),
                 CoreException);
    EXPECT_EQ(Content(Path("out/a")), "was here before");
}

TEST_F(FileCopyTest, MissingSourcesAreSkippedOrFailTheSetWithoutTransaction)
{
    WriteFile(Path("a"), "a");
    CopyFiles({{Path("missing"), Path("out/x")}, {Path("a"), Path("out/a")}}, true, false);
    EXPECT_EQ(Content(Path("out/a")), "a");
    EXPECT_FALSE(QFileInfo::exists(Path("out/x")));

    WriteFile(Path("b"), "b");
    try {
        CopyFiles({{Path("b"), Path("out2/b")}, {Path("missing"), Path("out2/x")}}, false, false);
        FAIL() << "no exception";
    } catch (const CoreException& error) {
        EXPECT_EQ(error.GetMessage(), QStringLiteral("Source file is missing '%1'.").arg(Path("missing")));
    }
    // Without a transaction the copies made so far stay.
    EXPECT_EQ(Content(Path("out2/b")), "b");
}

TEST_F(FileCopyTest, CopyDirectorySkipsHiddenEntriesAndStopsAtTheFirstFailure)
{
    WriteFile(Path("src/top.txt"), "top");
    WriteFile(Path("src/sub/deep.txt"), "deep");
    WriteFile(Path("src/.hidden"), "h");
    WriteFile(Path("src/.hidden-dir/x"), "h");
    ASSERT_TRUE(QDir().mkpath(Path("src/empty")));
    EXPECT_TRUE(CopyDirectory(Path("src"), Path("dst")));
    EXPECT_EQ(Content(Path("dst/top.txt")), "top");
    EXPECT_EQ(Content(Path("dst/sub/deep.txt")), "deep");
    EXPECT_TRUE(QFileInfo(Path("dst/empty")).isDir());
    EXPECT_FALSE(QFileInfo::exists(Path("dst/.hidden")));
    EXPECT_FALSE(QFileInfo::exists(Path("dst/.hidden-dir")));

    const LogCapture log;
    // Existing files are never overwritten: the second copy fails on the first one.
    EXPECT_FALSE(CopyDirectory(Path("src"), Path("dst")));
    EXPECT_TRUE(log.Contains("Fail to copy file from ["));
    EXPECT_FALSE(CopyDirectory(Path("nothing"), Path("dst2")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Source folder not exist: [%1]").arg(Path("nothing"))));
    EXPECT_FALSE(CopyDirectory(Path("src"), Path("no/parent")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Fail to create folder: [%1]").arg(Path("no/parent"))));
}

TEST_F(FileCopyTest, CopiesKeepContentAndPermissionBitsOfAnySize)
{
    const QFileDevice::Permissions script = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ExeGroup;
    QByteArray large(3 * 1024 * 1024 + 5, '\0');
    for (qsizetype i = 0; i < large.size(); ++i) {
        large[i] = static_cast<char>(i * 7);
    }
    for (const QByteArray& content : {QByteArray(), QByteArray("#!/bin/sh\n"), large}) {
        SCOPED_TRACE(content.size());
        const QString source = Path(QStringLiteral("src-%1").arg(content.size()));
        const QString destination = Path(QStringLiteral("out/dst-%1").arg(content.size()));
        WriteFile(source, content);
        ASSERT_TRUE(QFile::setPermissions(source, script));
        CopyFileQ(source, destination, true);
        EXPECT_EQ(Content(destination), content);
        // Owner, group and others; the bits Qt adds for the current user are left out.
        EXPECT_EQ(QFile::permissions(destination) & 0x7077, script & 0x7077);
    }
}
