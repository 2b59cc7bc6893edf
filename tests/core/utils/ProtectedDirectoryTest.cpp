#include "core/utils/ProtectedDirectory.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace BramoInstaller::Core::Utils;

TEST(ProtectedDirectory, CreatesMissingParentsWithOwnerOnlyWrite)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("a/b/c");
    ASSERT_TRUE(CreateProtectedDirectory(target, 0));
    const QFileInfo info(target);
    EXPECT_TRUE(info.isDir());
    EXPECT_FALSE(info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther));
    // An existing folder of ours is accepted again.
    EXPECT_TRUE(CreateProtectedDirectory(target, 0));
}

TEST(ProtectedDirectory, RefusesSystemFoldersAndFoldersOthersCanWrite)
{
    EXPECT_FALSE(CreateProtectedDirectory("/", 0));
    EXPECT_FALSE(CreateProtectedDirectory("/usr", 0));
    EXPECT_FALSE(CreateProtectedDirectory(QString(), 0));

    QTemporaryDir dir;
    const QString open = dir.filePath("open");
    ASSERT_TRUE(QDir().mkdir(open));
    ASSERT_TRUE(QFile::setPermissions(open, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::WriteGroup));
    EXPECT_FALSE(CreateProtectedDirectory(open, 0));

    const QString file = dir.filePath("plain-file");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(CreateProtectedDirectory(file, 0));
}

TEST(PathValidation, DanglingAndLoopingLinksAnywhereOnThePathAreMalicious)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("real/sub")));
    ASSERT_TRUE(QFile::link(dir.filePath("real"), dir.filePath("good-link")));
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath("dangling")));
    ASSERT_TRUE(QFile::link(dir.filePath("loop-b"), dir.filePath("loop-a")));
    ASSERT_TRUE(QFile::link(dir.filePath("loop-a"), dir.filePath("loop-b")));

    EXPECT_FALSE(IsPathMaliciousRecursive(QString()));
    EXPECT_FALSE(IsPathMaliciousRecursive(dir.filePath("real/sub")));
    EXPECT_FALSE(IsPathMaliciousRecursive(dir.filePath("good-link/sub/not-yet-created")));
    EXPECT_TRUE(IsPathMaliciousRecursive(dir.filePath("dangling")));
    EXPECT_TRUE(IsPathMaliciousRecursive(dir.filePath("dangling/below/it")));
    EXPECT_TRUE(IsPathMaliciousRecursive(dir.filePath("loop-a/x")));
}

TEST(PathUtils, LongPathIsTheCleanedAbsolutePath)
{
    EXPECT_EQ(ToLongPath(QString()), QString());
    EXPECT_EQ(ToLongPath("/opt//a/./b/../c"), "/opt/a/c");
    EXPECT_EQ(ToLongPath("rel/x"), QDir::current().absoluteFilePath("rel/x"));
}
