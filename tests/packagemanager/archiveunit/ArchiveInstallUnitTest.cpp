/*
 * Drives the archive unit directly against a temporary folder, with neither a package database nor
 * a separate process. Each test builds a unit from an archive path, its checksums and a default
 * folder, then calls Install, Repair or Remove with a map of parameters. The FILE_LIST_CACHE entry
 * of that map names a text file with one extracted path per line, which is how an installation
 * hands its result to a later removal. A removal therefore has to get the same list path as the
 * installation before it.
 */
#include "packagemanager/installunits/ArchiveInstallUnit.h"
#include "core/exception/ArgumentException.h"
#include "core/exception/DataIntegrityViolationException.h"
#include "core/exception/IOException.h"
#include "core/manifest/CheckSum.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestCheckSum.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BramoInstaller::InstallUnits {
namespace {

using TestSupport::ArchiveItem;

// The archive unit on its own: extraction into a folder, the list of extracted files, removal by that list.
class ArchiveInstallUnitTest : public ::testing::Test
{
protected:
    QString Path(const QString& relative) const { return root.filePath(relative); }

    QString WriteZip(const QList<ArchiveItem>& items)
    {
        const QString archive = Path(QStringLiteral("payload/data.zip"));
        // QTemporaryDir provides only the root, so the payload folder is made first. It lies apart
        // from the install folders, which lets tests assert that those were never created.
        QDir().mkpath(QFileInfo(archive).path());
        TestSupport::WriteArchive(archive, items, QStringLiteral("zip"), QStringLiteral("none"));
        return archive;
    }

    // An empty installDir leaves the INSTALLDIR key out altogether, so the unit has to fall back
    // on the folder given to its constructor. The list path is present either way, because both
    // Install and Remove refuse to run without it.
    QMap<QString, QString> Parameters(const QString& installDir = QString()) const
    {
        QMap<QString, QString> parameters{{QStringLiteral("FILE_LIST_CACHE"), ListFile()}};
        if (!installDir.isEmpty()) {
            parameters.insert(QStringLiteral("INSTALLDIR"), installDir);
        }
        return parameters;
    }
    // Neither cache nor cache/pkg exists at the start, so an installation has to create both
    // before it can write the list.
    QString ListFile() const { return Path(QStringLiteral("cache/pkg/filelist.cache")); }

    // Deletes the whole tree when the fixture is destroyed. GoogleTest builds a new fixture for
    // each test, so no files carry over from one test to another.
    QTemporaryDir root;
};

TEST_F(ArchiveInstallUnitTest, TheInstallDirParameterWinsOverTheFolderOfTheUnitAndAnEmptyOneFallsBack)
{
    const QString archive = WriteZip({ArchiveItem::File(QStringLiteral("a.txt"), "a")});
    ArchiveInstallUnit unit(archive, {}, Path(QStringLiteral("default")));
    unit.Install(Parameters(Path(QStringLiteral("chosen"))));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("chosen/a.txt"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("default"))));

    // The same unit runs again without INSTALLDIR. Its first call must not have stored "chosen" as
    // the new default.
    unit.Install(Parameters());
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("default/a.txt"))));
    // The list holds only the second run's path: it is replaced, not appended to, although
    // chosen/a.txt is still on disk.
    EXPECT_EQ(TestSupport::ReadLines(ListFile()), QStringList{Path(QStringLiteral("default/a.txt"))});
}

TEST_F(ArchiveInstallUnitTest, MissingInputsAreArgumentFailures)
{
    const QString archive = WriteZip({ArchiveItem::File(QStringLiteral("a.txt"), "a")});
    // Here both sources of the folder are empty: no constructor value and no INSTALLDIR.
    ArchiveInstallUnit withoutFolder(archive, {}, QString());
    EXPECT_THROW(withoutFolder.Install(Parameters()), Core::ArgumentException);
    ArchiveInstallUnit unit(archive, {}, Path(QStringLiteral("dest")));
    // The folder is known this time; what the empty map lacks is the list path.
    EXPECT_THROW(unit.Install({}), Core::ArgumentException);
    EXPECT_THROW(unit.Remove({}), Core::ArgumentException);
    // The parameters have to be checked before extraction starts, or this folder would already
    // exist.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("dest"))));
}

TEST_F(ArchiveInstallUnitTest, AnArchiveThatDoesNotMatchItsChecksumIsNotExtracted)
{
    const QString archive = WriteZip({ArchiveItem::File(QStringLiteral("a.txt"), "a")});
    // 64 hex digits are the full length of a SHA-256 value (256 bits at 4 bits a digit), so it is
    // the comparison that fails and not the form of the value.
    ArchiveInstallUnit unit(
        archive, {TestSupport::MakeCheckSum(Core::ChecksumAlgorithm::sha256, QString(64, QLatin1Char('0')))},
        Path(QStringLiteral("dest")));
    EXPECT_THROW(unit.Install(Parameters()), Core::DataIntegrityViolationException);
    // A missing archive raises the same exception type as a mismatch, even with no checksums to
    // compare.
    ArchiveInstallUnit missing(Path(QStringLiteral("payload/none.zip")), {}, Path(QStringLiteral("dest")));
    EXPECT_THROW(missing.Install(Parameters()), Core::DataIntegrityViolationException);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("dest/a.txt"))));
}

// With an empty checksum list nothing rejects the bad file before it is opened as an archive, so
// the failure comes from reading it.
TEST_F(ArchiveInstallUnitTest, AnArchiveThatCannotBeReadIsAnInputOutputFailureThatLeavesNothing)
{
    const QString archive = Path(QStringLiteral("payload/data.zip"));
    TestSupport::WriteFile(archive, "this is not an archive");
    ArchiveInstallUnit unit(archive, {}, Path(QStringLiteral("dest")));
    EXPECT_THROW(unit.Install(Parameters()), Core::IO::IOException);
    EXPECT_FALSE(QFileInfo::exists(ListFile()));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("dest"))));
}

TEST_F(ArchiveInstallUnitTest, AnEmptyArchiveStillLeavesAListSoThatItsRemovalSucceeds)
{
    const QString archive = WriteZip({});
    ArchiveInstallUnit unit(archive, {}, Path(QStringLiteral("dest")));
    unit.Install(Parameters());
    // The list must exist even with zero entries, since Remove treats a missing list differently:
    // it logs a warning.
    ASSERT_TRUE(QFileInfo(ListFile()).isFile());
    EXPECT_EQ(QFileInfo(ListFile()).size(), 0);
    unit.Remove(Parameters());
    EXPECT_FALSE(QFileInfo::exists(ListFile()));
    // The list was the only file in its folder, so that folder goes with it.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(ListFile()).path()));
}

TEST_F(ArchiveInstallUnitTest, RepairExtractsAgainAndRewritesTheList)
{
    const QString archive = WriteZip({ArchiveItem::File(QStringLiteral("bin/tool"), "tool")});
    ArchiveInstallUnit unit(archive, {}, Path(QStringLiteral("dest")));
    unit.Install(Parameters());
    TestSupport::WriteFile(Path(QStringLiteral("dest/bin/tool")), "damaged");
    // The stale line shows whether Repair rewrites the list or merely adds to it; an appended list
    // would have two lines.
    TestSupport::WriteFile(ListFile(), "stale\n");
    unit.Repair(Parameters());
    EXPECT_EQ(TestSupport::ReadLines(Path(QStringLiteral("dest/bin/tool"))),
              QStringList{QStringLiteral("tool")});
    EXPECT_EQ(TestSupport::ReadLines(ListFile()), QStringList{Path(QStringLiteral("dest/bin/tool"))});
}

TEST_F(ArchiveInstallUnitTest, RemovalDeletesOnlyTheListedFilesAndTheFoldersTheyLeaveEmpty)
{
    const QString archive = WriteZip({ArchiveItem::File(QStringLiteral("bin/tool"), "tool"),
                                      ArchiveItem::File(QStringLiteral("share/doc/README"), "readme"),
                                      ArchiveItem::File(QStringLiteral("etc/tool.conf"), "conf")});
    const QString installDir = Path(QStringLiteral("opt/pkg"));
    ArchiveInstallUnit unit(archive, {}, installDir);
    unit.Install(Parameters());
    // This file is not in the list, so it has to survive and keep etc from being removed as an
    // empty folder.
    TestSupport::WriteFile(installDir + QStringLiteral("/etc/local.conf"), "the user's own");
    // In the same way, this neighbour of the list keeps the cache folder in place when the list
    // itself is deleted.
    TestSupport::WriteFile(Path(QStringLiteral("cache/pkg/manifest.json")), "{}");

    // The removal runs in another process: a new unit that knows only the list.
    ArchiveInstallUnit remover(QString(), {}, installDir);
    remover.Remove(Parameters());
    EXPECT_FALSE(QFileInfo::exists(installDir + QStringLiteral("/bin")));
    EXPECT_FALSE(QFileInfo::exists(installDir + QStringLiteral("/share")));
    EXPECT_FALSE(QFileInfo::exists(installDir + QStringLiteral("/etc/tool.conf")));
    EXPECT_TRUE(QFileInfo::exists(installDir + QStringLiteral("/etc/local.conf")));
    EXPECT_FALSE(QFileInfo::exists(ListFile()));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("cache/pkg/manifest.json"))));

    // Once the last file goes, the installation folder goes too, but never its parent.
    QFile::remove(installDir + QStringLiteral("/etc/local.conf"));
    // The second round starts from a full installation again, because the first removal deleted
    // the list too. With local.conf gone, etc ends up empty, then the installation folder, and the
    // clean-up must stop there although opt is empty as well.
    unit.Install(Parameters());
    remover.Remove(Parameters());
    EXPECT_FALSE(QFileInfo::exists(installDir + QStringLiteral("/etc")));
    EXPECT_FALSE(QFileInfo::exists(installDir));
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("opt"))).isDir());
}

TEST_F(ArchiveInstallUnitTest, AMissingListOnRemovalIsAWarningNotAFailure)
{
    // The capture has to be in place before Remove runs, or the warning would be missed.
    TestSupport::LogCapture log;
    ArchiveInstallUnit unit(QString(), {}, Path(QStringLiteral("dest")));
    EXPECT_NO_THROW(unit.Remove(Parameters()));
    EXPECT_TRUE(log.Contains(QStringLiteral("does not exist. Nothing to remove.")))
        << log.Lines().join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace BramoInstaller::InstallUnits
