/*
 * Runs Mervik as a separate process and checks how a run starts and ends: usage, refused command
 * lines, moving of the log, pending removals, the single-instance lock and an unsigned manifest.
 * Each test passes arguments to the fixture, then compares the exit code, the output streams and
 * the latest log. The expected codes are 1 for usage, lock and signature endings and 3 for a
 * command line that is refused. Because several endings share code 1, the tests rely on log text
 * or on files to tell them apart.
 */
#include "core/platform/PendingRemovals.h"
#include "core/utils/SingleInstance.h"
#include "packagemanager/PackageManagerEntry.h"
#include "tests/support/MervikRun.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

const QString FinishedLine =
    QStringLiteral("<PackageManager> >>> THE PACKAGE MANAGER FINISHED WITH CODE %1 <<<");

// The last non-empty line of a log text.
QString LastLine(const QString& log)
{
    // Empty parts are skipped because a log that ends in a newline would otherwise yield an empty
    // last element.
    const QStringList lines = log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last();
}

// Compares only the end of the line, so whatever the logger puts before the text does not matter.
// For code 3 the line must end in "FINISHED WITH CODE 3 <<<". Since it must also be the last line,
// a message logged after it fails the check.
void ExpectFinishedWith(const QString& log, int code)
{
    EXPECT_TRUE(LastLine(log).endsWith(FinishedLine.arg(code))) << LastLine(log).toStdString();
}

// GoogleTest constructs the fixture anew for each test, so every test has its own MervikRun and
// environment changes are made on that object.
class MervikEntryTest : public ::testing::Test
{
protected:
    MervikRun mervik;
};

TEST_F(MervikEntryTest, UsageIsPrintedForNoArgumentOrALeadingQuestionMark)
{
    // Both runs share one fixture, so the log has to be fetched again after each run to belong to
    // that run.
    for (const QStringList& arguments : {QStringList(), QStringList{QStringLiteral("/?")}}) {
        const ProcessResult result = mervik.Run(arguments);
        EXPECT_EQ(result.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(result.standardOutput.startsWith("Usage: ")) << result.standardOutput.toStdString();
        EXPECT_TRUE(result.standardOutput.contains("--product-id"));
        const QString log = mervik.LatestLog();
        EXPECT_TRUE(log.contains(QStringLiteral("Application usage help requested by user")));
        ExpectFinishedWith(log, 1);
    }
}

TEST_F(MervikEntryTest, AQuestionMarkLaterOnTheLineIsNoUsageRequest)
{
    // Usage would end with 1, so the 3 expected here shows that the late "/?" was handled as a
    // fault in the command line.
    const ProcessResult result =
        mervik.Run({QStringLiteral("--action"), QStringLiteral("install"), QStringLiteral("/?")});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_FALSE(mervik.LatestLog().contains(QStringLiteral("Application usage help requested by user")));
}

TEST_F(MervikEntryTest, OptionsThatFailValidationExitWithThreeAndTheReason)
{
    // The product id is given and the version left out; the one message covers either being
    // absent.
    const ProcessResult result = mervik.Run({QStringLiteral("--action"), QStringLiteral("install"),
                                             QStringLiteral("--product-id"), QStringLiteral("p")});
    EXPECT_EQ(result.exitCode, 3);
    const QByteArray expected =
        "Command line arguments validation error: Product id or version are not specified in "
        "the command line";
    EXPECT_TRUE(result.standardError.contains(expected)) << result.standardError.toStdString();
    const QString log = mervik.LatestLog();
    EXPECT_TRUE(log.contains(QStringLiteral("ERROR : ") + QString::fromUtf8(expected)));
    ExpectFinishedWith(log, 3);
}

TEST_F(MervikEntryTest, AnUnreadableCommandLineExitsWithThreeWithoutAnErrorInTheLog)
{
    // The exit code is the same 3 as for failed validation, but the refusal goes to standard error
    // only and leaves no ERROR entry in the log.
    const ProcessResult result = mervik.Run({QStringLiteral("--no-such-option")});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_TRUE(result.standardError.contains("The command line could not be read."))
        << result.standardError.toStdString();
    const QString log = mervik.LatestLog();
    EXPECT_FALSE(log.contains(QStringLiteral(" : ERROR : ")));
    ExpectFinishedWith(log, 3);
}

// Below the general text, the refusal names the option and what is wrong with it.
TEST_F(MervikEntryTest, ARefusedCommandLineNamesTheOptionAndWhatIsWrong)
{
    // Each row gives the arguments and the exact second line of the refusal. The second row shows
    // that unknown options are gathered into one message in the order given, and that "--knob=1"
    // is named without its value. In the last row the repeated option is refused because "install"
    // and "remove" differ.
    const struct
    {
        QStringList arguments;
        QByteArray reason;
    } cases[] = {
        {{QStringLiteral("--frob")}, "The option --frob is unknown."},
        {{QStringLiteral("--frob"), QStringLiteral("--knob=1")}, "The options --frob, --knob are unknown."},
        {{QStringLiteral("--action"), QStringLiteral("install"), QStringLiteral("--product-id")},
         "The option --product-id needs a value."},
        {{QStringLiteral("--action"), QStringLiteral("install"), QStringLiteral("--action"),
          QStringLiteral("remove")},
         "The option --action is given twice with different values 'install' and 'remove'."},
    };
    for (const auto& each : cases) {
        const ProcessResult result = mervik.Run(each.arguments);
        EXPECT_EQ(result.exitCode, 3) << each.reason.constData();
        // Full equality instead of a substring match: standard error must hold these two lines and
        // nothing else.
        EXPECT_EQ(result.standardError, "The command line could not be read.\n" + each.reason + '\n')
            << result.standardError.toStdString();
    }
}

TEST_F(MervikEntryTest, HelpMovesTheLogFirstAndProcessesNothing)
{
    const QString logDir = mervik.Machine().Path(QStringLiteral("logs"));
    // A valid action follows --help on purpose: help must win over it, and the log folder named
    // before it must still take effect.
    const ProcessResult result = mervik.Run({QStringLiteral("--log-dir"), logDir, QStringLiteral("--help"),
                                             QStringLiteral("--action"), QStringLiteral("install")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardOutput.startsWith("Usage: "));
    const QStringList moved = QDir(logDir).entryList({QStringLiteral("pm.*.log")}, QDir::Files);
    // Fatal on purpose, since first() below must not be called on an empty list.
    ASSERT_EQ(moved.size(), 1);
    const QString log = ReadLines(QDir(logDir).filePath(moved.first())).join(QLatin1Char('\n'));
    EXPECT_FALSE(log.contains(QStringLiteral("Loading package manager manifest")));
    ExpectFinishedWith(log, 1);
}

// What an earlier run recorded for removal at the next run goes when Mervik starts, under its lock: a run
// that is kept out by the lock touches nothing.
TEST_F(MervikEntryTest, TheNextRunRemovesWhatAnEarlierRunLeftForIt)
{
    const QString left = mervik.Machine().Path(QStringLiteral("var/lib/mervik/left/old.tmp"));
    WriteFile(left, "left by an earlier run");
    // The file and the folder that holds it are both recorded, so the later run has to clear the
    // two and leave the record empty.
    ASSERT_TRUE(Platform::PendingRemovals::Add(left));
    ASSERT_TRUE(Platform::PendingRemovals::Add(QFileInfo(left).absolutePath()));
    {
        // The inner scope ends the life of the holder, and with it the lock, before the second
        // run; otherwise that run would be kept out too. Both runs exit with 1, one for the lock
        // and one for usage, so only the state of the file tells them apart.
        Core::Utils::SingleInstance holder(QString::fromLatin1(PackageManager::LockFileName));
        ASSERT_TRUE(holder.TryLock());
        EXPECT_EQ(mervik.Run({QStringLiteral("/?")}).exitCode, 1);
        EXPECT_TRUE(QFileInfo::exists(left));
    }

    EXPECT_EQ(mervik.Run({QStringLiteral("/?")}).exitCode, 1);
    // Checking the folder is enough: once it is gone, the file inside it is gone as well.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(left).absolutePath()));
    EXPECT_EQ(Platform::PendingRemovals::Read(), QStringList{});
}

TEST_F(MervikEntryTest, ASecondRunWhileTheLockIsHeldExitsWithOne)
{
    // The test process itself holds the lock, under the same name that the entry code publishes,
    // so the started process meets a real holder.
    Core::Utils::SingleInstance holder(QString::fromLatin1(PackageManager::LockFileName));
    ASSERT_TRUE(holder.TryLock());
    const ProcessResult result = mervik.Run({QStringLiteral("--action"), QStringLiteral("install")});
    EXPECT_EQ(result.exitCode, 1);
    const QString log = mervik.LatestLog();
    EXPECT_TRUE(
        log.contains(QStringLiteral("ERROR : Another instance of package manager is running. Exiting.")));
    EXPECT_FALSE(log.contains(QStringLiteral("Starting package manager.")));
    ExpectFinishedWith(log, 1);
}

TEST_F(MervikEntryTest, ALockFileThatCannotBeCreatedEndsTheRun)
{
    // The runtime folder lies below a regular file, so no lock file can be made there, not even by root.
    const QString blocker = mervik.Machine().Path(QStringLiteral("blocker"));
    WriteFile(blocker, "not a folder");
    // Has to be set before Run so that the started process sees it. The value is a path below a
    // regular file, which makes creating the lock file fail.
    mervik.Machine().Environment().Set("XDG_RUNTIME_DIR",
                                       QFile::encodeName(blocker + QStringLiteral("/run")));
    const ProcessResult result = mervik.Run({QStringLiteral("--action"), QStringLiteral("install")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardError.contains("Cannot create the lock file"))
        << result.standardError.toStdString();
    const QString log = mervik.LatestLog();
    // A lock file that cannot be made must not be reported as a second instance, although both
    // cases exit with 1.
    EXPECT_FALSE(log.contains(QStringLiteral("Another instance")));
    EXPECT_FALSE(log.contains(QStringLiteral("Starting package manager.")));
    ExpectFinishedWith(log, 1);
}

TEST_F(MervikEntryTest, AnUnsignedOwnManifestEndsTheRunWithOne)
{
    // The options are complete so that the run gets past validation, which would end it with 3,
    // and reaches the signature check.
    const ProcessResult result =
        mervik.Run({QStringLiteral("--action"), QStringLiteral("install"), QStringLiteral("--product-id"),
                    QStringLiteral("p"), QStringLiteral("--product-ver"), QStringLiteral("1.0")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardError.contains("Error: Signature verification failed."))
        << result.standardError.toStdString();
    const QString log = mervik.LatestLog();
    EXPECT_TRUE(log.contains(QStringLiteral("ERROR : Error: Signature verification failed.")));
    ExpectFinishedWith(log, 1);
}

} // namespace
} // namespace BramoInstaller::TestSupport
