#pragma once

#include "installer/operations/IOperation.h"

#include <QPointer>
#include <QProcess>

namespace BramoInstaller::InstallClient::Operations {

/// Completes one installer session: runs the package manager's "complete-session" verb, which carries out
/// the deferred work (IDE integration, deferred custom actions) that the session's package runs recorded.
/// It runs when executed or, for a rollback session, only when rolled back.
class CompleteOperation : public IOperation
{
    Q_OBJECT

public:
    /// warnOnly: a failed completion ends with SuccessWithFail and a warning instead of Fail and a
    /// user-interface error. onExecution: run when executed (else only on rollback). reportDuration:
    /// register the statistics field "completeSessionDuration".
    CompleteOperation(const QString& id, const QString& name, bool warnOnly, bool onExecution,
                      bool reportDuration);

    QString GetName() const override { return name; }
    bool RunsOnlyOnRollback() const override { return !onExecution; }
    std::unique_ptr<IInstallProgressInfo> GetProgressInfo() const override;
    bool IsRestartRequired() const { return restartRequired; }

public Q_SLOTS:
    void ProcessFinished(int exitCode, QProcess::ExitStatus exitStatus);

protected:
    void DoExecute() override;
    void DoRollback() override;

private:
    void ExecuteOperation();
    void HandleExit(int exitCode, QProcess::ExitStatus exitStatus);

    QString name;
    bool warnOnly;
    bool onExecution;
    bool reportDuration;
    QPointer<QProcess> process;
    bool restartRequired = false;
};

} // namespace BramoInstaller::InstallClient::Operations
