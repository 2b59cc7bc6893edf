// A file replaced through AtomicFile is either the old one or the new one, whichever durability was asked:
// the unsynced form leaves out the syncs, not the temporary file and the rename.
#include "core/platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BramoInstaller::Platform {
namespace {

// A file that cannot be opened reads as empty, so a missing target shows up as a mismatch with the
// expected bytes.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class AtomicFileTest : public ::testing::TestWithParam<AtomicFile::Durability>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // Sets the mode explicitly instead of leaving it to the umask, because the commit test
        // expects exactly these two bits on the replaced file.
        ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    }

    // Hidden files are listed too, so a leftover temporary whose name begins with a dot would be
    // seen.
    QStringList FolderEntries() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder;
    // Must stay below folder: members are initialized in declaration order, and this initializer
    // calls folder.filePath().
    QString target = folder.filePath(QStringLiteral("settings.json"));
};

TEST_P(AtomicFileTest, ACommitReplacesTheFileWholeWithItsPermissions)
{
    AtomicFile file(target, GetParam());
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("new content", 11));
    EXPECT_EQ(Read(target), QByteArray("old")) << "the old file changes only at the commit";

    ASSERT_TRUE(file.Commit()) << file.GetErrorString().toStdString();

    EXPECT_EQ(Read(target), QByteArray("new content"));
    // QFile::permissions also reports what the current user may do through separate flags. The
    // mask keeps the nine mode bits, without which the comparison would fail.
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(target) & modeBits, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("settings.json")});
}

TEST_P(AtomicFileTest, AnUncommittedFileLeavesTheOldOneAndNoTemporary)
{
    {
        // The inner scope destroys the object without a commit, so the checks below see what its
        // destructor leaves behind.
        AtomicFile file(target, GetParam());
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("half", 4));
    }

    EXPECT_EQ(Read(target), QByteArray("old"));
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("settings.json")});
}

INSTANTIATE_TEST_SUITE_P(Durabilities, AtomicFileTest,
                         ::testing::Values(AtomicFile::Durability::Synced, AtomicFile::Durability::Unsynced),
                         [](const ::testing::TestParamInfo<AtomicFile::Durability>& info) {
                             // Gives the two runs readable names. GoogleTest accepts only letters,
                             // digits and underscores there.
                             return std::string(info.param == AtomicFile::Durability::Synced ? "Synced"
                                                                                             : "Unsynced");
                         });

} // namespace
} // namespace BramoInstaller::Platform
