// Installation conditions of a signed but hostile or broken product, with the real installer and Mervik:
// a condition that never ends holds the run only until the time limit, or until the run is interrupted,
// and a condition that changes the script engine changes nothing for the conditions of other components.

#include "core/expression/ScriptEngine.h"
#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/EventWait.h"
#include "tests/support/SampleState.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <signal.h>

namespace BramoInstaller::TestSupport {
namespace {

const QString Endless = QStringLiteral("(function f() { while (true) {} })()");

class InstallConditionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(machine.IsValid());
        const QString prepared = machine.PrepareDirectInstall();
        ASSERT_TRUE(prepared.isEmpty()) << prepared.toStdString();
    }
    void Condition(const QMap<QString, QString>& expressions)
    {
        const QString set = machine.SetInstallConditions(expressions);
        ASSERT_TRUE(set.isEmpty()) << set.toStdString();
    }
    QStringList Owners() const { return SampleCacheOwners(machine.Path(QString())); }

    SampleJobMachine machine;
};

// Nobody interrupts the run: the condition is stopped at the time limit, fails with its reason in the log,
// and its component is left out as a failed condition's is; the rest of the product installs.
TEST_F(InstallConditionTest, AConditionThatNeverEndsFailsAtTheTimeLimit)
{
    Condition({{QStringLiteral("bramo.sample.hello.docs"), Endless}});

    const ProcessResult result = machine.Installer(machine.DirectInstallArguments());

    EXPECT_EQ(result.exitCode, 0) << ResultReport(result) << machine.LatestLog().toStdString();
    const QString log = machine.LatestLog();
    EXPECT_TRUE(log.contains(QStringLiteral("<ExpressionQJS>: error :the evaluation of \" %1 \" did not end "
                                            "within %2 s and is stopped")
                                 .arg(Endless)
                                 .arg(Expression::ScriptEngine::TimeLimitSeconds)))
        << log.toStdString();
    EXPECT_EQ(Owners(), (QStringList{"bramo.sample", "bramo.sample.hello", "bramo.sample.runtime",
                                     "bramo.sample.setup", "bramo.sample.themes"}));
    EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample/share/doc/hello/README"))));
}

// Interrupted while the condition runs, the run stops it and ends with the cancel code, and nothing is
// installed.
TEST_F(InstallConditionTest, AnInterruptStopsAConditionThatNeverEnds)
{
    // Three of them, one after the other: however late a busy machine lets the signal come, one still runs.
    Condition(
        {{QStringLiteral("bramo.sample.hello"), Endless},
         {QStringLiteral("bramo.sample.hello.docs"), QStringLiteral("(function g() { while (true) {} })()")},
         {QStringLiteral("bramo.sample.themes"), QStringLiteral("(function h() { while (true) {} })()")}});
    QProcess installer;
    machine.StartInstaller(installer, machine.DirectInstallArguments());
    ASSERT_TRUE(installer.waitForStarted(PatientWaitMs));
    const QString evaluating = QStringLiteral("<Expression> Compilation of expression \" %1 \"").arg(Endless);
    ASSERT_TRUE(WaitUntil([&] {
        return machine.LatestLog().contains(evaluating) || installer.state() == QProcess::NotRunning;
    }));
    ASSERT_EQ(installer.state(), QProcess::Running) << ResultReport(WaitForProcess(installer));
    ASSERT_EQ(::kill(static_cast<pid_t>(installer.processId()), SIGTERM), 0);
    const ProcessResult result = WaitForProcess(installer);

    EXPECT_EQ(result.exitCode, 2) << ResultReport(result) << machine.LatestLog().toStdString();
    // The condition is first evaluated while the product loads, before anything can be installed.
    EXPECT_TRUE(result.standardOutput.contains("Interrupted: the run ends before anything was changed."))
        << ResultReport(result);
    EXPECT_TRUE(machine.LatestLog().contains(QStringLiteral(" while (true) {} })() \" is stopped: the run is "
                                                            "interrupted")));
    EXPECT_EQ(Owners(), QStringList{}) << ResultReport(result);
    EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample/bin/hello"))));
}

// The condition of the runtime, the first evaluated, puts an eval on Object's prototype, where the scope of
// every later condition used to find it in place of the engine's: the false conditions of two components
// that come later stay false, and those components are not installed.
TEST_F(InstallConditionTest, AConditionThatChangesTheEngineLeavesTheOthersAsTheyAre)
{
    Condition({{QStringLiteral("bramo.sample.runtime"),
                QStringLiteral("(({}).constructor.prototype.eval = function () { return true }, true)")},
               {QStringLiteral("bramo.sample.hello.docs"), QStringLiteral("false")},
               {QStringLiteral("bramo.sample.themes"), QStringLiteral("1 == 2")}});

    const ProcessResult result = machine.Installer(machine.DirectInstallArguments());

    EXPECT_EQ(result.exitCode, 0) << ResultReport(result) << machine.LatestLog().toStdString();
    EXPECT_EQ(Owners(), (QStringList{"bramo.sample", "bramo.sample.hello", "bramo.sample.runtime",
                                     "bramo.sample.setup"}))
        << machine.LatestLog().toStdString();
    EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample/share/doc/hello/README"))));
    EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample/share/hello/themes"))));
}

} // namespace
} // namespace BramoInstaller::TestSupport
