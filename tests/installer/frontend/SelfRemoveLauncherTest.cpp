// The launcher side of self-removal: the installer's folder copied to the working directory and the copy
// started detached only when its executable matches the installer manifest's checksum.

#include "installer/engine/SelfRemove.h"
#include "tests/support/EventWait.h"
#include "tests/support/TestCheckSum.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

// Stands up a fake installer folder in a fresh temporary directory: a shell script named
// installer, an empty manifest and a record pointing at both. A test adds items to the record,
// calls Execute and learns from the marker file whether the copy ran and with which arguments.
class SelfRemoveLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        marker = folder.filePath(QStringLiteral("started.args"));
        // The stand-in writes its arguments whole, through a rename, so the marker appears with all of them.
        program = QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && mv '%1.part' '%1'\n")
                      .arg(marker)
                      .toUtf8();
        WriteFile(Installer() + QStringLiteral("/installer"), program);
        // Without the execute permission the script could not run as a program, and a missing
        // marker would say nothing about the checksum.
        QFile::setPermissions(Installer() + QStringLiteral("/installer"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        WriteFile(Installer() + QStringLiteral("/installer.json"), "{}");
        record.SetInstallerLocation(Installer());
        record.SetInstallerFileName(QStringLiteral("installer"));
        record.SetWorkingDirectory(folder.filePath(QStringLiteral("work")));
        // The checksum is taken from the same bytes that were written to the script, so the record
        // matches unless a test replaces it.
        record.SetInstallerChecksums({MakeCheckSum(Core::ChecksumAlgorithm::sha256, Sha256Hex(program))});
    }
    QString Installer() const { return folder.filePath(QStringLiteral("installer")); }
    QStringList StartedArguments()
    {
        // The copy runs detached, so Execute can return before the script has written anything.
        PollUntil([this] { return QFileInfo::exists(marker); });
        return ReadLines(marker);
    }

    QTemporaryDir folder;
    QString marker;
    QByteArray program;
    InstallClient::SelfRemove record;
};

TEST_F(SelfRemoveLauncherTest, NothingToRemoveStartsAndCopiesNothing)
{
    record.Execute();
    // An absence cannot be polled for; the pause gives a copy started by mistake time to leave its
    // marker.
    QThread::msleep(300);
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("work"))));
    EXPECT_FALSE(QFileInfo::exists(marker));
}

TEST_F(SelfRemoveLauncherTest, TheCopyStartsWithTheItemsInKeyOrderAfterTheSelfRemoveOption)
{
    // This file must be gone afterwards, which shows that the working directory is emptied before
    // the copy and not merely written over.
    WriteFile(folder.filePath(QStringLiteral("work/stale.txt")), "left from an earlier run");
    // The items are added against key order, so the sorted arguments below cannot come from
    // insertion order.
    record.AddItem(QStringLiteral("packageManagerLocation"), QStringLiteral("/x/mervik"));
    record.AddItem(QStringLiteral("installerLocation"), Installer());

    record.Execute();

    const QString work = folder.filePath(QStringLiteral("work"));
    const QStringList arguments = StartedArguments();
    // Seven is the option itself plus three pairs of --property and value. The third pair,
    // workingDirectory, is not added as an item here; it comes from the record's working
    // directory.
    ASSERT_GE(arguments.size(), 7);
    const qsizetype start = arguments.indexOf(QStringLiteral("--self-remove"));
    ASSERT_GE(start, 0);
    EXPECT_EQ(arguments.mid(start),
              (QStringList{"--self-remove", "--property", "installerLocation=" + Installer(), "--property",
                           "packageManagerLocation=/x/mervik", "--property", "workingDirectory=" + work}));
    EXPECT_TRUE(QFileInfo::exists(work + QStringLiteral("/installer.json")));
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("/stale.txt")));
}

TEST_F(SelfRemoveLauncherTest, ACopyWhoseChecksumDoesNotMatchIsNeverStarted)
{
    // The algorithm stays sha256 and only the digest is that of other content, so the comparison
    // itself has to refuse the copy.
    record.SetInstallerChecksums(
        {MakeCheckSum(Core::ChecksumAlgorithm::sha256, Sha256Hex("something else"))});
    // With no item nothing would be started anyway, as the first test shows, and this test would
    // pass without reaching the checksum.
    record.AddItem(QStringLiteral("installerLocation"), Installer());

    record.Execute();

    QThread::msleep(500);
    EXPECT_FALSE(QFileInfo::exists(marker));
}

} // namespace
} // namespace BramoInstaller::TestSupport
