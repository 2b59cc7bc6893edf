#pragma once

#include "bootstrapper/steps/Step.h"

namespace BramoInstaller::Core::Utils {
class BackupManager;
}

namespace BramoInstaller::Bootstrapper {

/// Removes the backup and the downloaded payload once the units are installed. It cannot be rolled back:
/// from here on the installation counts as done, and a failure to clean does not fail the run.
class CleaningStep : public Step
{
    Q_OBJECT

public:
    CleaningStep(std::shared_ptr<InstallUnitData> unit, int share);
    ~CleaningStep() override;

    void Rollback() override;
    bool RollbackAvailable() override { return false; }

public Q_SLOTS:
    void Execute() override;

private Q_SLOTS:
    void ResultHandler(BramoInstaller::Core::ReturnCode status) override;

private:
    std::shared_ptr<Core::Utils::BackupManager> backupManager;
};

} // namespace BramoInstaller::Bootstrapper
