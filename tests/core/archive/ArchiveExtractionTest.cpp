#include "core/archive/ArchiveHandler.h"
#include "tests/core/archive/TreeSnapshot.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::Archive;
using namespace BramoInstaller::TestSupport;

namespace {

// A tree with what installers ship: nested folders, an empty one, executables, private files, a relative
// link, a hard link, a file larger than the library's blocks, and fixed times on everything.
const char* const buildTree = R"(set -e
mkdir -p src/sub/deep src/empty "src/with space"
printf 'alpha\n' > src/a.txt
head -c 300000 /dev/urandom > src/sub/large.bin
printf '#!/bin/sh\necho hi\n' > src/sub/run.sh && chmod 0755 src/sub/run.sh
printf 'secret' > src/private.txt && chmod 0600 src/private.txt
printf 'spaced' > "src/with space/file name.txt"
ln -s ../a.txt src/sub/link
ln src/a.txt src/hard
touch -h -d '2020-01-02 03:04:05' src/a.txt src/sub/large.bin src/sub/run.sh src/private.txt src/sub/link \
    "src/with space/file name.txt"
touch -d '2019-05-06 07:08:09' src/sub/deep src/empty "src/with space" src/sub
)";

const QStringList treeNames = {"a.txt", "sub", "empty", "with space", "private.txt", "hard"};

struct ArchiveMaker
{
    const char* name;
    const char* archive;
    const char* command;     // run in the source folder; %1 is the archive path, %2 the entry names
    const char* prefix = ""; // what the archive puts before each name
};

const ArchiveMaker makers[] = {
    {"BsdtarTarGz", "tree.tar.gz", "bsdtar -czf %1 %2"},
    // Uncompressed: entry data comes straight from the file's read blocks, and skipped entries are sought
    // over.
    {"BsdtarTar", "tree.tar", "bsdtar -cf %1 %2"},
    {"TarXz", "tree.tar.xz", "tar -cJf %1 %2"},
    {"BsdtarTarBz2", "tree.tar.bz2", "bsdtar -cjf %1 %2"},
    {"ZipCli", "tree.zip", "zip -qry %1 %2"},
    {"BsdtarZip", "tree-bsdtar.zip", "bsdtar --format zip -cf %1 %2"},
    {"Bsdtar7z", "tree.7z", "bsdtar --format 7zip -cf %1 %2"},
    // The whole folder as ".", the way archives of a build output are often made.
    {"BsdtarDotTarGz", "dot.tar.gz", "bsdtar -czf %1 . && : %2", "./"},
};

QString Quoted(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names) {
        quoted.append(QLatin1Char('\'') + name + QLatin1Char('\''));
    }
    return quoted.join(QLatin1Char(' '));
}

class ArchiveExtraction : public ::testing::TestWithParam<ArchiveMaker>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        const ProcessResult tree = RunProcess("sh", {"-c", buildTree}, work.path());
        ASSERT_EQ(tree.exitCode, 0) << tree.standardError.toStdString();
        archive = work.filePath(GetParam().archive);
        const QString command = QString::fromLatin1(GetParam().command).arg(archive, Quoted(treeNames));
        const ProcessResult made = RunProcess("sh", {"-c", command}, work.filePath("src"));
        ASSERT_EQ(made.exitCode, 0) << made.standardError.toStdString();
    }

    QTemporaryDir work;
    QString archive;
};

} // namespace

TEST_P(ArchiveExtraction, MatchesBsdtarByteForByteWithModesAndTimes)
{
    const ProcessResult reference = RunProcess(
        "sh", {"-c", "mkdir reference && bsdtar -xpf '" + archive + "' -C reference"}, work.path());
    ASSERT_EQ(reference.exitCode, 0) << reference.standardError.toStdString();

    ArchiveHandler handler;
    const QString destination = work.filePath("ours/nested");
    handler.Extract(archive, destination);
    ASSERT_EQ(handler.GetStatus(), ReturnCode::Success) << handler.GetErrorMessage().toStdString();

    const QMap<QString, TreeEntry> expected = SnapshotTree(work.filePath("reference"));
    const QMap<QString, TreeEntry> actual = SnapshotTree(destination);
    ASSERT_EQ(actual.keys(), expected.keys());
    for (auto entry = expected.cbegin(); entry != expected.cend(); ++entry) {
        EXPECT_EQ(actual.value(entry.key()), entry.value()) << entry.key().toStdString();
    }
    // The comparison is not vacuous: content, modes and times came through.
    const QMap<QString, TreeEntry> source = SnapshotTree(work.filePath("src"));
    EXPECT_EQ(actual.value("sub/large.bin").content, source.value("sub/large.bin").content);
    EXPECT_EQ(actual.value("sub/run.sh").mode, 0755u);
    EXPECT_EQ(actual.value("private.txt").mode, 0600u);
    EXPECT_EQ(actual.value("a.txt").modificationSeconds, source.value("a.txt").modificationSeconds);
    EXPECT_EQ(actual.value("empty").modificationSeconds, source.value("empty").modificationSeconds);
    EXPECT_EQ(actual.value("sub/link").content, QByteArray("../a.txt"));

    // Every written path is reported, below the destination.
    const QList<QString> written = handler.GetFilesList();
    EXPECT_TRUE(written.contains(QDir(destination).filePath("sub/large.bin")));
    EXPECT_TRUE(written.contains(QDir(destination).filePath("sub/link")));
    for (const QString& path : written) {
        EXPECT_TRUE(path.startsWith(destination + "/")) << path.toStdString();
    }
}

TEST_P(ArchiveExtraction, ListsEveryEntryAndCountsTheirSizes)
{
    ArchiveHandler handler;
    handler.ReadContent(archive);
    ASSERT_EQ(handler.GetStatus(), ReturnCode::Success) << handler.GetErrorMessage().toStdString();

    const ProcessResult listed = RunProcess("bsdtar", {"-tf", archive});
    ASSERT_EQ(listed.exitCode, 0);
    QStringList expected = QString::fromUtf8(listed.standardOutput).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(QStringList(handler.GetFilesList()), expected);

    EXPECT_GE(handler.GetUncompressedSize(archive), 300000);
}

TEST_P(ArchiveExtraction, ChosenEntriesGoBelowTheDestinationOrToTheirMappedPaths)
{
    ArchiveHandler handler;
    const QString destination = work.filePath("chosen");
    const QString prefix = GetParam().prefix;
    handler.ExtractFiles({prefix + "sub/run.sh", prefix + "private.txt"}, archive, destination);
    ASSERT_EQ(handler.GetStatus(), ReturnCode::Success) << handler.GetErrorMessage().toStdString();
    EXPECT_EQ(ListTree(destination), QStringList({"private.txt", "sub", "sub/run.sh"}));
    EXPECT_EQ(handler.GetFilesList().size(), 2);

    const QString mapped = work.filePath("elsewhere/renamed.sh");
    ASSERT_TRUE(QDir().mkpath(work.filePath("elsewhere")));
    handler.ExtractFilesWithMapping({{prefix + "sub/run.sh", mapped}}, archive);
    ASSERT_EQ(handler.GetStatus(), ReturnCode::Success) << handler.GetErrorMessage().toStdString();
    EXPECT_EQ(handler.GetFilesList(), QList<QString>{mapped});
    EXPECT_EQ(SnapshotTree(work.filePath("elsewhere")).value("renamed.sh"),
              SnapshotTree(work.filePath("src")).value("sub/run.sh"));
}

INSTANTIATE_TEST_SUITE_P(Formats, ArchiveExtraction, ::testing::ValuesIn(makers),
                         [](const ::testing::TestParamInfo<ArchiveMaker>& info) { return info.param.name; });
