#include "tests/support/FolderTree.h"
#include "tests/support/MervikMachine.h"
#include "tests/support/MervikPackage.h"
#include "tests/support/SqliteCli.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

struct PlantedLink
{
    const char* name;
    /// Below Mervik's data folder.
    QString at;
    /// Below the folder of someone else's files, "<outside>" beside the machine or "<inside>" in it.
    QString target;
    bool installs;
};

// Someone who may write to Mervik's data folder plants a link there before a package is installed. The
// link leads to someone else's files, beside the machine or in it, which no run may touch.
TEST(PlantedDataLinkTest, NothingIsWrittenThroughALinkPlantedInMervikData)
{
    const QString cache = QStringLiteral("packages/bramo.pkg,v=1.0,l=en-us");
    const QList<PlantedLink> links{
        {"the package's cache folder, to a folder beside the machine", cache, QStringLiteral("<outside>"),
         false},
        {"the package's cache folder, to a folder in the machine", cache, QStringLiteral("<inside>"), false},
        {"the package's file list", QStringLiteral("<list>"), QStringLiteral("<outside>/victim.txt"), true},
    };
    for (const PlantedLink& link : links) {
        SCOPED_TRACE(link.name);
        MervikMachine mervik;
        ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
        QTemporaryDir outside(QFileInfo(mervik.Machine().Root()).path() + QStringLiteral("/outside-XXXXXX"));
        ASSERT_TRUE(outside.isValid());
        const QString inside = mervik.Machine().Path(QStringLiteral("home/victim"));
        for (const QString& folder : {outside.path(), inside}) {
            WriteFile(folder + QStringLiteral("/victim.txt"), "someone else's file\n");
        }
        const QStringList before = SnapshotOf(outside.path()) + SnapshotOf(inside);
        const QString planted = link.at == QStringLiteral("<list>")
                                    ? ExtractedFileListOf(mervik.DataFolder() + QLatin1Char('/') + cache,
                                                          mervik.Machine().Path(QStringLiteral("opt/pkg")))
                                    : mervik.DataFolder() + QLatin1Char('/') + link.at;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(planted).absolutePath()));
        const QString target = QString(link.target)
                                   .replace(QStringLiteral("<outside>"), outside.path())
                                   .replace(QStringLiteral("<inside>"), inside);
        ASSERT_TRUE(QFile::link(target, planted));

        const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), MervikPackage());
        const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest);

        EXPECT_EQ(SnapshotOf(outside.path()) + SnapshotOf(inside), before) << "someone else's files changed";
        EXPECT_EQ(result.exitCode == 0, link.installs) << result.standardError.toStdString();
        const QString installDir = mervik.Machine().Path(QStringLiteral("opt/pkg"));
        if (link.installs) {
            EXPECT_TRUE(QFileInfo(planted).isFile() && !QFileInfo(planted).isSymLink());
            EXPECT_EQ(mervik.Owners(), QStringList{QStringLiteral("bramo.pkg|prod")});
        } else {
            EXPECT_TRUE(TreeOf(installDir).isEmpty()) << TreeOf(installDir).join(' ').toStdString();
            EXPECT_TRUE(mervik.Owners().isEmpty());
        }
    }
}

enum class DatabaseTarget
{
    EmptyFile,
    Database,
    Missing,
};

struct PlantedDatabaseLink
{
    const char* name;
    DatabaseTarget target;
};

// The link is planted at the cache database's own name before Mervik's first run, leading to someone
// else's file beside the machine. Mervik, run on its own for a package, refuses the database and names it;
// it writes nothing into the file the link leads to, nor a "-wal" or "-shm" beside it, and installs nothing.
TEST(PlantedDataLinkTest, NoCacheDatabaseIsWrittenThroughALinkAtItsName)
{
    const QList<PlantedDatabaseLink> links{
        {"to an empty file", DatabaseTarget::EmptyFile},
        {"to another database", DatabaseTarget::Database},
        {"to a file not there yet", DatabaseTarget::Missing},
    };
    for (const PlantedDatabaseLink& link : links) {
        SCOPED_TRACE(link.name);
        MervikMachine mervik;
        ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
        QTemporaryDir outside(QFileInfo(mervik.Machine().Root()).path() + QStringLiteral("/outside-XXXXXX"));
        ASSERT_TRUE(outside.isValid());
        const QString target = outside.filePath(QStringLiteral("theirs.db"));
        if (link.target == DatabaseTarget::EmptyFile) {
            WriteFile(target, QByteArray());
        } else if (link.target == DatabaseTarget::Database) {
            RunSqlite(target, QStringLiteral("CREATE TABLE theirs(x); INSERT INTO theirs VALUES('kept');"));
        }
        const QStringList before = SnapshotOf(outside.path());
        ASSERT_TRUE(QDir().mkpath(mervik.DataFolder()));
        ASSERT_TRUE(QFile::link(target, mervik.DatabasePath()));

        const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), MervikPackage());
        const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest);

        EXPECT_NE(result.exitCode, 0) << result.standardError.toStdString();
        EXPECT_EQ(SnapshotOf(outside.path()), before) << "someone else's file changed";
        EXPECT_TRUE(QFileInfo(mervik.DatabasePath()).isSymLink());
        const QString refusal = QStringLiteral("\"%1\" is a symbolic link").arg(mervik.DatabasePath());
        EXPECT_TRUE(mervik.LatestLog().contains(refusal)) << mervik.LatestLog().toStdString();
        const QString installDir = mervik.Machine().Path(QStringLiteral("opt/pkg"));
        EXPECT_TRUE(TreeOf(installDir).isEmpty()) << TreeOf(installDir).join(' ').toStdString();
    }
}

} // namespace
} // namespace BramoInstaller::TestSupport
