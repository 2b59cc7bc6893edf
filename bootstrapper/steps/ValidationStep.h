#pragma once

#include "bootstrapper/steps/Step.h"

namespace BramoInstaller::Bootstrapper {

class FileValidator;

/// Checks an installed, up-to-date unit's files against its installed file list; a mismatch marks the
/// unit damaged so that the later steps reinstall it. Never ends with an error.
class ValidationStep : public Step
{
    Q_OBJECT

public:
    ValidationStep(std::shared_ptr<InstallUnitData> unit, int share);
    ~ValidationStep() override;

    void Rollback() override;

public Q_SLOTS:
    void Execute() override;

private Q_SLOTS:
    void ResultHandler(BramoInstaller::Core::ReturnCode status) override;

private:
    std::shared_ptr<FileValidator> validator;
};

} // namespace BramoInstaller::Bootstrapper
