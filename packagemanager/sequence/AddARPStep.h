#pragma once

#include "packagemanager/sequence/ARPStep.h"

namespace BramoInstaller::PackageManager::Sequence {

/// Adds the run's package to the Add/Remove Programs entry of its product and rewrites the entry's values
/// ("AddARPEntry" of the install sequence, "EditARPEntry" of the repair sequence). Its problems are logged
/// and the step completes with status FAIL; the sequence goes on.
class AddARPStep : public ARPStep
{
public:
    using ARPStep::ARPStep;

    void Execute() override;
    /// Takes the package out of the entry again.
    void Rollback() override;
};

} // namespace BramoInstaller::PackageManager::Sequence
