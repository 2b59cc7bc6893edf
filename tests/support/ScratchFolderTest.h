#pragma once

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

namespace BramoInstaller::TestSupport {

/// A test with a temporary folder of its own, removed with everything in it when the test ends.
class ScratchFolderTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    /// A path below the folder.
    QString Path(const QString& relative) const { return dir.filePath(relative); }
    /// Whether anything stands at the path below the folder, a dangling link included.
    bool Exists(const QString& relative) const
    {
        const QFileInfo info(Path(relative));
        return info.exists() || info.isSymLink();
    }

    QTemporaryDir dir;
};

} // namespace BramoInstaller::TestSupport
