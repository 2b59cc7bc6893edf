// A silent install into a folder that already holds something, with the real installer and Mervik: what is
// left there by an install killed with SIGKILL, or a file of the user's. The run goes on into the folder,
// as its command line asks, and says so; it no longer tells the caller to choose an empty folder while it
// installs into this one.

#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/EventWait.h"
#include "tests/support/ProcessGroup.h"
#include "tests/support/SampleState.h"
#include "tests/support/TextFile.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <signal.h>

namespace BramoInstaller::TestSupport {
namespace {

const QByteArray OldAdvice = "Choose an empty folder.";

void ExpectInstalledIntoTheFolderWithoutTheAdvice(SampleJobMachine& machine, bool saysNotEmpty)
{
    const ProcessResult installed = machine.Installer(machine.DirectInstallArguments());
    EXPECT_EQ(installed.exitCode, 0) << ResultReport(installed);
    EXPECT_FALSE(installed.standardOutput.contains(OldAdvice)) << ResultReport(installed);
    const QByteArray note = "The folder " + machine.Path(QStringLiteral("opt/bramo-sample")).toUtf8() +
                            " is not empty: the product is installed into it, beside what it holds.";
    if (saysNotEmpty) {
        EXPECT_TRUE(installed.standardOutput.contains(note)) << ResultReport(installed);
    }
    const QStringList files = InstalledSampleFiles(machine.Path(QStringLiteral("opt/bramo-sample")));
    for (const QString& file : SampleFiles()) {
        EXPECT_TRUE(files.contains(file)) << file.toStdString();
    }
}

TEST(NonEmptyFolderTest, AFolderWithAFileOfTheUsersIsInstalledIntoAndTheRunSaysSo)
{
    SampleJobMachine machine;
    ASSERT_TRUE(machine.IsValid());
    const QString prepared = machine.PrepareDirectInstall();
    ASSERT_TRUE(prepared.isEmpty()) << prepared.toStdString();
    WriteFile(machine.Path(QStringLiteral("opt/bramo-sample/notes.txt")), "the user's notes\n");
    ExpectInstalledIntoTheFolderWithoutTheAdvice(machine, true);
    EXPECT_EQ(ReadLines(machine.Path(QStringLiteral("opt/bramo-sample/notes.txt"))),
              QStringList{QStringLiteral("the user's notes")});
}

TEST(NonEmptyFolderTest, AfterAnInstallKilledWithSigkillTheNextInstallGoesIntoTheFolderWithoutTheAdvice)
{
    SampleJobMachine machine;
    ASSERT_TRUE(machine.IsValid());
    const QString prepared = machine.PrepareDirectInstall();
    ASSERT_TRUE(prepared.isEmpty()) << prepared.toStdString();
    QProcess killed;
    machine.StartProgramInOwnGroup(killed, machine.InstallerProgram(), machine.DirectInstallArguments());
    ASSERT_TRUE(killed.waitForStarted(PatientWaitMs));
    const qint64 group = killed.processId();
    ASSERT_TRUE(WaitForFileWhileRunning(machine.Path(QStringLiteral("opt/bramo-sample/bin/hello")), killed))
        << ResultReport(WaitForProcess(killed));
    // The installer and the Mervik it runs end at once, as a kill of the whole job ends them.
    ASSERT_EQ(::kill(static_cast<pid_t>(-group), SIGKILL), 0);
    WaitForProcess(killed);
    ASSERT_TRUE(PollUntil([&] { return !ProcessGroupExists(group); }));

    ExpectInstalledIntoTheFolderWithoutTheAdvice(machine, false);
}

} // namespace
} // namespace BramoInstaller::TestSupport
