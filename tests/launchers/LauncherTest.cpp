#include "tests/support/ChildProcess.h"
#include "tests/support/ShippedProgram.h"
#include "tests/support/TempSystemRoot.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

const QString ProgramDir = QStringLiteral(BRAMO_PROGRAM_DIR);

// A copy of the launcher (and, when asked, of its engine) in a folder of its own.
QString CopyLauncher(const TempSystemRoot& machine, bool withEngine)
{
    const QString folder = machine.Path(QStringLiteral("program"));
    QDir().mkpath(folder);
    const QString program = folder + QStringLiteral("/Mervik");
    EXPECT_TRUE(QFile::copy(ProgramDir + QStringLiteral("/Mervik"), program));
    if (withEngine) {
        EXPECT_TRUE(QFile::copy(ProgramDir + QStringLiteral("/libPelko.so"),
                                folder + QStringLiteral("/libPelko.so")));
    }
    return program;
}

TEST(LauncherTest, TheLibrarySearchPathIsTheProgramFolderAsRpath)
{
    EXPECT_EQ(OriginRpathProblem(ProgramDir + QStringLiteral("/Mervik")), QString());
}

TEST(LauncherTest, AMissingEngineLibraryExitsWithOne)
{
    TempSystemRoot machine;
    const QString program = CopyLauncher(machine, false);
    const ProcessResult result = RunProcess(program, {QStringLiteral("--action"), QStringLiteral("install")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardOutput.isEmpty());
}

TEST(LauncherTest, TheEngineBesideTheProgramIsLoadedWhereverTheProgramLies)
{
    TempSystemRoot machine;
    QDir().mkpath(machine.Path(QStringLiteral("tmp")));
    machine.Environment().Set("TMPDIR", QFile::encodeName(machine.Path(QStringLiteral("tmp"))));
    const QString program = CopyLauncher(machine, true);
    // The engine's own answer for a command line that fails validation comes back as the exit code.
    const ProcessResult result = RunProcess(program, {QStringLiteral("--action"), QStringLiteral("install"),
                                                      QStringLiteral("--product-id"), QStringLiteral("p")});
    EXPECT_EQ(result.exitCode, 3) << result.standardError.toStdString();

    // A damaged engine beside the copy: the working one in the build folder must not stand in for it.
    QFile broken(machine.Path(QStringLiteral("program/libPelko.so")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a library");
    broken.close();
    EXPECT_EQ(RunProcess(program, {QStringLiteral("/?")}).exitCode, 1);
    EXPECT_TRUE(RunProcess(program, {QStringLiteral("/?")}).standardOutput.isEmpty());
}

// Started through a checked descriptor, as the installer starts Mervik, the process would be listed by ps
// and top under the descriptor's number; it takes its program's name.
TEST(LauncherTest, AProgramStartedThroughADescriptorRunsUnderItsOwnName)
{
    TempSystemRoot machine;
    const QString program = CopyLauncher(machine, false);
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(BRAMO_COMM_ENGINE), machine.Path(QStringLiteral("program/libPelko.so"))));
    const ProcessResult result = RunProcess(
        QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("exec 7<\"$1\"; exec /proc/self/fd/7"),
                                 QStringLiteral("bash"), program});
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(result.standardOutput.startsWith("comm=Mervik\n")) << result.standardOutput.toStdString();
}

} // namespace
} // namespace BramoInstaller::TestSupport
