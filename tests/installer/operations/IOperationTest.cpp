#include "installer/operations/IOperation.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "installer/operations/ComponentInstallProgress.h"
#include "installer/operations/ExecutionStatusNames.h"
#include "installer/operations/InstallProgressBase.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaType>
#include <QThread>

#include <gtest/gtest.h>

namespace BramoInstaller::InstallClient::Operations {
namespace {

using Status = OperationCompletionStatus;

// A step whose work is given by the test.
class ScriptedOperation : public IOperation
{
public:
    explicit ScriptedOperation(std::function<void(ScriptedOperation&)> work = {})
        : IOperation(QStringLiteral("op.1")), work(std::move(work))
    {
        connect(this, &IOperation::Finished, this, [this](Status status) { reports.append(status); });
    }

    std::unique_ptr<IInstallProgressInfo> GetProgressInfo() const override
    {
        return std::make_unique<InstallProgressBase>(GetName());
    }
    QString GetName() const override { return QStringLiteral("Scripted"); }
    void Report(Status status) { Q_EMIT Finished(status); }
    void SetStep(qint32 step) { progressStep = step; }

    int runs = 0;
    QList<Status> reports;

protected:
    void DoExecute() override
    {
        ++runs;
        if (work) {
            work(*this);
        } else {
            Report(Status::Success);
        }
    }

private:
    std::function<void(ScriptedOperation&)> work;
};

TEST(IOperationTest, ASecondExecuteRunsNothingAndWarnsOnce)
{
    TestSupport::LogCapture log;
    ScriptedOperation operation;
    operation.Execute();
    operation.Execute();
    EXPECT_EQ(operation.runs, 1);
    EXPECT_EQ(operation.reports, QList<Status>{Status::Success});
    EXPECT_EQ(log.LeveledMessages().filter(QStringLiteral("Operation is already executed.")),
              QStringList{QStringLiteral("WARNING : Operation is already executed.")});

    // The executor clears the flag to run a step again after a lost connection.
    operation.SetExecuted(false);
    operation.Execute();
    EXPECT_EQ(operation.runs, 2);
}

TEST(IOperationTest, DefaultsAndSetters)
{
    ScriptedOperation operation;
    EXPECT_EQ(operation.GetType(), QStringLiteral("unknown"));
    EXPECT_EQ(operation.GetObjectId(), QStringLiteral("op.1"));
    EXPECT_FALSE(operation.CanExecute());
    EXPECT_TRUE(operation.GetDescription().isEmpty());
    operation.SetType(QStringLiteral("install"));
    operation.SetType(QString());
    EXPECT_EQ(operation.GetType(), QStringLiteral("install"));
    operation.SetObjectId(QStringLiteral("bramo.pkg,v=1.0"));
    EXPECT_EQ(operation.GetObjectId(), QStringLiteral("bramo.pkg,v=1.0"));
    EXPECT_EQ(operation.GetId(), QStringLiteral("op.1"));

    operation.SetPackageManagerPath(QStringLiteral("relative/Mervik"));
    EXPECT_EQ(operation.GetPackageManagerPath(),
              QDir::current().absoluteFilePath(QStringLiteral("relative/Mervik")));
}

TEST(IOperationTest, TheLogFolderIsTheMainLogsFolderAtConstruction)
{
    EXPECT_TRUE(ScriptedOperation().GetLogFolder().isEmpty());
    TestSupport::LogCapture log;
    ASSERT_TRUE(log.IsOpen());
    const QString folder = QFileInfo(Core::Log::GetLogFilePath(false)).absolutePath();
    EXPECT_EQ(ScriptedOperation().GetLogFolder(), folder);
}

TEST(IOperationTest, AdvanceProgressStopsAtTheMaximum)
{
    ScriptedOperation operation;
    operation.SetStep(40);
    QList<quint32> values;
    for (int i = 0; i < 4; ++i) {
        values.append(operation.AdvanceProgress());
    }
    EXPECT_EQ(values, (QList<quint32>{40, 80, 100, 100}));
}

TEST(IOperationTest, ProgressRecordsGiveTheirTexts)
{
    const ComponentInstallProgress component(QStringLiteral("Removing"), QStringLiteral("Compiler %1"), 2, 5);
    EXPECT_EQ(component.GetText(), QStringLiteral("Removing 2 of 5: Compiler %1"));
    EXPECT_EQ(component.GetProgress(), 0);

    InstallProgressBase base(QStringLiteral("Finalizing"));
    base.SetProgress(42);
    EXPECT_EQ(base.GetText(), QStringLiteral("Finalizing"));
    EXPECT_EQ(base.GetProgress(), 42);

    const std::shared_ptr<IInstallProgressInfo> shared = ScriptedOperation().GetProgressInfo();
    EXPECT_EQ(shared->GetText(), QStringLiteral("Scripted"));
}

TEST(IOperationTest, StatusNamesAndTheirMissingValue)
{
    const QList<std::pair<Status, const char*>> cases{{Status::Success, "Success"},
                                                      {Status::Fail, "Fail"},
                                                      {Status::SuccessWithFail, "SuccessWithFail"},
                                                      {Status::Cancel, "Cancel"}};
    for (const auto& [status, name] : cases) {
        EXPECT_EQ(OperationCompletionStatusToString(status), QString::fromLatin1(name));
        EXPECT_EQ(OperationCompletionStatusNames().value(QString::fromLatin1(name), -1),
                  static_cast<int>(status));
    }
    EXPECT_EQ(OperationCompletionStatusNames().size(), 4);
    try {
        OperationCompletionStatusToString(static_cast<Status>(7));
        FAIL() << "no exception";
    } catch (const Core::CoreException& exception) {
        EXPECT_EQ(exception.GetMessage(),
                  QStringLiteral("'7' is missing in enum mapping table. Conversion to string is failed."));
    }
}

TEST(IOperationTest, ExecutionStatusNamesMatchTheirValues)
{
    const QList<std::pair<ExecutionStatus, const char*>> cases{
        {ExecutionStatus::Unknown, "Unknown"},
        {ExecutionStatus::Success, "Success"},
        {ExecutionStatus::Rollback, "Rollback"},
        {ExecutionStatus::Fail, "Fail"},
        {ExecutionStatus::SuccessWithFail, "SuccessWithFail"},
        {ExecutionStatus::Cancel, "Cancel"}};
    for (const auto& [status, name] : cases) {
        EXPECT_EQ(ExecutionStatusToString(status), QString::fromLatin1(name));
    }
    EXPECT_EQ(ExecutionStatusNames().size(), 6);
    EXPECT_THROW(ExecutionStatusToString(static_cast<ExecutionStatus>(9)), Core::CoreException);
}

TEST(IOperationTest, TheStatusTravelsThroughQueuedConnections)
{
    EXPECT_TRUE(QMetaType::fromName("OperationCompletionStatus").isValid());
    ScriptedOperation operation;
    QThread worker;
    QList<Status> received;
    QObject receiver;
    QObject::connect(
        &operation, &IOperation::Finished, &receiver, [&received](Status status) { received.append(status); },
        Qt::QueuedConnection);
    operation.moveToThread(&worker);
    worker.start();
    QMetaObject::invokeMethod(&operation, [&operation] { operation.Report(Status::SuccessWithFail); });
    EXPECT_TRUE(TestSupport::WaitUntil([&received] { return !received.isEmpty(); }));
    worker.quit();
    worker.wait();
    EXPECT_EQ(received, QList<Status>{Status::SuccessWithFail});
}

TEST(IOperationTest, WorkThatThrowsReportsFailOnceAndNeverThrows)
{
    TestSupport::LogCapture log;
    ScriptedOperation throwing(
        [](ScriptedOperation&) { throw Core::CoreException(QStringLiteral("broken")); });
    EXPECT_NO_THROW(throwing.Execute());
    EXPECT_EQ(throwing.reports, QList<Status>{Status::Fail});
    EXPECT_EQ(throwing.GetFailureReason(), QStringLiteral("UnhandledException"));
    EXPECT_TRUE(log.Contains(QStringLiteral("Exception occurred during operation 'op.1': 'broken'")));

    // What was already reported stays the only report.
    ScriptedOperation reportedFirst([](ScriptedOperation& self) {
        self.Report(Status::Success);
        throw std::runtime_error("late");
    });
    EXPECT_NO_THROW(reportedFirst.Execute());
    EXPECT_EQ(reportedFirst.reports, QList<Status>{Status::Success});
}

TEST(IOperationTest, RollbackReportsSuccessAndSkippingIsLogged)
{
    TestSupport::LogCapture log;
    ScriptedOperation operation;
    operation.Rollback();
    operation.SetSkipRollback(true);
    operation.Rollback();
    EXPECT_EQ(operation.reports, (QList<Status>{Status::Success, Status::Success}));
    EXPECT_TRUE(log.Contains(QStringLiteral("Skipping rolling back of 'op.1'.")));
}

} // namespace
} // namespace BramoInstaller::InstallClient::Operations
