#pragma once

#include "bootstrapper/steps/FileListCheckStep.h"

namespace BramoInstaller::Bootstrapper {

/// Checks the freshly installed files against the installed, signed file list. A failure is an error, so
/// the rollback puts the earlier installation back from its backup.
class PostInstallValidationStep : public FileListCheckStep
{
    Q_OBJECT

public:
    PostInstallValidationStep(std::shared_ptr<InstallUnitData> unit, int share);
    ~PostInstallValidationStep() override;

public Q_SLOTS:
    void Execute() override;
};

} // namespace BramoInstaller::Bootstrapper
