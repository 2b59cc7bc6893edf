#pragma once

#include "bootstrapper/steps/Step.h"

namespace BramoInstaller::Bootstrapper {

class FileValidator;

/// Checks the freshly installed files against the installed, signed file list. A failure is an error, so
/// the rollback puts the earlier installation back from its backup.
class PostInstallValidationStep : public Step
{
    Q_OBJECT

public:
    PostInstallValidationStep(std::shared_ptr<InstallUnitData> unit, int share);
    ~PostInstallValidationStep() override;

    void Rollback() override;

public Q_SLOTS:
    void Execute() override;

private:
    std::shared_ptr<FileValidator> validator;
};

} // namespace BramoInstaller::Bootstrapper
