#pragma once

#include "bootstrapper/steps/FileListCheckStep.h"

namespace BramoInstaller::Bootstrapper {

/// Checks an installed, up-to-date unit's files against its installed file list; a mismatch marks the
/// unit damaged so that the later steps reinstall it. Never ends with an error.
class ValidationStep : public FileListCheckStep
{
    Q_OBJECT

public:
    ValidationStep(std::shared_ptr<InstallUnitData> unit, int share);
    ~ValidationStep() override;

public Q_SLOTS:
    void Execute() override;

private Q_SLOTS:
    void ResultHandler(BramoInstaller::Core::ReturnCode status) override;
};

} // namespace BramoInstaller::Bootstrapper
