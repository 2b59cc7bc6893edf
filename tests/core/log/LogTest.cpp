/*
 * Exercises the process-wide log through its static interface: line format, levels, opening and
 * closing, the loggers of threads and of the user log, moving open files, and the handling of Qt's
 * own messages. A test typically opens a log in the fixture's temporary folder, writes through the
 * free Log functions and reads the file back with ReadLog, which flushes first. The open files,
 * the naming policy, the level and the list of user interface errors outlive a test, so the
 * fixture resets them after each one.
 */
#include "core/log/Log.h"
#include "core/log/LogNamingPolicyUnified.h"
#include "core/log/Logger.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <thread>

using namespace BramoInstaller::Core;
using BramoInstaller::TestSupport::ReadLines;

namespace {

// Lines below warning level wait in the log's buffer: what a test reads is what the log holds so far.
QStringList ReadLog(const QString& path)
{
    Log::FlushLogMessages();
    return ReadLines(path);
}

// Every test leaves the process-wide log as it found it: nothing open, the direct naming policy.
class LogTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Runs after a failed ASSERT too, so a test may return early with logs open or a policy
    // installed. It also comes before the temporary folder is deleted, so the files in it are
    // closed by then.
    void TearDown() override
    {
        Log::CloseLogFile(true);
        Log::CloseLogFile(false);
        Log::CloseUserLogFile();
        Log::ResetNamingPolicy();
        Log::ClearUserInterfaceErrors();
        Log::SetDebugLogLevel(false);
    }
    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

// Groups 1 to 3 are the date, 4 is the level and 5 the message, the numbers LevelOf and MessageOf
// rely on. Group 5 takes the rest of the line, so "... : 7 : ERROR : a : b" gives the message "a :
// b".
const QRegularExpression linePattern(QStringLiteral(
    R"(^(\d{2})/(\d{2})/(\d{4}) \d{2}:\d{2}:\d{2}:\d{3} : \d+ : (DEBUG|MESSAGE|WARNING|ERROR) : (.*)$)"));

QString LevelOf(const QString& line)
{
    const auto match = linePattern.match(line);
    return match.hasMatch() ? match.captured(4) : QString();
}

// A line that breaks the format gives an empty string, so comparing it with an expected text fails
// instead of matching by chance.
QString MessageOf(const QString& line)
{
    const auto match = linePattern.match(line);
    return match.hasMatch() ? match.captured(5) : QString();
}

// Names every log file the same fixed path, so a move meets whatever is there.
class FixedNamePolicy : public ILogNamingPolicy
{
public:
    explicit FixedNamePolicy(QString target) : target(std::move(target)) {}
    // The policy handed to UpdateLocation may be a temporary, as in the test that uses this class;
    // a clone has its own copy of the target and does not depend on it.
    std::unique_ptr<ILogNamingPolicy> Clone() const override
    {
        return std::make_unique<FixedNamePolicy>(target);
    }
    QString BuildPath(const QString&) const override { return target; }

private:
    QString target;
};

} // namespace

TEST_F(LogTest, LinesFollowTheFormatWithTheSystemsLevelNames)
{
    ASSERT_EQ(Log::OpenLogFile(Path("main.log"), false, false), ReturnCode::Success);
    Log::SetDebugLogLevel(true);
    LogDebug(QStringLiteral("debug line"));
    // Plain calls take the text as it is. Only the Formatted variants further down replace "{}",
    // so a message with braces in it must come through unchanged.
    LogInfo(QStringLiteral("info {braces} kept"));
    LogWarning(QStringLiteral("warning line"));
    LogError(QStringLiteral("error line"));
    // A level value of 4 must write nothing: the test makes seven calls and expects six lines.
    Log::Instance().Write(static_cast<LogLevel>(4), false, QStringLiteral("never written"));
    LogWarningFormatted(QStringLiteral("Process finished with code {}."), 7);
    LogErrorFormatted(QStringLiteral("Name {}"), QStringLiteral("h\u00e9"));

    const QStringList lines = ReadLog(Path("main.log"));
    ASSERT_EQ(lines.size(), 6) << lines.join('\n').toStdString();
    for (const QString& line : lines) {
        EXPECT_TRUE(linePattern.match(line).hasMatch()) << line.toStdString();
    }
    EXPECT_EQ(LevelOf(lines[0]), "DEBUG");
    EXPECT_EQ(LevelOf(lines[1]), "MESSAGE");
    EXPECT_EQ(MessageOf(lines[1]), "info {braces} kept");
    EXPECT_EQ(LevelOf(lines[2]), "WARNING");
    EXPECT_EQ(LevelOf(lines[3]), "ERROR");
    EXPECT_EQ(MessageOf(lines[4]), "Process finished with code 7.");
    EXPECT_EQ(MessageOf(lines[5]), QStringLiteral("Name h\u00e9"));
    // The log reports its path with links resolved, and the temporary folder may itself be reached
    // through a link, hence the canonical path on this side.
    EXPECT_EQ(Log::GetLogFilePath(false), QDir(dir.path()).canonicalPath() + "/main.log");
}

TEST_F(LogTest, WritesBeforeOpeningAreDroppedAndDebugNeedsTheDebugLevel)
{
    // With no log open the line is dropped, not kept for later. User messages differ: they are
    // replayed when a user log opens.
    LogInfo(QStringLiteral("before open"));
    ASSERT_EQ(Log::OpenLogFile(Path("a.log"), false, false), ReturnCode::Success);
    LogDebug(QStringLiteral("hidden at info level"));
    LogInfo(QStringLiteral("after open"));
    const QStringList lines = ReadLog(Path("a.log"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(MessageOf(lines[0]), "after open");
}

TEST_F(LogTest, OffLevelSilencesAndBothSettersRestoreInfo)
{
    ASSERT_EQ(Log::OpenLogFile(Path("off.log"), false, false), ReturnCode::Success);
    Log::SetOffLogLevel(true);
    LogError(QStringLiteral("silenced"));
    // Leaving the off state leads to the info level, so the debug line after it stays hidden while
    // the info line shows.
    Log::SetOffLogLevel(false);
    LogDebug(QStringLiteral("still hidden"));
    LogInfo(QStringLiteral("visible"));
    // Debug is switched on and off again to show that this setter falls back to info as well.
    Log::SetDebugLogLevel(true);
    Log::SetDebugLogLevel(false);
    LogDebug(QStringLiteral("hidden again"));
    const QStringList lines = ReadLog(Path("off.log"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(MessageOf(lines[0]), "visible");
}

TEST_F(LogTest, ExistingFileIsAppendedOnlyWhenAsked)
{
    BramoInstaller::TestSupport::WriteFile(Path("old.log"), "kept line\n");
    ASSERT_EQ(Log::OpenLogFile(Path("old.log"), false, true), ReturnCode::Success);
    LogInfo(QStringLiteral("appended"));
    Log::CloseLogFile(false);
    const QStringList lines = ReadLog(Path("old.log"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "kept line");
    EXPECT_EQ(MessageOf(lines[1]), "appended");

    // Without useExistingFile the policy names the file: with the unified policy that is a new name.
    LogNamingPolicyUnified policy(QStringLiteral("test"));
    policy.SetLogDirectory(dir.path());
    // Nothing is open at this point, so the call only installs the policy that names the next
    // file.
    ASSERT_TRUE(Log::UpdateLocation(policy));
    ASSERT_EQ(Log::OpenLogFile(Path("old.log"), false, false), ReturnCode::Success);
    EXPECT_NE(Log::GetLogFilePath(false), Path("old.log"));
    // The requested "old.log" gives its base name to the new one, "test.old.<time>.log", so the
    // existing file is left alone.
    EXPECT_TRUE(Log::GetLogFilePath(false).contains("test.old."));
}

TEST_F(LogTest, SecondLoggerOnTheSameFileIsRefusedButReopeningWorks)
{
    ASSERT_EQ(Log::OpenLogFile(Path("same.log"), false, false), ReturnCode::Success);
    const QString full = Log::GetLogFilePath(false);
    // The main log holds this file, so a second logger on it is refused with a null result. The
    // reason goes to the main log as its only line.
    EXPECT_EQ(Log::CreateLogger(QStringLiteral("x"), Path("same.log")), nullptr);
    const QStringList lines = ReadLog(Path("same.log"));
    ASSERT_EQ(lines.size(), 1);
    // The two-argument arg() fills both places of %1 and the one of %2 in a single pass, so a
    // percent sign within a path is not taken for a placeholder.
    EXPECT_EQ(MessageOf(lines[0]),
              QStringLiteral("Log: Failed to create logger %1. Failed to open log file %1. "
                             "Logger for file path %2 exists already.")
                  .arg(Path("same.log"), full));
    // The file is still open in the main log here. Unlike a second logger, the main log may open
    // its own file again.
    EXPECT_EQ(Log::OpenLogFile(Path("same.log"), false, true), ReturnCode::Success);
}

TEST_F(LogTest, ThreadLoggerTakesThatThreadsLinesOnly)
{
    ASSERT_EQ(Log::OpenLogFile(Path("main.log"), false, false), ReturnCode::Success);
    QString threadPath;
    bool opened = false;
    // The worker only records what it saw and the checks follow the join, since an ASSERT inside
    // the lambda would leave the lambda and not the test.
    std::thread worker([&] {
        opened = Log::OpenLogFile(Path("thread.log"), true, false) == ReturnCode::Success;
        // Asked from the worker, the same call names the thread's file and not main.log.
        threadPath = Log::GetLogFilePath(false);
        LogInfo(QStringLiteral("from worker"));
        // The worker has to close its log itself, because TearDown runs on the main thread.
        Log::CloseLogFile(true);
    });
    worker.join();
    LogInfo(QStringLiteral("from main"));

    ASSERT_TRUE(opened);
    EXPECT_TRUE(threadPath.endsWith("/thread.log"));
    const QStringList threadLines = ReadLog(Path("thread.log"));
    ASSERT_EQ(threadLines.size(), 1);
    EXPECT_EQ(MessageOf(threadLines[0]), "from worker");
    const QStringList mainLines = ReadLog(Path("main.log"));
    ASSERT_EQ(mainLines.size(), 1);
    EXPECT_EQ(MessageOf(mainLines[0]), "from main");
}

TEST_F(LogTest, UserMessagesAreReplayedIntoEveryUserLog)
{
    ASSERT_EQ(Log::OpenLogFile(Path("main.log"), false, false), ReturnCode::Success);
    LogUserMessage(QStringLiteral("early user message"));
    ASSERT_EQ(Log::OpenUserLogFile(Path("user1.log"), false), ReturnCode::Success);
    LogUserWarning(QStringLiteral("user warning"));
    // This log opens after the first one has already been given the early message, so replaying
    // must not use the stored messages up.
    ASSERT_EQ(Log::OpenUserLogFile(Path("user2.log"), false), ReturnCode::Success);

    const QStringList user1 = ReadLog(Path("user1.log"));
    ASSERT_GE(user1.size(), 2);
    EXPECT_EQ(LevelOf(user1[0]), "MESSAGE");
    EXPECT_TRUE(user1.join('\n').contains("early user message"));
    EXPECT_TRUE(user1.join('\n').contains("user warning"));
    EXPECT_TRUE(ReadLog(Path("user2.log")).join('\n').contains("early user message"));
    const QStringList main = ReadLog(Path("main.log"));
    // Exactly two lines: the replays into the user logs must not repeat anything in the main log.
    ASSERT_EQ(main.size(), 2);
    EXPECT_EQ(MessageOf(main[0]), "early user message");
    EXPECT_EQ(MessageOf(main[1]), "user warning");
}

TEST_F(LogTest, UserInterfaceErrorsKeepTheirOrderUntilCleared)
{
    // No log file is open in this test; the list is kept whether or not there is a file to write
    // to.
    LogUserInterfaceError(QStringLiteral("first"));
    LogUserInterfaceError(QStringLiteral("second"));
    EXPECT_EQ(Log::GetUserInterfaceErrors(), (QList<QString>{"first", "second"}));
    Log::ClearUserInterfaceErrors();
    EXPECT_TRUE(Log::GetUserInterfaceErrors().isEmpty());
}

TEST_F(LogTest, UpdateLocationMovesTheOpenLogsAndKeepsWriting)
{
    ASSERT_EQ(Log::OpenLogFile(Path("start.log"), false, false), ReturnCode::Success);
    ASSERT_EQ(Log::OpenUserLogFile(Path("user.log"), false), ReturnCode::Success);
    // This line may still be waiting in the buffer when the move starts, and it has to turn up
    // first in the moved file.
    LogInfo(QStringLiteral("before move"));

    LogNamingPolicyUnified policy(QStringLiteral("installer"));
    // The folder does not exist yet, so the move has to create it.
    policy.SetLogDirectory(Path("moved"));
    ASSERT_TRUE(Log::UpdateLocation(policy));
    LogInfo(QStringLiteral("after move"));

    const QString movedMain = Log::GetLogFilePath(false);
    EXPECT_TRUE(movedMain.contains("/moved/installer.start.")) << movedMain.toStdString();
    EXPECT_FALSE(QFile::exists(Path("start.log")));
    EXPECT_FALSE(QFile::exists(Path("user.log")));
    const QStringList lines = ReadLog(movedMain);
    // The order shows how the move works: the line announcing it comes after what was logged
    // before, then the confirmation, then new lines, all in one file.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(MessageOf(lines[0]), "before move");
    EXPECT_TRUE(MessageOf(lines[1]).startsWith("Logger: Moving log file from "));
    EXPECT_TRUE(MessageOf(lines[2]).startsWith("Logger: Log file moved to "));
    EXPECT_EQ(MessageOf(lines[3]), "after move");
    // The user log never receives the move lines.
    EXPECT_FALSE(ReadLog(Log::GetLogFilePath(true)).join('\n').contains("Logger:"));
}

TEST_F(LogTest, ALogMovedAgainIsNamedFromWhatWasAskedNotFromItsLastName)
{
    LogNamingPolicyUnified first(QStringLiteral("pm"));
    first.SetLogDirectory(Path("first"));
    ASSERT_TRUE(Log::UpdateLocation(first));
    // An empty request leaves only the policy's name and the time: "pm.<time>.log".
    ASSERT_EQ(Log::OpenLogFile(QString(), false, false), ReturnCode::Success);
    const QString opened = QFileInfo(Log::GetLogFilePath(false)).fileName();

    // Two moves in a row are needed, because a name that grows with each move shows best when a
    // moved log is moved again. Built from the last name, the first move alone would give
    // "pm.pm.<time>.<time>.log".
    for (const char* folder : {"second", "third"}) {
        LogNamingPolicyUnified next(QStringLiteral("pm"));
        next.SetLogDirectory(Path(folder));
        ASSERT_TRUE(Log::UpdateLocation(next));
    }

    const QString moved = QFileInfo(Log::GetLogFilePath(false)).fileName();
    EXPECT_TRUE(Log::GetLogFilePath(false).contains("/third/")) << moved.toStdString();
    // "pm.<time>.log", as the first name was: one prefix and one time, however often the log moved.
    EXPECT_EQ(moved.count(QStringLiteral("pm.")), 1) << moved.toStdString();
    // A time holds 6 dots, so "pm.<time>.log" has 8 in all, while a name with prefix and time
    // doubled would have 16.
    EXPECT_EQ(moved.count(QLatin1Char('.')), opened.count(QLatin1Char('.'))) << moved.toStdString();
}

TEST_F(LogTest, MovingOntoAnExistingFileFailsAndLeavesTheLogWhereItWas)
{
    ASSERT_EQ(Log::OpenLogFile(Path("here.log"), false, false), ReturnCode::Success);
    const QString before = Log::GetLogFilePath(false);
    BramoInstaller::TestSupport::WriteFile(Path("other/taken.log"), "someone else's\n");

    // The move must fail without replacing the file, and the log must go on writing to its old
    // path.
    EXPECT_FALSE(Log::UpdateLocation(FixedNamePolicy(Path("other/taken.log"))));
    EXPECT_EQ(Log::GetLogFilePath(false), before);
    LogInfo(QStringLiteral("still here"));

    const QStringList lines = ReadLog(before);
    // Nothing was logged before the move, so two of the three lines come from the attempt itself
    // and the last one proves that the log still works.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(MessageOf(lines[1]),
              QStringLiteral("Logger: Failed to move log file. Can not replace existing file %1")
                  .arg(Path("other/taken.log")));
    EXPECT_EQ(LevelOf(lines[1]), "ERROR");
    EXPECT_EQ(MessageOf(lines[2]), "still here");
    EXPECT_EQ(ReadLog(Path("other/taken.log")), QStringList{"someone else's"});
}

TEST_F(LogTest, UpdateLocationWithNothingOpenOnlyInstallsThePolicy)
{
    LogNamingPolicyUnified policy(QStringLiteral("installer"));
    policy.SetLogDirectory(dir.path());
    EXPECT_TRUE(Log::UpdateLocation(policy));
    ASSERT_EQ(Log::OpenLogFile(QString(), false, false), ReturnCode::Success);
    EXPECT_TRUE(QFileInfo(Log::GetLogFilePath(false)).fileName().startsWith("installer."));
}

TEST_F(LogTest, RefusesToFollowALinkPlantedAtTheLogName)
{
    // The link's target does not exist, so an open that followed the link would create it.
    // QFile::exists looks at the target of a link, which is why the last check on victim.txt tells
    // the two apart.
    ASSERT_TRUE(QFile::link(Path("victim.txt"), Path("planted.log")));
    EXPECT_EQ(Log::OpenLogFile(Path("planted.log"), false, true), ReturnCode::Error);
    EXPECT_FALSE(QFile::exists(Path("victim.txt")));
}

TEST_F(LogTest, AFolderOthersCouldWriteToIsResecuredBeforeTheLogOpens)
{
    const QString shared = Path("shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    // Set explicitly because the process's umask usually strips write access for others from a new
    // folder. The group gets no rights here, so the bit that opening the log has to remove is
    // WriteOther.
    ASSERT_TRUE(QFile::setPermissions(shared, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::WriteOther |
                                                  QFileDevice::ReadOther | QFileDevice::ExeOther));
    ASSERT_EQ(Log::OpenLogFile(shared + "/x.log", false, false), ReturnCode::Success);
    EXPECT_FALSE(QFileInfo(shared).permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

TEST_F(LogTest, QtMessagesReachTheMainLogOnceItIsOpen)
{
    ASSERT_EQ(Log::OpenLogFile(Path("qt.log"), false, false), ReturnCode::Success);
    qWarning("careful");
    qInfo("fyi");
    const QStringList lines = ReadLog(Path("qt.log"));
    ASSERT_EQ(lines.size(), 2);
    // The text is preceded by the name of Qt's message type, and qWarning also maps to the log's
    // own WARNING level.
    EXPECT_EQ(MessageOf(lines[0]), "QtWarningMsg: careful");
    EXPECT_EQ(LevelOf(lines[0]), "WARNING");
    EXPECT_EQ(MessageOf(lines[1]), "QtInfoMsg: fyi");
}

TEST_F(LogTest, QtFatalMessageEndsTheProcessWithExitCodeOne)
{
    // Forked, so the child writes into this fixture's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The block runs in the child, so this process never opens the log. An exit code of 1 means
    // that the fatal message ended in an ordinary exit and not in a signal such as abort raises.
    EXPECT_EXIT(
        {
            Log::OpenLogFile(Path("fatal.log"), false, false);
            qFatal("fatal now");
        },
        ::testing::ExitedWithCode(1), "");
    // The flush in ReadLog cannot reach the child's buffer, so the line is found only if the child
    // wrote it out before it ended.
    EXPECT_TRUE(ReadLog(Path("fatal.log")).join('\n').contains("QtFatalMsg: fatal now"));
}
