#pragma once

#include "installer/operations/UnifiedPackageOperationBase.h"

namespace BramoInstaller::InstallClient::Operations {

/// One package of a download-only run. The collector fetched and verified its files into the download
/// folder before the executor let this step run, so the step only confirms the package; it never starts
/// the package manager and has nothing to roll back.
class DownloadOnlyOperation : public UnifiedPackageOperationBase
{
    Q_OBJECT

public:
    using UnifiedPackageOperationBase::UnifiedPackageOperationBase;

protected:
    PackageVerbTexts Texts() const override;
    void AddVerbOptions(Core::CommandLine::CommandLineBuilder&) const override {}
    void DoExecute() override;
};

} // namespace BramoInstaller::InstallClient::Operations
