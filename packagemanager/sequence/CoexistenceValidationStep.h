#pragma once

#include "packagemanager/sequence/BaseSequenceStep.h"

namespace BramoInstaller::PackageManager::Sequence {

/// Removes the Windows Installer products that the package's coexistence rules name before the package is
/// installed; a removal that fails stops the install unless errors are ignored.
class CoexistenceValidationStep : public BaseSequenceStep
{
public:
    CoexistenceValidationStep(DataManager* data, const QString& name);

    void Execute() override;
    void Rollback() override;
};

} // namespace BramoInstaller::PackageManager::Sequence
