#include "core/console/ConsoleWriter.h"
#include "core/platform/ITerminal.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace BramoInstaller;
using namespace BramoInstaller::Core::Utils;
using BramoInstaller::TestSupport::LogCapture;

namespace {

// Answers "terminal" for the streams it is told about.
class FakeTerminal : public Platform::ITerminal
{
public:
    explicit FakeTerminal(bool terminal) : terminal(terminal) {}
    bool IsTerminal(std::FILE*) const override { return terminal; }

private:
    bool terminal;
};

// A writer over temporary files in place of the standard streams.
class Streams
{
public:
    explicit Streams(bool terminal, const QByteArray& typed = {})
        : output(std::tmpfile()), input(std::tmpfile()),
          writer(std::make_unique<FakeTerminal>(terminal), output, input)
    {
        std::fwrite(typed.constData(), 1, static_cast<std::size_t>(typed.size()), input);
        std::rewind(input);
    }
    ~Streams()
    {
        std::fclose(output);
        std::fclose(input);
    }
    QByteArray Written() const
    {
        std::fflush(output);
        std::rewind(output);
        QByteArray bytes;
        char buffer[4096];
        std::size_t count = 0;
        while ((count = std::fread(buffer, 1, sizeof buffer, output)) > 0) {
            bytes.append(buffer, static_cast<qsizetype>(count));
        }
        return bytes;
    }

    std::FILE* output;
    std::FILE* input;
    ConsoleWriter writer;
};

const char* const ChildModeVariable = "BRAMO_CONSOLE_WRITER_CHILD";

} // namespace

TEST(ConsoleWriter, EveryTextIsALineOfItsOwnAsUtf8)
{
    LogCapture log;
    Streams streams(false);
    streams.writer.Write(QString::fromUtf8("Grüße"), true);
    streams.writer.Write("second", false);
    EXPECT_EQ(streams.Written(), QByteArray("Gr\xc3\xbc\xc3\x9f"
                                            "e\nsecond\n"));
    EXPECT_TRUE(log.Messages().contains(QString::fromUtf8("Grüße")));
    EXPECT_FALSE(log.Messages().contains("second"));
}

TEST(ConsoleWriter, TableHeaderIsUnderlinedAcrossAllColumns)
{
    Streams streams(false);
    streams.writer.WriteTable({{"Id", "Version"}, {"a", "1.0"}}, QLatin1Char('='), false);
    EXPECT_EQ(streams.Written(), QByteArray("Id Version \n===========\na  1.0     \n"));
}

TEST(ConsoleWriter, ColumnsOnlyLaterRowsHaveTakeTheirWidthFromThem)
{
    Streams streams(false);
    streams.writer.WriteTable({{"Name", "V"}, {"x", "10.0.1", "extra"}}, QChar(), false);
    EXPECT_EQ(streams.Written(), QByteArray("Name V      \nx    10.0.1 extra \n"));
}

TEST(ConsoleWriter, WaitsForEnterOnlyOnATerminal)
{
    Streams redirected(false, "\n");
    EXPECT_FALSE(redirected.writer.HasConsole());
    redirected.writer.WaitForEnter();
    EXPECT_TRUE(redirected.Written().isEmpty());

    Streams terminal(true, "\nrest");
    EXPECT_TRUE(terminal.writer.HasConsole());
    terminal.writer.WaitForEnter();
    EXPECT_EQ(terminal.Written(), "\nPress Enter to close this window...");
    EXPECT_EQ(std::fgetc(terminal.input), 'r') << "exactly one character is read";

    LogCapture log;
    Streams closedInput(true);
    closedInput.writer.WaitForEnter();
    EXPECT_TRUE(log.Contains("<ConsoleWriter> Got EOF indicator."));
}

// Not a test of its own: the body of the child process that the tests below start.
TEST(ConsoleWriterChild, PrintsATableAndWaits)
{
    if (!std::getenv(ChildModeVariable)) {
        GTEST_SKIP() << "runs only as the child of another test";
    }
    PrintTableToConsole({{"Id", "Version"}, {"a", "1.0"}}, QLatin1Char('='), false);
    ConsoleWriter::Instance().WaitForEnter();
    PrintToConsole(ConsoleWriter::Instance().HasConsole() ? "console:yes" : "console:no", false);
}

namespace {

QStringList ChildArguments()
{
    return {"--gtest_filter=ConsoleWriterChild.PrintsATableAndWaits", "--gtest_brief=1"};
}

} // namespace

TEST(ConsoleWriter, RedirectedOutputNeverPrompts)
{
    setenv(ChildModeVariable, "1", 1);
    const TestSupport::ProcessResult result =
        TestSupport::RunProcess(QCoreApplication::applicationFilePath(), ChildArguments());
    unsetenv(ChildModeVariable);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.standardOutput.contains("Id Version \n===========\na  1.0     \nconsole:no\n"));
    EXPECT_TRUE(result.standardOutput.contains("console:no"));
    EXPECT_FALSE(result.standardOutput.contains("Press Enter"));
}

TEST(ConsoleWriter, ATerminalGetsThePromptAndItsEnter)
{
    const QByteArray program = QCoreApplication::applicationFilePath().toLocal8Bit();
    const QList<QByteArray> arguments = {ChildArguments().at(0).toLocal8Bit(),
                                         ChildArguments().at(1).toLocal8Bit()};
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    if (child < 0) {
        GTEST_SKIP() << "no pseudo-terminal available here";
    }
    if (child == 0) {
        setenv(ChildModeVariable, "1", 1);
        execl(program.constData(), program.constData(), arguments.at(0).constData(),
              arguments.at(1).constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    QByteArray seen;
    bool answered = false;
    for (int rounds = 0; rounds < 300; ++rounds) {
        pollfd descriptor{master, POLLIN, 0};
        if (poll(&descriptor, 1, 100) <= 0) {
            continue;
        }
        char buffer[1024];
        const ssize_t count = read(master, buffer, sizeof buffer);
        if (count <= 0) {
            break; // the child closed the terminal
        }
        seen.append(buffer, count);
        if (!answered && seen.contains("Press Enter to close this window...")) {
            ASSERT_EQ(write(master, "\n", 1), 1);
            answered = true;
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(master);
    EXPECT_TRUE(answered) << seen.toStdString();
    EXPECT_TRUE(seen.contains("console:yes")) << seen.toStdString();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
