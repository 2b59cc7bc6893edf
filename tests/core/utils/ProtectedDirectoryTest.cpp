/*
 * Checks on real folders that CreateProtectedDirectory makes or re-secures a folder with mode 755,
 * and that it and ProtectExistingDirectory refuse certain paths. The tests start a log capture
 * before they call the functions, then judge by the return value, the log text and the file
 * system. Mode and owner are read through the stat program, so they do not depend on the code
 * being tested.
 */
#include "core/utils/ProtectedDirectory.h"
#include "core/platform/Role.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace BramoInstaller::Core::Utils;

namespace {

// The format picks one field: "%a" gives the octal mode such as 755, "%U" the owner's name. stat
// ends its output with a newline, which trimmed() removes so that the result compares equal to a
// bare string.
QString StatField(const QString& path, const char* format)
{
    return QString::fromLocal8Bit(
               BramoInstaller::TestSupport::RunProcess("stat", {"-c", format, path}).standardOutput)
        .trimmed();
}

} // namespace

TEST(ProtectedDirectory, CreatesMissingParentsWithTheProtectiveOwnerAndMode)
{
    QTemporaryDir dir;
    BramoInstaller::TestSupport::LogCapture log;
    // None of the three levels exists yet, so one call has to make them all. The checks below look
    // at the innermost folder.
    const QString target = dir.filePath("a/b/c");
    ASSERT_TRUE(CreateProtectedDirectory(target, false));
    EXPECT_EQ(StatField(target, "%a"), "755");
    EXPECT_EQ(StatField(target, "%U"), BramoInstaller::Platform::Role::CurrentUserName());
    EXPECT_TRUE(
        log.Contains(QStringLiteral("CreateProtectedDirectory successfully created '%1'").arg(target)));
}

TEST(ProtectedDirectory, ExistingFoldersAreResecuredOrRecreated)
{
    QTemporaryDir dir;
    BramoInstaller::TestSupport::LogCapture log;

    // Only empty folders below: removed and made anew.
    const QString hollow = dir.filePath("hollow");
    ASSERT_TRUE(QDir().mkpath(hollow + "/x/y"));
    ASSERT_TRUE(CreateProtectedDirectory(hollow, false));
    EXPECT_FALSE(QFileInfo::exists(hollow + "/x"));

    // A folder with content others could write to keeps its files but loses the write bits.
    const QString open = dir.filePath("open");
    // The file is what sets this folder apart from the hollow one above: with content inside, the
    // folder must not be removed and made anew.
    BramoInstaller::TestSupport::WriteFile(open + "/kept.txt", "data");
    // This sets mode 723: 7 for the owner, 2 for the group, 3 for others. The expected 755
    // therefore means that both write bits go and that read and execute are granted to group and
    // others.
    ASSERT_TRUE(QFile::setPermissions(open, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::WriteGroup |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther));
    ASSERT_TRUE(CreateProtectedDirectory(open, false));
    EXPECT_TRUE(
        log.Contains(QStringLiteral("CreateProtectedDirectory: The path already exists '%1'").arg(open)));
    EXPECT_TRUE(log.Contains("ProtectExistingDirectory succeeded"));
    EXPECT_EQ(StatField(open, "%a"), "755");
    EXPECT_TRUE(QFileInfo::exists(open + "/kept.txt"));

    // A plain file is no folder to protect.
    const QString file = dir.filePath("plain-file");
    BramoInstaller::TestSupport::WriteFile(file, "x");
    EXPECT_FALSE(CreateProtectedDirectory(file, false));
    // Unlike CreateProtectedDirectory, this function does not make a missing folder; it fails and
    // logs the path.
    EXPECT_FALSE(ProtectExistingDirectory(dir.filePath("missing"), false));
    EXPECT_TRUE(log.Contains(
        QStringLiteral("ProtectExistingDirectory: Path doesn't exist '%1'").arg(dir.filePath("missing"))));
}

TEST(ProtectedDirectory, SystemFoldersAreNeverChanged)
{
    BramoInstaller::TestSupport::TempSystemRoot root;
    ASSERT_TRUE(QDir().mkpath(root.Path("opt/Product")));
    ASSERT_TRUE(QDir().mkpath(root.Path("var/lib")));
    BramoInstaller::TestSupport::LogCapture log;
    // The first three are real folders of the machine, the rest lie in the temporary root. The
    // refusal must come before any change to the folder.
    for (const QString& folder : {QStringLiteral("/"), QStringLiteral("/usr"), QStringLiteral("/tmp"),
                                  root.Path("opt"), root.Path("var/lib"), root.Root()}) {
        EXPECT_FALSE(CreateProtectedDirectory(folder, false)) << folder.toStdString();
        EXPECT_FALSE(ProtectExistingDirectory(folder, false)) << folder.toStdString();
    }
    EXPECT_TRUE(
        log.Contains(QStringLiteral("CreateProtectedDirectory: The path '%1' is in the SystemFolders list, "
                                    "don't change it's permissions.")
                         .arg(root.Path("opt"))));
    // A folder below a system folder is protected.
    EXPECT_TRUE(CreateProtectedDirectory(root.Path("opt/Product"), false));
    // An empty path is refused too, although it is not an entry of the SystemFolders list, as the
    // next line shows.
    EXPECT_FALSE(CreateProtectedDirectory(QString(), false));
    EXPECT_FALSE(SystemFolders().contains(QString()));
}
