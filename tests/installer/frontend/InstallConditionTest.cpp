// Installation conditions of a signed but hostile or broken product, with the real installer and Mervik:
// a condition that never ends holds the run only until the time limit, or until the run is interrupted,
// and a condition that changes the script engine changes nothing for the conditions of other components.

#include "core/expression/EvaluationWatch.h"
#include "core/expression/ScriptEngine.h"
#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/EventWait.h"
#include "tests/support/SampleState.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

namespace BramoInstaller::TestSupport {
namespace {

const QString Endless = QStringLiteral("(function f() { while (true) {} })()");
// One native call that runs far longer than the time limit: the engine sees no stop inside it.
const QString BusySort = QStringLiteral("this.Array(1e7).fill(1).sort().length > 0");

// The longest a run held by a busy condition may take from the condition's start: the time limit, the
// grace after it, and a margin for a loaded machine that is still far below the native call's own time.
constexpr int BusyRunBoundMs = (Expression::ScriptEngine::TimeLimitSeconds +
                                static_cast<int>(Expression::EvaluationWatch::Grace.count()) + 45) *
                               1000;

// The processor time the process has used so far, in seconds (-1 once it is gone): its own work, however
// busy the machine is.
double ProcessorSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray line = stat.readAll();
    // The fields after the program's name, which ends with the last parenthesis: user and system time are
    // the 12th and the 13th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) {
        return -1;
    }
    return static_cast<double>(fields[11].toLongLong() + fields[12].toLongLong()) /
           static_cast<double>(::sysconf(_SC_CLK_TCK));
}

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
    // Starts the installer and waits until it evaluates the condition; false (with the calling test failed)
    // when it ended first.
    bool StartEvaluating(QProcess& installer, const QString& condition)
    {
        machine.StartInstaller(installer, machine.DirectInstallArguments());
        EXPECT_TRUE(installer.waitForStarted(PatientWaitMs));
        const QString evaluating =
            QStringLiteral("<Expression> Compilation of expression \" %1 \"").arg(condition);
        EXPECT_TRUE(WaitUntil([&] {
            return machine.LatestLog().contains(evaluating) || installer.state() == QProcess::NotRunning;
        }));
        EXPECT_EQ(installer.state(), QProcess::Running) << ResultReport(WaitForProcess(installer));
        return installer.state() == QProcess::Running;
    }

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

// A native call keeps the condition busy past its time limit, where the engine cannot stop it: the run
// ends a grace later as a failed evaluation that names the condition, without waiting for the call, and
// nothing is installed.
TEST_F(InstallConditionTest, AConditionThatANativeCallKeepsBusyEndsTheRunAfterTheTimeLimit)
{
    Condition({{QStringLiteral("bramo.sample.hello.docs"), BusySort}});
    QProcess installer;
    ASSERT_TRUE(StartEvaluating(installer, BusySort));
    const ProcessResult result = WaitForProcess(installer, BusyRunBoundMs);

    EXPECT_EQ(result.exitCode, 1) << ResultReport(result) << machine.LatestLog().toStdString();
    const QString reason =
        QStringLiteral("<ExpressionQJS>: error :the evaluation of \" %1 \" did not end within "
                       "%2 s and could not be stopped: the run ends")
            .arg(BusySort)
            .arg(Expression::ScriptEngine::TimeLimitSeconds);
    EXPECT_TRUE(result.standardOutput.contains(reason.toUtf8())) << ResultReport(result);
    EXPECT_TRUE(machine.LatestLog().contains(reason));
    EXPECT_EQ(Owners(), QStringList{}) << ResultReport(result);
    EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample/bin/hello"))));
}

// Interrupted while a native call keeps the condition busy, the run ends a grace after the interrupt
// with the cancel code and the interrupt line, however long the call would go on.
TEST_F(InstallConditionTest, AnInterruptEndsTheRunThatABusyConditionHolds)
{
    Condition({{QStringLiteral("bramo.sample.hello.docs"), BusySort}});
    QProcess installer;
    ASSERT_TRUE(StartEvaluating(installer, BusySort));
    // The signal comes once the sort runs: the fill before it, which takes the engine less than two seconds
    // of processor time, is over once the process has used several more.
    const double evaluating = ProcessorSeconds(installer.processId());
    ASSERT_TRUE(WaitUntil([&] {
        const double used = ProcessorSeconds(installer.processId());
        return used < 0 || used > evaluating + 6;
    }));
    ASSERT_EQ(::kill(static_cast<pid_t>(installer.processId()), SIGTERM), 0);
    const ProcessResult result = WaitForProcess(installer, BusyRunBoundMs);

    EXPECT_EQ(result.exitCode, 2) << ResultReport(result) << machine.LatestLog().toStdString();
    EXPECT_TRUE(result.standardOutput.contains("Interrupted: the run ends before anything was changed."))
        << ResultReport(result);
    EXPECT_EQ(Owners(), QStringList{}) << ResultReport(result);
    EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample/bin/hello"))));
}

// Components that conditions leave out because they could not be evaluated, one at the time limit and
// one with an error, are named on the console with the reason, and the run installs the rest.
TEST_F(InstallConditionTest, AComponentLeftOutByAConditionThatFailsIsTold)
{
    Condition({{QStringLiteral("bramo.sample.hello.docs"), Endless},
               {QStringLiteral("bramo.sample.themes"), QStringLiteral("null.nothing")}});

    const ProcessResult result = machine.Installer(machine.DirectInstallArguments());

    EXPECT_EQ(result.exitCode, 0) << ResultReport(result) << machine.LatestLog().toStdString();
    const QString told = QStringLiteral("The component %1,v=1.0");
    const QString leftOut =
        QStringLiteral(" is left out: its installation condition could not be evaluated: ");
    const QString output = QString::fromUtf8(result.standardOutput);
    EXPECT_TRUE(output.contains(told.arg(QStringLiteral("bramo.sample.hello.docs")))) << ResultReport(result);
    EXPECT_TRUE(
        output.contains(leftOut + QStringLiteral("<ExpressionQJS>: error :the evaluation of \" %1 \" did "
                                                 "not end within %2 s and is stopped")
                                      .arg(Endless)
                                      .arg(Expression::ScriptEngine::TimeLimitSeconds)))
        << ResultReport(result);
    EXPECT_TRUE(output.contains(told.arg(QStringLiteral("bramo.sample.themes")))) << ResultReport(result);
    EXPECT_TRUE(output.contains(leftOut + QStringLiteral("<ExpressionQJS>: error :TypeError")))
        << ResultReport(result);
    EXPECT_EQ(output.count(leftOut), 2) << ResultReport(result);
    EXPECT_EQ(Owners(), (QStringList{"bramo.sample", "bramo.sample.hello", "bramo.sample.runtime",
                                     "bramo.sample.setup"}))
        << ResultReport(result);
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
    // A false condition leaves its component out as it should: the console does not tell it as a failure.
    EXPECT_FALSE(result.standardOutput.contains("is left out")) << ResultReport(result);
    EXPECT_EQ(Owners(), (QStringList{"bramo.sample", "bramo.sample.hello", "bramo.sample.runtime",
                                     "bramo.sample.setup"}))
        << machine.LatestLog().toStdString();
    EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample/share/doc/hello/README"))));
    EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample/share/hello/themes"))));
}

} // namespace
} // namespace BramoInstaller::TestSupport
