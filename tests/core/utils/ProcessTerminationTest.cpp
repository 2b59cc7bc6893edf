#include "core/utils/ProcessTermination.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunningCopy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace BramoInstaller;
using Core::Utils::IsImageInFolder;
using Core::Utils::KillListedProcesses;
using Core::Utils::KillProcessesByName;
using TestSupport::RunningCopy;

namespace {

struct FolderCase
{
    const char* image;
    const char* folder;
    bool inside;
};

class ImageInFolder : public ::testing::TestWithParam<FolderCase>
{
};

TEST_P(ImageInFolder, MatchesWholeFoldersOnly)
{
    EXPECT_EQ(IsImageInFolder(GetParam().image, GetParam().folder), GetParam().inside)
        << GetParam().image << " in " << GetParam().folder;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageInFolder,
    ::testing::Values(FolderCase{"/opt/vs/Common7/IDE/devenv", "/opt/vs", true},
                      FolderCase{"/opt/vs/devenv", "/opt/vs/", true},
                      FolderCase{"/opt/vs/devenv", "/opt//vs/.", true},
                      FolderCase{"/opt/vs", "/opt/vs", true},
                      // A sibling whose name only begins like the folder.
                      FolderCase{"/opt/vs2/devenv", "/opt/vs", false},
                      FolderCase{"/opt/VS/devenv", "/opt/vs", false},
                      FolderCase{"/opt/devenv", "/opt/vs", false},
                      // A bare file name (the image could not be read) lies in no folder.
                      FolderCase{"devenv", "/opt/vs", false},
                      // Folders that would stand for every program.
                      FolderCase{"/opt/vs/devenv", "", false}, FolderCase{"/opt/vs/devenv", "/", false},
                      FolderCase{"/opt/vs/devenv", "//", false}, FolderCase{"/opt/vs/devenv", "   ", false}));

TEST(KillProcessesByName, EndsTheProcessesInsideTheFolderAndNotThoseOfASibling)
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bramo-kill-XXXXXX"));
    const QString folder = dir.filePath(QStringLiteral("Studio"));
    RunningCopy first(folder + QStringLiteral("/Common7/IDE/devenv"));
    RunningCopy second(folder + QStringLiteral("/Tools/helper"));
    RunningCopy sibling(dir.filePath(QStringLiteral("Studio2/Common7/IDE/devenv")));
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(second.Start());
    ASSERT_TRUE(sibling.Start());

    TestSupport::LogCapture log;
    EXPECT_EQ(KillProcessesByName(folder), 2);
    EXPECT_TRUE(first.Ends());
    EXPECT_TRUE(second.Ends());
    EXPECT_FALSE(sibling.EndsWithin(300));
    EXPECT_TRUE(log.Contains(QStringLiteral("Process '%1/Common7/IDE/devenv' is killed").arg(folder)));
    EXPECT_TRUE(log.Contains(QStringLiteral("Process '%1/Tools/helper' is killed").arg(folder)));

    // Nothing is left to end: no line of this function, and the count is 0.
    TestSupport::LogCapture again;
    EXPECT_EQ(KillProcessesByName(folder), 0);
    EXPECT_FALSE(again.Contains(QStringLiteral("is killed")));
    EXPECT_FALSE(again.Contains(QStringLiteral("is not killed")));
}

TEST(KillProcessesByName, AProcessIsEndedOnlyWhileItStillRunsTheListedImage)
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bramo-kill-XXXXXX"));
    const QString folder = dir.filePath(QStringLiteral("Studio"));
    // A name of its own: a process whose image cannot be read, such as an ended copy that another test
    // has not reaped yet, is listed when the searched path contains its executable name.
    const QString image = folder + QStringLiteral("/blend");
    RunningCopy copy(image);
    ASSERT_TRUE(copy.Start());
    QList<Core::Utils::ProcessEntry> listed = Core::Utils::GetRunningProcesses({image});
    ASSERT_EQ(listed.size(), 1);
    // As if the listed process had ended and its id now belonged to another program of the folder.
    QList<Core::Utils::ProcessEntry> stale = listed;
    stale[0].path = folder + QStringLiteral("/other");

    TestSupport::LogCapture log;
    EXPECT_EQ(KillListedProcesses(stale, folder), 0);
    EXPECT_FALSE(copy.EndsWithin(300));
    EXPECT_TRUE(log.Contains(QStringLiteral("Process '%1/other' is not killed: process %2 no longer runs it")
                                 .arg(folder)
                                 .arg(listed[0].processId)));
    EXPECT_EQ(KillListedProcesses(listed, folder), 1);
    EXPECT_TRUE(copy.Ends());
}

} // namespace
