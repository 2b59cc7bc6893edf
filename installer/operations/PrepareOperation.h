#pragma once

#include "installer/operations/IOperation.h"

namespace BramoInstaller::InstallClient::Operations {

/// Deletes the session manifest an earlier run of the same session left in the log folder, so that the
/// package manager starts the session from an empty manifest.
class PrepareOperation : public IOperation
{
    Q_OBJECT

public:
    PrepareOperation(const QString& id, const QString& name);

    /// "prepare.operation.<session id>".
    QString GetId() const override;
    QString GetName() const override { return name; }
    std::unique_ptr<IInstallProgressInfo> GetProgressInfo() const override;

protected:
    void DoExecute() override;

private:
    QString name;
};

} // namespace BramoInstaller::InstallClient::Operations
