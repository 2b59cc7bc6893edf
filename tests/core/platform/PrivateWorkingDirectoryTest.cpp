/*
 * Checks that a directory change is possible only inside Run, stays invisible to the calling
 * thread, and that an exception leaves Run with its type intact.
 */
#include "core/platform/PrivateWorkingDirectory.h"
#include "core/exception/CoreException.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::Platform;

TEST(PrivateWorkingDirectory, MovesOnlyTheWorkingThreadsDirectory)
{
    QTemporaryDir work;
    const QString processDirectory = QDir::currentPath();
    EXPECT_FALSE(PrivateWorkingDirectory::Change(work.path()));
    EXPECT_EQ(QDir::currentPath(), processDirectory);

    QString seenInside;
    PrivateWorkingDirectory::Run([&] {
        // A failed ASSERT leaves only this lambda; seenInside then stays empty and the comparison
        // after Run fails too.
        ASSERT_TRUE(PrivateWorkingDirectory::Change(work.path()));
        seenInside = QDir::currentPath();
        EXPECT_FALSE(PrivateWorkingDirectory::Change(work.filePath("missing")));
    });
    EXPECT_EQ(seenInside, QDir(work.path()).canonicalPath());
    EXPECT_EQ(QDir::currentPath(), processDirectory);
}

TEST(PrivateWorkingDirectory, RethrowsWhatTheWorkThrows)
{
    EXPECT_THROW(PrivateWorkingDirectory::Run([] { throw Core::CoreException("inside"); }),
                 Core::CoreException);
}
