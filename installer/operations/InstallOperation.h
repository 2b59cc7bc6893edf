#pragma once

#include "installer/operations/UnifiedPackageOperationBase.h"

namespace BramoInstaller::InstallClient::Operations {

/// Installs one package with the package manager; rolled back by a removal of the package.
class InstallOperation : public UnifiedPackageOperationBase
{
    Q_OBJECT

public:
    using UnifiedPackageOperationBase::UnifiedPackageOperationBase;

    /// The session the rollback removal runs in.
    void SetRollbackSessionId(const QString& id) { rollbackSessionId = id; }

public Q_SLOTS:
    void RollbackFinished(BramoInstaller::InstallClient::Operations::OperationCompletionStatus status);

protected:
    PackageVerbTexts Texts() const override;
    void AddVerbOptions(Core::CommandLine::CommandLineBuilder& builder) const override;
    void PrepareProcess(QProcess& started) override;
    void DoRollback() override;

private:
    QString rollbackSessionId;
};

} // namespace BramoInstaller::InstallClient::Operations
