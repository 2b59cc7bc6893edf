/*
 * Writes a mount table by hand in the layout of Linux's mountinfo and checks which mount is chosen
 * for a path, both by type and by mount point. Two short tests then read the process's own table
 * and sort type names into network and local ones.
 */
#include "core/platform/MountTable.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace BramoInstaller;
using Platform::MountTable;

namespace {

TEST(MountTable, TheDeepestMountOnAFolderBoundaryServesThePath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Resolved first, so that the mount points written into the table contain no symbolic link, as
    // the kernel's own do not.
    const QString base = QDir(dir.path()).canonicalPath();
    QDir().mkpath(base + "/usb/photos");
    QDir().mkpath(base + "/usb2");
    QDir().mkpath(base + "/my share");
    const QString table = dir.filePath("mountinfo");
    // The type follows the lone "-", and the optional fields before it vary (shared:7, master:3 or
    // none), so it has no fixed column. A space in a mount point is written as the octal escape
    // \040. The malformed last line must not spoil the others.
    const QString text =
        QStringLiteral("28 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
                       "40 28 8:17 / %1/usb rw,nosuid shared:7 - vfat /dev/sdb1 rw,fmask=0022\n"
                       "41 28 8:33 / %1/usb2 rw master:3 - fuseblk /dev/sdc1 rw\n"
                       "42 28 0:50 / %1/my\\040share rw - nfs4 server:/export rw\n"
                       "43 28 0:51 / %1/usb2 rw - exfat /dev/sdd1 rw\n"
                       "garbage line\n")
            .arg(base);
    TestSupport::WriteFile(table, text.toUtf8());
    const MountTable mounts(table);
    EXPECT_EQ(mounts.FileSystemType(base + "/usb/photos"), "vfat");
    // This folder does not exist, so the answer must come from the path's text: /usb is the
    // deepest match, not the root's ext4.
    EXPECT_EQ(mounts.FileSystemType(base + "/usb/not/yet/there"), "vfat");
    // The later mount on one point hides the earlier one.
    EXPECT_EQ(mounts.FileSystemType(base + "/usb2"), "exfat");
    EXPECT_EQ(mounts.FileSystemType(base + "/my share"), "nfs4");
    EXPECT_EQ(mounts.FileSystemType(base), "ext4");
    EXPECT_EQ(mounts.FileSystemType(QString()), "");
    EXPECT_EQ(MountTable(dir.filePath("missing")).FileSystemType(base), "");
    // The mount point is chosen the same way: it names the volume whose free space a path shares.
    EXPECT_EQ(mounts.MountPoint(base + "/usb/not/yet/there"), base + "/usb");
    EXPECT_EQ(mounts.MountPoint(base + "/my share"), base + "/my share");
    EXPECT_EQ(mounts.MountPoint(base), "/");
    EXPECT_EQ(MountTable(dir.filePath("missing")).MountPoint(base), "");
}

TEST(MountTable, TheProcessTableKnowsTheRootFolder)
{
    EXPECT_FALSE(MountTable().FileSystemType("/").isEmpty());
}

TEST(MountTable, NetworkFileSystems)
{
    for (const char* type : {"nfs", "nfs4", "cifs", "smb3", "smbfs"}) {
        EXPECT_TRUE(Platform::IsNetworkFileSystem(type)) << type;
    }
    for (const char* type : {"ext4", "vfat", "fuseblk", "overlay"}) {
        EXPECT_FALSE(Platform::IsNetworkFileSystem(type)) << type;
    }
}

} // namespace
