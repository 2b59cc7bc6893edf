/*
 * Checks when buffered log lines reach the disk: at once with a warning or error, by themselves
 * after a while, on closing, and when the process ends by abort, SIGTERM or exit. The tests read
 * the file directly and ask for no flush, since a flush would hide lines stuck in the buffer. The
 * process endings take two tests: one runs the other in a child process, with environment
 * variables that say where to log and how to end.
 */
#include "core/log/Log.h"
#include "tests/support/SelfTestChild.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdlib>

using namespace BramoInstaller::Core;
using namespace BramoInstaller::TestSupport;

namespace {

const char* const childLogVariable = "BRAMO_TEST_CHILD_LOG";

// Cuts at " : " and keeps everything from the fourth part on, so a message holding the separator
// stays whole: "01/02/2025 10:00:00:000 : 7 : MESSAGE : a : b" gives "a : b". The colons inside
// the time have no blanks around them and do not split.
QStringList MessagesIn(const QString& path)
{
    QStringList messages;
    for (QString line : ReadLines(path)) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        messages.append(line.section(QStringLiteral(" : "), 3));
    }
    return messages;
}

// Waits, with a limit meant for a loaded machine, until the file holds the message.
bool EventuallyHolds(const QString& path, const QString& message)
{
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        if (MessagesIn(path).contains(message)) {
            return true;
        }
        QThread::msleep(20);
    }
    return false;
}

class BufferedFileSinkTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { Log::CloseLogFile(false); }
    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(BufferedFileSinkTest, AWarningOrErrorBringsEveryEarlierLineToTheFileAtOnceInOrder)
{
    for (const LogLevel level : {LogLevel::Warning, LogLevel::Error}) {
        const QString path = Path(QStringLiteral("level%1.log").arg(static_cast<int>(level)));
        ASSERT_EQ(Log::OpenLogFile(path, false, true), ReturnCode::Success);
        LogInfo(QStringLiteral("first"));
        LogInfo(QStringLiteral("second"));
        Log::Instance().Write(level, false, QStringLiteral("third"));
        // The file is still open here, so the third line's own write must have carried the first
        // two along.
        EXPECT_EQ(MessagesIn(path), (QStringList{"first", "second", "third"}));
        Log::CloseLogFile(false);
    }
}

TEST_F(BufferedFileSinkTest, ALineBelowWarningReachesTheFileWithoutAnyFurtherLine)
{
    const QString path = Path(QStringLiteral("quiet.log"));
    ASSERT_EQ(Log::OpenLogFile(path, false, true), ReturnCode::Success);
    LogInfo(QStringLiteral("nothing follows"));
    EXPECT_TRUE(EventuallyHolds(path, QStringLiteral("nothing follows")));
}

TEST_F(BufferedFileSinkTest, ClosingTheLogWritesWhatWaited)
{
    const QString path = Path(QStringLiteral("closed.log"));
    ASSERT_EQ(Log::OpenLogFile(path, false, true), ReturnCode::Success);
    QStringList written;
    // More than one buffer's worth, so a full buffer is written out on the way.
    for (int i = 0; i < 5000; ++i) {
        // The messages alone come to 148,890 characters, and the running number makes a lost,
        // doubled or swapped line show in the comparison.
        written.append(QStringLiteral("line %1 ").arg(i) + QString(20, QLatin1Char('x')));
        LogInfo(written.last());
    }
    Log::CloseLogFile(false);
    EXPECT_EQ(MessagesIn(path), written);
}

// Runs only in the child: writes lines below warning level, then ends the process the way the case says
// without closing the log.
TEST_F(BufferedFileSinkTest, ChildLogsAndEnds)
{
    // In the parent this case would end the whole test program, so it is skipped there.
    if (!IsTestChild()) {
        GTEST_SKIP() << "runs in a child process only";
    }
    const QString path = qEnvironmentVariable(childLogVariable);
    ASSERT_EQ(Log::OpenLogFile(path, false, true), ReturnCode::Success);
    for (int i = 0; i < 100; ++i) {
        LogInfo(QStringLiteral("before the end %1").arg(i));
    }
    LogInfo(QStringLiteral("last words"));
    const QString how = qEnvironmentVariable("BRAMO_TEST_CHILD_END");
    if (how == QLatin1String("abort")) {
        std::abort();
    }
    if (how == QLatin1String("terminate")) {
        std::raise(SIGTERM);
    }
    // Also reached when the variable is unset. The test framework itself ends with 0 or 1, so a 3
    // shows that the child came this far.
    std::exit(3);
}

TEST_F(BufferedFileSinkTest, NoLineBeforeAnAbortATerminationOrAnExitIsLost)
{
    struct Case
    {
        const char* end;
        bool crashes;
    };
    for (const Case& testCase : {Case{"abort", true}, Case{"terminate", true}, Case{"exit", false}}) {
        SCOPED_TRACE(testCase.end);
        const QString path = Path(QStringLiteral("child-%1.log").arg(QLatin1String(testCase.end)));
        const ProcessResult result =
            RunTestInChild(QStringLiteral("BufferedFileSinkTest.ChildLogsAndEnds"), false,
                           {{QString::fromLatin1(childLogVariable), path},
                            {QStringLiteral("BRAMO_TEST_CHILD_END"), QString::fromLatin1(testCase.end)}});
        EXPECT_EQ(result.exitCode, testCase.crashes ? -1 : 3) << result.standardError.toStdString();
        const QStringList messages = MessagesIn(path);
        // 100 numbered lines and the last words. The size is asserted because first() and last()
        // need a list that is not empty.
        ASSERT_EQ(messages.size(), 101);
        EXPECT_EQ(messages.first(), QStringLiteral("before the end 0"));
        EXPECT_EQ(messages.last(), QStringLiteral("last words"));
    }
}

} // namespace
