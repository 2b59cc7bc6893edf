/*
 * Takes zip and tgz packages through install, sharing, repair, failure and removal with the built
 * Mervik, running each test once per archive type. A test writes the package, runs actions on its
 * manifest, and compares four views of the result: the exit code, the action named in the log, the
 * folder trees and the rows of the package database. Later actions depend on what earlier ones
 * recorded, above all on the list of extracted files in the package cache and the owner rows. The
 * order of the runs within a test is therefore part of what it checks.
 */
#include "tests/support/FolderTree.h"
#include "tests/support/MervikMachine.h"
#include "tests/support/MervikPackage.h"
#include "tests/support/SqliteCli.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

const QString ObjectId = QStringLiteral("bramo.pkg,v=1.0,l=en-us");

// Bytes that no compression shrinks, so that a cut archive is cut inside an entry's data.
QByteArray Noise(int size)
{
    // The fixed seed gives the same bytes on each run, so a cut at a given size lands in the same
    // place.
    QRandomGenerator generator(42);
    // The buffer may start uninitialized because the loop below writes every byte before it is
    // read.
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes) {
        // The upper bound is exclusive, so the values run from 0 to 255 and cover the whole range
        // of a byte.
        byte = static_cast<char>(generator.bounded(256));
    }
    return bytes;
}

// Install and removal of zip and tgz packages with the built Mervik, one machine per test.
class ArchivePackageTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString(); }

    MervikPackage Package() const
    {
        // The test parameter serves as the package type. The items mix an explicit folder entry,
        // bin, with share/doc, which appears only in the path of its README, so extraction also
        // has to create folders that have no entry of their own.
        MervikPackage package;
        package.type = QString::fromLatin1(GetParam());
        package.items = {ArchiveItem::Folder(QStringLiteral("bin")),
                         ArchiveItem::File(QStringLiteral("bin/tool"), "#!/bin/sh\necho tool\n", 0755),
                         ArchiveItem::File(QStringLiteral("share/doc/README"), "read me\n"),
                         ArchiveItem::File(QStringLiteral("VERSION"), "1.0\n")};
        return package;
    }

    QString Path(const QString& relative) { return mervik.Machine().Path(relative); }
    QString PackageCache() const { return mervik.DataFolder() + QStringLiteral("/packages/") + ObjectId; }

    // The owner rows joined to their install folder, package and component.
    QStringList OwnerRows()
    {
        // The component table is joined twice: as c for the package's component and as p for the
        // product that owns it. These are inner joins, so an owner row with a dangling reference
        // drops out of the result and the comparison fails.
        return RunSqlite(
            mervik.DatabasePath(),
            QStringLiteral("SELECT c.id, c.version, c.type, p.id, d.id, d.path, k.id, k.version "
                           "FROM component_owner o JOIN component c ON c.record_id = o.component "
                           "JOIN component p ON p.record_id = o.product "
                           "JOIN install_dir d ON d.record_id = o.install_dir "
                           "JOIN package k ON k.record_id = o.package ORDER BY p.id;"));
    }
    QStringList RowCounts()
    {
        // Yields one row of four counts, such as "0|0|0|0" after a full removal. Unlike the joined
        // query, it also reveals leftover rows that no owner refers to any more.
        return RunSqlite(
            mervik.DatabasePath(),
            QStringLiteral("SELECT (SELECT COUNT(*) FROM component_owner), (SELECT COUNT(*) FROM "
                           "component), (SELECT COUNT(*) FROM package), (SELECT COUNT(*) FROM "
                           "install_dir);"));
    }

    MervikMachine mervik;
};

TEST_P(ArchivePackageTest, InstallLaysOutTheFilesAndRemoveLeavesNothingBehind)
{
    const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), Package());
    ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    QString log = mervik.LatestLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Calculated RealAction is RealAction::Install.")));
    EXPECT_TRUE(log.contains(QStringLiteral("Unified package is installed and registered in DB.")));

    const QString installDir = Path(QStringLiteral("opt/pkg"));
    // share and share/doc are expected although the archive has no entries for them.
    EXPECT_EQ(TreeOf(installDir),
              (QStringList{"VERSION", "bin", "bin/tool", "share", "share/doc", "share/doc/README"}));
    EXPECT_TRUE(QFileInfo(installDir + QStringLiteral("/bin/tool")).isExecutable());
    // The list's file name depends on the install folder, so it is looked up rather than spelled
    // out, and its bare name goes into the expected tree.
    const QString list = ExtractedFileListOf(PackageCache(), installDir);
    EXPECT_EQ(TreeOf(PackageCache()),
              (QStringList{"data." + QString::fromLatin1(GetParam()), QFileInfo(list).fileName(),
                           "manifest.json", "manifest.json.sig"}));
    // The list holds absolute paths, so a removal can follow it without working out the install
    // folder again.
    const QStringList listed = ReadLines(list);
    EXPECT_TRUE(listed.contains(installDir + QStringLiteral("/share/doc/README")))
        << listed.join('\n').toStdString();
    // For the zip run this reads bramo.pkg|1.0|zip|prod|pkgdir|, then the install folder, then
    // |bramo.pkg|1.0. Both values go into one arg call, which replaces them in a single pass, so a
    // percent sign in the path could not be taken for a placeholder.
    EXPECT_EQ(OwnerRows(), QStringList{QStringLiteral("bramo.pkg|1.0|%1|prod|pkgdir|%2|bramo.pkg|1.0")
                                           .arg(QString::fromLatin1(GetParam()), installDir)});

    result = mervik.RunPackage(QStringLiteral("remove"), manifest);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(mervik.LatestLog().contains(QStringLiteral("Calculated RealAction is RealAction::Remove.")));
    EXPECT_FALSE(QFileInfo::exists(installDir)) << TreeOf(installDir).join(' ').toStdString();
    // Clean-up ends at the install folder; its parent stays even when nothing is left in it.
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("opt"))).isDir());
    // This was the only package, so the common packages folder must go too and not just the
    // package's own subfolder.
    EXPECT_FALSE(QFileInfo::exists(mervik.DataFolder() + QStringLiteral("/packages")))
        << TreeOf(mervik.DataFolder()).join(' ').toStdString();
    EXPECT_EQ(RowCounts(), QStringList{QStringLiteral("0|0|0|0")});
}

TEST_P(ArchivePackageTest, ASecondProductSharesTheFilesUntilTheLastOneRemovesThem)
{
    const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), Package());
    PackageRunOptions first;
    PackageRunOptions second;
    second.productId = QStringLiteral("other");
    ASSERT_EQ(mervik.RunPackage(QStringLiteral("install"), manifest, first).exitCode, 0);
    const QString tool = Path(QStringLiteral("opt/pkg/bin/tool"));
    // The changed text is a marker: if the second product's installation extracted the archive
    // again, the original script would be back.
    WriteFile(tool, "changed by the user\n");

    ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest, second);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(
        mervik.LatestLog().contains(QStringLiteral("Calculated RealAction is RealAction::RegisterOnly.")));
    EXPECT_EQ(ReadLines(tool), QStringList{QStringLiteral("changed by the user")});
    QStringList owners = mervik.Owners();
    // Sorted first, so the comparison does not depend on the order in which the database returns
    // the rows.
    owners.sort();
    EXPECT_EQ(owners, (QStringList{"bramo.pkg|other", "bramo.pkg|prod"}));

    result = mervik.RunPackage(QStringLiteral("remove"), manifest, first);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(
        mervik.LatestLog().contains(QStringLiteral("Calculated RealAction is RealAction::UnRegisterOnly.")));
    EXPECT_TRUE(QFileInfo::exists(tool));
    // The first product's removal must leave the list alone, since the last removal still needs it
    // to find the files.
    EXPECT_TRUE(QFileInfo::exists(ExtractedFileListOf(PackageCache(), Path(QStringLiteral("opt/pkg")))));
    EXPECT_EQ(mervik.Owners(), QStringList{QStringLiteral("bramo.pkg|other")});

    // The last owner's removal deletes the changed tool as well: files are removed by their listed
    // path, whatever they contain by now.
    result = mervik.RunPackage(QStringLiteral("remove"), manifest, second);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("opt/pkg"))));
    EXPECT_FALSE(QFileInfo::exists(PackageCache()));
    EXPECT_EQ(RowCounts(), QStringList{QStringLiteral("0|0|0|0")});
}

// Installed by a version that kept one "filelist.cache" per package, whatever the folder.
TEST_P(ArchivePackageTest, APackageInstalledWithTheEarlierSharedListIsRemovedByIt)
{
    const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), Package());
    ASSERT_EQ(mervik.RunPackage(QStringLiteral("install"), manifest).exitCode, 0);
    const QString installDir = Path(QStringLiteral("opt/pkg"));
    // Renaming the list recreates the earlier state: the content stays as installed and only the
    // name is the old shared one.
    ASSERT_TRUE(QFile::rename(ExtractedFileListOf(PackageCache(), installDir),
                              PackageCache() + QStringLiteral("/filelist.cache")));

    const ProcessResult result = mervik.RunPackage(QStringLiteral("remove"), manifest);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    // The decisive check. A unit that finds no list only logs a warning, so the exit code could be
    // 0 with all the files still in place.
    EXPECT_FALSE(QFileInfo::exists(installDir)) << TreeOf(installDir).join(' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(PackageCache()));
}

TEST_P(ArchivePackageTest, ATruncatedArchiveFailsWithTheInputOutputCodeAndRegistersNothing)
{
    MervikPackage package = Package();
    package.items.append(ArchiveItem::File(QStringLiteral("big.bin"), Noise(256 * 1024)));
    package.items.append(ArchiveItem::File(QStringLiteral("last.txt"), "last\n"));
    package.truncateTo = 128 * 1024;
    // The noise alone is 262144 bytes and does not shrink, so cutting the archive at 131072 bytes
    // ends it about halfway through big.bin. The small files ahead of it are intact, while
    // last.txt lies beyond the cut.
    const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), package);
    const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest);
    EXPECT_EQ(result.exitCode, 18) << result.standardError.toStdString();
    const QString log = mervik.LatestLog();
    // The text includes the step's number, so adding or moving a step ahead of this one in the
    // install sequence changes the expected line.
    EXPECT_TRUE(log.contains(QStringLiteral("Rolling back step 5: InstallInstallUnit.")))
        << log.toStdString();
    // Files extracted before the failure have to be taken back as well. The check is on the
    // content, so it makes no demand on the empty folder itself.
    EXPECT_TRUE(TreeOf(Path(QStringLiteral("opt/pkg"))).isEmpty())
        << TreeOf(Path(QStringLiteral("opt/pkg"))).join(' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(PackageCache()));
    EXPECT_TRUE(mervik.Owners().isEmpty());
}

TEST_P(ArchivePackageTest, RepairPutsBackTheFilesOfThePackage)
{
    const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), Package());
    ASSERT_EQ(mervik.RunPackage(QStringLiteral("install"), manifest).exitCode, 0);
    const QString readme = Path(QStringLiteral("opt/pkg/share/doc/README"));
    // One file is deleted and another overwritten, so repair has to restore missing files and also
    // replace those that exist with the wrong content.
    ASSERT_TRUE(QFile::remove(readme));
    WriteFile(Path(QStringLiteral("opt/pkg/VERSION")), "damaged\n");

    const ProcessResult result = mervik.RunPackage(QStringLiteral("repair"), manifest);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(mervik.LatestLog().contains(QStringLiteral("Calculated RealAction is RealAction::Repair.")));
    EXPECT_EQ(ReadLines(readme), QStringList{QStringLiteral("read me")});
    EXPECT_EQ(ReadLines(Path(QStringLiteral("opt/pkg/VERSION"))), QStringList{QStringLiteral("1.0")});
    // Repair must not register the product a second time: there is still exactly one owner row.
    EXPECT_EQ(mervik.Owners(), QStringList{QStringLiteral("bramo.pkg|prod")});

    // A removal after the repair shows that the list it left behind is still complete enough to
    // clear the whole folder.
    ASSERT_EQ(mervik.RunPackage(QStringLiteral("remove"), manifest).exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("opt/pkg"))));
}

// Each value is used both as the package type in the manifest and database and as the extension of
// the cached archive, data.zip or data.tgz.
INSTANTIATE_TEST_SUITE_P(ZipAndTgz, ArchivePackageTest, ::testing::Values("zip", "tgz"));

} // namespace
} // namespace BramoInstaller::TestSupport
