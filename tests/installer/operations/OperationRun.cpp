/*
 * Collects the completion reports of one operation and runs it for a test. A run remembers how
 * many reports there were, starts the action, waits for one more, then lingers to catch a surplus
 * one.
 */
#include "OperationRun.h"

#include "tests/support/EventWait.h"

#include <QElapsedTimer>

namespace BramoInstaller::TestSupport {

using InstallClient::Operations::IOperation;
using InstallClient::Operations::OperationCompletionStatus;

OperationRun::OperationRun(IOperation& operation) : operation(operation)
{
    connection = QObject::connect(&operation, &IOperation::Finished, &operation,
                                  [this](OperationCompletionStatus status) { reports.append(status); });
}

OperationRun::~OperationRun()
{
    // The connected lambda holds this object's address, so a later signal would write into a dead
    // object.
    QObject::disconnect(connection);
}

bool OperationRun::WaitForReports(int count, int timeoutMs)
{
    return WaitUntil([this, count] { return reports.size() >= count; }, timeoutMs);
}

QList<OperationCompletionStatus> OperationRun::RunAndWait(const std::function<void()>& action)
{
    const int before = static_cast<int>(reports.size());
    action();
    // The count covers earlier runs too: after one report, the second run waits for two.
    WaitForReports(before + 1);
    // A second report, which the contract forbids, would come within this time.
    QElapsedTimer settle;
    settle.start();
    WaitUntil([&settle] { return settle.elapsed() > 200; }, 1000);
    // Returns just this run's reports, from the old count onwards.
    return reports.mid(before);
}

QList<OperationCompletionStatus> OperationRun::Execute()
{
    return RunAndWait([this] { operation.Execute(); });
}

QList<OperationCompletionStatus> OperationRun::Rollback()
{
    return RunAndWait([this] { operation.Rollback(); });
}

} // namespace BramoInstaller::TestSupport
