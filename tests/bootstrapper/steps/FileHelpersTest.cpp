// The bootstrapper's file helpers on real folders: what a removal deletes and what it must leave, and the
// validator's answer when it has nothing to check.
#include "bootstrapper/steps/FileRemover.h"
#include "bootstrapper/steps/FileValidator.h"
#include "core/manifest/File.h"
#include "core/manifest/Payload.h"
#include "tests/support/EventWait.h"
#include "tests/support/ScratchFolderTest.h"
#include "tests/support/TextFile.h"

#include <QFile>

#include <optional>

namespace BramoInstaller::Bootstrapper {
namespace {

using Core::ReturnCode;
using TestSupport::WaitUntil;
using TestSupport::WriteFile;

class FileHelpersTest : public TestSupport::ScratchFolderTest
{
protected:
    template <typename Helper> static std::optional<ReturnCode> Outcome(Helper& helper, void (Helper::*run)())
    {
        std::optional<ReturnCode> outcome;
        QObject::connect(&helper, &Helper::Completed, [&](ReturnCode code) { outcome = code; });
        (helper.*run)();
        WaitUntil([&] { return outcome.has_value(); });
        return outcome;
    }
};

// A unit's folder may hold links into the user's own folders: removing the unit follows none of them.
TEST_F(FileHelpersTest, RemovingAFolderDeletesTheLinksInItButNotWhatTheyPointTo)
{
    WriteFile(Path("user/keep.txt"), "the user's file\n");
    WriteFile(Path("unit/bin/tool"), "tool\n");
    ASSERT_TRUE(QFile::link(Path("user"), Path("unit/linked-folder")));
    ASSERT_TRUE(QFile::link(Path("user/keep.txt"), Path("unit/bin/linked-file")));
    ASSERT_TRUE(QFile::link(Path("nowhere"), Path("unit/dangling")));

    for (const bool onItsThread : {false, true}) {
        SCOPED_TRACE(onItsThread ? "RemoveAsync" : "Remove");
        if (onItsThread) {
            WriteFile(Path("unit/bin/tool"), "tool\n");
            ASSERT_TRUE(QFile::link(Path("user"), Path("unit/linked-folder")));
        }
        FileRemover remover(Path("unit"));
        EXPECT_EQ(Outcome(remover, onItsThread ? &FileRemover::RemoveAsync : &FileRemover::Remove),
                  ReturnCode::Success);
        EXPECT_FALSE(Exists("unit"));
        EXPECT_TRUE(Exists("user/keep.txt"));
    }
}

TEST_F(FileHelpersTest, RemovingListedFilesLeavesTheOthersAndPrunesOnlyEmptiedFolders)
{
    WriteFile(Path("unit/bin/tool"), "tool\n");
    WriteFile(Path("unit/share/readme.txt"), "readme\n");
    WriteFile(Path("unit/share/user-notes.txt"), "notes\n");
    FileRemover remover(
        {QStringLiteral("bin/tool"), QStringLiteral("share/readme.txt"), QStringLiteral("not-installed.txt")},
        Path("unit"));
    EXPECT_EQ(Outcome(remover, &FileRemover::Remove), ReturnCode::Success);
    EXPECT_FALSE(Exists("unit/bin"));
    EXPECT_FALSE(Exists("unit/share/readme.txt"));
    EXPECT_TRUE(Exists("unit/share/user-notes.txt"));
}

TEST_F(FileHelpersTest, AValidatorWithNothingToCheckFails)
{
    FileValidator files(QList<DataModel::File>(), Path("unit"));
    EXPECT_EQ(Outcome(files, &FileValidator::Validate), ReturnCode::Error);
    FileValidator payloads(QList<DataModel::Payload>(), Path("unit"));
    EXPECT_EQ(Outcome(payloads, &FileValidator::ValidateAsync), ReturnCode::Error);
}

} // namespace
} // namespace BramoInstaller::Bootstrapper
