#pragma once

#include "installer/operations/UnifiedPackageOperationBase.h"

namespace BramoInstaller::InstallClient::Operations {

class RemoveOperation;

/// Removes one package from the package manager's records only, leaving its files; its rollback reports
/// success at once.
class UnregisterOperation : public UnifiedPackageOperationBase
{
    Q_OBJECT

public:
    using UnifiedPackageOperationBase::UnifiedPackageOperationBase;
    /// Takes the removal's settings (not its type, proxy or ignore-errors flag) and its post-operation
    /// action, which the removal no longer has afterwards.
    explicit UnregisterOperation(RemoveOperation& removal);

    bool IsUndoneByRollback() const override { return false; }

protected:
    PackageVerbTexts Texts() const override;
    void AddVerbOptions(Core::CommandLine::CommandLineBuilder&) const override {}
};

} // namespace BramoInstaller::InstallClient::Operations
