#include "core/utils/Process.h"
#include "core/platform/TerminationSignals.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <thread>

#include <signal.h>
#include <unistd.h>

using namespace BramoInstaller;
using namespace BramoInstaller::Core::Utils;

namespace {

// A stand-in for pkexec/sudo that records the argument list it was given, one per line, then runs nothing
// and ends with the exit code in FAKE_ELEVATION_EXIT.
QString WriteRecordingElevator(const QTemporaryDir& dir)
{
    const QString script = dir.filePath("record-elevation");
    TestSupport::WriteFile(script,
                           "#!/bin/sh\n"
                           "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$FAKE_ELEVATION_LOG\"\n"
                           "exit \"${FAKE_ELEVATION_EXIT:-0}\"\n");
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return script;
}

} // namespace

TEST(RunProcess, CollectsMergedOutputAndTheExitCode)
{
    const struct
    {
        const char* script;
        int result;
        int exitCode;
        const char* output;
    } cases[] = {
        {"echo a; exit 3", 0, 3, "a\n"},
        {"echo out; echo err 1>&2; exit 0", 0, 0, "out\nerr\n"},
        {"printf 'caf\\303\\251'", 0, 0, "caf\u00e9"},
    };
    for (const auto& c : cases) {
        QString output = "stale";
        int exitCode = -7;
        EXPECT_EQ(RunProcess("/bin/sh", {"-c", c.script}, QString(), output, exitCode, -1), c.result)
            << c.script;
        EXPECT_EQ(exitCode, c.exitCode) << c.script;
        EXPECT_EQ(output, QString::fromUtf8(c.output)) << c.script;
    }
}

TEST(RunProcess, MissingOrBrokenProgramsFail)
{
    TestSupport::LogCapture log;
    QTemporaryDir dir;
    QString output;
    int exitCode = -7;
    EXPECT_EQ(RunProcess(dir.filePath("nope"), {}, QString(), output, exitCode, -1), 1);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(output.isEmpty());
    EXPECT_TRUE(log.Contains(QStringLiteral("'%1' does not exist.").arg(dir.filePath("nope"))));

    TestSupport::WriteFile(dir.filePath("plain.txt"), "not a program");
    EXPECT_EQ(RunProcess(dir.filePath("plain.txt"), {}, QString(), output, exitCode, -1), 1);
    EXPECT_TRUE(log.Contains(QStringLiteral("'%1' is not executable.").arg(dir.filePath("plain.txt"))));

    // A crash is not a normal end.
    EXPECT_EQ(RunProcess("/bin/sh", {"-c", "kill -SEGV $$"}, QString(), output, exitCode, -1), 1);
    // A time-out ends the child and fails.
    EXPECT_EQ(RunProcess("/bin/sleep", {"10"}, QString(), output, exitCode, 200), 1);
}

TEST(RunProcess, ArgumentsReachTheChildUnchangedAndRelativeProgramsResolve)
{
    QTemporaryDir dir;
    const QStringList tricky = {"a b", "quote\"d", "back\\slash", "$(no-shell)", "\u00fcmlaut", ""};
    QString output;
    int exitCode = 0;
    ASSERT_EQ(
        RunProcess("/usr/bin/printf", QStringList{"[%s]\\n"} + tricky, dir.path(), output, exitCode, -1), 0);
    QString expected;
    for (const QString& argument : tricky) {
        expected += "[" + argument + "]\n";
    }
    EXPECT_EQ(output, expected);

    TestSupport::LogCapture log;
    const QString previous = QDir::currentPath();
    QDir::setCurrent("/usr/bin");
    std::unique_ptr<QProcess> process(CreateProcess("printf", {"x"}, QString()));
    QDir::setCurrent(previous);
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->program(), "/usr/bin/printf");
    EXPECT_TRUE(log.Contains("Create process of '/usr/bin/printf' with parameters: x."));
}

TEST(LaunchProcess, ElevationPassesTheArgumentListAndAdminFlag)
{
    QTemporaryDir dir;
    TestSupport::ScopedEnvironment env;
    env.Set("BRAMO_ELEVATION_COMMAND", QFile::encodeName(WriteRecordingElevator(dir)));
    env.Set("FAKE_ELEVATION_LOG", QFile::encodeName(dir.filePath("args.txt")));

    env.Set("FAKE_ELEVATION_EXIT", "5");
    EXPECT_EQ(LaunchProcessWithoutOutput("/opt/Product/installer", {"a b", "c"}, true, true), 5);
    EXPECT_EQ(TestSupport::ReadLines(dir.filePath("args.txt")),
              (QStringList{"/opt/Product/installer", "a b", "c", "--admin"}));

    // A refused elevation (pkexec answers 126 when the user dismisses it) is never success.
    env.Set("FAKE_ELEVATION_EXIT", "126");
    EXPECT_EQ(LaunchProcessWithoutOutput("/opt/Product/installer", {}, true, true), 126);

    env.Set("BRAMO_ELEVATION_COMMAND", QFile::encodeName(dir.filePath("missing-elevator")));
    EXPECT_NE(LaunchProcessWithoutOutput("/opt/Product/installer", {}, true, true), 0);
    EXPECT_NE(LaunchProcessWithoutOutput("/opt/Product/installer", {}, false, true), 0);
}

TEST(LaunchProcess, WithoutElevationAlwaysWaitsForTheExitCode)
{
    QString output;
    EXPECT_EQ(LaunchProcess("/bin/sh", {"-c", "echo hi; exit 4"}, output, false, false), 4);
    EXPECT_EQ(output, "hi\n");
}

// A signal that reaches the waiting process is the program's to answer: a program that handles it ends
// with its own code, one that has the default action for it ends with the cancel code. Both start with the
// default dispositions, even when the waiting process ignored SIGINT, as a shell lets a background job.
TEST(LaunchProcessRelayingInterrupts, TheProgramGetsTheSignalsThatReachTheWaitingProcess)
{
    struct Case
    {
        const char* name;
        int signalNumber;
        const char* script;
        int exitCode;
        const char* output;
    };
    const Case cases[] = {
        {"handled", SIGTERM, "trap 'echo got TERM; exit 7' TERM; : > \"$0\"; while :; do sleep 0.05; done", 7,
         "got TERM\n"},
        {"default action", SIGINT, ": > \"$0\"; exec sleep 600", 2, ""},
        // The terminal that started the waiting process closed.
        {"hang-up handled", SIGHUP,
         "trap 'echo got HUP; exit 6' HUP; : > \"$0\"; while :; do sleep 0.05; done", 6, "got HUP\n"},
    };
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous = {};
    ASSERT_EQ(::sigaction(SIGINT, &ignore, &previous), 0);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QTemporaryDir dir;
        const QString ready = dir.filePath("ready");
        std::thread signaller([&] {
            TestSupport::PollUntil([&] { return QFile::exists(ready); });
            ::kill(::getpid(), test.signalNumber);
        });
        QString output;
        const int exitCode =
            LaunchProcessRelayingInterrupts("/bin/sh", {"-c", test.script, ready}, output, false);
        signaller.join();
        EXPECT_EQ(exitCode, test.exitCode);
        EXPECT_EQ(output, test.output);
    }
    ::sigaction(SIGINT, &previous, nullptr);
}

// An interrupt that came before the start and that no part of the run took leaves the program unstarted.
TEST(LaunchProcessRelayingInterrupts, AnInterruptBeforeTheStartLeavesTheProgramUnstarted)
{
    QTemporaryDir dir;
    const QString started = dir.filePath("started");
    const Platform::TerminationSignals run;
    ASSERT_EQ(::raise(SIGTERM), 0);
    QString output;
    EXPECT_EQ(LaunchProcessRelayingInterrupts("/bin/sh", {"-c", ": > \"$0\"", started}, output, false), 2);
    EXPECT_FALSE(QFile::exists(started));
    EXPECT_EQ(
        LaunchProcessRelayingInterrupts("/bin/sh", {"-c", ": > \"$0\"; exit 5", started}, output, false), 5);
    EXPECT_TRUE(QFile::exists(started));
}

TEST(OpenUrl, RefusesWhatCannotBeOpened)
{
    TestSupport::LogCapture log;
    EXPECT_FALSE(OpenUrl(QUrl()));
    EXPECT_FALSE(OpenUrl(QUrl("http://[broken")));
    QTemporaryDir dir;
    EXPECT_FALSE(OpenUrl(QUrl::fromLocalFile(dir.filePath("missing.html"))));
    EXPECT_TRUE(log.Contains(
        QStringLiteral("Can't open local URL, path doesn't exist: %1.").arg(dir.filePath("missing.html"))));
}

TEST(RunProcess, KeepsNoMoreOutputThanItsLimitAndStillWaitsForTheEnd)
{
    for (const qint64 limit : {qint64(0), qint64(1000), qint64(-1)}) {
        QString output;
        int exitCode = -1;
        EXPECT_EQ(RunProcess("/bin/sh", {"-c", "head -c 3000000 /dev/zero | tr '\\0' x; exit 4"}, QString(),
                             output, exitCode, -1, limit),
                  0);
        EXPECT_EQ(exitCode, 4);
        EXPECT_EQ(output.size(), limit < 0 ? 3000000 : limit);
    }
}
