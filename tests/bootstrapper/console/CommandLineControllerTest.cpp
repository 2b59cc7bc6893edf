#include "bootstrapper/ui/CommandLineController.h"
#include "bootstrapper/Bootstrapper.h"
#include "bootstrapper/steps/Step.h"
#include "tests/bootstrapper/ActionStep.h"
#include "tests/support/BootstrapperMachine.h"
#include "tests/support/LogCapture.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace BramoInstaller::Bootstrapper {
namespace {

using namespace TestSupport;

struct ConsoleCase
{
    const char* name;
    // What the third step does; the other steps finish.
    std::function<void(ActionStep&, Bootstrapper&)> third;
    int exitCode;
    QStringList printed;
};

class CommandLineControllerTest : public ::testing::TestWithParam<ConsoleCase>
{
};

TEST_P(CommandLineControllerTest, EndsTheConsoleFlowWithItsTextsAndExitCode)
{
    const ConsoleCase& c = GetParam();
    BootstrapperMachine machine;
    ASSERT_TRUE(machine.IsReady()) << machine.GetError().toStdString();
    ASSERT_TRUE(machine.WriteManifest());
    LogCapture log;
    Bootstrapper bootstrapper;
    ASSERT_TRUE(bootstrapper.LoadDataFrom(machine.ManifestPath()));
    int built = 0;
    bootstrapper.SetStepFactory([&](const PlannedStep& planned, const StepServices&) {
        const bool isThird = ++built == 3;
        return std::make_shared<ActionStep>(planned.unit, planned.share, [&, isThird](ActionStep& step) {
            if (isThird) {
                c.third(step, bootstrapper);
            } else {
                step.Report(Core::ReturnCode::Success);
            }
        });
    });

    UI::CommandLineController controller(bootstrapper, nullptr);
    EXPECT_EQ(controller.Run(), 0);
    EXPECT_EQ(controller.GetExitCode(), c.exitCode);
    qsizetype last = -1;
    const QStringList messages = log.Messages();
    for (const QString& text : c.printed) {
        const qsizetype at = messages.indexOf(text, last + 1);
        EXPECT_GT(at, last) << text.toStdString() << " missing or out of order";
        last = qMax(last, at);
    }
}

// No translation is installed in this process: the console shows the keys.
const QString Checking = QStringLiteral("[CliMessageCheckingRequirements]");
const QString Done = QStringLiteral("[CliMessageStepSuccessful]");
const QString Preparing = QStringLiteral("[CliMessageWaitWhilePreparing]");
const QString Failed = QStringLiteral("[CliMessageStepFailed]");
const QString UnableToSetUp = QStringLiteral("[CliMessageUnableToSetUp]");
const QString SupportUrl = QStringLiteral("https://support.bramo.example/installer");

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineControllerTest,
    ::testing::Values(
        ConsoleCase{"AllStepsSucceed",
                    [](ActionStep& step, Bootstrapper&) { step.Report(Core::ReturnCode::Success); },
                    0,
                    {Checking, Done, Preparing, Done, QStringLiteral("[CliMessageInstallerWillLaunch]")}},
        // The failing step says what failed, by its name as no translation is installed.
        ConsoleCase{"AStepFails",
                    [](ActionStep& step, Bootstrapper&) { step.Fail(QStringLiteral("The disk is full.")); },
                    1,
                    {Checking, Done, Preparing, Failed,
                     QStringLiteral("[GuiMessageFailedStep|Value[Action]]"),
                     QStringLiteral("The disk is full."), UnableToSetUp, SupportUrl}},
        // A cancel ends like a failure.
        ConsoleCase{"TheRunIsCancelled",
                    [](ActionStep&, Bootstrapper& bootstrapper) {
                        QTimer::singleShot(0, &bootstrapper, [&bootstrapper] { bootstrapper.Cancel(); });
                    },
                    1,
                    {Checking, Done, Preparing, Failed, UnableToSetUp, SupportUrl}},
        // A connection check that fails while the flow listens ends it.
        ConsoleCase{"TheConnectionFailsDuringTheRun",
                    [](ActionStep&, Bootstrapper& bootstrapper) {
                        bootstrapper.SetProxySettings(false, QStringLiteral("127.0.0.1"), 9, QString(),
                                                      QString());
                    },
                    1,
                    {Checking, Done, Preparing, Failed, QStringLiteral("[CliMessageConnectionError]")}}),
    [](const ::testing::TestParamInfo<ConsoleCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace BramoInstaller::Bootstrapper
