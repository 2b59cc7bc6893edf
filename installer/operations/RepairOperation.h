#pragma once

#include "installer/operations/UnifiedPackageOperationBase.h"

namespace BramoInstaller::InstallClient::Operations {

/// Repairs one package with the package manager; its rollback reports success at once.
class RepairOperation : public UnifiedPackageOperationBase
{
    Q_OBJECT

public:
    using UnifiedPackageOperationBase::UnifiedPackageOperationBase;

protected:
    PackageVerbTexts Texts() const override;
    void AddVerbOptions(Core::CommandLine::CommandLineBuilder& builder) const override;
};

} // namespace BramoInstaller::InstallClient::Operations
