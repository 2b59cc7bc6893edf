#pragma once

#include "installer/operations/IOperation.h"
#include "installer/operations/ProtectedFolder.h"

namespace BramoInstaller::InstallClient::Operations {

/// Creates and protects the single download folder of a download-only run; its rollback removes the
/// folder again when this step created it and it is still empty.
class ProtectDownloadLocationOperation : public IOperation
{
    Q_OBJECT

public:
    ProtectDownloadLocationOperation(const QString& id, const QString& name, const QString& downloadFolder);

    QString GetName() const override { return name; }
    std::unique_ptr<IInstallProgressInfo> GetProgressInfo() const override;

protected:
    void DoExecute() override;
    void DoRollback() override;

private:
    QString name;
    ProtectedFolder downloadFolder;
};

} // namespace BramoInstaller::InstallClient::Operations
