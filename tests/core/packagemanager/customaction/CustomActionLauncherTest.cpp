#include "core/utils/CustomActionLauncher.h"

#include "core/utils/FileChecksum.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestCheckSum.h"
#include "tests/support/TestPayload.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

using namespace BramoInstaller;
using Core::ReturnCode;
using Core::Utils::CustomActionLauncher;

namespace {

QString WriteScript(const QString& path, const QString& body, bool executable = true)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("#!/bin/sh\n" + body + "\n").toUtf8());
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable) {
        permissions |= QFile::ExeOwner;
    }
    QFile::setPermissions(path, permissions);
    return path;
}

DataModel::Payload PayloadOf(const QString& folder, const QString& name)
{
    const QString hash =
        Core::Utils::CalculateFileHash(QDir(folder).filePath(name), QCryptographicHash::Sha256);
    return TestSupport::MakePayload(name, {TestSupport::MakeCheckSum(Core::ChecksumAlgorithm::sha256, hash)});
}

QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

TEST(CustomActionLauncher, AProgramThatDoesNotExitWithZeroFailsWithItsMergedOutputReported)
{
    QTemporaryDir dir;
    struct Case
    {
        const char* label;
        QString body;
        QString reported;
    };
    const QList<Case> cases = {
        {"exit code 3", "echo out; echo err >&2; exit 3", "out\nerr"},
        {"crash", "echo before; kill -SEGV $$", "before"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.label);
        const QString script = WriteScript(dir.filePath("action.sh"), entry.body);
        TestSupport::LogCapture log;
        testing::internal::CaptureStderr();
        QString output;
        const ReturnCode result =
            CustomActionLauncher::LaunchExecutable(script, {"a", "b c"}, QString(), output, dir.path(), {});
        const QString standardError = QString::fromStdString(testing::internal::GetCapturedStderr());
        EXPECT_EQ(result, ReturnCode::Error);
        const QString report =
            QStringLiteral("During the execution of the application '%1' with arguments 'a b c' "
                           "errors were received:\n%2")
                .arg(script, entry.reported);
        EXPECT_TRUE(standardError.contains(report)) << standardError.toStdString();
        EXPECT_TRUE(log.Contains(report.section('\n', 0, 0)));
    }
}

TEST(CustomActionLauncher, ArgumentsReachTheProgramAsAListAndTheWorkingDirectoryIsUsedWhenItExists)
{
    QTemporaryDir dir;
    const QString work = dir.filePath("work");
    ASSERT_TRUE(QDir().mkpath(work));
    const QString script = WriteScript(dir.filePath("args.sh"), "printf '%s|' \"$@\"; pwd > where.txt");
    struct Case
    {
        QString workingDirectory;
        QString expectedFolder;
    };
    const QList<Case> cases = {{work, work}, {dir.filePath("missing"), QDir::currentPath()}};
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.workingDirectory.toStdString());
        QString output;
        EXPECT_EQ(CustomActionLauncher::LaunchExecutable(script, {"one two", "$(touch injected)", ";"},
                                                         entry.workingDirectory, output, dir.path(), {}),
                  ReturnCode::Success);
        EXPECT_EQ(output, "one two|$(touch injected)|;|");
        EXPECT_EQ(ReadAll(QDir(entry.expectedFolder).filePath("where.txt")), entry.expectedFolder);
        EXPECT_FALSE(QFile::exists(QDir(entry.expectedFolder).filePath("injected")));
        QFile::remove(QDir(entry.expectedFolder).filePath("where.txt"));
    }
}

TEST(CustomActionLauncher, AProgramThatOutlivesTheLimitIsKilledAndFails)
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath("pid");
    const QString script = WriteScript(dir.filePath("slow.sh"), "echo $$ > '" + pidFile + "'; exec sleep 30");
    QElapsedTimer timer;
    timer.start();
    QString output;
    testing::internal::CaptureStderr();
    const ReturnCode result =
        CustomActionLauncher::LaunchExecutable(script, {}, QString(), output, dir.path(), {}, 500);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, ReturnCode::Error);
    EXPECT_LT(timer.elapsed(), 20000);
    const pid_t pid = ReadAll(pidFile).toInt();
    ASSERT_GT(pid, 0);
    EXPECT_NE(::kill(pid, 0), 0) << "the timed-out program is still running";
}

TEST(CustomActionLauncher, FilesThatArePayloadsMustMatchTheirChecksumsBeforeAnythingRuns)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath("ran");
    const QString script = WriteScript(dir.filePath("tool.sh"), "touch '" + marker + "'");
    TestSupport::WriteFile(dir.filePath("input.cfg"), "setting=1\n");
    const QList<DataModel::Payload> payloads = {PayloadOf(dir.path(), "tool.sh"),
                                                PayloadOf(dir.path(), "input.cfg")};

    QString output;
    // A parameter that no payload lists is not checked.
    EXPECT_EQ(CustomActionLauncher::LaunchExecutable(script, {dir.filePath("input.cfg"), "--free"}, QString(),
                                                     output, dir.path(), payloads),
              ReturnCode::Success);
    EXPECT_TRUE(QFile::remove(marker));

    struct Case
    {
        const char* label;
        QString tampered;
    };
    for (const Case& entry : QList<Case>{{"program", script}, {"parameter", dir.filePath("input.cfg")}}) {
        SCOPED_TRACE(entry.label);
        const QString original = ReadAll(entry.tampered);
        {
            QFile file(entry.tampered);
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write("# changed\n");
        }
        testing::internal::CaptureStderr();
        EXPECT_EQ(CustomActionLauncher::LaunchExecutable(script, {dir.filePath("input.cfg")}, QString(),
                                                         output, dir.path(), payloads),
                  ReturnCode::Error);
        EXPECT_TRUE(
            QString::fromStdString(testing::internal::GetCapturedStderr())
                .contains("Custom action failed to launch: can't validate integrity of files required for "
                          "custom action execution!"));
        EXPECT_EQ(output, "Can't validate integrity of files required for custom action execution!");
        EXPECT_FALSE(QFile::exists(marker));
        TestSupport::WriteFile(entry.tampered, (original + "\n").toUtf8());
    }
}

TEST(CustomActionLauncher, AFileWithoutExecutePermissionRunsAndGetsItsPermissionsBack)
{
    QTemporaryDir dir;
    const QString script = WriteScript(dir.filePath("plain.sh"), "echo fine", false);
    const QFile::Permissions before = QFile::permissions(script);
    TestSupport::LogCapture log;
    QString output;
    EXPECT_EQ(CustomActionLauncher::LaunchExecutable(script, {}, QString(), output, dir.path(), {}),
              ReturnCode::Success);
    EXPECT_EQ(output.trimmed(), "fine");
    EXPECT_EQ(QFile::permissions(script), before);
    EXPECT_TRUE(
        log.Contains(QStringLiteral("<CustomActionLauncher> The file '%1' is not executable!").arg(script)));
}

TEST(CustomActionLauncher, MissingOrUnstartableProgramsFail)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath("garbage.bin");
    TestSupport::WriteFile(garbage, "\x01\x02 not a program");
    QFile::setPermissions(garbage, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString missing = dir.filePath("missing.sh");

    testing::internal::CaptureStderr();
    QString output;
    EXPECT_EQ(CustomActionLauncher::LaunchExecutable(missing, {}, QString(), output, dir.path(), {}),
              ReturnCode::Error);
    EXPECT_EQ(output, "The file " + missing + " does not exist!");
    EXPECT_EQ(CustomActionLauncher::LaunchExecutable(garbage, {}, QString(), output, dir.path(), {}),
              ReturnCode::Error);
    const QString standardError = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_TRUE(standardError.contains(
        QStringLiteral("Custom action failed to launch: the file '%1' does not exist!").arg(missing)));
    EXPECT_TRUE(standardError.contains(
        QStringLiteral("During the execution of the application '%1' with arguments ''").arg(garbage)));
}

} // namespace
