#pragma once

#include "bootstrapper/steps/Step.h"

namespace BramoInstaller::Core::Archive {
class ArchiveHandler;
}

namespace BramoInstaller::Bootstrapper {

/// Extracts the unit's payload archive into its installation folder; its rollback interrupts a running
/// extraction or undoes a finished one.
class InstallStep : public Step
{
    Q_OBJECT

public:
    InstallStep(std::shared_ptr<InstallUnitData> unit, int share);
    ~InstallStep() override;

    void Rollback() override;

public Q_SLOTS:
    void Execute() override;

private Q_SLOTS:
    void InstallStepResultHandler(BramoInstaller::Core::ReturnCode status, QString errorMessage);

private:
    Core::Archive::ArchiveHandler* archiveHandler = nullptr;
};

} // namespace BramoInstaller::Bootstrapper
