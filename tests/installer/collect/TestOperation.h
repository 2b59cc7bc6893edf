#pragma once

#include "installer/operations/IOperation.h"
#include "installer/operations/InstallProgressBase.h"

#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

namespace BramoInstaller::TestSupport {

/// An operation over the real operation base that records what it was asked to do in a shared journal
/// ("execute <id>", "rollback <id>", "stop <id>") and ends as its plan says, a moment later as a child
/// process would, or only when the test releases it.
class TestOperation : public InstallClient::Operations::IOperation
{
public:
    using Status = InstallClient::Operations::OperationCompletionStatus;

    struct Plan
    {
        Status execute = Status::Success;
        Status rollback = Status::Success;
        /// Executions that report a lost connection instead of finishing.
        int connectionErrors = 0;
        /// The execution waits for Release.
        bool hold = false;
    };

    TestOperation(const QString& id, QStringList& journal, const Plan& plan)
        : IOperation(id), journal(journal), plan(plan)
    {
        SetType(QStringLiteral("install"));
    }

    std::unique_ptr<InstallClient::IInstallProgressInfo> GetProgressInfo() const override
    {
        return std::make_unique<InstallClient::InstallProgressBase>(GetName());
    }
    QString GetName() const override { return QStringLiteral("Test %1").arg(GetId()); }
    void Stop() override
    {
        journal.append(QStringLiteral("stop ") + GetId());
        if (held) {
            held = false;
            Q_EMIT Finished(Status::Cancel);
        }
    }
    /// Ends a held execution.
    void Release(Status status)
    {
        held = false;
        Finish(status);
    }
    bool IsHeld() const { return held; }

protected:
    void DoExecute() override
    {
        journal.append(QStringLiteral("execute ") + GetId());
        if (plan.connectionErrors > 0) {
            --plan.connectionErrors;
            QTimer::singleShot(0, this, [this] { Q_EMIT ConnectionError(); });
            return;
        }
        if (plan.hold) {
            held = true;
            return;
        }
        Finish(plan.execute);
    }
    void DoRollback() override
    {
        journal.append(QStringLiteral("rollback ") + GetId());
        Finish(plan.rollback);
    }

private:
    void Finish(Status status)
    {
        if (status == Status::Fail) {
            failureReason = QStringLiteral("TestFailure");
        }
        QTimer::singleShot(0, this, [this, status] { Q_EMIT Finished(status); });
    }

    QStringList& journal;
    Plan plan;
    bool held = false;
};

} // namespace BramoInstaller::TestSupport
