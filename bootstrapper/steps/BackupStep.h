#pragma once

#include "bootstrapper/steps/Step.h"

namespace BramoInstaller::Core::Utils {
class BackupManager;
}

namespace BramoInstaller::Bootstrapper {

/// Copies the installed unit's files aside (the unit's backup manager) before they are replaced; its
/// rollback copies them back.
class BackupStep : public Step
{
    Q_OBJECT

public:
    BackupStep(std::shared_ptr<InstallUnitData> unit, int share);
    ~BackupStep() override;

    void Rollback() override;

public Q_SLOTS:
    void Execute() override;

private Q_SLOTS:
    void ResultHandler(BramoInstaller::Core::ReturnCode status) override;

private:
    void Connect();

    std::shared_ptr<Core::Utils::BackupManager> backupManager;
};

} // namespace BramoInstaller::Bootstrapper
