#include "packagemanager/ideintegration/ProcessLauncher.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunningCopy.h"
#include "tests/support/ScriptFile.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace BramoInstaller;
using PackageManager::IDEIntegration::KillLists;
using PackageManager::IDEIntegration::LaunchProcesses;
using PackageManager::IDEIntegration::LaunchRecord;
using TestSupport::LogCapture;

namespace {

class ProcessLauncherTest : public ::testing::Test
{
protected:
    /// An installer that ends with the listed exit codes one call after the other (the last one repeats),
    /// recording its working folder and arguments.
    QString Installer(const QString& name, const QList<int>& codes)
    {
        QStringList texts;
        for (int code : codes) {
            texts.append(QString::number(code));
        }
        const QString path = dir.filePath(QStringLiteral("bin/") + name);
        TestSupport::WriteScript(path, QStringLiteral(R"(here=$(dirname "$0")
echo "$(pwd) $*" >> "$here/%1.calls"
n=$(cat "$here/%1.calls" | wc -l)
set -- %2
shift $(( n > $# ? $# - 1 : n - 1 ))
echo "call $n of %1"
exit $1)")
                                           .arg(name, texts.join(' '))
                                           .toUtf8());
        return path;
    }

    QStringList Calls(const QString& name) const
    {
        return TestSupport::ReadLines(dir.filePath(QStringLiteral("bin/") + name + QStringLiteral(".calls")));
    }

    QTemporaryDir dir;
};

TEST_F(ProcessLauncherTest, AFailedAttemptIsReportedAndTheNextOneCounts)
{
    LogCapture log;
    const QString installer = Installer("flaky", {5, 0});
    EXPECT_EQ(LaunchProcesses({{installer, {"-x", "one"}}}, nullptr, 2, {0}), 0);
    const QString folder = dir.filePath("bin");
    EXPECT_EQ(Calls("flaky"), (QStringList{folder + " -x one", folder + " -x one"}));
    EXPECT_TRUE(log.Contains(QStringLiteral("Launch process. Executable: %1, command line arguments: -x one, "
                                            "working directory: %2")
                                 .arg(installer, folder)));
    // The output follows on the next lines.
    const QStringList messages = log.Messages();
    const auto failed = messages.indexOf(
        QStringLiteral("Attempt 1 of 2 failed. Execution of %1 failed with exit code 5, output: ")
            .arg(installer));
    const auto succeeded = messages.indexOf(
        QStringLiteral("Attempt 2 of 2 successful. Execution of %1 finished with exit code 0, output: ")
            .arg(installer));
    ASSERT_GE(failed, 0) << messages.join('\n').toStdString();
    ASSERT_GT(succeeded, failed);
    EXPECT_EQ(messages.value(failed + 1), "call 1 of flaky");
    EXPECT_EQ(messages.value(succeeded + 1), "call 2 of flaky");
}

TEST_F(ProcessLauncherTest, ResultsFollowTheAcceptedCodesAndEveryRecordRuns)
{
    const struct
    {
        const char* name;
        QList<int> firstCodes;
        QList<int> accepted;
        int attempts;
        int result;
        int firstCalls;
    } cases[] = {
        // Only the low eight bits of an exit code reach us: 1001 arrives as 233.
        {"accepted code", {1001}, {0, 1001}, 2, 0, 1},
        {"another code with the same low bits", {1002}, {0, 1001}, 2, 1, 2},
        {"zero not accepted", {0}, {1001}, 2, 1, 2},
        {"first fails every attempt", {7}, {0}, 3, 1, 3},
        {"success on the last attempt", {7, 7, 0}, {0}, 3, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name).replace(' ', '-');
        const QString first = Installer(QStringLiteral("first-") + name, c.firstCodes);
        const QString second = Installer(QStringLiteral("second-") + name, {c.accepted.first()});
        EXPECT_EQ(LaunchProcesses({{first, {}}, {second, {}}}, nullptr, c.attempts, c.accepted), c.result);
        EXPECT_EQ(Calls(QStringLiteral("first-") + name).size(), c.firstCalls);
        EXPECT_EQ(Calls(QStringLiteral("second-") + name).size(), 1);
    }
}

TEST_F(ProcessLauncherTest, AProgramThatCannotStartFailsItsRecord)
{
    LogCapture log;
    const QString missing = dir.filePath("bin/missing");
    EXPECT_EQ(LaunchProcesses({{missing, {}}}, nullptr, 2, {0}), 1);
    EXPECT_TRUE(log.Contains(QStringLiteral("Attempt 2 of 2 failed. Execution of %1 failed").arg(missing)));
}

TEST_F(ProcessLauncherTest, NoRecordIsASuccess)
{
    LogCapture log;
    EXPECT_EQ(LaunchProcesses({}, nullptr, 2, {0}), 0);
    EXPECT_TRUE(log.Contains(QStringLiteral("No executables to launch")));
}

TEST_F(ProcessLauncherTest, TheProcessesOfTheKillListEndBeforeEveryAttempt)
{
    const QString studio = dir.filePath("Studio");
    TestSupport::RunningCopy ide(studio + QStringLiteral("/Common7/IDE/devenv"));
    TestSupport::RunningCopy other(dir.filePath("Other/devenv"));
    ASSERT_TRUE(ide.Start());
    ASSERT_TRUE(other.Start());
    const QString installer = Installer("vsix", {0});
    const QString unlisted = Installer("unlisted", {0});
    KillLists killLists;
    // The list belongs to its executable only: the other installer ends nothing.
    killLists[installer] = QStringList{studio};
    EXPECT_EQ(LaunchProcesses({{unlisted, {}}}, &killLists, 1, {0}), 0);
    EXPECT_FALSE(ide.EndsWithin(300));
    EXPECT_EQ(LaunchProcesses({{installer, {}}}, &killLists, 1, {0}), 0);
    EXPECT_TRUE(ide.Ends());
    EXPECT_FALSE(other.EndsWithin(300));
}

} // namespace
