/*
 * Checks where default and named instances keep their caches and how the instances are found on
 * disk. An instance is given base folders and derives its own from them and its id; the empty id
 * leaves the base paths unchanged, and an id that could lead elsewhere gives empty paths. The
 * location class lists the ids below an installer cache folder, builds a package manager instance
 * for each listed id and passes them to a visitor.
 */
#include "core/instances/InstallerInstance.h"
#include "core/instances/LocationInstances.h"
#include "core/instances/PackageManagerInstance.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace BramoInstaller::Core::Utils;

namespace {

TEST(InstanceFolders, OnlyTheEmptyIdIsTheDefaultInstance)
{
    EXPECT_TRUE(BaseInstance("").IsDefaultInstance());
    // A blank is not trimmed away, so it counts as a name.
    EXPECT_FALSE(BaseInstance(" ").IsDefaultInstance());
    EXPECT_FALSE(BaseInstance("lab").IsDefaultInstance());
}

TEST(InstanceFolders, NamedInstancesKeepTheirDataBelowInstancesFolders)
{
    InstallerInstance installer("lab");
    installer.SetInstallerCacheFolder(QDir("/cache/installer"));
    installer.SetInstanceCacheFolder(QDir("/cache/download"));
    // Only the installer cache is split by instance; the download cache is the same folder for
    // "lab" and for the default instance.
    EXPECT_EQ(installer.GetInstallerCacheFolder(), "/cache/installer/instances/lab");
    EXPECT_EQ(installer.GetDownloadCacheFolder(), "/cache/download");

    PackageManagerInstance packageManager("lab");
    packageManager.SetInstanceCacheFolder(QDir("/pm/cache"));
    packageManager.SetCacheDatabaseFile(QFileInfo("/pm/db/cache.db"));
    // The "instances/lab" part goes in front of the last path element, not behind it: /pm/cache
    // becomes /pm/instances/lab/cache, and the database keeps its file name in the same way.
    EXPECT_EQ(packageManager.GetCacheFolder(), "/pm/instances/lab/cache");
    EXPECT_EQ(packageManager.GetCacheDatabasePath(), "/pm/db/instances/lab/cache.db");

    InstallerInstance defaultInstaller("");
    defaultInstaller.SetInstallerCacheFolder(QDir("/cache/installer"));
    defaultInstaller.SetInstanceCacheFolder(QDir("/cache/download"));
    EXPECT_EQ(defaultInstaller.GetInstallerCacheFolder(), "/cache/installer");
    EXPECT_EQ(defaultInstaller.GetDownloadCacheFolder(), installer.GetDownloadCacheFolder());
    PackageManagerInstance defaultPackageManager("");
    defaultPackageManager.SetInstanceCacheFolder(QDir("/pm/cache"));
    defaultPackageManager.SetCacheDatabaseFile(QFileInfo("/pm/db/cache.db"));
    EXPECT_EQ(defaultPackageManager.GetCacheFolder(), "/pm/cache");
    EXPECT_EQ(defaultPackageManager.GetCacheDatabasePath(), "/pm/db/cache.db");
}

// An id from the command line cannot move an instance's folders out of the cache.
TEST(InstanceFolders, IdsThatLeadElsewhereGiveNoFolders)
{
    // Covers both separators and the two dot names. Joined unchecked, ".." would turn
    // /pm/instances/../cache into the default instance's /pm/cache.
    for (const QString id : {"..", ".", "../../etc", "a/b", "a\\b"}) {
        PackageManagerInstance packageManager(id);
        packageManager.SetInstanceCacheFolder(QDir("/pm/cache"));
        packageManager.SetCacheDatabaseFile(QFileInfo("/pm/db/cache.db"));
        EXPECT_TRUE(packageManager.GetCacheDatabasePath().isEmpty()) << id.toStdString();
        EXPECT_TRUE(packageManager.GetCacheFolder().isEmpty()) << id.toStdString();
        InstallerInstance installer(id);
        installer.SetInstallerCacheFolder(QDir("/cache/installer"));
        EXPECT_TRUE(installer.GetInstallerCacheFolder().isEmpty()) << id.toStdString();
    }
    // A dot inside a name does no harm, so "lab.2" stays usable.
    EXPECT_TRUE(BaseInstance::IsUsableId("lab.2"));
}

TEST(LocationInstances, ListsTheDefaultThenTheNamedFoldersByName)
{
    QTemporaryDir dir;
    BramoInstaller::TestSupport::LogCapture log{true};
    // "b" is created before "a" so that the sorted result cannot simply be the order of creation.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("installer/instances/b")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("installer/instances/a")));
    // A plain file between the instance folders must not be taken for an instance.
    BramoInstaller::TestSupport::WriteFile(dir.filePath("installer/instances/c"), "file");

    LocationInstances instances(QDir(dir.filePath("installer")));
    EXPECT_EQ(instances.GetIds(), (QStringList{"", "a", "b"}));
    EXPECT_TRUE(log.Contains("getInstances, append 'a' instance Id"));
    EXPECT_EQ(instances.GetInstancesDirectory().path(), dir.filePath("installer/instances"));

    instances.InitPackageManagerInstances(QDir("/pm/cache"), QFileInfo("/pm/db/cache.db"));
    QStringList visited;
    QStringList databases;
    // Visiting runs in another order than GetIds(): the named instances come first and the default
    // last.
    instances.ForEachInstance([&](BaseInstance* instance) {
        visited.append(instance->GetId());
        databases.append(dynamic_cast<PackageManagerInstance*>(instance)->GetCacheDatabasePath());
    });
    EXPECT_EQ(visited, (QStringList{"a", "b", ""}));
    EXPECT_EQ(databases,
              (QStringList{"/pm/db/instances/a/cache.db", "/pm/db/instances/b/cache.db", "/pm/db/cache.db"}));

    // Another call replaces the instances.
    instances.InitPackageManagerInstances(QDir("/other/cache"), QFileInfo("/other/cache.db"));
    int count = 0;
    instances.ForEachInstance([&](BaseInstance*) { ++count; });
    // Still three; adding to the earlier instances would give six.
    EXPECT_EQ(count, 3);
}

TEST(LocationInstances, AMissingCacheFolderHasNoInstancesAndNoInstancesFolderOnlyTheDefault)
{
    QTemporaryDir dir;
    BramoInstaller::TestSupport::LogCapture log{true};
    LocationInstances missing(QDir(dir.filePath("nowhere")));
    EXPECT_TRUE(missing.GetIds().isEmpty());
    EXPECT_TRUE(log.Contains(
        QStringLiteral("Installer cache folder '%1' doesn't exist").arg(dir.filePath("nowhere"))));
    // With no ids there is nothing to build, so not even a default instance is visited.
    missing.InitPackageManagerInstances(QDir("/pm/cache"), QFileInfo("/pm/cache.db"));
    int count = 0;
    missing.ForEachInstance([&](BaseInstance*) { ++count; });
    EXPECT_EQ(count, 0);

    // This folder exists but has no "instances" below it, which is enough for the default instance
    // alone.
    LocationInstances plain{QDir(dir.path())};
    EXPECT_EQ(plain.GetIds(), QStringList{""});
}

} // namespace
