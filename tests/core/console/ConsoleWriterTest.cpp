#include "core/console/ConsoleWriter.h"
#include "core/platform/ITerminal.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TerminalRun.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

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

// The prompt would keep open a console window that the program opened for itself; the terminal or the
// file that the program was started with outlives it, so nothing ever waits there.
TEST(ConsoleWriter, NeverWaitsForEnterOnTheTerminalOrTheFileItWasStartedWith)
{
    for (const bool terminal : {false, true}) {
        Streams streams(terminal, "\nrest");
        EXPECT_EQ(streams.writer.HasConsole(), terminal);
        streams.writer.WaitForEnter();
        EXPECT_TRUE(streams.Written().isEmpty()) << streams.Written().toStdString();
        EXPECT_EQ(std::fgetc(streams.input), '\n') << "nothing is read";
    }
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

TEST(ConsoleWriter, ATerminalGetsTheTableAndNoPrompt)
{
    setenv(ChildModeVariable, "1", 1);
    const TestSupport::ProcessResult result =
        TestSupport::RunInTerminal(QCoreApplication::applicationFilePath(), ChildArguments());
    unsetenv(ChildModeVariable);
    EXPECT_EQ(result.exitCode, 0) << result.standardOutput.toStdString();
    EXPECT_TRUE(result.standardOutput.contains("Id Version \n===========\na  1.0     \nconsole:yes\n"))
        << result.standardOutput.toStdString();
    EXPECT_FALSE(result.standardOutput.contains("Press Enter")) << result.standardOutput.toStdString();
}
