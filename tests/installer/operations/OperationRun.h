#pragma once

#include "installer/operations/IOperation.h"
#include "tests/support/EventWait.h"

#include <QList>

#include <functional>

namespace BramoInstaller::TestSupport {

/// Every Finished of one operation, in order, as the executor would see them.
class OperationRun
{
public:
    explicit OperationRun(InstallClient::Operations::IOperation& operation);
    ~OperationRun();
    OperationRun(const OperationRun&) = delete;
    OperationRun& operator=(const OperationRun&) = delete;

    /// Runs the action (Execute by default), waits for the first report and then a little longer, so a
    /// second report would show; the reports so far.
    QList<InstallClient::Operations::OperationCompletionStatus> Execute();
    QList<InstallClient::Operations::OperationCompletionStatus> Rollback();
    QList<InstallClient::Operations::OperationCompletionStatus> Reports() const { return reports; }
    /// Waits for the given number of reports in all.
    bool WaitForReports(int count, int timeoutMs = PatientWaitMs);

private:
    QList<InstallClient::Operations::OperationCompletionStatus>
    RunAndWait(const std::function<void()>& action);

    InstallClient::Operations::IOperation& operation;
    QList<InstallClient::Operations::OperationCompletionStatus> reports;
    QMetaObject::Connection connection;
};

} // namespace BramoInstaller::TestSupport
