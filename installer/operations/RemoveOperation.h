#pragma once

#include "installer/operations/UnifiedPackageOperationBase.h"

namespace BramoInstaller::InstallClient::Operations {

/// Removes one package with the package manager; its rollback reports success at once.
class RemoveOperation : public UnifiedPackageOperationBase
{
    Q_OBJECT

public:
    using UnifiedPackageOperationBase::UnifiedPackageOperationBase;

    bool IsUndoneByRollback() const override { return false; }

protected:
    PackageVerbTexts Texts() const override;
    void AddVerbOptions(Core::CommandLine::CommandLineBuilder& builder) const override;
};

} // namespace BramoInstaller::InstallClient::Operations
