/*
 * Feeds ArchiveHandler archives whose entries try to reach outside the destination through parent
 * steps, absolute paths, symbolic links or hard links, and expects each to be refused with
 * everything undone. The fixture lays out a destination and an outside folder side by side, and
 * the test compares both before and after. Two further tests cover links that stay inside and
 * mapped extraction relative to the process directory.
 */
#include "core/archive/ArchiveHandler.h"
#include "tests/core/archive/TreeSnapshot.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace BramoInstaller;
using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::Archive;
using namespace BramoInstaller::TestSupport;

namespace {

using Item = ArchiveItem;

// Each hostile archive starts with a harmless entry, so the test also sees that the refusal undoes
// what came before it. "<outside>" stands for a folder beside the destination that holds "secret".
struct HostileCase
{
    const char* name;
    // A function rather than a fixed list, because the outside folder's path is known only once
    // the fixture has made its temporary folder.
    std::function<QList<Item>(const QString& outside)> items;
    const char* format = "pax";
    const char* filter = "gzip";
    const char* existingLink = nullptr; // a link inside the destination, made before, pointing at <outside>
};

const HostileCase hostileCases[] = {
    {"DotDot",
     [](const QString&) {
         return QList<Item>{Item::File("ok.txt", "ok"), Item::File("../escape.txt", "x")};
     }},
    {"DotDotInside",
     [](const QString&) {
         // The first parent step only cancels a, and the second leaves the destination. Looking
         // just at the start of the name would miss it.
         return QList<Item>{Item::File("ok.txt", "ok"), Item::File("a/../../escape.txt", "x")};
     }},
    {"BackslashDotDot",
     [](const QString&) {
         // Backslashes are ordinary name characters on Unix, but the name must be refused here
         // too.
         return QList<Item>{Item::File("ok.txt", "ok"), Item::File("..\\escape.txt", "x")};
     }},
    {"AbsolutePath",
     [](const QString& outside) {
         return QList<Item>{Item::File("ok.txt", "ok"), Item::File(outside + "/escape.txt", "x")};
     }},
    {"SymlinkOutThenFileThroughIt",
     [](const QString& outside) {
         return QList<Item>{Item::File("ok.txt", "ok"), Item::Symlink("link", outside),
                            Item::File("link/secret", "overwritten")};
     }},
    {"RelativeSymlinkOutThenFileThroughIt",
     [](const QString&) {
         // Depends on SetUp placing a folder named outside right beside the destination.
         return QList<Item>{Item::File("ok.txt", "ok"), Item::Symlink("link", "../outside"),
                            Item::File("link/secret", "overwritten")};
     }},
    {"SymlinkClimbingThroughAnotherLink",
     [](const QString&) {
         // Read as plain text, here/../outside shortens to outside within the destination. On
         // disk, here leads to the destination itself, so the parent step goes one level above it
         // and reaches the real outside folder.
         return QList<Item>{Item::File("ok.txt", "ok"), Item::Symlink("here", "."),
                            Item::Symlink("up", "here/../outside")};
     }},
    {"HardlinkToAbsoluteOutsideFile",
     [](const QString& outside) {
         // A hard link shares the file's data, so writing to h afterwards could change secret
         // without naming any outside path.
         return QList<Item>{Item::File("ok.txt", "ok"), Item::Hardlink("h", outside + "/secret"),
                            Item::File("h", "overwritten")};
     }},
    {"HardlinkClimbingOut",
     [](const QString&) {
         return QList<Item>{Item::File("ok.txt", "ok"), Item::Hardlink("h", "../outside/secret"),
                            Item::File("h", "overwritten")};
     }},
    {"HardlinkThroughExistingLink",
     [](const QString&) {
         // Neither name has a parent step or an absolute path; only the link already lying in the
         // destination leads out.
         return QList<Item>{Item::File("ok.txt", "ok"), Item::Hardlink("h", "existing/secret"),
                            Item::File("h", "overwritten")};
     },
     "pax", "gzip", "existing"},
    {"FileThroughExistingLink",
     [](const QString&) {
         return QList<Item>{Item::File("ok.txt", "ok"), Item::File("existing/secret", "overwritten")};
     },
     "pax", "gzip", "existing"},
    {"ZipDotDot",
     [](const QString&) {
         return QList<Item>{Item::File("ok.txt", "ok"), Item::File("../escape.txt", "x")};
     },
     "zip", "none"},
    {"ZipAbsolutePath",
     [](const QString& outside) {
         return QList<Item>{Item::File("ok.txt", "ok"), Item::File(outside + "/escape.txt", "x")};
     },
     "zip", "none"},
    {"ZipSymlinkOutThenFileThroughIt",
     [](const QString& outside) {
         return QList<Item>{Item::File("ok.txt", "ok"), Item::Symlink("link", outside),
                            Item::File("link/secret", "overwritten")};
     },
     "zip", "none"},
};

class HostileArchive : public ::testing::TestWithParam<HostileCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        outside = work.filePath("outside");
        destination = work.filePath("destination");
        WriteFile(outside + "/secret", "original");
        ASSERT_TRUE(QDir().mkpath(destination));
        if (GetParam().existingLink) {
            // Made before the archive is extracted, so the link is part of the state that must
            // survive the refusal.
            ASSERT_TRUE(QFile::link(outside, destination + "/" + GetParam().existingLink));
        }
        archive = work.filePath("hostile.archive");
        WriteArchive(archive, GetParam().items(outside), GetParam().format, GetParam().filter);
    }

    QTemporaryDir work;
    QString outside;
    QString destination;
    QString archive;
};

} // namespace

TEST_P(HostileArchive, IsRefusedAndNothingLandsOutside)
{
    // Taken after SetUp, so the planted secret and any existing link count as the starting state.
    const QMap<QString, TreeEntry> outsideBefore = SnapshotTree(outside);
    const QStringList destinationBefore = ListTree(destination);
    const QStringList workBefore = QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    ArchiveHandler handler;
    handler.Extract(archive, destination);

    EXPECT_EQ(handler.GetStatus(), ReturnCode::Error);
    EXPECT_FALSE(handler.GetErrorMessage().isEmpty());
    // The snapshot holds link counts, so a hard link left on secret would show even with its
    // content unchanged.
    EXPECT_EQ(SnapshotTree(outside), outsideBefore);
    // Catches files dropped beside the destination, such as the escape.txt of the parent-step
    // cases.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), workBefore);
    // What was extracted before the refusal is gone again.
    EXPECT_EQ(ListTree(destination), destinationBefore);
    EXPECT_TRUE(handler.GetFilesList().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileArchive, ::testing::ValuesIn(hostileCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

TEST(ArchiveSafety, LinksThatStayInsideAreKeptAndSetUidBitsAreNot)
{
    QTemporaryDir work;
    const QString archive = work.filePath("links.tar.gz");
    // A symbolic link's target is relative to the link's own folder, hence v1.so, while a hard
    // link's target is named from the archive's root, hence lib/v1.so. The link top has a parent
    // step but still ends inside.
    WriteArchive(archive, {Item::Folder("lib"), Item::File("lib/v1.so", "library", 0755),
                           Item::Symlink("lib/current.so", "v1.so"), Item::Symlink("top", "lib/../lib"),
                           Item::Hardlink("lib/copy.so", "lib/v1.so"), Item::File("tool", "x", 06755)});
    ArchiveHandler handler;
    const QString destination = work.filePath("out");
    handler.Extract(archive, destination);
    ASSERT_EQ(handler.GetStatus(), ReturnCode::Success) << handler.GetErrorMessage().toStdString();

    const QMap<QString, TreeEntry> tree = SnapshotTree(destination);
    EXPECT_EQ(tree.value("lib/current.so").content, QByteArray("v1.so"));
    EXPECT_EQ(tree.value("top").kind, 'l');
    // v1.so and copy.so are two names of one file; a separate copy would count 1.
    EXPECT_EQ(tree.value("lib/copy.so").linkCount, 2u);
    // The archive asks for 06755; the set-user and set-group bits must go and 0755 remain.
    EXPECT_EQ(tree.value("tool").mode, 0755u);
}

TEST(ArchiveSafety, EmptyMappedPathMeansTheProcessDirectoryWhichNeverMoves)
{
    QTemporaryDir work;
    const QString archive = work.filePath("a.tar.gz");
    WriteArchive(archive, {Item::File("dir/a.txt", "a"), Item::File("b.txt", "b")});
    const QString processDirectory = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));

    ArchiveHandler handler;
    // An empty mapped path puts the entry under its own name, dir/a.txt, in the process directory.
    // The other path is taken relative to that directory.
    handler.ExtractFilesWithMapping({{"dir/a.txt", ""}, {"b.txt", "chosen/b.txt"}}, archive);
    const QString afterwards = QDir::currentPath();
    // The current directory belongs to the whole process, so it is put back before the assertions,
    // which could leave the test early.
    QDir::setCurrent(processDirectory);

    ASSERT_EQ(handler.GetStatus(), ReturnCode::Success) << handler.GetErrorMessage().toStdString();
    // The canonical path is needed because the temporary folder may itself be reached through a
    // link.
    EXPECT_EQ(afterwards, QDir(work.path()).canonicalPath());
    EXPECT_TRUE(QFileInfo(work.filePath("dir/a.txt")).isFile());
    EXPECT_TRUE(QFileInfo(work.filePath("chosen/b.txt")).isFile());
}
