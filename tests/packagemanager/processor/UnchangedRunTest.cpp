// A Mervik run that finds nothing to do leaves the package manager's data as it found it: the cache
// database, its write-ahead log and the shared manifest keep their bytes and their modification times,
// also after a run that did change them.
#include "tests/support/MervikMachine.h"
#include "tests/support/MervikPackage.h"
#include "tests/support/TestContent.h"

#include <QDateTime>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

struct FileState
{
    bool exists = false;
    QDateTime modified;
    QString sha256;
};

FileState StateOf(const QString& path)
{
    FileState state;
    const QFileInfo info(path);
    state.exists = info.exists();
    state.modified = info.lastModified();
    state.sha256 = Sha256HexOfFile(path);
    return state;
}

TEST(UnchangedRun, LeavesTheDatabaseItsLogAndTheSharedManifestUntouched)
{
    MervikMachine mervik;
    ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
    MervikPackage installed;
    const QString installedManifest = WriteMervikPackage(mervik, QStringLiteral("installed"), installed);
    MervikPackage absent;
    absent.id = QStringLiteral("bramo.absent");
    const QString absentManifest = WriteMervikPackage(mervik, QStringLiteral("absent"), absent);
    ASSERT_FALSE(installedManifest.isEmpty());
    ASSERT_FALSE(absentManifest.isEmpty());
    ASSERT_EQ(mervik.RunPackage(QStringLiteral("install"), installedManifest).exitCode, 0);
    const QStringList files = {mervik.DatabasePath(), mervik.DatabasePath() + QStringLiteral("-wal"),
                               mervik.DataFolder() + QStringLiteral("/shared.json")};
    QList<FileState> before;
    for (const QString& file : files) {
        before.append(StateOf(file));
    }

    // Removing a package that is not installed, twice: the second run meets what the first one left.
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(mervik.RunPackage(QStringLiteral("remove"), absentManifest).exitCode, 0);
    }

    for (int index = 0; index < files.size(); ++index) {
        SCOPED_TRACE(files[index].toStdString());
        const FileState after = StateOf(files[index]);
        EXPECT_EQ(after.exists, before[index].exists);
        EXPECT_EQ(after.modified, before[index].modified);
        EXPECT_EQ(after.sha256, before[index].sha256);
    }
    EXPECT_EQ(mervik.Owners(), QStringList{QStringLiteral("bramo.pkg|prod")});
}

} // namespace
} // namespace BramoInstaller::TestSupport
