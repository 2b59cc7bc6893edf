#include "core/utils/RunningProcesses.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EventWait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

using namespace BramoInstaller;
using namespace BramoInstaller::Core::Utils;

namespace {
QList<ProcessEntry> OfProcess(const QList<ProcessEntry>& entries, qint64 pid)
{
    QList<ProcessEntry> mine;
    for (const ProcessEntry& entry : entries) {
        if (entry.processId == static_cast<quint32>(pid)) {
            mine.append(entry);
        }
    }
    return mine;
}
} // namespace

TEST(RunningProcesses, ListsACopiedProgramWithPathIdAndOwnerAsPsReportsThem)
{
    // Not below a folder named after this program: processes whose image cannot be read are matched by
    // name against the path, and parallel test programs come and go.
    QTemporaryDir dir(QDir::tempPath() + "/bramo-proc-XXXXXX");
    const QString sleeper = dir.filePath("bramo-qzx-napper");
    ASSERT_TRUE(QFile::copy("/bin/sleep", sleeper));
    QProcess child;
    child.start(sleeper, {"30"});
    ASSERT_TRUE(child.waitForStarted(TestSupport::PatientWaitMs));
    const quint32 pid = static_cast<quint32>(child.processId());

    // Processes whose image cannot be read are matched by their bare name, so other programs that come and
    // go while the tests run may be listed too: look at our child only.
    const QList<ProcessEntry> found = OfProcess(GetRunningProcesses({"bramo-qzx-napper"}), child.processId());
    const TestSupport::ProcessResult ps =
        TestSupport::RunProcess("ps", {"-o", "user=", "-p", QString::number(pid)});
    const QStringList byName = GetRunningProcessesByName(sleeper);
    // The name is matched in its own letter case only.
    const QList<ProcessEntry> otherCase = OfProcess(GetRunningProcesses({"BRAMO-QZX-NAPPER"}), pid);
    child.kill();
    child.waitForFinished(TestSupport::PatientWaitMs);

    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].processId, pid);
    EXPECT_EQ(found[0].path, sleeper);
    EXPECT_EQ(found[0].owner, QString::fromLocal8Bit(ps.standardOutput).trimmed());
    EXPECT_TRUE(byName.contains(sleeper));
    EXPECT_TRUE(otherCase.isEmpty());
}

TEST(RunningProcesses, AProcessMatchingTwoNamesIsListedTwice)
{
    // Not below a folder named after this program: processes whose image cannot be read are matched by
    // name against the path, and parallel test programs come and go.
    QTemporaryDir dir(QDir::tempPath() + "/bramo-proc-XXXXXX");
    const QString sleeper = dir.filePath("twin-match-napper");
    ASSERT_TRUE(QFile::copy("/bin/sleep", sleeper));
    QProcess child;
    child.start(sleeper, {"30"});
    ASSERT_TRUE(child.waitForStarted(TestSupport::PatientWaitMs));
    const QList<ProcessEntry> found =
        OfProcess(GetRunningProcesses({"twin-match", "match-napper"}), child.processId());
    child.kill();
    child.waitForFinished(TestSupport::PatientWaitMs);
    EXPECT_EQ(found.size(), 2);
}

TEST(RunningProcesses, CurrentUserNameIsTheEffectiveUser)
{
    const TestSupport::ProcessResult whoami = TestSupport::RunProcess("id", {"-un"});
    EXPECT_EQ(GetCurrentUserName(), QString::fromLocal8Bit(whoami.standardOutput).trimmed());
}

TEST(RunningProcesses, AnEndedProcessIsMatchedByItsOwnFileNameAndNotByAFolderThatContainsIt)
{
    // A child that has ended and is not reaped yet: the kernel keeps its name but no image to read.
    QTemporaryDir dir(QDir::tempPath() + "/bramo-proc-XXXXXX");
    const QString program = dir.filePath("zq-ended");
    ASSERT_TRUE(QFile::copy("/bin/true", program));
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::execl(program.toLocal8Bit().constData(), "zq-ended", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    TestSupport::PollUntil([pid] {
        QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
        return status.open(QIODevice::ReadOnly) && status.readAll().contains(") Z ");
    });
    const QList<ProcessEntry> byItsName = OfProcess(GetRunningProcesses({dir.filePath("zq-ended")}), pid);
    const QList<ProcessEntry> byAFolder = OfProcess(
        GetRunningProcesses({dir.filePath("zq-ended-tools/devenv"), dir.filePath("xzq-ended")}), pid);
    int status = 0;
    ::waitpid(pid, &status, 0);

    ASSERT_EQ(byItsName.size(), 1);
    EXPECT_EQ(byItsName[0].path, QStringLiteral("zq-ended"));
    EXPECT_TRUE(byAFolder.isEmpty());
}
